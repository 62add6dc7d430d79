// What mixing costs. Each benchmark covers one second of output at 48 kHz in 512-frame blocks and
// reports "realtime": the fraction of one core that mixing in real time would take (mix time per
// second of audio). The baseline copies the same number of stereo frames with no mixing, in the
// same run, so machine noise can be read off it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;

tt::AudioClipPtr Tone(double inFrequency, double inSeconds) {
  std::vector<float> s(static_cast<size_t>(inSeconds * 44100));
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = 0.2f * static_cast<float>(std::sin(2.0 * std::numbers::pi * inFrequency * static_cast<double>(i) / 44100));
  }
  return tt::AudioClip::FromSamples("tone", std::move(s), 1, 44100);
}

void ReportRealtime(benchmark::State& ioState) {
  // Each iteration is one second of audio, so seconds per iteration is the real-time ratio.
  ioState.counters["realtime"] = benchmark::Counter(static_cast<double>(ioState.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CopyBaseline(benchmark::State& ioState) {
  std::vector<float> from(kBlock * 2, 0.25f);
  std::vector<float> to(kBlock * 2);
  for (auto _ : ioState) {
    for (int done = 0; done < kRate; done += kBlock) {
      std::copy(from.begin(), from.end(), to.begin());
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
  }
  ReportRealtime(ioState);
}
BENCHMARK(BM_CopyBaseline)->Unit(benchmark::kMillisecond);

// A sound card that takes every block and does nothing with it: the mix is made as for a device.
struct DiscardingOutput final : tt::AudioOutput {
  void Push(const float* inStereo, int /*inFrames*/) override { benchmark::DoNotOptimize(inStereo); }
};

// inVoices sources, each looping a tone at its own pitch (a resampled, interpolated voice), mixed
// through the whole system path: collecting the scene's sources, mixing, clamping.
void BM_MixVoices(benchmark::State& ioState) {
  const int voices = static_cast<int>(ioState.range(0));
  tt::Scene scene("bench");
  tt::AudioSystem system{tt::AudioSystemDef{.useDevice = false, .rate = kRate, .blockFrames = kBlock}};
  const tt::AudioClipPtr clip = Tone(440, 1.3);
  for (int i = 0; i < voices; ++i) {
    tt::AudioSource* s = scene.CreateObject("voice")->AddComponent<tt::AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->pitch = 0.6f + 0.037f * static_cast<float>(i);
    s->volume = 0.5f;
    s->Play();
  }
  DiscardingOutput output;
  for (auto _ : ioState) {
    system.Mixer().Advance(scene, 1.0, &output);
    benchmark::DoNotOptimize(system.Mixer().LastBlock().data());
  }
  ReportRealtime(ioState);
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
