#pragma once
// A pooled bubble: floats against gravity, bumps harmlessly into other bubbles, and pops when its
// lifetime runs out, on a hard enough hit (with luck) or under a finger after its first second. A
// big young bubble splits into two to four smaller ones with a pop sound.
#include "engine/audio/AudioClip.h"
#include "objects/BallBase.h"

namespace tt {
class Rigidbody;
struct Collision;
}  // namespace tt

namespace tiltopia {

class Bubble : public BallBase {
 public:
  int Phase = 0;
  bool IsPopped = false;
  float _SpawnTime = 0.f;
  float _LifeTime = 0.f;
  tt::Ref<tt::Rigidbody> _Rigidbody;
  tt::AudioClipPtr _Clip;

  void Init();
  void FingerPopBubble();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const tt::Collision& inCollision) override;

 private:
  void PopBubble();
};

}  // namespace tiltopia
