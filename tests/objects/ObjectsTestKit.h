#pragma once
// Small helpers for the play-object tests: a clip whose every sample is 1 (so the mixed level of a
// voice is exactly its gain), a way to read that level, and a collision built by hand.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"

namespace tiltopia::test {

inline tt::AudioClipPtr FlatClip(const char* inName, float inSeconds = 1.f) {
  const int rate = 8000;
  return tt::AudioClip::FromSamples(inName, std::vector<float>(static_cast<size_t>(rate * inSeconds), 1.f), 1,
                                    rate);
}

/// The level a source mixes now (sum of its voices' gains for a flat clip), at listener volume
/// inListener. Advances the source by a few samples.
inline float MixedLevel(tt::AudioSource& inSource, float inListener = 1.f) {
  float block[2 * 8] = {};
  inSource.MixBlock(block, 8, 48000, inListener);
  return block[0];
}

/// A contact with inOther at relative speed inSpeed.
inline tt::Collision HitBy(tt::GameObject& inOther, float inSpeed) {
  tt::Collision c;
  c.gameObject = &inOther;
  c.relativeVelocity = {inSpeed, 0, 0};
  return c;
}

}  // namespace tiltopia::test
