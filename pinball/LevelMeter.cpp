/*
 * Moves one index along the bars: each activation lights the bar there and steps on, and the last
 * one sets the index to -1, which blocks further lighting. The table answers the delayed full
 * report by changing the theme, and SetColorTheme then puts the index back to 0.
 */
#include "pinball/LevelMeter.h"

#include "engine/log/Log.h"
#include "pinball/LevelRect.h"
#include "pinball/PinBallModule.h"

namespace tiltopia {
namespace {

constexpr float kFullReportDelay = 1.3f;

}  // namespace

void LevelMeter::Start() { DeactivateAllBars(); }

void LevelMeter::DeactivateAllBars() {
  _SelectedIndex = 0;
  for (const auto& ref : _LevelRects) {
    if (LevelRect* bar = ref.Get()) bar->Deactivate();
  }
}

void LevelMeter::ActivateNextBar() {
  if (_SelectedIndex == -1) return;
  const auto index = static_cast<size_t>(_SelectedIndex);
  if (index < _LevelRects.size()) {
    if (LevelRect* bar = _LevelRects[index].Get()) bar->Activate();
  }
  // With 5 bars, index 4 is the last (4 >= 5 - 1). The size is cast to int before the subtraction,
  // so an empty list gives -1 and counts as full on the first call.
  if (_SelectedIndex >= static_cast<int>(_LevelRects.size()) - 1) {
    _SelectedIndex = -1;
    if (PinBallModule* table = _PinBallModule.Get()) {
      table->CancelInvoke("RegisterLevelMeterFull");
      table->Invoke<&PinBallModule::RegisterLevelMeterFull>("RegisterLevelMeterFull", kFullReportDelay);
    }
  } else {
    ++_SelectedIndex;
  }
}

tt::Vec3 LevelMeter::GetNextBarPosition() const {
  int index = _SelectedIndex;
  if (index == -1) {
    tt::Log::Error("Level Meter Disabled, cannot return bar position");
    index = 0;
  }
  const auto i = static_cast<size_t>(index);
  const LevelRect* bar = i < _LevelRects.size() ? _LevelRects[i].Get() : nullptr;
  return bar != nullptr ? bar->GetTransform().Position() : GetTransform().Position();
}

void LevelMeter::SetColorTheme(const tt::Color& inMainColor, const tt::Color& /*inLightColor*/,
                               const tt::Color& inDarkColor, const std::vector<tt::Color>& inNextColorList) {
  DeactivateAllBars();
  if (inNextColorList.size() < 3) return;
  const tt::Color& nextMain = inNextColorList[0];
  const tt::Color& nextDark = inNextColorList[2];
  const size_t n = _LevelRects.size();
  for (size_t i = 0; i < n; ++i) {
    LevelRect* bar = _LevelRects[i].Get();
    if (bar == nullptr) continue;
    // Dividing by n keeps t below 1: 5 bars get 0, 0.2 and so on to 0.8, so the first has the
    // current colour and none quite reaches the next.
    const float t = static_cast<float>(i) / static_cast<float>(n);
    bar->SetColorTheme(tt::Lerp(inMainColor, nextMain, t), tt::Lerp(inDarkColor, nextDark, t));
  }
}

}  // namespace tiltopia
