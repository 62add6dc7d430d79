// The heaviest play at its limits: the play scene's first screen with 80 counted balls and 50
// bubbles in play and five fingers down, each dragging a ball. One steady frame of logic and
// physics (no drawing) against a bare Bullet world stepping the same bodies the same number of
// physics steps, measured side by side in the same run. Heap allocations inside the timed frames
// are counted: a steady frame makes none.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/FrameAllocations.h"
#include "bench/support/PlayEngine.h"
#include "content/PlayScene.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/widgets/WidgetSystem.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kStep = 0.02f;
constexpr int kBalls = 80;
constexpr int kBubbles = 50;
constexpr int kFingers = 5;

// The play scene brought to its limits.
struct PlayAtLimits {
  tt::Engine engine;
  tt::ScriptedInputBackend* input = nullptr;

  explicit PlayAtLimits(int inBalls = kBalls) {
    tt::Random::Seed(3);
    input = &bench::LoadPlayScene(engine);
    Run(30);

    tiltopia::GameManager& game = *tiltopia::GameManager::Instance;
    // Past the game's own limits when a benchmark asks for a bigger pile.
    if (inBalls > game._MaxBalls) {
      game._MaxBalls = inBalls;
      tiltopia::ScreenManager& screens = *tiltopia::ScreenManager::Instance.Get();
      for (const tt::Ref<tt::GameObject>& screen : screens.Screens) {
        tt::GameObject* object = screen.Get();
        if (object == nullptr) continue;
        if (auto* module = object->GetComponent<tiltopia::ScreenModule>()) module->MaxBallsOnScreen = -1;
      }
    }
    // Every ball starts on the screen: one above its top leaves the game at once (the screen's
    // bounds remove it). The screen holds about 160 balls of the game's sizes, so a bigger pile is
    // made of smaller balls (their total volume that of 120 balls of the usual sizes) in two layers
    // of the play slab; rows across the screen, from near its floor up.
    const float scale = std::min(1.f, std::cbrt(120.f / static_cast<float>(inBalls)));
    const float gap = 7.f * scale;
    const int perRow = static_cast<int>(70.f / gap);
    const int layers = scale < 1.f ? 2 : 1;
    for (int i = 0; i < inBalls; ++i) {
      const int layer = i % layers;
      const int slot = i / layers;
      const tt::Vec3 at{-35.f + gap * (0.5f * static_cast<float>(1 + layer) + static_cast<float>(slot % perRow)),
                        -55.f + gap * static_cast<float>(slot / perRow),
                        500.f + (layers == 1 ? 0.f : (layer == 0 ? -0.5f : 0.5f) * gap)};
      const float radius = scale < 1.f ? scale * tt::Random::Range(4.5f, 7.f) : -1.f;
      game.SpawnBall(at, tiltopia::BallColor::Rnd, {}, radius, true);
    }
    TopUpBubbles();
    Run(200);  // the balls settle and become grabbable

    // Five fingers, each on a ball: they hold them where they are.
    const tt::Camera* camera = tt::Camera::Main();
    for (int f = 0; f < kFingers; ++f) {
      tt::GameObject* ball = game._ActiveBalls[game._ActiveBalls.size() * static_cast<size_t>(f) / kFingers].Get();
      const tt::Vec3 p = camera->WorldToScreenPoint(ball->GetTransform().Position());
      input->TouchDown(f + 1, p.x, p.y);
    }
    Run(240);  // long enough for every vector, pool and cache to reach its working size
  }

  // Keeps the bubbles in play at the limit (they pop and return to the pool as they age).
  void TopUpBubbles() {
    tiltopia::GameManager& game = *tiltopia::GameManager::Instance;
    int n = 0;
    while (game._ActiveBubbles.size() < kBubbles && n++ < kBubbles) {
      const float x = tt::Random::Range(-30.f, 30.f);
      const float y = tt::Random::Range(-40.f, 40.f);
      game.SpawnBubble({x, y, 500.f}, 0, tt::Random::Range(4.f, 7.f), {0, 0.2f, 0});
    }
  }

  int Frame() {
    TopUpBubbles();
    engine.Frame(kFrame);
    return engine.LastFrameSteps();
  }
  void Run(int inFrames) {
    for (int i = 0; i < inFrames; ++i) Frame();
  }
};

// A bare Bullet world holding copies of the solid bodies of a running play world (triggers left
// out): spheres for the moving bodies, boxes for everything that stands still.
struct BareCopy {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  double pending = 0.0;

  explicit BareCopy(btDiscreteDynamicsWorld& inSource) {
    world.setGravity(inSource.getGravity());
    world.getSolverInfo().m_numIterations = inSource.getSolverInfo().m_numIterations;
    btCollisionObjectArray& objects = inSource.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      btRigidBody* src = btRigidBody::upcast(objects[i]);
      if (src == nullptr || (src->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) continue;
      btVector3 lo, hi;
      src->getAabb(lo, hi);
      const btVector3 half = (hi - lo) * 0.5f;
      const bool moving = src->getInvMass() > 0.f;
      std::unique_ptr<btCollisionShape> shape;
      if (moving) shape = std::make_unique<btSphereShape>(half.x());
      else shape = std::make_unique<btBoxShape>(half);
      const float mass = moving ? 1.f / src->getInvMass() : 0.f;
      btVector3 inertia(0, 0, 0);
      if (moving) shape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
      auto body = std::make_unique<btRigidBody>(info);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), (lo + hi) * 0.5f));
      if (moving) {
        body->setLinearVelocity(src->getLinearVelocity());
        body->setCcdMotionThreshold(0.5f * half.x());
        body->setCcdSweptSphereRadius(0.9f * half.x());
      }
      world.addRigidBody(body.get());
      shapes.push_back(std::move(shape));
      bodies.push_back(std::move(body));
    }
  }
  ~BareCopy() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  // The physics steps a frame owes, as the engine's fixed-step clock counts them.
  int Frame() {
    pending += kFrame;
    int steps = 0;
    while (pending >= kStep - 1e-9) {
      world.stepSimulation(kStep, 0, kStep);
      pending -= kStep;
      ++steps;
    }
    return steps;
  }
};

// The frame against Bullet's own step of the same world in the same frames (timed inside the world,
// so the baseline is exactly the bodies, bubbles and fingers in play), as the pile grows. Counted:
// the balls that really are in play (the game may hold some back at its limit).
void BM_GrowthOverBulletStep(benchmark::State& state) {
  PlayAtLimits play(static_cast<int>(state.range(0)));
  tt::PhysicsWorld& world = *tt::PhysicsWorld::Current();
  double frameSeconds = 0;
  const double stepBefore = world.BulletStepSeconds();
  long frames = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    play.Frame();
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  const double step = world.BulletStepSeconds() - stepBefore;
  state.counters["frame_us"] = frameSeconds / static_cast<double>(frames) * 1e6;
  state.counters["bullet_step_us"] = step / static_cast<double>(frames) * 1e6;
  state.counters["ratio"] = step > 0 ? frameSeconds / step : 0;
  state.counters["balls"] = static_cast<double>(tiltopia::GameManager::Instance->_ActiveBalls.size());
}
BENCHMARK(BM_GrowthOverBulletStep)->Arg(20)->Arg(80)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond)->MinTime(2.0);


PlayAtLimits& Play() {
  static PlayAtLimits play;
  return play;
}

void BM_PlayFrameAtLimits(benchmark::State& state) {
  PlayAtLimits& play = Play();
  const bench::FrameAllocations allocations;
  long frames = 0, steps = 0;
  for (auto _ : state) {
    steps += play.Frame();
    ++frames;
  }
  allocations.Report(state, frames, steps);
}
BENCHMARK(BM_PlayFrameAtLimits)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_BareBulletSameBodies(benchmark::State& state) {
  Play();
  BareCopy bare(tt::PhysicsWorld::Current()->Bullet());
  for (int i = 0; i < 120; ++i) bare.Frame();  // its pair caches settle too
  // Bullet takes its memory from the game's block pool here too: everything reaches the C allocator
  // through malloc, so the malloc count covers it.
  const bench::FrameAllocations allocations;
  long frames = 0, steps = 0;
  for (auto _ : state) {
    steps += bare.Frame();
    ++frames;
  }
  allocations.Report(state, frames, steps);
}

// Both in turn, a second of frames at a time, so machine noise hits them alike.
void BM_RatioPlayOverBare(benchmark::State& state) {
  PlayAtLimits& play = Play();
  double ours = 0, bare = 0;
  for (auto _ : state) {
    BareCopy copy(tt::PhysicsWorld::Current()->Bullet());
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 60; ++i) play.Frame();
    const auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < 60; ++i) copy.Frame();
    const auto t2 = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double, std::micro>(t1 - t0).count() / 60.0;
    bare += std::chrono::duration<double, std::micro>(t2 - t1).count() / 60.0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["play_us_per_frame"] = ours / n;
  state.counters["bare_us_per_frame"] = bare / n;
  state.counters["ratio"] = bare > 0 ? ours / bare : 0;
}

BENCHMARK(BM_BareBulletSameBodies)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_RatioPlayOverBare)->Unit(benchmark::kMillisecond)->MinTime(6.0);

}  // namespace
