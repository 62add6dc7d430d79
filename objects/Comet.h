#pragma once
// Comets and sun beams: spawned by touches and cannons, they trail and sound on hard hits (never on
// the screen's own walls).
#include "objects/BallBase.h"

namespace tt {
class ParticleSystem;
class TrailRenderer;
struct Collision;
}  // namespace tt

namespace tiltopia {

class Comet : public BallBase {
 public:
  float _TrailRendererTime = -5.f;
  tt::Ref<tt::ParticleSystem> _CollisionParticle;
  tt::Ref<tt::TrailRenderer> _TrailRenderer;

  void Start() override;
  void OnCollisionEnter(const tt::Collision& inCollision) override;

 private:
  void EnableTrailRenderer();
};

}  // namespace tiltopia
