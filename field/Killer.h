#pragma once
// A killer: a trigger volume that removes play objects of chosen kinds or colours as they enter,
// optionally only in one device orientation. Bubbles go back to the pool; everything else goes
// through the game manager's one removal path. A planet's own collider is never removed.
#include <vector>

#include "core/Enums.h"
#include "engine/core/Behaviour.h"
#include "field/FieldEnums.h"

namespace tiltopia {

class Killer : public tt::Behaviour {
 public:
  KillerActiveState _ActiveState = KillerActiveState::Always;
  /// Kinds removed; empty means every object.
  std::vector<ObjectType> TypesToKill;
  /// Colours removed (consulted only when TypesToKill is not empty and the kind does not match).
  std::vector<BallColor> ColorsToKill;

  void OnTriggerEnter(tt::Collider& inOther) override;
};

}  // namespace tiltopia
