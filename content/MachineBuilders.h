#pragma once
// The machine screen's marble run: rails that carry balls down the screen from side to side, and the
// field pieces along the way, so that a ball let go at the top meets them in turn:
//   a wheel that falling balls (and a finger) set spinning, with two gears turning with it;
//   a first rail down to the right, into a lane with a one-way floor that lets balls fall through
//   but not back up;
//   a second rail down to the left, into a lane above a rising rail whose propel zone blows balls up
//   and over its top end into a portal;
//   the portal's twin low on the left, over a mouth that swallows red balls (the others rest on the
//   floor).
// A suction cup in the top left corner holds a ball that a finger (or the tilt) brings to it until a
// finger pulls it away. Positions are local to the screen root (76.8 units wide, at least 136 high
// on a portrait display; the run is laid out for that).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Vec3.h"

namespace tiltopia {
class Killer;
class OneWayCollider;
class Propel;
class Suction;
class Teleporter;
class Wheel;
}  // namespace tiltopia

namespace tiltopia::content {

/// A solid rail from inFrom to inTo (screen-local, in the screen plane), inThickness across, with its
/// picture; balls knock on it.
tt::GameObject* AddRail(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inFrom, const tt::Vec3& inTo,
                        float inThickness = 3.f);

/// Lays a rail made by AddRail from inFrom to inTo (its length, turn and place), after it may have
/// joined the physics.
void PlaceRail(tt::GameObject& ioRail, const tt::Vec3& inFrom, const tt::Vec3& inTo);

/// The pieces of the run, for the caller to wire into the screen or to check.
struct MarbleRun {
  Wheel* wheel = nullptr;
  OneWayCollider* oneWayFloor = nullptr;
  Propel* lift = nullptr;
  Teleporter* portalIn = nullptr;
  Teleporter* portalOut = nullptr;
  Killer* redMouth = nullptr;
  Suction* cup = nullptr;
};

/// Builds the run under inScreen (spawn areas are the caller's: the run expects balls to come from
/// above its wheel, between x -12 and 24). The screen's layout keeps it fitted to the view.
MarbleRun AddMarbleRun(tt::Scene& inScene, tt::GameObject* inScreen);

}  // namespace tiltopia::content
