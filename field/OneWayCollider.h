#pragma once
// A one-way wall: a trigger volume that turns back bodies entering it against its allowed
// direction (reversing their horizontal or vertical velocity), so objects cross it one way only.
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"
#include "field/FieldEnums.h"

namespace tiltopia {

class OneWayCollider : public tt::Behaviour {
 public:
  tiltopia::ReflectDirection ReflectDirection = tiltopia::ReflectDirection::None;

  /// The velocity a body entering with inVelocity leaves with.
  static tt::Vec3 Reflect(tiltopia::ReflectDirection inDirection, const tt::Vec3& inVelocity);

  void OnTriggerEnter(tt::Collider& inOther) override;
};

}  // namespace tiltopia
