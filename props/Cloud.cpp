#include "props/Cloud.h"

#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "objects/Comet.h"
#include "props/LightingManager.h"

namespace tiltopia {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}  // namespace

void Cloud::Start() { _InitPos = GetTransform().LocalPosition(); }

void Cloud::OnEnable() {
  // The sway of an earlier enable is paused; this one starts afresh from where the cloud stands.
  _SideTween.Kill();
  _SideTween = GetScene()
                   .GetTweens()
                   .LocalMoveX(GetTransform(), -_InitPos.x, _TweenSpeed)
                   .SetEase(tt::Ease::InOutSine)
                   .SetLoops(-1, tt::LoopType::Yoyo);
}

void Cloud::OnDisable() { _SideTween.Pause(); }

void Cloud::Update() {
  // The drops are drawn leaning the way they fall, along the tilted gravity. The up angle and a
  // particle's rotation both count counter-clockwise as seen, so the drops take the angle as it is
  // (negated, they would lean against the tilt while falling with it).
  tt::ParticleSystem* rain = _RainParticle.Get();
  const GameManager* gm = GameManager::Instance.Get();
  if (rain != nullptr && gm != nullptr) rain->startRotation = tt::FloatRange(gm->UpAngle * kDegreesToRadians);
}

void Cloud::OnCollisionEnter(const tt::Collision& inCollision) {
  const tt::GameObject* other = inCollision.gameObject;
  bool isComet = other != nullptr && other->GetComponent<Comet>() != nullptr;
  if (!isComet && inCollision.rigidbody != nullptr) {
    isComet = inCollision.rigidbody->GetGameObject().GetComponent<Comet>() != nullptr;
  }
  if (isComet) Burst();
}

void Cloud::Burst() {
  if (tt::GameObject* container = _Container.Get()) container->SetActive(false);
  if (tt::ParticleSystem* puff = _ExplodeParticle.Get()) {
    const bool day = LightingManager::Instance->IsDaylight;
    if (const auto& material = day ? _BrightParticleMaterial : _DimParticleMaterial) puff->SetSharedMaterial(material);
    puff->Play();
  }
  auto* source = GetGameObject().GetComponent<tt::AudioSource>();
  if (source != nullptr && _ExplodeClip) source->PlayOneShot(_ExplodeClip);
  if (tt::ParticleSystem* rain = _RainParticle.Get()) rain->Stop();
  CancelInvoke("ReSpawn");
  Invoke<&Cloud::ReSpawn>("ReSpawn", tt::Random::Range(_MinReSpawnTime, _MaxReSpawnTime));
}

void Cloud::ReSpawn() {
  auto* source = GetGameObject().GetComponent<tt::AudioSource>();
  if (source != nullptr && _ReSpawnClip) source->PlayOneShot(_ReSpawnClip);
  if (tt::GameObject* container = _Container.Get()) container->SetActive(true);
  if (tt::ParticleSystem* rain = _RainParticle.Get()) rain->Play();
}

}  // namespace tiltopia
