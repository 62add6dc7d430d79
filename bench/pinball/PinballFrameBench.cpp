// The pinball screen in full play: the real play scene on its table with the start ball and seven
// multiballs rolling and both flippers swinging up and down. One steady frame of logic and physics
// (no drawing) against a bare Bullet world stepping the same bodies (the very same collision
// shapes, the bats held on the same hinges and springs) the same number of physics steps, measured
// side by side in the same run. Heap allocations inside the timed frames are counted: a steady
// frame makes none.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <chrono>
#include <memory>
#include <vector>

#include "content/PinballBuilders.h"
#include "content/PlayScene.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/widgets/WidgetSystem.h"
#include "field/Teleporter.h"
#include "pinball/Flipper.h"
#include "pinball/BlinkerSprite.h"
#include "pinball/PinBallModule.h"
#include "pinball/TopDiamond.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"
#include "bench/support/FrameAllocations.h"
#include "bench/support/PlayEngine.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kStep = 0.02f;
// Each flipper goes up for this many frames and down for as many.
constexpr int kSwingFrames = 9;

struct TableInPlay {
  tt::Engine engine;
  std::vector<tiltopia::Flipper*> flippers;
  tiltopia::PinBallModule* table = nullptr;
  long frame = 0;

  TableInPlay() {
    tt::Random::Seed(5);
    bench::LoadPlayScene(engine);
    Run(10);
    tiltopia::ScreenManager& screens = *tiltopia::ScreenManager::Instance;
    int index = 0;
    for (size_t i = 0; i < screens.Screens.size(); ++i) {
      if (screens.Screens[i]->GetComponent<tiltopia::ScreenModule>()->Name == tiltopia::content::kPinballScreenName) {
        index = static_cast<int>(i);
      }
    }
    screens.SnapCameraToScreen(index);
    tiltopia::ScreenModule& screen = *screens.Screens[static_cast<size_t>(index)]->GetComponent<tiltopia::ScreenModule>();
    Run(90);  // the start ball
    tt::Transform& t = screen.GetTransform();
    tiltopia::PinBallModule& module = *screen._PinballModule.Get();
    this->table = &module;
    // The drain would take the extra balls off one by one; here it only sends every ball back to
    // the launcher, so all eight stay in play for the whole measurement.
    for (size_t i = 0; i < t.ChildCount(); ++i) {
      if (auto* drain = t.Child(i).GetGameObject().GetComponent<tiltopia::Teleporter>()) drain->_PinBallModule.Reset();
    }
    // Targets score nothing here: a reward is an event (it spawns particles and balls), and the
    // measurement is of steady play.
    for (auto& d : module._TopDiamonds) d->_PinBallModule.Reset();
    for (auto& b : module._Blinkers) b->_PinBallModule.Reset();
    module._NumMultiBalls = 7;
    module.LaunchMultiballs();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
      if (auto* f = t.Child(i).GetGameObject().GetComponent<tiltopia::Flipper>()) flippers.push_back(f);
    }
    Run(60 * 8);  // every ball out of the lane and in play; pools and caches at their working size
  }

  int Frame() {
    // Both flippers swing in step: up, hold, down, hold.
    if (frame % kSwingFrames == 0) {
      const bool up = (frame / kSwingFrames) % 2 == 0;
      for (tiltopia::Flipper* f : flippers) up ? f->DoTouched() : f->DoReleased();
    }
    ++frame;
    engine.Frame(kFrame);
    return engine.LastFrameSteps();
  }
  void Run(int inFrames) {
    for (int i = 0; i < inFrames; ++i) Frame();
  }
  int Balls() {
    int n = 0;
    for (const auto& r : tiltopia::GameManager::Instance->_ActiveBalls) n += r ? 1 : 0;
    return n;
  }
};

// A bare Bullet world with the solid objects of the running play world: the same shapes (shared,
// not copied), masses, poses and velocities; the bats on copies of their hinge constraints, whose
// spring targets follow the play world's each frame.
struct BareCopy {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<btTypedConstraint>> constraints;
  std::vector<std::pair<btGeneric6DofSpring2Constraint*, btGeneric6DofSpring2Constraint*>> springs;
  double pending = 0.0;

  explicit BareCopy(btDiscreteDynamicsWorld& inSource) {
    world.setGravity(inSource.getGravity());
    world.getSolverInfo() = inSource.getSolverInfo();
    btCollisionObjectArray& all = inSource.getCollisionObjectArray();
    std::vector<std::pair<const btCollisionObject*, btCollisionObject*>> twins;
    for (int i = 0; i < all.size(); ++i) {
      btCollisionObject* src = all[i];
      if ((src->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) continue;
      const btBroadphaseProxy* proxy = src->getBroadphaseHandle();
      const int group = proxy != nullptr ? proxy->m_collisionFilterGroup : 1;
      const int mask = proxy != nullptr ? proxy->m_collisionFilterMask : -1;
      if (btRigidBody* body = btRigidBody::upcast(src)) {
        const float mass = body->getInvMass() > 0.f ? 1.f / body->getInvMass() : 0.f;
        btVector3 inertia(0, 0, 0);
        if (mass > 0.f) body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->getCollisionShape(), inertia);
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setWorldTransform(body->getWorldTransform());
        copy->setLinearVelocity(body->getLinearVelocity());
        copy->setAngularVelocity(body->getAngularVelocity());
        copy->setLinearFactor(body->getLinearFactor());
        copy->setAngularFactor(body->getAngularFactor());
        copy->setDamping(body->getLinearDamping(), body->getAngularDamping());
        copy->setCcdMotionThreshold(body->getCcdMotionThreshold());
        copy->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
        copy->setFlags(body->getFlags());
        world.addRigidBody(copy.get(), group, mask);
        if (!(body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) copy->setGravity(body->getGravity());
        twins.emplace_back(src, copy.get());
        objects.push_back(std::move(copy));
      } else {
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(src->getCollisionShape());
        copy->setWorldTransform(src->getWorldTransform());
        world.addCollisionObject(copy.get(), group, mask);
        objects.push_back(std::move(copy));
      }
    }
    auto twin = [&](const btRigidBody& inBody) -> btRigidBody* {
      for (auto& [from, to] : twins) {
        if (from == &inBody) return btRigidBody::upcast(to);
      }
      return nullptr;
    };
    for (int i = 0; i < inSource.getNumConstraints(); ++i) {
      auto* src = dynamic_cast<btGeneric6DofSpring2Constraint*>(inSource.getConstraint(i));
      if (src == nullptr) continue;
      btRigidBody* a = twin(src->getRigidBodyA());
      if (a == nullptr) continue;
      auto copy = std::make_unique<btGeneric6DofSpring2Constraint>(*a, btTypedConstraint::getFixedBody(),
                                                                  src->getFrameOffsetA(), src->getFrameOffsetB(), RO_XYZ);
      btVector3 lo, hi;
      src->getAngularLowerLimit(lo);
      src->getAngularUpperLimit(hi);
      copy->setLinearLowerLimit(btVector3(0, 0, 0));
      copy->setLinearUpperLimit(btVector3(0, 0, 0));
      copy->setAngularLowerLimit(lo);
      copy->setAngularUpperLimit(hi);
      const btRotationalLimitMotor2* m = src->getRotationalLimitMotor(2);
      copy->enableSpring(5, m->m_enableSpring);
      copy->setStiffness(5, m->m_springStiffness, m->m_springStiffnessLimited);
      copy->setDamping(5, m->m_springDamping, m->m_springDampingLimited);
      copy->setEquilibriumPoint(5, m->m_equilibriumPoint);
      copy->setParam(BT_CONSTRAINT_ERP, m->m_motorERP, 5);
      copy->setParam(BT_CONSTRAINT_STOP_ERP, m->m_stopERP, 5);
      world.addConstraint(copy.get(), true);
      springs.emplace_back(src, copy.get());
      constraints.push_back(std::move(copy));
    }
  }
  ~BareCopy() {
    for (auto& c : constraints) world.removeConstraint(c.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  int Frame() {
    // The bats swing as in play: each copy follows its source's spring target.
    for (auto& [src, copy] : springs) {
      const float target = src->getRotationalLimitMotor(2)->m_equilibriumPoint;
      if (copy->getRotationalLimitMotor(2)->m_equilibriumPoint != target) {
        copy->setEquilibriumPoint(5, target);
        copy->getRigidBodyA().activate(true);
      }
    }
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

TableInPlay& Play() {
  static TableInPlay play;
  return play;
}

void BM_PinballFrame(benchmark::State& state) {
  TableInPlay& play = Play();
  const bench::FrameAllocations allocations;
  long frames = 0, steps = 0;
  for (auto _ : state) {
    steps += play.Frame();
    ++frames;
  }
  allocations.Report(state, frames, steps);
  state.counters["balls"] = play.Balls();
}
BENCHMARK(BM_PinballFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Both in turn, a second of frames at a time, so machine noise hits them alike.
void BM_RatioPinballOverBare(benchmark::State& state) {
  TableInPlay& play = Play();
  double ours = 0, bare = 0;
  for (auto _ : state) {
    BareCopy copy(tt::PhysicsWorld::Current()->Bullet());
    for (int i = 0; i < 30; ++i) copy.Frame();  // its pair caches settle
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
  state.counters["balls"] = play.Balls();
}
BENCHMARK(BM_RatioPinballOverBare)->Unit(benchmark::kMillisecond)->MinTime(6.0);

}  // namespace
