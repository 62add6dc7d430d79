#pragma once
// Keeps the play objects of a screen inside it. A crowd of bubbles pressed into a corner, a body that
// tunnels through a thin wall: whatever ends up with its centre past a wall is put back just inside
// that wall, and loses the part of its
// velocity that carried it out. A bubble or a spawned ball, which the crowd behind it would squeeze
// out again at once, leaves the game instead (to the pool, or through DestroyBall). It watches the children of the screen's container (every play
// object of the screen lives there) every physics step while the screen is awake.
//
// The box: the screen's centre plus or minus halfWidth across, the visible half-height of the
// camera up and down (the floor and ceiling follow the display), and slabHalfDepth in depth.
// Planets, which stand under home objects of their own, are held inside by their drag (Hold).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace tiltopia {

class ScreenBounds : public tt::Behaviour {
 public:
  tt::Ref<tt::GameObject> container;
  float halfWidth = 38.4f;
  float slabHalfDepth = 5.f;

  void FixedUpdate() override;
  /// inPoint held inside the box across and up and down, as a play object is put back: a point past
  /// a face comes back to inInset inside it. Its depth stays.
  tt::Vec3 Hold(const tt::Vec3& inPoint, float inInset) const;
  /// Where a body of inRadius placed at inPoint lies wholly inside the box (across, up and down, and
  /// in depth): moved only along the axes on which it would reach through a face, to just inside it.
  tt::Vec3 KeepInside(const tt::Vec3& inPoint, float inRadius) const;
};

}  // namespace tiltopia
