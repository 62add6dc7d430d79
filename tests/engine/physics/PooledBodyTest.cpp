// Bodies that leave play and come back (pooled objects switched off and on): while away they meet
// nothing, on return they are where the game put them, the size it gave them, with their velocity,
// and the round trip costs no heap allocation once the world has reached its working size.
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/AllocationCounter.h"

namespace tt::test {
namespace {

using PooledBodyTest = PhysicsTest;

TEST_F(PooledBodyTest, AwayItMeetsNothingBackItLandsWhereItWasPutAtItsNewSize) {
  Physics::gravity = {0, -20, 0};
  Box("floor", {0, -1, 0}, {100, 2, 100});
  GameObject* sensor = Box("sensor", {0, 10, 0}, {6, 6, 6}, true);
  sensor->SetLayer(3);  // rays below look past it
  Listen(sensor, "sensor");
  GameObject* ball = Ball("ball", {0, 10, 0});
  ContactLog* ballLog = Listen(ball, "ball");
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  Step(2);
  EXPECT_EQ(Take("sensor"), (Strings{"sensor.TriggerEnter(ball)", "sensor.TriggerStay(ball)"}));

  ball->SetActive(false);
  Step(30);
  EXPECT_EQ(Take("sensor"), (Strings{"sensor.TriggerExit(ball)"}));
  RaycastHit hit;
  const uint32_t notSensor = kAllLayers & ~(1u << 3);
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 10, -20}, {0, 0, 1}}, 100.f, hit, notSensor));

  // Back elsewhere, twice as big, falling onto the floor.
  ball->GetTransform().SetPosition({20, 8, 0});
  ball->GetTransform().SetLocalScale({2, 2, 2});
  ball->SetActive(true);
  ball->GetComponent<Rigidbody>()->SetUseGravity(true);
  const Bounds fresh = ball->GetComponent<SphereCollider>()->GetBounds();
  EXPECT_NEAR(fresh.center.x, 20.f, 1e-4f);
  EXPECT_NEAR(fresh.extents.x, 2.f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast(Ray{{20, 8, -20}, {0, 0, 1}}, 100.f, hit, notSensor));
  EXPECT_EQ(&hit.collider->GetGameObject(), ball);
  EXPECT_NEAR(hit.distance, 18.f, 1e-3f);
  Step(120);
  EXPECT_TRUE(Take("sensor").empty());
  EXPECT_GE(ballLog->collisionEnters, 1);
  EXPECT_NEAR(ball->GetTransform().Position().y, 2.f, 0.1f);  // resting on the floor at radius 2
  EXPECT_NEAR(ball->GetTransform().Position().x, 20.f, 0.1f);
}

TEST_F(PooledBodyTest, ItsVelocityWaitsForItsReturn) {
  GameObject* ball = Ball("ball", {0, 0, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetDrag(2.f);  // a body in play would lose most of its speed while away
  Step();
  body->SetVelocity({3, 0, 0});
  ball->SetActive(false);
  Step(60);
  ball->SetActive(true);
  EXPECT_NEAR(body->Velocity().x, 3.f, 1e-4f);
  Step();
  EXPECT_NEAR(body->Velocity().x, 3.f / (1.f + 2.f * Time::kFixedDelta), 1e-3f);  // drag works again
}

TEST_F(PooledBodyTest, ABodyFreedWhileAwayOrOutlivingItsWorldLeavesCleanly) {
  GameObject* a = Ball("a", {0, 0, 0});
  GameObject* b = Ball("b", {5, 0, 0});
  Step();
  a->SetActive(false);
  b->SetActive(false);
  Step();
  scene().Destroy(a);
  Step(2);  // a is freed while parked
  {
    Engine other;
    PhysicsWorld& second = other.Add(std::make_unique<PhysicsWorld>());
    b->SetActive(true);  // joins the newer world, leaving the first one for good
    second.Sync();
    EXPECT_EQ(second.BodyCount(), 1u);
    b->SetActive(false);
  }
  b->SetActive(true);
  Step(2);
  EXPECT_EQ(world->BodyCount(), 1u);
}

// Bubbles and balls coming and going at random sizes and places, as a play screen recycles them.
TEST_F(PooledBodyTest, RecyclingBodiesAllocatesNothingAtTheAllocator) {
  if (support::MallocCount() < 0) GTEST_SKIP() << "the allocator is not counted in this build";
  Physics::gravity = {0, -20, 0};
  Box("floor", {0, -1, 0}, {200, 2, 200});
  std::vector<GameObject*> balls;
  for (int i = 0; i < 24; ++i) balls.push_back(Ball("ball", {static_cast<float>(i % 6) * 3.f, 2.f + static_cast<float>(i / 6) * 3.f, 0}));
  int turn = 0;
  auto frame = [&] {
    GameObject* go = balls[static_cast<size_t>(turn % 24)];
    if (go->ActiveSelf()) {
      go->SetActive(false);
    } else {
      const float s = 0.5f + static_cast<float>(turn % 7) * 0.25f;
      go->GetTransform().SetPosition({static_cast<float>(turn % 11) * 2.f - 10.f, 12.f, 0});
      go->GetTransform().SetLocalScale({s, s, s});
      go->SetActive(true);
      go->GetComponent<Rigidbody>()->AddForce({0, 5, 0}, ForceMode::Impulse);
    }
    ++turn;
    Step();
  };
  for (int i = 0; i < 600; ++i) frame();  // the world's lists and caches reach their working size
  const long before = support::MallocCount();
  for (int i = 0; i < 300; ++i) frame();
  EXPECT_EQ(support::MallocCount() - before, 0);
}

}  // namespace
}  // namespace tt::test
