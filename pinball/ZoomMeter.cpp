/*
 * Drives the meter's swing, arrow chase and rainbow from one tween and two repeating calls. Resume
 * starts all three in the idle look, and Pause stops them. Contacts switch the selected palettes
 * and the rainbow's pace, while a delayed call, pushed back by each further contact, returns the
 * meter to idle. The cycling methods only read the selected palettes, so a change of look shows at
 * their next step.
 */
#include "pinball/ZoomMeter.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "objects/Ball.h"
#include "ui/GlobalSounds.h"

namespace tiltopia {
namespace {

constexpr float kIdleAfterSeconds = 0.5f;
constexpr float kBallCycleRate = 0.25f;
constexpr float kBallCycleSeconds = 5.f;

}  // namespace

// The tween changes only the Rotation number; this copies it to the pivot each frame.
void ZoomMeter::Update() {
  if (tt::GameObject* pivot = _Pivot.Get()) pivot->GetTransform().SetLocalRotation(tt::Quat::Euler(0, 0, Rotation));
}

void ZoomMeter::SetBackground(size_t inIndex) {
  tt::SpriteRenderer* bg = _ZoomerBgSprite.Get();
  if (bg != nullptr && inIndex < _ZoomerBgColors.size()) bg->color = _ZoomerBgColors[inIndex];
}

void ZoomMeter::Resume() {
  _IsTriggered = false;
  SetBackground(0);
  _SelectedColorPalette = &_InactiveColors;
  InvokeRepeating<&ZoomMeter::CycleColors>("CycleColors", 0.f, _CycleRate);
  _SelectedRainbowPalette = DarkColorPallette;
  _SelectedRainbowGlowPalette = MainColorPallette;
  InvokeRepeating<&ZoomMeter::CycleRainbowColors>("CycleRainbowColors", 0.f, _RainbowCycleRate);
  // The swing starts at one end, so the endless yoyo covers the full arc: with an amount of 30 and
  // a speed of 5 it goes from -30 to 30 degrees in 5 s, then back.
  Rotation = -_RotationAmount;
  _RotationTweener.Kill();
  // The tween's callbacks hold a Ref instead of this, so a call after the meter is destroyed does
  // nothing.
  const tt::Ref<ZoomMeter> self(this);
  _RotationTweener = GetScene()
                         .GetTweens()
                         .Float(
                             self, [self] { return self ? self->Rotation : 0.f; },
                             [self](float inValue) {
                               if (ZoomMeter* meter = self.Get()) meter->Rotation = inValue;
                             },
                             _RotationAmount, _RotationSpeed)
                         .SetEase(tt::Ease::InOutSine)
                         .SetLoops(-1, tt::LoopType::Yoyo);
}

void ZoomMeter::Pause() {
  CancelInvoke("CycleColors");
  CancelInvoke("CycleRainbowColors");
  // A pending return to idle would otherwise start the rainbow again on a paused meter.
  CancelInvoke("SwitchToInactiveColors");
  _RotationTweener.Kill();  // the pivot stays at its last angle
}

void ZoomMeter::OnTriggerStay(tt::Collider& /*inOther*/) {
  // The look and the sound change only on the first contact of a visit; later calls just renew the
  // timer below.
  if (!_IsTriggered) {
    _IsTriggered = true;
    SetBackground(1);
    _SelectedColorPalette = &_ActiveColors;
    if (GlobalSounds* sounds = GlobalSounds::Instance.Get()) {
      sounds->PlayClip(_TriggerClip, _TriggerClipVolume, tt::Random::Range(0.6f, 1.f));
    }
  }
  // Cancelling and rescheduling on each call makes the half second count from the last contact,
  // not the first.
  CancelInvoke("SwitchToInactiveColors");
  Invoke<&ZoomMeter::SwitchToInactiveColors>("SwitchToInactiveColors", kIdleAfterSeconds);
}

void ZoomMeter::OnTriggerEnter(tt::Collider& inOther) {
  if (Ball* ball = inOther.GetGameObject().GetComponent<Ball>()) {
    ball->StartColorCycle(*MainColorPallette, kBallCycleRate, kBallCycleSeconds);
  }
  _SelectedRainbowPalette = MainColorPallette;
  _SelectedRainbowGlowPalette = LightColorPallette;
  // The repeating call has to be replaced to change its interval: at the default rate it drops
  // from 0.3 s to 0.15 s, with the first step at once.
  CancelInvoke("CycleRainbowColors");
  InvokeRepeating<&ZoomMeter::CycleRainbowColors>("CycleRainbowColors", 0.f, _RainbowCycleRate * 0.5f);
}

void ZoomMeter::SwitchToInactiveColors() {
  _IsTriggered = false;
  SetBackground(0);
  _SelectedColorPalette = &_InactiveColors;
  _SelectedRainbowPalette = DarkColorPallette;
  _SelectedRainbowGlowPalette = MainColorPallette;
  CancelInvoke("CycleRainbowColors");
  InvokeRepeating<&ZoomMeter::CycleRainbowColors>("CycleRainbowColors", 0.f, _RainbowCycleRate);
}

void ZoomMeter::SetColorTheme(const tt::Color& inMainColor, const tt::Color& inLightColor,
                              const tt::Color& inDarkColor) {
  // Slot 0 is the idle background and slot 1 the excited one, as SetBackground's callers expect.
  if (_ZoomerBgColors.size() < 2) _ZoomerBgColors.resize(2);
  _ZoomerBgColors[0] = inDarkColor;
  _ZoomerBgColors[1] = tt::Color::Black();
  for (tt::Color& c : _InactiveColors) c = inMainColor;
  // Two light entries three apart on a main-coloured list form the chasing highlights; shorter
  // lists get only those that fit.
  if (_InactiveColors.size() > 0) _InactiveColors[0] = inLightColor;
  if (_InactiveColors.size() > 3) _InactiveColors[3] = inLightColor;
  CancelInvoke("SwitchToInactiveColors");
  // Before the first Resume or entry no rainbow palette is selected, and a theme change must not
  // start the rainbow. Later it drops the meter to idle at once, which shows the new colours.
  if (_SelectedRainbowPalette) SwitchToInactiveColors();
}

void ZoomMeter::CycleColors() {
  const ColorList* palette = _SelectedColorPalette;
  if (palette == nullptr || palette->empty()) return;
  const int n = static_cast<int>(palette->size());
  for (size_t i = 0; i < _ArrowSprites.size(); ++i) {
    if (tt::SpriteRenderer* arrow = _ArrowSprites[i].Get()) {
      // The offset shifts the palette along the arrows. With six arrows and six colours, entry 0
      // sits on arrow 0 at offset 0 and on arrow 5 at offset 1, so the highlights run towards
      // lower arrows.
      arrow->color = (*palette)[static_cast<size_t>((static_cast<int>(i) + _ColorIndex) % n)];
    }
  }
  _ColorIndex = (_ColorIndex + 1) % n;
}

void ZoomMeter::CycleRainbowColors() {
  const ColorList* base = _SelectedRainbowPalette.get();
  const ColorList* glow = _SelectedRainbowGlowPalette.get();
  if (base == nullptr) return;
  // Repainting the fills with the base colours first wipes the glow of the previous step.
  for (size_t i = 0; i < _RainbowFills.size() && i < base->size(); ++i) {
    if (tt::SpriteRenderer* fill = _RainbowFills[i].Get()) fill->color = (*base)[i];
  }
  if (glow != nullptr && _RainbowColorIndex >= 0 && _RainbowColorIndex < static_cast<int>(glow->size())) {
    const auto g = static_cast<size_t>(_RainbowColorIndex);
    if (g < _RainbowFills.size()) {
      if (tt::SpriteRenderer* fill = _RainbowFills[g].Get()) fill->color = (*glow)[g];
    }
  }
  --_RainbowColorIndex;
  // Wraps to the size, one past the last entry. With five base and five glow colours the index
  // runs 5, 4, 3, 2, 1, 0, and step 5 shows no glow, a short gap between two runs.
  if (_RainbowColorIndex < 0) _RainbowColorIndex = static_cast<int>(base->size());
}

}  // namespace tiltopia
