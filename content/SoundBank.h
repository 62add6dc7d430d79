#pragma once
// The scene's sounds, made once per process: synthesized effects and music. The spoken clips are in
// the language in use and come with the toys that speak them (ui/SpokenClips.h).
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

  static const SoundBank& Get();
};

}  // namespace tiltopia::content
