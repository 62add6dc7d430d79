#include "objects/Comet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "objects/TrailReset.h"

namespace tiltopia {
namespace {

constexpr float kHardHitSpeed = 20.f;
constexpr float kVolumeDivisor = 320.f;

}  // namespace

void Comet::Start() {
  if (tt::TrailRenderer* trail = _TrailRenderer.Get()) {
    HideTrailForStart(*trail, _TrailRendererTime, GetTransform().LocalScale().x);
    Invoke<&Comet::EnableTrailRenderer>("EnableTrailRenderer", kTrailHiddenTime);
  }
}

void Comet::EnableTrailRenderer() {
  if (tt::TrailRenderer* trail = _TrailRenderer.Get()) trail->time = _TrailRendererTime;
}

void Comet::OnCollisionEnter(const tt::Collision& inCollision) {
  const float speed = inCollision.relativeVelocity.Magnitude();
  if (speed <= kHardHitSpeed) return;
  // The screen's own frame ("Walls") neither sparks nor sounds. Its floor and ceiling hang one level
  // deeper than the side walls (under the parents the screen manager aligns with the display's
  // edges), so any ancestor named "Walls" counts, not only the parent. The name is what marks the
  // frame: the "Wall" tag would also do today, but a tag says "solid scenery", which a toy inside a
  // screen may carry too.
  const tt::GameObject* other = inCollision.gameObject;
  for (const tt::GameObject* up = other != nullptr ? other->Parent() : nullptr; up != nullptr; up = up->Parent()) {
    if (up->Name() == "Walls") return;
  }
  if (tt::ParticleSystem* burst = _CollisionParticle.Get()) burst->Play();
  const float r = tt::Random::Range(0.8f, 1.2f);
  tt::AudioSource* own = GetGameObject().GetComponent<tt::AudioSource>();
  if (own == nullptr) return;
  own->pitch = 0.5f + r * 0.5f * 5.f / GetTransform().LocalScale().x;
  const tt::AudioSource* lender = other != nullptr ? other->GetComponent<tt::AudioSource>() : nullptr;
  if (lender != nullptr) own->PlayOneShot(lender->clip, speed / kVolumeDivisor);
}

}  // namespace tiltopia
