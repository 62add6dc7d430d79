/*
 * Answers a ball's hit with sound, particles and a change of colour or sprite, depending on Mode.
 * The change has two steps, one at once and one 0.2 seconds later, and _IsChanging blocks new
 * changes between them while sound, particles and spinner still respond. In colour mode the first
 * step may report the hit to _PinBallModule. Start logs an error when the list for its mode is
 * empty, and the steps then change nothing.
 */
#include "pinball/BlinkerSprite.h"

#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "objects/BallBase.h"
#include "pinball/ParticleSpinner.h"
#include "pinball/PinBallModule.h"
#include "pinball/TouchTrigger.h"

namespace tiltopia {
namespace {

// Hits at this speed or slower do nothing at all.
constexpr float kMinHitSpeed = 5.f;
// The hit sound's volume scale per unit of hit speed (not clamped).
constexpr float kVolumePerSpeed = 1.f / 150.f;
constexpr float kSecondStepDelay = 0.2f;

}  // namespace

// Reads the sprite itself rather than _Colors[_Counter], so it gives the colour really shown;
// without a sprite the answer is white.
tt::Color BlinkerSprite::CurrentColor() const {
  const tt::SpriteRenderer* sprite = _Sprite.Get();
  return sprite != nullptr ? sprite->color : tt::Color::White();
}

void BlinkerSprite::Start() {
  tt::SpriteRenderer* sprite = _Sprite.Get();
  if (Mode == TriggerMode::SpriteColor) {
    if (_Colors.empty()) {
      tt::Log::Error("BlinkerSprite - Need Colors in _Colors Array");
      return;
    }
    if (sprite != nullptr) sprite->color = _Colors[0];
  } else {
    if (_SpriteNames.empty()) {
      tt::Log::Error("BlinkerSprite - Need Sprite Names in _SpriteNames Array");
      return;
    }
    // The sprite's present picture becomes entry 0, so the wrap in ChangeSprite brings it back.
    if (sprite != nullptr) _SpriteNames[0] = sprite->Sprite();
  }
}

void BlinkerSprite::OnCollisionEnter(const tt::Collision& inCollision) {
  if (!IsEnabled) return;
  const float speed = inCollision.relativeVelocity.Magnitude();
  tt::GameObject* other = inCollision.gameObject;
  if (speed <= kMinHitSpeed || other == nullptr) return;
  if (other->GetComponent<BallBase>() == nullptr || other->CompareTag("Bubble")) return;

  if (auto* source = GetGameObject().GetComponent<tt::AudioSource>()) {
    source->pitch = AudioPitch;
    source->PlayOneShot(source->clip, speed * kVolumePerSpeed);
  }
  if (tt::ParticleSystem* particle = _Particle.Get()) particle->Play();
  if (!_IsChanging) {
    _IsChanging = true;
    if (Mode == TriggerMode::SpriteColor) {
      ChangeSpriteColor();
      PinBallModule* table = _PinBallModule.Get();
      // Only a change to the lit colour reports; the unlit colours are entries 0 and 3.
      if (table != nullptr && _Colors.size() >= 4) {
        const tt::Color now = CurrentColor();
        // With SetColorTheme's dark, main, main, dark and cycling on, the first hit steps from 0
        // to 1 and reports, then moves to 2; the second steps to 3, unreported, then to 0. Hits
        // thus light and darken the piece in turn.
        if (!(now == _Colors[0]) && !(now == _Colors[3])) table->RegisterBlinkerHit(*this);
      }
      CancelInvoke("ChangeSpriteColorAgain");
      Invoke<&BlinkerSprite::ChangeSpriteColorAgain>("ChangeSpriteColorAgain", kSecondStepDelay);
    } else {
      ChangeSprite();
      CancelInvoke("ChangeSpriteAgain");
      Invoke<&BlinkerSprite::ChangeSpriteAgain>("ChangeSpriteAgain", kSecondStepDelay);
    }
  }
  if (ParticleSpinner* spinner = _Spinner.Get(); spinner != nullptr && _SpinnerDuration > 0.f) {
    spinner->PlayAllParticles();
    spinner->StartSpinning();
    // Earlier stops stay scheduled: the spinner stops at the first of them.
    spinner->Invoke<&ParticleSpinner::StopSpinning>("StopSpinning", _SpinnerDuration);
  }
  if (ShouldDestroyObject) {
    if (GameManager* game = GameManager::Instance.Get()) game->DestroyBall(other);
  }
}

void BlinkerSprite::ChangeSpriteColor() {
  if (_Colors.empty()) return;
  if (ShouldCycleColors) {
    ++_Counter;
    if (_Counter > static_cast<int>(_Colors.size()) - 1) _Counter = 0;
  } else {
    // Without cycling both steps pick entry 1, so the colour stays lit until Reset or SetColors; a
    // list of one stays at 0.
    _Counter = _Colors.size() > 1 ? 1 : 0;
  }
  if (tt::SpriteRenderer* sprite = _Sprite.Get()) sprite->color = _Colors[static_cast<size_t>(_Counter)];
}

void BlinkerSprite::ChangeSprite() {
  if (_SpriteNames.empty()) return;
  ++_Counter;
  if (_Counter > static_cast<int>(_SpriteNames.size()) - 1) _Counter = 0;
  if (tt::SpriteRenderer* sprite = _Sprite.Get()) sprite->SetSprite(_SpriteNames[static_cast<size_t>(_Counter)]);
}

void BlinkerSprite::ChangeSpriteColorAgain() {
  _IsChanging = false;
  ChangeSpriteColor();
}

void BlinkerSprite::ChangeSpriteAgain() {
  _IsChanging = false;
  ChangeSprite();
}

void BlinkerSprite::Reset() {
  _Counter = 0;
  if (tt::SpriteRenderer* sprite = _Sprite.Get(); sprite != nullptr && !_Colors.empty()) sprite->color = _Colors[0];
  _IsChanging = false;
  // A second step still pending would move the colour on from entry 0 after the reset.
  CancelInvoke("ChangeSpriteAgain");
  CancelInvoke("ChangeSpriteColorAgain");
  IsEnabled = true;
}

void BlinkerSprite::SetColors(const tt::Color& inColor0, const tt::Color& inColor1) {
  // Grows the list but never shortens it, so entries from 2 on keep their colours.
  if (_Colors.size() < 2) _Colors.resize(2);
  _Colors[0] = inColor0;
  _Colors[1] = inColor1;
  if (tt::SpriteRenderer* sprite = _Sprite.Get()) sprite->color = _Colors[0];
}

void BlinkerSprite::SetColorTheme(const tt::Color& inMainColor, const tt::Color& inLightColor,
                                  const tt::Color& inDarkColor) {
  // Entries 1 and 2 share the main colour, so the delayed step between them does not show; the
  // same holds for 3 and 0 in dark. The sprite is not repainted here and takes a new colour at its
  // next step, Start or Reset.
  if (_Colors.size() < 4) _Colors.resize(4);
  _Colors[0] = inDarkColor;
  _Colors[1] = inMainColor;
  _Colors[2] = inMainColor;
  _Colors[3] = inDarkColor;
  if (tt::ParticleSystem* particle = _Particle.Get()) particle->startColor = inLightColor;
  if (TouchTrigger* trigger = _TouchTrigger.Get()) trigger->SetColorTheme(inMainColor, inLightColor, inDarkColor);
}

}  // namespace tiltopia
