// The engine's frame without physics or drawing: 1000 behaviours (each with a repeating call and a
// routine-free Update), 500 endless tweens, at 60 frames a second. The baseline is the same work
// done by hand: the same Update bodies called through a plain array and the same float animations
// written directly. Heap allocations inside the timed frames are counted; a steady frame makes none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr int kBehaviours = 1000;
constexpr int kTweens = 500;

struct Spinner : tt::Behaviour {
  float angle = 0.f;
  int ticks = 0;
  void Start() override { InvokeRepeating<&Spinner::Tick>("Tick", 0.1f, 0.1f); }
  void Update() override { angle = std::fmod(angle + 90.f * tt::Time::Delta(), 360.f); }
  void Tick() { ++ticks; }
};

void BM_EngineFrame(benchmark::State& state) {
  tt::SceneRegistry::Register("bench", [](tt::Scene& s) {
    for (int i = 0; i < kBehaviours; ++i) {
      tt::GameObject* o = s.CreateObject("spinner");
      o->AddComponent<Spinner>();
      if (i < kTweens) {
        s.GetTweens().LocalMoveX(o->GetTransform(), 10.f, 1.f).SetLoops(-1, tt::LoopType::Yoyo);
      }
    }
  });
  tt::Engine engine;
  engine.LoadScene("bench");
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60.0);  // warm up: pools and vectors reach size
  const long before = support::AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    engine.Frame(1.0 / 60.0);
    ++frames;
  }
  // Building the scene allocates; this shows the counter is live.
  state.counters["setup_allocs"] = static_cast<double>(before);
  state.counters["allocs_per_frame"] = static_cast<double>(support::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The engine's loop over an empty scene: the fixed cost of a frame.
void BM_EmptySceneFrame(benchmark::State& state) {
  tt::SceneRegistry::Register("empty", [](tt::Scene&) {});
  tt::Engine engine;
  engine.LoadScene("empty");
  for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

// The same per-frame work without the engine: the bodies called directly.
void BM_HandWrittenBaseline(benchmark::State& state) {
  struct Plain {
    float angle = 0.f, x = 0.f, t = 0.f, due = 0.1f;
    int ticks = 0;
  };
  std::vector<Plain> items(kBehaviours);
  double now = 0.0;
  const float dt = 1.f / 60.f;
  for (auto _ : state) {
    now += dt;
    for (Plain& p : items) p.angle = std::fmod(p.angle + 90.f * dt, 360.f);
    for (Plain& p : items) {
      while (p.due <= now) {
        p.due += 0.1f;
        ++p.ticks;
      }
    }
    for (int i = 0; i < kTweens; ++i) {
      Plain& p = items[static_cast<size_t>(i)];
      p.t += dt;
      const float phase = std::fmod(p.t, 2.f);
      p.x = 10.f * (phase < 1.f ? phase : 2.f - phase);
    }
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_HandWrittenBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
