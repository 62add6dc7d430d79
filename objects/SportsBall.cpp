/*
 * Blinks on a timer that renews itself and also on each hit faster than 20, whether or not that
 * hit makes a sound.
 */
#include "objects/SportsBall.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/random/Random.h"
#include "props/SpriteAnimation.h"

namespace tiltopia {
namespace {

constexpr float kHardHitSpeed = 20.f;
constexpr float kVolumeDivisor = 150.f;

}  // namespace

void SportsBall::Start() { Invoke<&SportsBall::BlinkEyes>("BlinkEyes", tt::Random::Range(0.f, 5.f)); }

void SportsBall::BlinkEyes() {
  if (SpriteAnimation* anim = _BlinkAnim.Get()) anim->Play();
  // A hit calls this outside the timer; without the cancel, each such call would start one more
  // endless chain of blinks.
  CancelInvoke("BlinkEyes");
  Invoke<&SportsBall::BlinkEyes>("BlinkEyes", tt::Random::Range(1.f, 5.f));
}

void SportsBall::OnCollisionEnter(const tt::Collision& inCollision) {
  const float speed = inCollision.relativeVelocity.Magnitude();
  if (speed <= kHardHitSpeed) return;
  if (tt::AudioSource* own = GetGameObject().GetComponent<tt::AudioSource>()) {
    own->pitch = 0.5f + 0.5f * 5.f / GetTransform().LocalScale().x;
    const tt::AudioSource* lender =
        inCollision.gameObject != nullptr ? inCollision.gameObject->GetComponent<tt::AudioSource>() : nullptr;
    // An object whose source has bypassEffects set lends no sound; otherwise a hit at speed 75
    // gives volume 0.5.
    if (lender != nullptr && !lender->bypassEffects) own->PlayOneShot(lender->clip, speed / kVolumeDivisor);
  }
  BlinkEyes();
}

}  // namespace tiltopia
