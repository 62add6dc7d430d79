// The pieces of start-up, one at a time: painting the largest pictures of the first screen and
// making a sound. Pictures are painted in bands on the workers (TILTOPIA_WORKERS=0: on this thread
// alone, for the comparison). The baseline clears a 1080 x 1920 frame of RGBA8 pixels in the same
// run (the cost of touching as many bytes as the first frame has), so machine noise can be read off
// it.
// Whole-process start-up is bench/startup/startup.sh.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/art/ArtKit.h"
#include "engine/audio/SoundSynth.h"

namespace {

void BM_ClearFrameBaseline(benchmark::State& ioState) {
  std::vector<unsigned char> frame(size_t{1080} * 1920 * 4);
  for (auto _ : ioState) {
    std::memset(frame.data(), static_cast<int>(ioState.iterations() & 0xFF), frame.size());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearFrameBaseline)->Unit(benchmark::kMillisecond);

// The first screen's backdrop at the height of a 1080 x 1920 display, and its large spawn area.
void BM_Paint(benchmark::State& ioState, const char* inName, int inSize) {
  for (auto _ : ioState) {
    tt::Image image = tt::ArtKit::Paint(inName, inSize);
    benchmark::DoNotOptimize(image.Data());
  }
}
BENCHMARK_CAPTURE(BM_Paint, BackdropBalls_1920, "BackdropBalls", 1920)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paint, Square_1024, "Square", 1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paint, FingerHint_384, "FingerHint", 384)->Unit(benchmark::kMillisecond);

// Making one sound, the way the background does it: a 1.2 s bell note (the tune is sixteen such
// notes and eight plucked ones). Each sound is made once per process, so every iteration asks for a
// new pitch, and waits for its samples.
void BM_MakeNote(benchmark::State& ioState) {
  float hz = 400.f;
  for (auto _ : ioState) {
    hz += 0.01f;
    benchmark::DoNotOptimize(tt::SoundSynth::Note(tt::Timbre::Bell, hz, 1.2f)->Data().data());
  }
}
BENCHMARK(BM_MakeNote)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
