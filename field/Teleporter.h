#pragma once
// A teleporter: a trigger volume that moves play objects of chosen kinds or colours to a destination
// (keeping their depth and velocity). When the destination is itself a teleporter, the object
// remembers it as the one it arrived at, and that teleporter leaves it alone until it has left.
#include <vector>

#include "core/Enums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "field/FieldEnums.h"

namespace tiltopia {

class BallBase;
class PinBallModule;

class Teleporter : public tt::Behaviour {
 public:
  KillerActiveState _ActiveState = KillerActiveState::Always;
  /// Kinds moved; empty means every object.
  std::vector<ObjectType> TypesToEffect;
  /// Colours moved (consulted only when TypesToEffect is not empty and the kind does not match).
  std::vector<BallColor> ColorsToEffect;
  /// The pinball table that is first offered every entering ball as a possible extra ball to remove
  /// (none: nothing is offered).
  tt::Ref<PinBallModule> _PinBallModule;
  /// Where objects are sent; usually another teleporter.
  tt::Ref<tt::GameObject> _Destination;

  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(tt::Collider& inOther) override;
  void OnTriggerExit(tt::Collider& inOther) override;

 private:
  bool ShouldSend(const BallBase& inObject) const;

  // Where the teleporter stood at the last physics step, and whether it has been moved since (the
  // layout placing it for a resized window).
  tt::Vec3 m_SteppedAt;
  bool m_JustMoved = false;
};

}  // namespace tiltopia
