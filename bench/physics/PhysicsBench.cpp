// 130 spheres (radii 2.25 to 3.5) settling into a pile in a box 80 wide: one step of our physics
// world, contact dispatch included, against a bare Bullet world with the same bodies and settings.
// Each iteration runs one 300-step episode (6 s of game time) from the same start.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Builds the same pile twice, once from engine scene objects and components and once straight on
// Bullet, and times 300 fixed steps of each. kWalls, BallStart and BallRadius are the layout both
// share, so a change there reaches both sides; gravity is written out in each constructor and must
// be changed in both. Two benchmarks time one pile each with setup excluded, and the third
// alternates them through RunEpisode to report a ratio. Each episode needs a newly built pile,
// because a stepped one has already begun to settle.
constexpr int kBalls = 130;
constexpr int kSteps = 300;
constexpr float kStep = 0.02f;

struct Wall {
  tt::Vec3 center;
  tt::Vec3 size;
};
// Sizes are full extents: the side walls at x = -45 and 45 are 10 thick, so their inner faces
// stand at -40 and 40, and the floor's top is at -60 + 5 = -55. The front and back walls leave 12
// units of depth, room for the largest ball, 7 across.
const Wall kWalls[] = {{{0, -60, 0}, {100, 10, 32}}, {{-45, 0, 0}, {10, 130, 32}}, {{45, 0, 0}, {10, 130, 32}},
                       {{0, 0, -11}, {100, 130, 10}}, {{0, 0, 11}, {100, 130, 10}}};

// Ten rows of 13: ball 14 is column 1 of row 1 and starts at (-30, -32.5). A ball and the one
// above it have radii adding up to at most 6.75, so rows 7.5 apart start clear of each other.
tt::Vec3 BallStart(int i) { return {-36.f + static_cast<float>(i % 13) * 6.f, -40.f + static_cast<float>(i / 13) * 7.5f, 0}; }
float BallRadius(int i) { return 2.25f + static_cast<float>(i % 6) * 0.25f; }

// Ours: an engine, a physics world and a scene of walls and balls.
struct OurPile {
  tt::Engine engine;
  tt::PhysicsWorld* world;
  OurPile() {
    tt::Physics::gravity = {0, -180, 0};
    world = &engine.Add(std::make_unique<tt::PhysicsWorld>());
    tt::Scene& s = engine.GetScene();
    for (const Wall& w : kWalls) {
      tt::GameObject* go = s.CreateObject("wall");
      go->GetTransform().SetPosition(w.center);
      go->SetStatic(true);
      go->AddComponent<tt::BoxCollider>()->SetSize(w.size);
    }
    for (int i = 0; i < kBalls; ++i) {
      tt::GameObject* go = s.CreateObject("ball");
      go->GetTransform().SetPosition(BallStart(i));
      go->AddComponent<tt::SphereCollider>()->SetRadius(BallRadius(i));
      go->AddComponent<tt::Rigidbody>();
    }
    world->Sync();
  }
  // Steps the physics world directly instead of running an engine frame, so other per-frame work
  // stays out of the measurement.
  void Step() { world->FixedStep(engine.GetScene(), kStep); }
};

// Bare: the same bodies in a Bullet world configured like ours.
struct BarePile {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  BarePile() {
    world.getSolverInfo().m_numIterations = 10;
    // Bullet then refreshes bounding boxes of active bodies only. The walls keep the box computed
    // when they are added, so their transform has to be set before addRigidBody.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -180, 0));
    for (const Wall& w : kWalls) {
      // btBoxShape takes half extents: the floor's {100, 10, 32} becomes {50, 5, 16}.
      auto shape = std::make_unique<btBoxShape>(btVector3(w.size.x, w.size.y, w.size.z) * 0.5f);
      btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape.get());
      auto body = std::make_unique<btRigidBody>(info);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(w.center.x, w.center.y, w.center.z)));
      world.addRigidBody(body.get());
      shapes.push_back(std::move(shape));
      bodies.push_back(std::move(body));
    }
    for (int i = 0; i < kBalls; ++i) {
      const float r = BallRadius(i);
      auto shape = std::make_unique<btSphereShape>(r);
      btVector3 inertia;
      // A solid sphere's inertia is 0.4 * m * r * r, so radius 2.5 gives 2.5. Left at zero, Bullet
      // would treat the ball as unable to rotate.
      shape->calculateLocalInertia(1.f, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shape.get(), inertia);
      auto body = std::make_unique<btRigidBody>(info);
      const tt::Vec3 p = BallStart(i);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      body->setDamping(0.f, 0.05f);
      // Swept collision starts once a ball moves more than half its radius in one step: for r =
      // 2.25 that is 1.125 units, or 56.25 units per second at 0.02 s.
      body->setCcdMotionThreshold(0.5f * r);
      body->setCcdSweptSphereRadius(0.9f * r);
      world.addRigidBody(body.get());
      shapes.push_back(std::move(shape));
      bodies.push_back(std::move(body));
    }
  }
  ~BarePile() {
    // Members are destroyed in reverse order, bodies and shapes before world, so the bodies must
    // leave the world here or its destructor would reach freed objects.
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  // With zero substeps allowed, Bullet advances by exactly the given time in one step, with no
  // accumulator or interpolation.
  void Step() { world.stepSimulation(kStep, 0, kStep); }
};

// Returns mean milliseconds per step. Building the pile happens before t0 and its destruction
// after t1, so neither is counted.
template <class Pile>
double RunEpisode() {
  Pile pile;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) pile.Step();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count() / kSteps;
}

void BM_OurWorldStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto pile = std::make_unique<OurPile>();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) pile->Step();
    state.PauseTiming();
    pile.reset();
    state.ResumeTiming();
  }
  // Items are physics steps, so the rate reads as steps per second, while the reported time is for
  // a whole episode of 300.
  state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_BareBulletStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto pile = std::make_unique<BarePile>();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) pile->Step();
    state.PauseTiming();
    pile.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}

// Both, alternating episode by episode so machine noise hits them alike; reports ms per step and
// the ratio ours / bare.
void BM_RatioOursOverBare(benchmark::State& state) {
  double ours = 0;
  double bare = 0;
  for (auto _ : state) {
    ours += RunEpisode<OurPile>();
    bare += RunEpisode<BarePile>();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms_per_step"] = ours / n;
  state.counters["bare_ms_per_step"] = bare / n;
  // A ratio of totals, so long episodes weigh more than in a mean of per-episode ratios. The
  // benchmark's own time column also includes building and destroying both piles.
  state.counters["ratio"] = bare > 0 ? ours / bare : 0;
}

BENCHMARK(BM_OurWorldStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RatioOursOverBare)->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace
