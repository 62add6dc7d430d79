#pragma once
// Sounds made in code at start-up: short, soft effects for small children (no hard attacks, no
// clipping, no DC offset) and a gentle background tune that loops seamlessly. Every clip is mono at
// kRate. The noise some effects use is a fixed pattern computed from the sample index, not a random
// draw, so making sounds never disturbs the game's seeded random sequence and every run sounds the
// same.
#include "engine/audio/AudioClip.h"

namespace tt {

/// Tone colours for single notes (the music screen's instrument sets).
enum class Timbre { Marimba, Bell, Pluck };

class SoundSynth {
 public:
  static constexpr int kRate = 44100;

  /// A rising "bloop" (0.12 s), for bubbles popping; callers vary its pitch by bubble size.
  static AudioClipPtr Pop();
  /// A soft wooden knock (0.2 s), for balls hitting walls and toys.
  static AudioClipPtr Knock();
  /// A short, soft button click (0.05 s).
  static AudioClipPtr Click();
  /// A cheerful bell "ding" (1.2 s), for rewards and targets.
  static AudioClipPtr Ding();
  /// A rising four-note chime (1.1 s), for pickups and theme changes.
  static AudioClipPtr Chime();
  /// A tiny high sparkle (0.3 s), for reward particles arriving (callers raise its pitch in turn).
  static AudioClipPtr Twinkle();
  /// A springy "boing" (0.45 s), for flippers, launchers and snap-backs.
  static AudioClipPtr Boing();
  /// A soft airy whoosh (0.4 s), for launches and jets.
  static AudioClipPtr Whoosh();
  /// A tiny soft "plip" (0.07 s), for an object appearing under a finger; light enough to stream
  /// several a second, callers vary its pitch.
  static AudioClipPtr Plip();
  /// A quick airy swish (0.16 s) that starts at once, for a flipper's swing.
  static AudioClipPtr Swish();
  /// A wooden ratchet that slows down (0.6 s), for a wheel set spinning.
  static AudioClipPtr Whirr();
  /// Two little rising chirps (0.25 s), for a bird.
  static AudioClipPtr Chirp();
  /// A distant, rounded rumble (2.2 s), for lightning.
  static AudioClipPtr Thunder();
  /// The background tune: 8 beats at 96 beats a minute (exactly 5 s), loops seamlessly.
  static AudioClipPtr Tune();
  /// One note of inFrequency Hz lasting about inSeconds (tail included).
  static AudioClipPtr Note(Timbre inTimbre, float inFrequency, float inSeconds);
};

}  // namespace tt
