// The generated sounds are gentle: no clipping, no DC offset, no click at either end, and the
// background tune loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/SoundSynth.h"

namespace tt::test {
namespace {

struct Measure {
  float peak = 0.f;
  double mean = 0.0;
  float maxStep = 0.f;  // largest jump between neighbouring samples
};

Measure MeasureClip(const AudioClip& inClip) {
  Measure m;
  const auto d = inClip.Data();
  for (size_t i = 0; i < d.size(); ++i) {
    m.peak = std::max(m.peak, std::abs(d[i]));
    m.mean += d[i];
    if (i > 0) m.maxStep = std::max(m.maxStep, std::abs(d[i] - d[i - 1]));
  }
  m.mean /= static_cast<double>(d.size());
  return m;
}

TEST(SoundSynthTest, EffectsAreSoftCleanAndEndInSilence) {
  struct Case {
    const char* name;
    std::function<AudioClipPtr()> make;
    float minSeconds;
    float maxSeconds;
  };
  const Case cases[] = {
      {"pop", &SoundSynth::Pop, 0.05f, 0.3f},
      {"knock", &SoundSynth::Knock, 0.05f, 0.4f},
      {"click", &SoundSynth::Click, 0.01f, 0.1f},
      {"ding", &SoundSynth::Ding, 0.5f, 2.f},
      {"chime", &SoundSynth::Chime, 0.5f, 2.f},
      {"twinkle", &SoundSynth::Twinkle, 0.1f, 0.6f},
      {"boing", &SoundSynth::Boing, 0.2f, 1.f},
      {"whoosh", &SoundSynth::Whoosh, 0.2f, 1.f},
      {"thunder", &SoundSynth::Thunder, 1.f, 4.f},
      {"marimba note", [] { return SoundSynth::Note(Timbre::Marimba, 523.25f, 0.6f); }, 0.5f, 0.7f},
      {"bell note", [] { return SoundSynth::Note(Timbre::Bell, 880.f, 1.f); }, 0.9f, 1.1f},
      {"pluck note", [] { return SoundSynth::Note(Timbre::Pluck, 196.f, 0.8f); }, 0.7f, 0.9f},
  };
  for (const Case& c : cases) {
    const AudioClipPtr clip = c.make();
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->Channels(), 1) << c.name;
    EXPECT_EQ(clip->Frequency(), SoundSynth::kRate) << c.name;
    EXPECT_GE(clip->Length(), c.minSeconds) << c.name;
    EXPECT_LE(clip->Length(), c.maxSeconds) << c.name;
    const Measure m = MeasureClip(*clip);
    EXPECT_GT(m.peak, 0.3f) << c.name << " is too quiet";
    EXPECT_LE(m.peak, 0.85f) << c.name << " leaves no headroom";
    EXPECT_LT(std::abs(m.mean), 0.01) << c.name << " has a DC offset";
    const auto d = clip->Data();
    EXPECT_LT(std::abs(d.front()), 0.02f) << c.name << " starts with a click";
    EXPECT_LT(std::abs(d.back()), 0.01f) << c.name << " ends with a click";
    // A soft attack: the first millisecond stays well under the peak.
    float early = 0.f;
    for (size_t i = 0; i < static_cast<size_t>(SoundSynth::kRate / 2000); ++i) early = std::max(early, std::abs(d[i]));
    EXPECT_LT(early, 0.6f * m.peak) << c.name << " starts too hard";
  }
}

TEST(SoundSynthTest, TuneLoopsSeamlessly) {
  const AudioClipPtr tune = SoundSynth::Tune();
  ASSERT_TRUE(tune);
  EXPECT_EQ(tune->Samples(), SoundSynth::kRate * 5);
  const Measure m = MeasureClip(*tune);
  EXPECT_LE(m.peak, 0.6f);
  EXPECT_LT(std::abs(m.mean), 1e-4);
  // Across the loop point the wave moves no more than it does anywhere inside the tune.
  const auto d = tune->Data();
  EXPECT_LE(std::abs(d.front() - d.back()), m.maxStep);
}

}  // namespace
}  // namespace tt::test
