#pragma once
// A sports ball placed in a screen: blinks its eyes and sounds on hard hits.
#include "objects/BallBase.h"

namespace tt {
struct Collision;
}

namespace tiltopia {

class SpriteAnimation;

class SportsBall : public BallBase {
 public:
  tt::Ref<SpriteAnimation> _BlinkAnim;

  void Start() override;
  void OnCollisionEnter(const tt::Collision& inCollision) override;

 private:
  void BlinkEyes();
};

}  // namespace tiltopia
