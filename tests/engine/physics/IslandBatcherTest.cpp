// The step's islands handed to the solver by the game's batcher give the same world as Bullet's
// own step, bit for bit: a pile in several islands, a pendulum on a hinge to the fixed world and
// two boxes joined to each other, under every way of batching the solver offers.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/IslandBatcher.h"

namespace tt::test {
namespace {

// Bullet's world with the game's batcher in its step.
class BatchedWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void solveConstraints(btContactSolverInfo& ioInfo) override { m_Batcher.Solve(*this, ioInfo); }

 private:
  // Small lists, so that busy steps grow them too.
  IslandBatcher m_Batcher{4, 4, 1};
};

struct Batching {
  std::string name;
  int minimumBatch;
  bool splitIslands;
};

void PrintTo(const Batching& inBatching, std::ostream* outStream) { *outStream << inBatching.name; }

// A world of either kind, built the same way.
template <class World>
struct Rig {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape floorShape{btVector3(60, 1, 60)};
  btSphereShape ballShape{0.5f};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;

  explicit Rig(const Batching& inBatching) {
    world.setGravity(btVector3(0, -20, 0));
    world.getSolverInfo().m_minimumSolverBatchSize = inBatching.minimumBatch;
    world.getSimulationIslandManager()->setSplitIslands(inBatching.splitIslands);
    Add(floorShape, 0.f, {0, -1, 0});
    // Four heaps of balls, far apart: separate islands, each with many contacts.
    for (int heap = 0; heap < 4; ++heap) {
      for (int i = 0; i < 12; ++i) {
        const float x = -30.f + 20.f * static_cast<float>(heap) + 0.3f * static_cast<float>(i % 3);
        const float z = 0.35f * static_cast<float>(i % 2);
        Add(ballShape, 1.f, {x, 1.f + 1.1f * static_cast<float>(i), z});
      }
    }
    // A pendulum hung from the fixed world, and two boxes joined to each other that fall together.
    btRigidBody& bob = Add(boxShape, 1.f, {0, 6, 20});
    joints.push_back(std::make_unique<btHingeConstraint>(bob, btVector3(2, 0, 0), btVector3(0, 0, 1)));
    btRigidBody& a = Add(boxShape, 1.f, {10, 4, 20});
    btRigidBody& b = Add(boxShape, 1.f, {11.5f, 4, 20});
    joints.push_back(std::make_unique<btPoint2PointConstraint>(a, b, btVector3(0.75f, 0, 0), btVector3(-0.75f, 0, 0)));
    for (auto& j : joints) world.addConstraint(j.get(), true);
  }
  ~Rig() {
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  btRigidBody& Add(btCollisionShape& inShape, float inMass, const btVector3& inAt) {
    btVector3 inertia(0, 0, 0);
    if (inMass > 0.f) inShape.calculateLocalInertia(inMass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(inMass, nullptr, &inShape, inertia);
    info.m_startWorldTransform.setOrigin(inAt);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
    return *bodies.back();
  }
};

bool SameBits(const btVector3& inA, const btVector3& inB) { return std::memcmp(&inA, &inB, 3 * sizeof(btScalar)) == 0; }

class IslandBatcherTest : public ::testing::TestWithParam<Batching> {};

TEST_P(IslandBatcherTest, StepsExactlyAsBulletsOwnWorld) {
  Rig<btDiscreteDynamicsWorld> own(GetParam());
  Rig<BatchedWorld> batched(GetParam());
  float lowestBob = 1e9f;
  for (int step = 1; step <= 240; ++step) {
    own.world.stepSimulation(0.02f, 0, 0.02f);
    batched.world.stepSimulation(0.02f, 0, 0.02f);
    for (size_t i = 0; i < own.bodies.size(); ++i) {
      const btRigidBody& a = *own.bodies[i];
      const btRigidBody& b = *batched.bodies[i];
      ASSERT_TRUE(SameBits(a.getWorldTransform().getOrigin(), b.getWorldTransform().getOrigin()) &&
                  SameBits(a.getLinearVelocity(), b.getLinearVelocity()) &&
                  SameBits(a.getAngularVelocity(), b.getAngularVelocity()))
          << "body " << i << " parts at step " << step;
    }
    lowestBob = std::min(lowestBob, own.bodies[49]->getWorldTransform().getOrigin().y());
  }
  // The play really moved: the balls fell into heaps, the pendulum swung down through its lowest
  // point (2 under its pivot) and the joined boxes fell to the floor.
  EXPECT_LT(own.bodies[1]->getWorldTransform().getOrigin().y(), 1.f);
  EXPECT_LT(lowestBob, 4.2f);
  EXPECT_LT(own.bodies[50]->getWorldTransform().getOrigin().y(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(EveryBatching, IslandBatcherTest,
                         ::testing::Values(Batching{"IslandByIsland", 1, true}, Batching{"SmallBatches", 8, true},
                                           Batching{"DefaultBatches", 128, true}, Batching{"OneGroup", 128, false}),
                         [](const auto& inInfo) { return inInfo.param.name; });

}  // namespace
}  // namespace tt::test
