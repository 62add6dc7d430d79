/*
 * Looks the meter up through the current screen at each hit, so the piece holds no reference; with
 * no screen or no meter the hit does nothing.
 */
#include "pinball/IncrementLevelMeter.h"

#include "pinball/LevelMeter.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"

namespace tiltopia {

void IncrementLevelMeter::OnCollisionEnter(const tt::Collision& /*inCollision*/) {
  ScreenManager* screens = ScreenManager::Instance.Get();
  ScreenModule* current = screens != nullptr ? screens->CurrentScreen.Get() : nullptr;
  if (current == nullptr) return;
  if (LevelMeter* meter = current->LevelMeter.Get()) meter->ActivateNextBar();
}

}  // namespace tiltopia
