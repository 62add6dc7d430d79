/*
 * Answers a touch with particles and a sound, then ignores further calls until a delayed call
 * reopens it. DoTouched closes the lock first and renews the unlock timer last; enabling the
 * object also opens the lock. SetColorTheme only prepares the particle colour and plays nothing.
 */
#include "pinball/TouchTrigger.h"

#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "ui/GlobalSounds.h"

namespace tiltopia {
namespace {

constexpr float kLockSeconds = 0.5f;
constexpr float kBurstStagger = 0.11f;
constexpr int kBurstCount = 15;

}  // namespace

// A lock still closed when the object was disabled does not carry over to the next enable.
void TouchTrigger::OnEnable() { _PreventTouchTrigger = false; }

void TouchTrigger::SetColorTheme(const tt::Color& inMainColor, const tt::Color& inLightColor,
                                 const tt::Color& inDarkColor) {
  tt::Color picked = tt::Color::White();
  switch (_TouchParticleColorShade) {
    case TouchParticleColorShade::MainColor:
      picked = inMainColor;
      break;
    case TouchParticleColorShade::LightColor:
      picked = inLightColor;
      break;
    case TouchParticleColorShade::DarkColor:
      picked = inDarkColor;
      break;
  }
  for (const auto& ref : _TouchParticles) {
    if (tt::ParticleSystem* ps = ref.Get()) ps->startColor = picked;
  }
}

void TouchTrigger::DoTouched() {
  if (_PreventTouchTrigger) return;
  _PreventTouchTrigger = true;
  for (size_t i = 0; i < _TouchParticles.size(); ++i) {
    tt::ParticleSystem* ps = _TouchParticles[i].Get();
    if (ps == nullptr) continue;
    // A system still playing gets an extra burst, each one a little after the one before.
    if (ps->IsPlaying()) {
      // The delay follows the slot in the list, not the number of systems already playing: slot 0
      // waits 0 s, slot 2 waits 0.22 s.
      StartRoutine(PlayParticleDelayed(ps, kBurstStagger * static_cast<float>(i)));
    } else {
      ps->Play();
    }
  }
  if (_TouchClip) {
    if (GlobalSounds* sounds = GlobalSounds::Instance.Get()) {
      sounds->PlayClip(_TouchClip, _ClipVolume, tt::Random::Range(_MinPitch, _MaxPitch));
    }
  }
  // OnEnable can open the lock while an older unlock is still pending; left in place, that one
  // would cut the new half second short.
  CancelInvoke("AllowTouchTrigger");
  Invoke<&TouchTrigger::AllowTouchTrigger>("AllowTouchTrigger", kLockSeconds);
}

// Takes a Ref rather than a pointer because the system may be destroyed during the wait; the burst
// is then dropped.
tt::Routine TouchTrigger::PlayParticleDelayed(tt::Ref<tt::ParticleSystem> inPS, float inDelay) {
  co_await tt::WaitSeconds(inDelay);
  if (tt::ParticleSystem* ps = inPS.Get()) ps->Emit(kBurstCount);
}

void TouchTrigger::AllowTouchTrigger() { _PreventTouchTrigger = false; }

}  // namespace tiltopia
