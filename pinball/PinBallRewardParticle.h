#pragma once
// The visible token of a pinball reward: a glowing core with a trail that the table flies from a
// target to its destination. It keeps its own schedule whatever the flight does: trail shown after
// the start delay, a burst 0.96 s later, gone 2 s after that.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace tt {
class ParticleSystem;
}

namespace tiltopia {

class PinBallRewardParticle : public tt::Behaviour {
 public:
  tt::Ref<tt::ParticleSystem> _CoreParticle;
  tt::Ref<tt::ParticleSystem> _TrailParticle;
  tt::Ref<tt::ParticleSystem> _CollisionParticle;

  void Init(const tt::Color& inColor, float inDelay);
  void ShowTrailParticle();
  void PlayCollisionEffect();
  void DestroySelf();
};

}  // namespace tiltopia
