#pragma once
// A piece of fruit placed in a screen: spins its top part, blinks, and is eaten (destroyed) when the
// chomping creature touches it.
#include "objects/BallBase.h"

namespace tt {
class Collider;
class ParticleSystem;
}  // namespace tt

namespace tiltopia {

class SpriteAnimation;

class Fruit : public BallBase {
 public:
  float RotationSpeed = 0.f;  // degrees per frame
  tt::Ref<tt::GameObject> _RotationTarget;
  tt::Ref<SpriteAnimation> _BlinkAnim;
  tt::Ref<tt::ParticleSystem> _SquishParticle;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(tt::Collider& inOther) override;

 private:
  void BlinkEyes();
};

}  // namespace tiltopia
