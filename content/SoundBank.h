#pragma once
// The scene's sounds, made once per process: synthesized effects and music, and the spoken clips
// from the assets folder (missing spoken clips are simply silent).
#include "engine/audio/AudioClip.h"

namespace tiltopia::content {

struct SoundBank {
  tt::AudioClipPtr pop;
  tt::AudioClipPtr knock;
  tt::AudioClipPtr click;
  tt::AudioClipPtr ding;
  tt::AudioClipPtr boing;
  tt::AudioClipPtr chime;
  tt::AudioClipPtr tune;
  tt::AudioClipPtr spokenName;  // "Tiltopia", may be null

  static const SoundBank& Get();
};

}  // namespace tiltopia::content
