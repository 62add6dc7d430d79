#pragma once
// Builders of the field pieces into a screen: propel lanes, suction wells, wheels with their
// spinners, killers, teleporter pairs and one-way walls, each with a soft picture so a child can
// see it. Positions are local to the screen root (x right, y up; the play slab is z -5 to +5).
//
// The trigger volumes reach from just in front of the objects' centre plane to the back of the slab:
// they still overlap every object there, but a touch ray meets a ball's front before the volume, so
// balls over a piece can still be grabbed (spawn areas behind a piece are covered by it, so keep
// them apart).
#include <span>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Rigidbody.h"
#include "field/FieldEnums.h"

namespace tiltopia {
class Killer;
class OneWayCollider;
class Propel;
class Suction;
class Teleporter;
class Wheel;
}  // namespace tiltopia

namespace tiltopia::content {

/// A lane inLength long along the in-plane direction inAngleDegrees (0 = right, 90 = up) and inWidth
/// across, pushing with inForce per physics step (velocity change by default).
Propel* AddPropelZone(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inCentre, float inLength,
                      float inWidth, float inAngleDegrees, float inForce, PropelActiveMode inMode,
                      tt::ForceMode inForceMode = tt::ForceMode::VelocityChange);
/// Lays a propel zone made by AddPropelZone anew: its centre, length and turn (after it may have
/// joined the physics).
void FitPropelZone(Propel& ioZone, const tt::Vec3& inCentre, float inLength, float inAngleDegrees);

/// A square well of side 2 x inRadius that pulls objects to its centre and holds them there.
Suction* AddSuctionZone(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inCentre,
                        float inRadius, SuctionActiveMode inMode, float inForce = 500.f);

/// A wheel of radius inRadius with spinners at the given screen positions (spinner k turns k times
/// as fast). A self-spinning wheel turns at inTorque degrees a frame; otherwise it is a physical
/// wheel on a hinge that a resting finger keeps flicking, with its spinners following its angle.
Wheel* AddWheel(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inCentre, float inRadius,
                bool inSelfSpinning, float inTorque, std::span<const tt::Vec3> inSpinnerCentres,
                float inSpinnerMultiplier = 1.f);

/// A box that removes the objects its lists name (empty kinds: everything).
Killer* AddKiller(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inCentre,
                  const tt::Vec2& inSize, std::vector<ObjectType> inTypes,
                  std::vector<BallColor> inColors = {},
                  KillerActiveState inState = KillerActiveState::Always);

/// Two round gates of radius inRadius that send the objects their lists name to each other.
std::pair<Teleporter*, Teleporter*> AddTeleporterPair(tt::Scene& inScene, tt::GameObject* inScreen,
                                                      const tt::Vec3& inCentreA, const tt::Vec3& inCentreB,
                                                      float inRadius, std::vector<ObjectType> inTypes = {},
                                                      std::vector<BallColor> inColors = {});

/// A strip that objects cross only in inDirection; others are turned back.
OneWayCollider* AddOneWayWall(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inCentre,
                              const tt::Vec2& inSize, ReflectDirection inDirection);

}  // namespace tiltopia::content
