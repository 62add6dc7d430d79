#include "props/Pickup.h"

#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/SpriteWidget.h"
#include "props/PickupManager.h"

namespace tiltopia {

namespace {
constexpr float kHideDelay = 0.8f;      // seconds until a pickup that vanished at once is counted off
constexpr float kCollectSwell = 5.f;    // the collected picture swells to this many times its size
constexpr float kReturnStartSize = 0.2f;
}  // namespace

void Pickup::Start() { _InitScale = GetTransform().LocalScale(); }

void Pickup::OnTriggerEnter(tt::Collider& /*inOther*/) {
  if (_HasBeenHit) return;
  const GameManager* gm = GameManager::Instance.Get();
  const bool inverted = gm != nullptr && gm->IsInverted;
  const bool allowed = PickupActiveState == tiltopia::PickupActiveState::Always ||
                       (!inverted && PickupActiveState == tiltopia::PickupActiveState::Upright) ||
                       (inverted && PickupActiveState == tiltopia::PickupActiveState::Inverted);
  if (allowed) TriggerPickup();
}

void Pickup::DoTouched() {
  // Touches collect the pickup whatever way the device is held.
  if (CanBeTouchActivated && !_HasBeenHit) TriggerPickup();
}

void Pickup::TriggerPickup() {
  _HasBeenHit = true;
  if (tt::ParticleSystem* particle = _Particle.Get()) particle->Play();
  if (auto* source = GetGameObject().GetComponent<tt::AudioSource>()) {
    source->pitch = tt::Random::Range(_LowPitch, _HighPitch);
    source->Play();
  }
  if (!ShouldFadeOut) {
    SetSpriteAlpha(0.f);
    CancelInvoke("Hide");
    Invoke<&Pickup::Hide>("Hide", kHideDelay);
    return;
  }
  KillTweens();
  tt::TweenManager& tweens = GetScene().GetTweens();
  _ScaleTween = tweens.Scale(GetTransform(), kCollectSwell * _InitScale.x, TweenSpeed)
                    .SetEase(tt::Ease::InSine)
                    .OnComplete([self = tt::Ref<Pickup>(this)] {
                      // The tween follows the object, which can outlive this component.
                      if (Pickup* pickup = self.Get()) pickup->Hide();
                    });
  if (tt::SpriteWidget* sprite = _Sprite.Get()) {
    _AlphaTween = tt::FadeAlpha(*sprite, 0.f, TweenSpeed).SetEase(tt::Ease::InSine);
  }
}

void Pickup::Hide() {
  if (PickupManager* manager = _PickupManager.Get()) manager->SubtractPickup();
  GetGameObject().SetActive(false);
  GetTransform().SetLocalScale(_InitScale);
  // The fade ends together with the swell; stop it so its last step cannot undo the reset below.
  _AlphaTween.Kill();
  SetSpriteAlpha(1.f);
  _HasBeenHit = false;
}

void Pickup::Show() {
  GetGameObject().SetActive(true);
  GetTransform().SetLocalScale(_InitScale);
  SetSpriteAlpha(1.f);
  CancelInvoke("Hide");
}

void Pickup::FadeIn() {
  GetGameObject().SetActive(true);
  GetTransform().SetLocalScale(_InitScale * kReturnStartSize);
  SetSpriteAlpha(0.f);
  KillTweens();
  tt::TweenManager& tweens = GetScene().GetTweens();
  _ScaleTween = tweens.Scale(GetTransform(), _InitScale.x, TweenSpeed).SetEase(tt::Ease::OutBack);
  if (tt::SpriteWidget* sprite = _Sprite.Get()) {
    _AlphaTween = tt::FadeAlpha(*sprite, 1.f, TweenSpeed).SetEase(tt::Ease::InSine);
  }
}

void Pickup::SetSpriteTexture(std::string_view inSpriteName) {
  if (tt::SpriteWidget* sprite = _Sprite.Get()) sprite->spriteName = inSpriteName;
}

void Pickup::SetParticleColor(const tt::Color& inParticleColor) {
  if (tt::ParticleSystem* particle = _Particle.Get()) particle->startColor = inParticleColor;
}

void Pickup::CancelTweens() {
  // Completing a collect swell runs its Hide, so the pickup is counted off at once.
  for (tt::Tween* tween : {&_ScaleTween, &_AlphaTween}) {
    if (tween->IsActive() && tween->HasAdvanced()) {
      tween->Complete();
      tween->Kill();
    }
  }
}

void Pickup::KillTweens() {
  // A new animation replaces the one under way (a pickup collected while it pops back in).
  _ScaleTween.Kill();
  _AlphaTween.Kill();
}

void Pickup::SetSpriteAlpha(float inAlpha) {
  if (tt::SpriteWidget* sprite = _Sprite.Get()) sprite->SetAlpha(inAlpha);
}

PickupManager* Pickup::GetPickupManager() const { return _PickupManager.Get(); }
void Pickup::SetPickupManager(PickupManager* inManager) { _PickupManager = inManager; }

}  // namespace tiltopia
