#include "props/PacDude.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "props/SpriteAnimation.h"

namespace tiltopia {
namespace {

// The chewing frame on which the yum sound plays.
constexpr int kYumFrame = 3;

}  // namespace

void PacDude::Start() {
  if (SpriteAnimation* anim = _SpriteAnimation.Get()) {
    anim->SetSoundEffectDelegate(
        [self = tt::Ref<PacDude>(this)] {
          if (PacDude* dude = self.Get()) dude->PlayYumSound();
        },
        kYumFrame);
  }
}

void PacDude::Update() {
  // A finger may fling it as fast as it likes; once let go the limit applies again.
  if (IsDragging()) return;
  tt::Rigidbody* body = GetGameObject().GetComponent<tt::Rigidbody>();
  if (body == nullptr) return;
  const tt::Vec3 v = body->Velocity();
  const float speed = v.Magnitude();
  if (speed > _MaxSpeed) body->SetVelocity(v * (_MaxSpeed / speed));
}

void PacDude::PlayYumSound() {
  tt::AudioSource* yum = _YumAudioSource.Get();
  if (yum == nullptr) return;
  if (const tt::AudioSource* munch = _MunchAudioSource.Get(); munch != nullptr && munch->IsPlaying()) return;
  yum->pitch = tt::Random::Range(1.1f, 1.3f);
  yum->volume = tt::Random::Range(0.5f, 0.8f);
  yum->Play();
}

}  // namespace tiltopia
