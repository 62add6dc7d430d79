#include "props/NumberBox.h"

#include <cmath>

#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "props/BgSprites.h"

namespace tiltopia {

namespace {
// The faces 2 to 5 show the pictures this many places ahead of the front one and onwards.
constexpr int32_t kSideFaceLead = 2;
constexpr size_t kFirstSideFace = 2;
constexpr size_t kFaceCount = 6;
constexpr tt::Vec3 kFlipAxis{1, 0, 0};

/// The angle (degrees, -180 to 180) of a rotation about the flip axis alone.
float FlipDegrees(const tt::Quat& inRotation) {
  return 2.f * std::atan2(inRotation.x, inRotation.w) * tt::kRad2Deg;
}
}  // namespace

tt::SpriteRenderer* NumberBox::Face(size_t inIndex) const {
  return inIndex < _Faces.size() ? _Faces[inIndex].Get() : nullptr;
}

void NumberBox::Start() {
  _SelecedFace = Face(1);
  _Directions[0] = tt::Quat{};
  _Directions[1] = tt::Quat::AngleAxis(180.f, kFlipAxis);
  _Destination = _Directions[1];
}

void NumberBox::OnTriggerEnter(tt::Collider& inOther) { BoxHit(&inOther.GetGameObject()); }

void NumberBox::OnCollisionEnter(const tt::Collision& inCollision) { BoxHit(inCollision.gameObject); }

void NumberBox::BoxHit(tt::GameObject* inGO) {
  // Contacts reach a disabled behaviour too; a disabled cube ignores them.
  if (!IsEnabled() || inGO == nullptr) return;
  if (ShouldDestroyObject) {
    if (GameManager* gm = GameManager::Instance.Get()) gm->DestroyBall(inGO);
  }
  if (!_IsBusy && !inGO->CompareTag("Bubble")) TurnCube();
}

void NumberBox::DoTouched() {
  if (!_IsBusy) TurnCube();
}

void NumberBox::TurnCube() {
  _IsBusy = true;
  const auto n = static_cast<int32_t>(_Sprites.size());
  if (n > 0 && (_Counter < 0 || _Counter >= n)) _Counter = 0;  // a counter set out of range starts over
  if (n > 0) {
    if (tt::SpriteRenderer* face = _SelecedFace.Get())
      face->SetSprite(_Sprites[static_cast<size_t>(_Counter)]);
  }
  // Pictures beyond the last clip keep the voice of the last picture that had one.
  if (!_Clips.empty() && _Counter >= 0 && static_cast<size_t>(_Counter) < _Clips.size()) {
    _VoiceClip = _Clips[static_cast<size_t>(_Counter)];
  }
  _CachedCounter = _Counter;
  if (n > 0) {
    for (size_t i = kFirstSideFace; i < kFaceCount; ++i) {
      const int32_t ahead = (_Counter + static_cast<int32_t>(i) + kSideFaceLead) % n;
      if (tt::SpriteRenderer* face = Face(i)) face->SetSprite(_Sprites[static_cast<size_t>(ahead)]);
    }
    _Counter = _Counter + 1 < n ? _Counter + 1 : 0;
  }

  if (tt::GameObject* cube = _Cube.Get()) {
    tt::TweenManager& tweens = GetScene().GetTweens();
    tt::Transform& t = cube->GetTransform();
    // The turn is tweened as one angle about x, the shortest way: as Euler angles a half turn about x
    // reads as half turns about y and z, and tweening those would spin the cube in the screen plane.
    tt::Ref<tt::GameObject> body = cube;
    const float from = FlipDegrees(t.LocalRotation());
    const float to = from + std::remainder(FlipDegrees(_Destination) - from, 360.f);
    tweens
        .Float(
            body, [body] { return FlipDegrees(body->GetTransform().LocalRotation()); },
            [body](float inDegrees) {
              body->GetTransform().SetLocalRotation(tt::Quat::AngleAxis(inDegrees, kFlipAxis));
            },
            to, _TweenSpeed)
        .SetEase(tt::Ease::InOutSine);
    // The pulse never stops: each turn adds one more on the same scale.
    tweens.Scale(t, ScaleAmount, _TweenSpeed * 0.5f)
        .SetEase(tt::Ease::InOutSine)
        .SetLoops(-1, tt::LoopType::Yoyo);
  }

  _SelecedFace = _SelecedFace.Get() == Face(0) ? Face(1) : Face(0);
  _Destination = _Destination == _Directions[0] ? _Directions[1] : _Directions[0];

  Invoke<&NumberBox::PlayParticle>("PlayParticle", _ParticleDelay);
  Invoke<&NumberBox::PlayExplosionSound>("PlayExplosionSound", _SFXDelay);
  Invoke<&NumberBox::PlayVoiceClip>("PlayVoiceClip", _VoiceDelay);
  Invoke<&NumberBox::ChangeBgSprites>("ChangeBgSprites", _BgSpriteDelay);
  Invoke<&NumberBox::ReActivate>("ReActivate", kBusySeconds);
}

void NumberBox::PlayParticle() {
  if (tt::ParticleSystem* particle = _Particle.Get()) particle->Play();
}

void NumberBox::PlayExplosionSound() {
  if (!_SFXClip) return;
  tt::AudioSource* source = _ExplosionAudioSource.Get();
  if (source == nullptr) source = GetGameObject().GetComponent<tt::AudioSource>();
  if (source == nullptr) return;
  source->pitch = tt::Random::Range(_SFXPitchMin, _SFXPitchMax);
  source->PlayOneShot(_SFXClip, _SFXVolume);
}

void NumberBox::PlayVoiceClip() {
  tt::AudioSource* source = _VoiceAudioSource.Get();
  if (_VoiceClip && source != nullptr) source->PlayOneShot(_VoiceClip, _VoiceVolume);
}

void NumberBox::ChangeBgSprites() {
  if (BgSprites* board = _BgSprites.Get()) board->DoStaggeredLabelChange(_CachedCounter);
}

void NumberBox::ReActivate() { _IsBusy = false; }

}  // namespace tiltopia
