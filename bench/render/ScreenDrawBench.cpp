// Drawing the busiest frame of every screen of the real play scene at 1080 x 1920, in software on one
// thread, against two baselines measured in the same run, frame by frame in turn so machine noise
// hits them alike:
//   - copy_ms: a bare memory copy of a frame of that size (the floor: every pixel written once);
//   - sdl_ms:  SDL's software renderer drawing the same picture (the same calls, logged from our frame
//     and replayed through SDL_RenderCopyEx, fills and geometry);
//   - ours_ms: the render system drawing the frame.
// ours_mallocs and sdl_mallocs are the heap allocations each makes per frame, counted at malloc.
// A screen is made busy as a child would (bench/render/BusyPlay.h).
// Run with --benchmark_repetitions=N to get the median and min of N runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bench/render/BusyPlay.h"
#include "bench/render/SdlReplay.h"
#include "engine/render/Compositor.h"
#include "engine/render/DrawContext.h"
#include "tests/support/AllocationCounter.h"

namespace {

bench::BusyPlay& ThePlay() {
  static bench::BusyPlay play;
  return play;
}

void BM_BusiestFrame(benchmark::State& state) {
  bench::BusyPlay& play = ThePlay();
  const int screen = static_cast<int>(state.range(0));
  play.MakeBusy(screen);
  tt::Scene& scene = play.engine.GetScene();
  tt::Compositor& draws = *play.render->GetRenderer()->Draws();
  // The same frame again and again would change nothing and draw nothing: this measures the whole
  // frame, as it is drawn when everything changed (a pan).
  draws.SetDamageTracking(false);

  // The frame's calls, for SDL to draw the same picture.
  tt::DrawLog log;
  draws.SetLog(&log);
  play.render->Render(scene);
  draws.SetLog(nullptr);
  bench::SdlReplay sdl;
  sdl.Prepare(log);

  std::vector<uint32_t> copyTarget(1080u * 1920u);
  using Clock = std::chrono::steady_clock;
  double ours = 0, bare = 0, copy = 0;
  long ourMallocs = 0;
  long sdlMallocs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::memcpy(copyTarget.data(), draws.Pixels(), copyTarget.size() * 4);
    benchmark::DoNotOptimize(copyTarget.data());
    const auto t1 = Clock::now();
    const long m0 = support::MallocCount();
    sdl.Draw(log);
    const long m1 = support::MallocCount();
    const auto t2 = Clock::now();
    play.render->Render(scene);
    draws.Finish();
    const auto t3 = Clock::now();
    const long m2 = support::MallocCount();
    sdlMallocs += m1 - m0;
    ourMallocs += m2 - m1;
    copy += std::chrono::duration<double>(t1 - t0).count();
    bare += std::chrono::duration<double>(t2 - t1).count();
    ours += std::chrono::duration<double>(t3 - t2).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n * 1e3;
  state.counters["sdl_ms"] = bare / n * 1e3;
  state.counters["copy_ms"] = copy / n * 1e3;
  state.counters["ours_over_sdl"] = bare > 0 ? ours / bare : 0;
  state.counters["ours_over_copy"] = copy > 0 ? ours / copy : 0;
  state.counters["calls"] = static_cast<double>(log.calls.size());
  // Heap allocations a drawn frame makes, counted at malloc (-1 where they cannot be counted).
  state.counters["ours_mallocs"] = support::MallocCount() < 0 ? -1.0 : static_cast<double>(ourMallocs) / n;
  state.counters["sdl_mallocs"] = support::MallocCount() < 0 ? -1.0 : static_cast<double>(sdlMallocs) / n;
  state.SetLabel("screen " + std::to_string(screen));
}

double Min(const std::vector<double>& inValues) { return *std::min_element(inValues.begin(), inValues.end()); }

BENCHMARK(BM_BusiestFrame)->DenseRange(0, bench::kScreens - 1)->Unit(benchmark::kMillisecond)->MinTime(1.0)->ComputeStatistics("min", Min);

}  // namespace
