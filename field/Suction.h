#pragma once
// A suction zone: a trigger volume that pulls bodies towards its centre and, once one has arrived,
// brakes it there every physics step. Bodies tagged "Propel" (ever pushed by a propel zone) are left
// alone.
#include "engine/core/Behaviour.h"
#include "engine/physics/Rigidbody.h"
#include "field/FieldEnums.h"

namespace tiltopia {

class Suction : public tt::Behaviour {
 public:
  SuctionActiveMode ActiveMode = SuctionActiveMode::Always;
  float _SuctionForce = 500.f;
  tt::ForceMode _ForceMode = tt::ForceMode::Force;

  /// Whether the zone pulls in the current device orientation.
  bool IsActiveNow() const;

  /// Both pull: the engine reports a body's first step inside as an enter and only the later ones
  /// as stays, and the zone acts on every step a body is inside, the first included.
  void OnTriggerEnter(tt::Collider& inOther) override;
  void OnTriggerStay(tt::Collider& inOther) override;

 private:
  void Pull(tt::Collider& inOther);
};

}  // namespace tiltopia
