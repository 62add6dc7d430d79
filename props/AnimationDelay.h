#pragma once
// Starts the object's default clip a moment after it is enabled, at its own offset and speed, so
// that copies of one idle clip (swaying plants, bobbing signs) do not move in step.
#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"

namespace tiltopia {

class AnimationDelay : public tt::Behaviour {
 public:
  float SkipAmount = 0.f;  // seconds into the clip where playing starts
  float PlaySpeed = 1.f;   // the clip's speed (1 = as keyed)
  tt::AnimationState _AnimState;
  tt::Ref<tt::Animation> _Animation;  // the object's own animation when unset

  void OnEnable() override;

 private:
  void PlayAnim();
};

}  // namespace tiltopia
