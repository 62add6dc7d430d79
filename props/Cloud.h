#pragma once
// A rain cloud: it sways from side to side, turns its rain with the device's tilt, bursts into a
// puff when touched or hit by a comet, and comes back a few seconds later.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "engine/tween/TweenManager.h"

namespace tt {
class Material;
class ParticleSystem;
}  // namespace tt

namespace tiltopia {

class Cloud : public tt::Behaviour {
 public:
  tt::Vec3 _InitPos{};
  tt::Tween _SideTween;
  tt::Ref<tt::GameObject> _Container;  // the body and its touch and collision shape
  tt::Ref<tt::ParticleSystem> _ExplodeParticle;  // optional
  tt::Ref<tt::ParticleSystem> _RainParticle;     // optional
  float _MinReSpawnTime = 2.f;
  float _MaxReSpawnTime = 4.f;
  float _TweenSpeed = 10.f;  // seconds of one sway from side to side
  tt::AudioClipPtr _ExplodeClip;  // optional
  tt::AudioClipPtr _ReSpawnClip;  // optional
  std::shared_ptr<tt::Material> _BrightParticleMaterial;  // the puff by day
  std::shared_ptr<tt::Material> _DimParticleMaterial;     // the puff at night

  /// The cloud vanishes in a puff, its rain stops, and it is scheduled to come back.
  void Burst();
  void ReSpawn();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnCollisionEnter(const tt::Collision& inCollision) override;
};

}  // namespace tiltopia
