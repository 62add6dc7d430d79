#pragma once
// Frame-by-frame sprite animation: shows the sprites of a clip one after another on a sprite
// renderer at a fixed interval, a set number of times, and can call back just before a chosen frame.
// Behind the blinking eyes of the play objects and the chewing mouth of the creature.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/memory/BlockPool.h"

namespace tt {
class SpriteRenderer;
}

namespace tiltopia {

class SpriteAnimation : public tt::Behaviour {
 public:
  float PlaySpeed = 0.05f;  // seconds between frames; above 0
  int32_t NumLoops = 1;     // repeats after the first pass; negative = endless
  bool ShouldPlayOnAwake = false;
  std::function<void()> _SoundEffectDelegate;
  int32_t _FrameToPlaySoundDelegate = -1;
  int32_t _CurrentFrame = 0;
  int32_t _LoopsExecuted = 0;
  tt::Ref<tt::SpriteRenderer> _SpriteRenderer;
  // Sprite names, in order; recycled memory, as every ball blinks with its own copy.
  std::vector<std::string, tt::PoolAllocator<std::string>> _AnimationClip;

  void Play();
  void Play(int inDelay);
  void Pause();
  void Stop();
  void GotoFrame(int inFrame);
  void SetSoundEffectDelegate(std::function<void()> inDelegate, int inFrameNum);

  void Start() override;

 private:
  void NextFrame();
};

}  // namespace tiltopia
