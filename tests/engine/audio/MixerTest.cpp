// The mixer: pitch resampling, delayed starts, overlapping one-shots, the listener volume.
#include <algorithm>
#include <cmath>

#include "tests/engine/audio/AudioTestKit.h"

namespace tt::test {
namespace {

/// Frequency of a signal from its rising zero crossings (first to last crossing).
double MeasureFrequency(const std::vector<float>& inSignal, int inRate) {
  // Rising crossings enclose count - 1 whole periods, so the result is those periods over the
  // samples between the first and the last crossing. Crossings fall on whole samples, which costs
  // little over a long span: 440 Hz at 48000 has about 109 samples per period and some 220 periods
  // in half a second.
  int first = -1, last = -1, count = 0;
  for (size_t i = 1; i < inSignal.size(); ++i) {
    // Strictly below zero before and at or above zero now, so a sample of exactly 0 on the way up
    // counts once and leading silence does not count.
    if (inSignal[i - 1] < 0.f && inSignal[i] >= 0.f) {
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
      ++count;
    }
  }
  // With fewer than two crossings there is no whole period to measure, and last - first would be
  // 0.
  if (count < 2) return 0.0;
  return (count - 1) * static_cast<double>(inRate) / (last - first);
}

// The expected value is tone × pitch, as in 440 × 1.37 = 602.8; the clip's rate must cancel out.
struct PitchCase {
  double tone;
  int clipRate;
  float pitch;
  double expected;
};

class MixerPitchTest : public AudioFixture, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(MixerPitchTest, ToneMeasuresItsFrequencyTimesPitch) {
  const PitchCase c = GetParam();
  AudioSource* s = NewSource();
  // Two seconds of tone outlast the run: at pitch 2, half a second of output uses up one second of
  // clip.
  s->clip = ToneClip(c.tone, 2.0, c.clipRate);
  s->pitch = c.pitch;
  s->Play();
  Run(0.5);
  const double measured = MeasureFrequency(Left(), kOutRate);
  EXPECT_NEAR(measured, c.expected, c.expected * 0.002) << "pitch " << c.pitch << " clip rate " << c.clipRate;
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerPitchTest,
                         ::testing::Values(PitchCase{440, 48000, 1.f, 440}, PitchCase{440, 44100, 1.f, 440},
                                           PitchCase{440, 44100, 2.f, 880}, PitchCase{440, 48000, 2.f, 880},
                                           PitchCase{440, 22050, 0.5f, 220}, PitchCase{440, 44100, 1.37f, 602.8}));

TEST_F(AudioFixture, PitchChangesActOnASoundAlreadyPlaying) {
  AudioSource* s = NewSource();
  s->clip = ToneClip(440, 2.0);
  s->Play();
  Run(0.25);
  // Drops what was mixed at pitch 1, so the measurement below covers just the samples after the
  // change.
  system.Mixer().ClearCapture();
  s->pitch = 2.f;
  Run(0.25);
  EXPECT_NEAR(MeasureFrequency(Left(), kOutRate), 880.0, 2.0);
}

// The case with frames of 0.25 s mixes 12000 samples per frame: a delay of 0.7 s ends inside the
// third frame, so the start has to be placed within the frame, not at its edge.
struct DelayCase {
  double delay;
  double frameDelta;
};

class MixerDelayTest : public AudioFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(MixerDelayTest, DelayedStartBeginsWithinOneBlockOfItsTime) {
  const DelayCase c = GetParam();
  AudioSource* s = NewSource();
  s->clip = ConstantClip(0.5f, kOutRate);
  s->PlayDelayed(static_cast<float>(c.delay));
  // The extra 0.2 s carries the run past the start although Run rounds to whole frames: 0.9 s in
  // frames of 0.25 s becomes 4 frames.
  Run(c.delay + 0.2, c.frameDelta);
  const std::vector<float> left = Left();
  size_t firstSound = left.size();
  for (size_t i = 0; i < left.size(); ++i) {
    if (left[i] != 0.f) {
      firstSound = i;
      break;
    }
  }
  ASSERT_LT(firstSound, left.size()) << "the delayed sound never started";
  const double startedAt = static_cast<double>(firstSound) / kOutRate;
  // One block is 512 / 48000, about 10.7 ms.
  EXPECT_NEAR(startedAt, c.delay, static_cast<double>(kBlock) / kOutRate);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerDelayTest,
                         ::testing::Values(DelayCase{0.0, 1.0 / 60}, DelayCase{0.1, 1.0 / 60},
                                           DelayCase{0.2537, 1.0 / 60}, DelayCase{0.85, 1.0 / 144},
                                           DelayCase{1.5, 1.0 / 30}, DelayCase{0.7, 0.25}));

TEST_F(AudioFixture, OverlappingOneShotsSumAtTheirVolumeScales) {
  AudioSource* s = NewSource();
  s->volume = 0.5f;
  s->PlayOneShot(ConstantClip(0.2f, kOutRate / 10));      // 0.1 s
  s->PlayOneShot(ConstantClip(0.4f, kOutRate / 5), 0.5f);  // 0.2 s
  // A scale above 1 is applied as it stands: this one adds 0.5 × 0.2 × 2 = 0.2 to the mix.
  s->PlayOneShot(ConstantClip(0.2f, kOutRate / 10), 2.f);
  ASSERT_TRUE(s->IsPlaying());
  Run(0.05);
  // 0.5 × (0.2 + 0.4 × 0.5 + 0.2 × 2)
  EXPECT_NEAR(Left().back(), 0.4f, 1e-6f);
  EXPECT_TRUE(s->IsPlaying());
  system.Mixer().ClearCapture();
  Run(0.1);  // the two short ones have ended, the long one still sounds
  EXPECT_NEAR(Left().back(), 0.1f, 1e-6f);
  EXPECT_TRUE(s->IsPlaying());
  Run(0.1);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioFixture, OneShotsOverlapTheMainClipAndANinthReplacesTheOldest) {
  AudioSource* s = NewSource();
  s->clip = ConstantClip(0.05f, kOutRate);
  s->Play();
  // One more than the limit, all at the same level, so the mix shows how many sound: 0.05 from the
  // main clip, which takes no one-shot slot, plus 0.01 for each of kMaxOneShots.
  for (int i = 0; i < AudioSource::kMaxOneShots + 1; ++i) s->PlayOneShot(ConstantClip(0.01f, kOutRate));
  Run(1.0 / 60);
  EXPECT_NEAR(Left().back(), 0.05f + 0.01f * AudioSource::kMaxOneShots, 1e-5f);
}

// The limiter: what stays under the ceiling is untouched, what would go over is held at it, and
// the gain comes back once the loud moment has passed.
TEST_F(AudioFixture, ThirtyTwoVoicesAtFullVolumeNeverReachFullScale) {
  for (int i = 0; i < 32; ++i) {
    AudioSource* s = NewSource();
    // Adding i keeps all 32 pitches different: voices 0 and 8 share the multiple 110 but sound at
    // 110 and 118 Hz.
    s->clip = ToneClip(110.0 * (1 + i % 8) + i, 1.0, kOutRate, 1.f);  // full-scale tones, crests that meet
    s->Play();
  }
  Run(0.5);
  const auto mix = system.Mixer().Captured();
  float peak = 0.f;
  for (float v : mix) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, AudioMixer::kCeiling);
  EXPECT_GT(peak, AudioMixer::kCeiling * 0.99f) << "the limiter should hold loud sound at its ceiling, not far below";
  EXPECT_LT(system.Mixer().LimiterGain(), 0.5f);
}

TEST_F(AudioFixture, ALoudMomentIsHeldAtTheCeilingAndTheGainRecoversAfterIt) {
  for (int i = 0; i < 4; ++i) {
    AudioSource* s = NewSource();
    s->clip = ConstantClip(0.6f, kOutRate / 10);  // 2.4 together, for 0.1 s
    s->Play();
  }
  AudioSource* quiet = NewSource("quiet");
  // Four seconds outlast the 2.25 s of this test, so the last sample read is never silence.
  quiet->clip = ConstantClip(0.25f, 4 * kOutRate);
  quiet->Play();
  Run(0.05);
  EXPECT_NEAR(Left().back(), AudioMixer::kCeiling, 1e-6f);
  Run(0.2);
  // Just after the burst the quiet sound is still turned down; two seconds later it is back, exactly.
  EXPECT_LT(Left().back(), 0.25f);
  // During the burst the sum is 2.4 + 0.25 = 2.65. The bound is the quiet sound under a gain that
  // brings 2.65 down to 0.9, about 0.085.
  EXPECT_GT(Left().back(), 0.25f * 0.9f / 2.65f);
  system.Mixer().ClearCapture();
  Run(2.0);
  // Compared exactly: the gain has to arrive at 1, not just come close to it.
  EXPECT_EQ(Left().back(), 0.25f);
  EXPECT_EQ(system.Mixer().LimiterGain(), 1.f);
}

struct ListenerCase {
  float listener;
  float expected;  // effect at 0.3 following the listener, music at 0.2 ignoring it
};

class ListenerVolumeTest : public AudioFixture, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(ListenerVolumeTest, ScalesEverySourceButThoseThatIgnoreIt) {
  AudioSource* effect = NewSource("effect");
  effect->clip = ConstantClip(0.3f, kOutRate);
  effect->Play();
  AudioSource* oneShot = NewSource("oneShot");
  oneShot->PlayOneShot(ConstantClip(0.1f, kOutRate));
  AudioSource* music = NewSource("music");
  music->clip = ConstantClip(0.2f, kOutRate);
  music->ignoreListenerVolume = true;
  music->Play();
  // Set after the sounds were started, so it has to act when they are mixed. The value is static
  // and outlives the test, which is why the fixture resets it before and after.
  AudioListener::volume = GetParam().listener;
  Run(1.0 / 60);
  EXPECT_NEAR(Left().back(), GetParam().expected, 1e-6f);
}

// The sum is (0.3 + 0.1) × listener + 0.2, with the one-shot following the listener too. Values
// outside 0 to 1 are clamped: -1 gives 0.2 like 0, and 3 gives 0.6 like 1.
INSTANTIATE_TEST_SUITE_P(Cases, ListenerVolumeTest,
                         ::testing::Values(ListenerCase{1.f, 0.6f}, ListenerCase{0.f, 0.2f}, ListenerCase{0.5f, 0.4f},
                                           ListenerCase{-1.f, 0.2f}, ListenerCase{3.f, 0.6f}));

}  // namespace
}  // namespace tt::test
