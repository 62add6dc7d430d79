#pragma once
// The chomping creature: munches with a sound on a chosen frame of its chewing animation and keeps
// to a speed limit unless a finger drags it. Fruit it touches is eaten.
#include "objects/BallBase.h"

namespace tt {
class AudioSource;
}

namespace tiltopia {

class SpriteAnimation;

class PacDude : public BallBase {
 public:
  float _MaxSpeed = 25.f;
  tt::Ref<SpriteAnimation> _SpriteAnimation;
  tt::Ref<tt::AudioSource> _YumAudioSource;
  tt::Ref<tt::AudioSource> _MunchAudioSource;

  void Start() override;
  void Update() override;

 private:
  void PlayYumSound();
};

}  // namespace tiltopia
