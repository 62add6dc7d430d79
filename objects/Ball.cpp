#include "objects/Ball.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "props/SpriteAnimation.h"

namespace tiltopia {
namespace {

// Hits at or below this relative speed (world units / s) are silent and do not blink.
constexpr float kHardHitSpeed = 20.f;
// Collision volume is the relative speed over this.
constexpr float kVolumeDivisor = 450.f;
// A ball of this scale plays the lent clip at pitch 1; larger balls lower, smaller higher.
constexpr float kPitchScale = 5.f;
constexpr float kFirstBlinkMax = 5.f;
constexpr float kBlinkMin = 1.f;
constexpr float kBlinkMax = 5.f;

}  // namespace

void Ball::SetColor(const tt::Color& inColor) {
  _Color = inColor;
  ShowColor(inColor);
}

void Ball::ShowColor(const tt::Color& inColor) {
  if (tt::MeshRenderer* mesh = GetGameObject().GetComponent<tt::MeshRenderer>()) {
    mesh->GetMaterial().SetColor(inColor);
  }
  if (tt::ParticleSystem* trail = _TrailParticle.Get()) trail->startColor = inColor;
}

void Ball::SetMaterialToReflective() {
  if (tt::MeshRenderer* mesh = GetGameObject().GetComponent<tt::MeshRenderer>()) {
    mesh->SetSharedMaterial(tt::Material::Shared(_RefelectiveMaterial));
  }
}

void Ball::Start() { Invoke<&Ball::BlinkEyes>("BlinkEyes", tt::Random::Range(0.f, kFirstBlinkMax)); }

void Ball::BlinkEyes() {
  if (SpriteAnimation* anim = _BlinkAnim.Get()) anim->Play();
  CancelInvoke("BlinkEyes");
  Invoke<&Ball::BlinkEyes>("BlinkEyes", tt::Random::Range(kBlinkMin, kBlinkMax));
}

void Ball::StartColorCycle(const std::vector<tt::Color>& inColorCyclePallette, float inCycleRate,
                           float inDuration) {
  if (tt::ParticleSystem* trail = _TrailParticle.Get()) trail->GetGameObject().SetActive(true);
  if (!_ColorCyclePallette.empty()) {
    // Already cycling: keep its palette and rate, only push the end further out.
    CancelInvoke("StopColorCycle");
  } else {
    _ColorCyclePallette.assign(inColorCyclePallette.begin(), inColorCyclePallette.end());
    InvokeRepeating<&Ball::CycleColor>("CycleColor", 0.f, inCycleRate);
  }
  Invoke<&Ball::StopColorCycle>("StopColorCycle", inDuration);
}

void Ball::CycleColor() {
  if (_ColorCyclePallette.empty()) return;
  _ColorCycleIndex = (_ColorCycleIndex + 1) % static_cast<int>(_ColorCyclePallette.size());
  ShowColor(_ColorCyclePallette[static_cast<size_t>(_ColorCycleIndex)]);
}

void Ball::StopColorCycle() {
  CancelInvoke("CycleColor");
  _ColorCyclePallette.clear();
  _ColorCycleIndex = 0;
  ShowColor(_Color);
  if (tt::ParticleSystem* trail = _TrailParticle.Get()) trail->GetGameObject().SetActive(false);
}

void Ball::OnCollisionEnter(const tt::Collision& inCollision) {
  const float speed = inCollision.relativeVelocity.Magnitude();
  if (speed <= kHardHitSpeed || IsDragging()) return;
  tt::AudioSource* own = GetGameObject().GetComponent<tt::AudioSource>();
  if (own != nullptr) own->pitch = 0.5f + 0.5f * kPitchScale / GetTransform().LocalScale().x;
  // The sound comes from what was hit; a source flagged to bypass effects lends none.
  const tt::AudioSource* other =
      inCollision.gameObject != nullptr ? inCollision.gameObject->GetComponent<tt::AudioSource>() : nullptr;
  if (own != nullptr && other != nullptr && !other->bypassEffects && !own->IsPlaying()) {
    own->PlayOneShot(other->clip, speed / kVolumeDivisor);
  }
  BlinkEyes();
}

}  // namespace tiltopia
