/*
 * Runs a reward token from tinting to removal through three named delayed calls. Init colours the
 * particle systems, hides the trail and schedules the trail's return and the burst; the burst then
 * schedules the removal. Each step looks its particle system up again and skips it when it is
 * gone.
 */
#include "pinball/PinBallRewardParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace tiltopia {
namespace {

constexpr float kBurstAfterTrail = 0.96f;
constexpr float kGoneAfterBurst = 2.f;

}  // namespace

void PinBallRewardParticle::Init(const tt::Color& inColor, float inDelay) {
  for (const auto* ref : {&_CoreParticle, &_TrailParticle, &_CollisionParticle}) {
    if (tt::ParticleSystem* ps = ref->Get()) ps->startColor = inColor;
  }
  if (tt::ParticleSystem* trail = _TrailParticle.Get()) trail->GetGameObject().SetActive(false);
  Invoke<&PinBallRewardParticle::ShowTrailParticle>("ShowTrailParticle", inDelay);
  // Counted from Init, not from the trail call: with inDelay 0.5 the trail shows at 0.5 s, the
  // burst comes at 1.46 s and the removal at 3.46 s.
  Invoke<&PinBallRewardParticle::PlayCollisionEffect>("PlayCollisionEffect", inDelay + kBurstAfterTrail);
}

void PinBallRewardParticle::ShowTrailParticle() {
  if (tt::ParticleSystem* trail = _TrailParticle.Get()) trail->GetGameObject().SetActive(true);
}

void PinBallRewardParticle::PlayCollisionEffect() {
  if (tt::ParticleSystem* burst = _CollisionParticle.Get()) burst->Play();
  if (tt::ParticleSystem* core = _CoreParticle.Get()) core->GetGameObject().SetActive(false);
  if (tt::ParticleSystem* trail = _TrailParticle.Get()) trail->Stop();
  Invoke<&PinBallRewardParticle::DestroySelf>("DestroySelf", kGoneAfterBurst);
}

// Destroys the whole game object, not just this behaviour.
void PinBallRewardParticle::DestroySelf() { GetScene().Destroy(&GetGameObject()); }

}  // namespace tiltopia
