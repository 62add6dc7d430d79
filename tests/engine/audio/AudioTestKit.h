#pragma once
// Shared helpers of the sound tests: a scene with a silent (no device) audio system that captures
// its mix, and small clips whose output is easy to recognise.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace tt::test {

constexpr int kOutRate = 48000;
constexpr int kBlock = 512;

inline AudioClipPtr ToneClip(double inFrequency, double inSeconds, int inRate = 44100, float inAmplitude = 0.5f) {
  std::vector<float> s(static_cast<size_t>(inSeconds * inRate));
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = inAmplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * inFrequency * static_cast<double>(i) / inRate));
  }
  return AudioClip::FromSamples("tone", std::move(s), 1, inRate);
}

/// A clip holding one value throughout: its level in the mix shows the gain applied to it.
inline AudioClipPtr ConstantClip(float inValue, int inFrames, int inRate = kOutRate) {
  return AudioClip::FromSamples("constant", std::vector<float>(static_cast<size_t>(inFrames), inValue), 1, inRate);
}

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioListener::volume = 1.f;
    system.Mixer().SetCapture(true);
  }
  void TearDown() override { AudioListener::volume = 1.f; }

  AudioSource* NewSource(const char* inName = "source") {
    return scene.CreateObject(inName)->AddComponent<AudioSource>();
  }
  /// Runs frames of inDelta seconds until inSeconds of game time have passed.
  void Run(double inSeconds, double inDelta = 1.0 / 60) {
    const int frames = static_cast<int>(std::lround(inSeconds / inDelta));
    for (int i = 0; i < frames; ++i) system.EndFrame(scene, static_cast<float>(inDelta));
  }
  /// Left channel of the captured mix.
  std::vector<float> Left() const {
    const auto c = system.Mixer().Captured();
    std::vector<float> out(c.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = c[2 * i];
    return out;
  }

  Scene scene{"audio"};
  AudioSystem system{AudioSystemDef{.useDevice = false, .rate = kOutRate, .blockFrames = kBlock}};
};

}  // namespace tt::test
