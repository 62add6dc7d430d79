/*
 * Forwards each touch call to the listed flippers, skipping empty references so that one missing
 * flipper does not stop the rest.
 */
#include "pinball/FlipperInputController.h"

#include "pinball/Flipper.h"

namespace tiltopia {

void FlipperInputController::DoTouched() {
  for (const auto& ref : _Flippers) {
    if (Flipper* flipper = ref.Get()) flipper->DoTouched();
  }
}

void FlipperInputController::DoReleased() {
  for (const auto& ref : _Flippers) {
    if (Flipper* flipper = ref.Get()) flipper->DoReleased();
  }
}

}  // namespace tiltopia
