#pragma once
// A propel zone: a trigger volume that pushes every body staying in it along the zone's forward
// axis, depending on how the device is held. Everything it has pushed is tagged "Propel" for good,
// which keeps suction zones off it from then on.
#include "engine/core/Behaviour.h"
#include "engine/physics/Rigidbody.h"
#include "field/FieldEnums.h"

namespace tiltopia {

class Propel : public tt::Behaviour {
 public:
  PropelActiveMode ActivityMode = PropelActiveMode::AlwaysOn;
  /// Strength of the push (the pinball table writes it for its launcher and zoomer zones).
  float PropelForce = 0.f;
  tt::ForceMode _ForceMode = tt::ForceMode::Impulse;

  /// The push this zone gives now, as a multiple of PropelForce along its forward axis: 1, -1 or 0.
  float PushSign() const;

  /// Both push: the engine reports a body's first step inside as an enter and only the later ones
  /// as stays, and the zone acts on every step a body is inside, the first included.
  void OnTriggerEnter(tt::Collider& inOther) override;
  void OnTriggerStay(tt::Collider& inOther) override;

 private:
  void Push(tt::Collider& inOther);
};

}  // namespace tiltopia
