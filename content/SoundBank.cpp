/*
 * Synthesizes all seven clips on the first Get() and hands out that same bank afterwards.
 */
#include "content/SoundBank.h"

#include "engine/audio/SoundSynth.h"

namespace tiltopia::content {

const SoundBank& SoundBank::Get() {
  // Threads arriving during this initialisation wait, so none sees a half-filled bank.
  static const SoundBank bank = [] {
    SoundBank b;
    b.pop = tt::SoundSynth::Pop();
    b.knock = tt::SoundSynth::Knock();
    b.click = tt::SoundSynth::Click();
    b.ding = tt::SoundSynth::Ding();
    b.boing = tt::SoundSynth::Boing();
    b.chime = tt::SoundSynth::Chime();
    b.tune = tt::SoundSynth::Tune();
    return b;
  }();
  return bank;
}

}  // namespace tiltopia::content
