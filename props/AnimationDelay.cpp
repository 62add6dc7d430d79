/*
 * Waits briefly after each enable, then sets the default clip's speed and start time before
 * playing it.
 */
#include "props/AnimationDelay.h"

namespace tiltopia {
namespace {
constexpr float kStartDelay = 0.1f;  // seconds after enabling
}  // namespace

void AnimationDelay::OnEnable() {
  if (!_Animation.Get()) _Animation = GetGameObject().GetComponent<tt::Animation>();
  // Enabling again within the delay restarts the wait instead of queuing a second start.
  CancelInvoke("PlayAnim");
  Invoke<&AnimationDelay::PlayAnim>("PlayAnim", kStartDelay);
}

void AnimationDelay::PlayAnim() {
  tt::Animation* animation = _Animation.Get();
  if (animation == nullptr) return;
  _AnimState = animation->State(animation->defaultClip);
  _AnimState.SetSpeed(PlaySpeed);
  _AnimState.SetTime(SkipAmount);
  animation->Play(animation->defaultClip);
}

}  // namespace tiltopia
