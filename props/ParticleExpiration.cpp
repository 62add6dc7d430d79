/*
 * Gathers the particle systems of an object and its descendants, then destroys that object when
 * none is alive. Awake fills the list that LateUpdate polls, so an effect must be started before
 * the first poll or it can be removed unseen.
 */
#include "props/ParticleExpiration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace tiltopia {

namespace {
void CollectSystems(const tt::GameObject& inObject, std::vector<tt::Ref<tt::ParticleSystem>>& outSystems) {
  std::vector<tt::ParticleSystem*> own;
  inObject.GetComponents(own);
  for (tt::ParticleSystem* system : own) outSystems.emplace_back(system);
  const tt::Transform& transform = inObject.GetTransform();
  for (size_t i = 0; i < transform.ChildCount(); ++i) CollectSystems(transform.Child(i).GetGameObject(), outSystems);
}
}  // namespace

void ParticleExpiration::Awake() {
  const size_t first = _ParticleSystems.size();
  CollectSystems(GetGameObject(), _ParticleSystems);
  // Starts at the first gathered entry, as the list may already hold others.
  for (size_t i = first; i < _ParticleSystems.size(); ++i) _ParticleSystems[i]->Stop();
}

void ParticleExpiration::LateUpdate() {
  // A system counts as alive while it plays (it may not have emitted yet) or has living particles.
  for (const auto& ref : _ParticleSystems) {
    const tt::ParticleSystem* system = ref.Get();
    // A reference whose system is gone counts as finished.
    if (system != nullptr && (system->IsPlaying() || system->ParticleCount() > 0)) return;
  }
  GetScene().Destroy(&GetGameObject());
}

}  // namespace tiltopia
