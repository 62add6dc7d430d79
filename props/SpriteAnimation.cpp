/*
 * Steps through a clip on a repeating timer: each NextFrame call shows the current frame, then
 * moves the counter on. Play starts or resumes that timer, Pause cancels it but keeps the
 * counters, and Stop also rewinds them.
 */
#include "props/SpriteAnimation.h"

#include "engine/render/SpriteRenderer.h"

namespace tiltopia {

void SpriteAnimation::Start() {
  if (!ShouldPlayOnAwake) return;
  _CurrentFrame = 0;
  _LoopsExecuted = 0;
  Play();
}

void SpriteAnimation::Play() {
  // Counters are kept, so a Play during a play carries on from the current frame.
  CancelInvoke("NextFrame");
  InvokeRepeating<&SpriteAnimation::NextFrame>("NextFrame", 0.f, PlaySpeed);
}

void SpriteAnimation::Play(int inDelay) {
  CancelInvoke("NextFrame");
  // The delay holds back only the first frame; later ones follow at PlaySpeed.
  InvokeRepeating<&SpriteAnimation::NextFrame>("NextFrame", static_cast<float>(inDelay), PlaySpeed);
}

void SpriteAnimation::Pause() { CancelInvoke("NextFrame"); }

void SpriteAnimation::Stop() {
  Pause();
  _CurrentFrame = 0;
  _LoopsExecuted = 0;
  GotoFrame(0);
}

void SpriteAnimation::GotoFrame(int inFrame) {
  tt::SpriteRenderer* renderer = _SpriteRenderer.Get();
  // A frame outside the clip leaves the shown sprite alone.
  if (renderer == nullptr || inFrame < 0 || static_cast<size_t>(inFrame) >= _AnimationClip.size()) return;
  renderer->SetSprite(_AnimationClip[static_cast<size_t>(inFrame)]);
}

void SpriteAnimation::SetSoundEffectDelegate(std::function<void()> inDelegate, int inFrameNum) {
  _SoundEffectDelegate = std::move(inDelegate);
  _FrameToPlaySoundDelegate = inFrameNum;
}

void SpriteAnimation::NextFrame() {
  // The callback runs before the sprite changes, and again on each repeat.
  if (_CurrentFrame == _FrameToPlaySoundDelegate && _SoundEffectDelegate) _SoundEffectDelegate();
  GotoFrame(_CurrentFrame);
  ++_CurrentFrame;
  if (static_cast<size_t>(_CurrentFrame) < _AnimationClip.size()) return;
  // With 3 frames and NumLoops 1, the first pass ends at 0 >= 1 and repeats; the second ends at 1
  // >= 1 and stops, after six steps.
  if (_LoopsExecuted >= NumLoops && NumLoops >= 0) {
    // The last pass is over: rest on the first frame.
    Pause();
    _CurrentFrame = 0;
    _LoopsExecuted = 0;
    GotoFrame(0);
  } else {
    _CurrentFrame = 0;
    ++_LoopsExecuted;
  }
}

}  // namespace tiltopia
