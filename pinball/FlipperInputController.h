#pragma once
// A flipper's touch area: the touch dispatch presses it when a finger comes onto its collider and
// releases it when any finger lifts; it passes both on to its flippers, in order. It remembers
// nothing between calls.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tiltopia {

class Flipper;

class FlipperInputController : public tt::Behaviour {
 public:
  std::vector<tt::Ref<Flipper>> _Flippers;

  void DoTouched();
  void DoReleased();
};

}  // namespace tiltopia
