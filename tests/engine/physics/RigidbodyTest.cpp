// Rigid bodies: force modes against mass, gravity read every step, freezes, hand-moved Transforms.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Mathf.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tt::test {
namespace {

// One row of the force table: a push along x on a ball of the given mass, and the speed it should
// have after a single step from rest.
struct ForceCase {
  // Printed in failure messages and not used as the test's name, so it may hold spaces.
  const char* name;
  ForceMode mode;
  float mass;
  float push;
  float expectedVelocity;  // after one 0.02 s step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// The position check also pins the order inside a step: velocity changes first and the ball then
// moves with the new one. A force of 100 on mass 1 gives speed 2 and a move of 2 * 0.02 = 0.04 in
// that same step.
TEST_P(ForceModeTest, VelocityChangeAfterOneStepFollowsTheModeAndTheMass) {
  const ForceCase& c = GetParam();
  GameObject* go = Ball("ball", {0, 0, 0}, 1.f, c.mass);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetAngularDrag(0);
  rb->AddForce({c.push, 0, 0}, c.mode);
  Step();
  EXPECT_NEAR(rb->Velocity().x, c.expectedVelocity, 1e-3f) << c.name;
  EXPECT_NEAR(go->GetTransform().Position().x, c.expectedVelocity * Time::kFixedDelta, 1e-4f) << c.name;
}

// Force gives push / mass * 0.02, so 100 on mass 4 makes 0.5. Acceleration leaves out the mass,
// Impulse leaves out the time (10 / 4 = 2.5), and VelocityChange leaves out both. Each mode runs
// with two masses because at mass 1 a missing division by mass would not show.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"force m1", ForceMode::Force, 1.f, 100.f, 2.f},
                      ForceCase{"force m4", ForceMode::Force, 4.f, 100.f, 0.5f},
                      ForceCase{"acceleration m1", ForceMode::Acceleration, 1.f, 100.f, 2.f},
                      ForceCase{"acceleration m4", ForceMode::Acceleration, 4.f, 100.f, 2.f},
                      ForceCase{"impulse m1", ForceMode::Impulse, 1.f, 10.f, 10.f},
                      ForceCase{"impulse m4", ForceMode::Impulse, 4.f, 10.f, 2.5f},
                      ForceCase{"velocity change m1", ForceMode::VelocityChange, 1.f, 10.f, 10.f},
                      ForceCase{"velocity change m4", ForceMode::VelocityChange, 4.f, 10.f, 10.f}));

TEST_F(PhysicsTest, InstantModesChangeVelocityAtOnceAndContinuousOnesOnlyOverTheStep) {
  auto* rb = Ball("ball", {0, 0, 0}, 1.f, 2.f)->GetComponent<Rigidbody>();
  rb->AddForce({4, 0, 0}, ForceMode::Impulse);
  // Impulse 4 on mass 2 adds 2 before any step has run.
  EXPECT_FLOAT_EQ(rb->Velocity().x, 2.f);
  rb->AddForce({100, 0, 0}, ForceMode::Force);
  EXPECT_FLOAT_EQ(rb->Velocity().x, 2.f);
  Step();
  // The waiting force adds 100 / 2 * 0.02 = 1 to the 2 already there. If it were not dropped after
  // this step, the next one would bring the speed to 4.
  EXPECT_NEAR(rb->Velocity().x, 3.f, 1e-4f);
  Step();  // a force lasts one step only
  EXPECT_NEAR(rb->Velocity().x, 3.f, 1e-4f);
}

// A push given to a body the world has not built yet (just made, or back from the pool) acts
// exactly as the same push given once it is built: same velocity at once, same after the step.
struct UnbuiltCase {
  // Becomes part of the test's name through the generator passed at instantiation, so it must be
  // unique and made of letters, digits or underscores.
  const char* name;
  void (*prepare)(GameObject&, PhysicsWorld&);  // before the push, on both bodies
  ForceMode mode;
};

class UnbuiltPushTest : public PhysicsTest, public ::testing::WithParamInterface<UnbuiltCase> {};

// Sync runs after the first ball is prepared and before the second exists, so at the moment of the
// push one is built and the other is not. Another Sync between the second prepare and the pushes
// would build both and leave nothing to compare. The balls stand 100 units apart so that they
// cannot touch.
TEST_P(UnbuiltPushTest, ActsExactlyAsOnABuiltBody) {
  const UnbuiltCase& c = GetParam();
  GameObject* built = Ball("built", {-50, 0, 0}, 1.f, 3.f);
  c.prepare(*built, *world);
  world->Sync();
  GameObject* fresh = Ball("fresh", {50, 0, 0}, 1.f, 3.f);
  c.prepare(*fresh, *world);
  // Three different non-zero parts, so a swapped or lost axis shows. The y part also matters to
  // the case that freezes that axis.
  const Vec3 push{7, -2, 5};
  built->GetComponent<Rigidbody>()->AddForce(push, c.mode);
  fresh->GetComponent<Rigidbody>()->AddForce(push, c.mode);
  // Compared for exact equality, so both routes must arrive at the same floats and not merely
  // close ones.
  EXPECT_EQ(fresh->GetComponent<Rigidbody>()->Velocity(), built->GetComponent<Rigidbody>()->Velocity()) << c.name;
  Step();
  EXPECT_EQ(fresh->GetComponent<Rigidbody>()->Velocity(), built->GetComponent<Rigidbody>()->Velocity()) << c.name;
  // Movement is measured from each ball's own start. Positions near 50 and -50 round differently
  // from each other, hence a tolerance here where the velocities have none.
  const Vec3 freshMoved = fresh->GetTransform().Position() - Vec3{50, 0, 0};
  const Vec3 builtMoved = built->GetTransform().Position() - Vec3{-50, 0, 0};
  EXPECT_NEAR(freshMoved.x, builtMoved.x, 1e-4f) << c.name;
  EXPECT_NEAR(freshMoved.y, builtMoved.y, 1e-4f) << c.name;
  EXPECT_NEAR(freshMoved.z, builtMoved.z, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Setups, UnbuiltPushTest,
    ::testing::Values(
        UnbuiltCase{"ImpulseOnANewBody", [](GameObject&, PhysicsWorld&) {}, ForceMode::Impulse},
        UnbuiltCase{"ImpulseOnANewHeavierBody", [](GameObject& g, PhysicsWorld&) { g.GetComponent<Rigidbody>()->SetMass(7.5f); },
                    ForceMode::Impulse},
        UnbuiltCase{"ImpulseWithAFrozenAxis",
                    [](GameObject& g, PhysicsWorld&) {
                      // Set before the push, so the push has to respect a freeze that the world
                      // has not yet seen on the unbuilt ball.
                      g.GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionY);
                    },
                    ForceMode::Impulse},
        UnbuiltCase{"ImpulseOnABodyBackFromThePool",
                    [](GameObject& g, PhysicsWorld& w) {
                      // Each Sync lets the world see the state just set, first in play and then
                      // away. None follows the last switch, so the push on the fresh ball comes
                      // before it is rebuilt; for the other ball the test makes that Sync itself.
                      w.Sync();  // in play,
                      g.SetActive(false);
                      w.Sync();  // back in the pool,
                      g.SetActive(true);  // and out again, not built yet
                    },
                    ForceMode::Impulse},
        UnbuiltCase{"ImpulseOnAStaticObject", [](GameObject& g, PhysicsWorld&) { g.SetStatic(true); },
                    ForceMode::Impulse},
        UnbuiltCase{"VelocityChangeOnANewBody", [](GameObject&, PhysicsWorld&) {}, ForceMode::VelocityChange},
        UnbuiltCase{"ForceOnABodyBackFromThePool",
                    [](GameObject& g, PhysicsWorld& w) {
                      w.Sync();  // in play,
                      g.SetActive(false);
                      w.Sync();  // back in the pool,
                      g.SetActive(true);  // and out again, not built yet
                    },
                    ForceMode::Force}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

// The push is (5, 0, 0) in the ball's own axes and must come out as (0, 5, 0) in the world. No
// step runs, so the rotation just set on the Transform must already count.
TEST_F(PhysicsTest, RelativeForceUsesTheBodysOwnAxes) {
  GameObject* go = Ball("ball", {0, 0, 0});
  go->GetTransform().SetEulerAngles({0, 0, 90});  // own +x points along world +y
  auto* rb = go->GetComponent<Rigidbody>();
  rb->AddRelativeForce({5, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->Velocity().x, 0.f, 1e-4f);
  EXPECT_NEAR(rb->Velocity().y, 5.f, 1e-4f);
}

// With radius 1 the inertia is 0.4 for mass 1 and 1.6 for mass 4, so an angular impulse of 2 gives
// spins of 5 and 1.25. VelocityChange gives 2 to both.
TEST_F(PhysicsTest, TorqueVelocityChangeIsMassIndependentAndImpulseIsNot) {
  auto* light = Ball("light", {0, 0, 0}, 1.f, 1.f)->GetComponent<Rigidbody>();
  auto* heavy = Ball("heavy", {10, 0, 0}, 1.f, 4.f)->GetComponent<Rigidbody>();
  light->SetAngularDrag(0);
  heavy->SetAngularDrag(0);
  light->AddTorque({0, 0, 2}, ForceMode::VelocityChange);
  heavy->AddTorque({0, 0, 2}, ForceMode::VelocityChange);
  EXPECT_FLOAT_EQ(light->AngularVelocity().z, 2.f);
  EXPECT_FLOAT_EQ(heavy->AngularVelocity().z, 2.f);
  // Clears the spin from the first half, since the impulse adds to whatever is there and would
  // otherwise read 2 too high.
  light->SetAngularVelocity({});
  heavy->SetAngularVelocity({});
  light->AddTorque({0, 0, 2}, ForceMode::Impulse);
  heavy->AddTorque({0, 0, 2}, ForceMode::Impulse);
  // Solid sphere: I = 0.4 m r^2.
  EXPECT_NEAR(light->AngularVelocity().z, 2.f / 0.4f, 1e-3f);
  EXPECT_NEAR(heavy->AngularVelocity().z, 2.f / 1.6f, 1e-3f);
}

// The first step adds -100 * 0.02 = -2 along y. After the change the second adds 50 * 0.02 = 1
// along x and leaves y alone; a gravity value kept from the first step would give y = -4 and x =
// 0.
TEST_F(PhysicsTest, GravityIsReadBeforeEveryStep) {
  auto* rb = Ball("ball", {0, 0, 0})->GetComponent<Rigidbody>();
  rb->SetAngularDrag(0);
  Physics::gravity = {0, -100, 0};
  Step();
  EXPECT_NEAR(rb->Velocity().y, -2.f, 1e-3f);
  Physics::gravity = {50, 0, 0};  // tilted
  Step();
  EXPECT_NEAR(rb->Velocity().y, -2.f, 1e-3f);
  EXPECT_NEAR(rb->Velocity().x, 1.f, 1e-3f);
}

// With gravity acting, five steps would bring the speed to about -10.
TEST_F(PhysicsTest, BodyWithoutGravityDoesNotFall) {
  auto* rb = Ball("ball", {0, 0, 0})->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  Physics::gravity = {0, -100, 0};
  Step(5);
  EXPECT_FLOAT_EQ(rb->Velocity().y, 0.f);
}

// Drag 5 divides the speed by 1 + 5 * 0.02 = 1.1, so 10 becomes about 9.09. The tolerance still
// rejects 9.0, which multiplying by 1 - 0.1 would give.
TEST_F(PhysicsTest, DragSlowsByTheDocumentedFactorPerStep) {
  auto* rb = Ball("ball", {0, 0, 0})->GetComponent<Rigidbody>();
  rb->SetDrag(5.f);
  rb->SetVelocity({10, 0, 0});
  Step();
  EXPECT_NEAR(rb->Velocity().x, 10.f / (1.f + 5.f * Time::kFixedDelta), 0.05f);
}

// The freeze is tested against a velocity set directly and against gravity along the same axis,
// over several steps. The x check shows that the other axes stay free: speed 1 for 0.1 s moves the
// ball about 0.1.
TEST_F(PhysicsTest, FrozenZHoldsCoordinateAgainstVelocityAndCanBeCleared) {
  GameObject* go = Ball("ball", {0, 0, 3});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezePositionZ);
  Step();
  rb->SetVelocity({1, 2, 30});  // set velocity bypasses Bullet's factors: the freeze must still hold
  Physics::gravity = {0, 0, 100};
  Step(5);
  EXPECT_FLOAT_EQ(go->GetTransform().Position().z, 3.f);
  EXPECT_FLOAT_EQ(rb->Velocity().z, 0.f);
  EXPECT_GT(go->GetTransform().Position().x, 0.05f);

  // Once released, gravity of 100 along z carries the ball about 0.6 in five steps, well past the
  // 0.1 asked for.
  rb->SetConstraints(RigidbodyConstraints::None);
  Step(5);
  EXPECT_GT(go->GetTransform().Position().z, 3.1f);
}

TEST_F(PhysicsTest, FrozenRotationStopsSpin) {
  GameObject* go = Ball("ball", {0, 0, 0});
  auto* rb = go->GetComponent<Rigidbody>();
  // The spin is set before the freeze and the torque given after it, so the freeze has to stop
  // both motion already there and motion added later.
  rb->SetAngularVelocity({0, 0, 5});
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  rb->AddTorque({0, 0, 10}, ForceMode::Impulse);
  const Quat before = go->GetTransform().Rotation();
  Step(5);
  EXPECT_NEAR(Angle(before, go->GetTransform().Rotation()), 0.f, 1e-3f);
}

// The first step moves the ball 0.2. The jump replaces that position, and the next step adds its
// own 0.2 from the new place, giving 100.2. The jump must not be read as speed, so x stays at 10
// and y at 50.
TEST_F(PhysicsTest, MovingTheTransformTeleportsAndKeepsVelocity) {
  GameObject* go = Ball("ball", {0, 0, 0});
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetVelocity({10, 0, 0});
  Step();
  go->GetTransform().SetPosition({100, 50, 0});
  Step();
  EXPECT_NEAR(go->GetTransform().Position().x, 100.2f, 1e-3f);
  EXPECT_NEAR(go->GetTransform().Position().y, 50.f, 1e-3f);
  EXPECT_NEAR(rb->Velocity().x, 10.f, 1e-3f);
}

// A free body would fall about 2.2 units in these ten steps. The position is compared exactly, so
// even a tiny drift fails.
TEST_F(PhysicsTest, StaticFlaggedObjectWithBodyNeverMoves) {
  GameObject* go = scene().CreateObject("rock");
  go->SetStatic(true);
  go->AddComponent<SphereCollider>();
  go->AddComponent<Rigidbody>();
  Physics::gravity = {0, -100, 0};
  Step(10);
  EXPECT_EQ(go->GetTransform().Position(), Vec3{});
}

TEST_F(PhysicsTest, KinematicBodyFollowsMovePositionAndPushesABall) {
  GameObject* paddle = Box("paddle", {0, 0, 0}, {2, 10, 10});
  auto* rb = paddle->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  GameObject* ball = Ball("ball", {2.5f, 0, 0});
  // Builds both bodies at their starting places before the paddle moves. Its face is at x = 1 and
  // the ball's near side at 1.5, so they do not touch yet.
  Step();
  for (int i = 1; i <= 10; ++i) {
    // The target moves 0.5 a step, a speed of 25, and is given before each Step so that the step
    // carries the paddle there. After ten steps the centre is at 5 and the face at 6.
    rb->MovePosition({0.5f * static_cast<float>(i), 0, 0});
    Step();
  }
  EXPECT_NEAR(paddle->GetTransform().Position().x, 5.f, 1e-4f);
  EXPECT_GT(ball->GetTransform().Position().x, 6.f);  // pushed ahead of the paddle's face
  // The ball must have gained speed from the contact, not merely been shifted out of the way.
  EXPECT_GT(ball->GetComponent<Rigidbody>()->Velocity().x, 1.f);
}

// The scale sits on the parent, so the collider has to use the scale of the whole chain: 0.5 * 3 =
// 1.5, then 0.5 * 4 = 2. The second half changes the parent and never touches the collider or its
// own object.
TEST_F(PhysicsTest, WorldScaleAppliesToColliders) {
  GameObject* parent = scene().CreateObject("parent");
  parent->GetTransform().SetLocalScale({3, 3, 3});
  GameObject* go = scene().CreateObject("ball", parent);
  go->AddComponent<SphereCollider>()->SetRadius(0.5f);
  Step();
  const Bounds b = go->GetComponent<SphereCollider>()->GetBounds();
  EXPECT_NEAR(b.extents.x, 1.5f, 0.01f);
  // Scale changed at run time: the shape follows.
  parent->GetTransform().SetLocalScale({4, 4, 4});
  Step();
  EXPECT_NEAR(go->GetComponent<SphereCollider>()->GetBounds().extents.y, 2.f, 0.01f);
}

// Writing poses back passes over sleeping bodies. That holds only because Bullet puts a body to sleep
// before it moves it in a step, so the step it falls asleep in leaves it where it was: its object
// must be exactly where the body rests, and stay there while it sleeps.
TEST_F(PhysicsTest, ABodyThatFallsAsleepRestsWhereItsObjectIs) {
  // The floor's top is at y = 0 and the ball has radius 3, so it falls 3 units and comes to rest
  // with its centre near y = 3.
  Physics::gravity = {0, -180, 0};
  Box("floor", {0, -5, 0}, {100, 10, 10});
  GameObject* go = Ball("ball", {0, 6, 0}, 3.f);
  auto* body = go->GetComponent<Rigidbody>();
  const btRigidBody* bullet = nullptr;
  int steps = 0;
  // Stops right after the step in which the body falls asleep, so the first comparison below sees
  // exactly that step. The limit of 1200 steps, 24 seconds of play, keeps a ball that never
  // settles from hanging the test.
  while (!body->IsSleeping() && steps < 1200) {
    Step();
    ++steps;
    btCollisionObjectArray& objects = world->Bullet().getCollisionObjectArray();
    for (int i = 0; i < objects.size() && bullet == nullptr; ++i) {
      // The Bullet body is recognised by its user pointer, which holds the Rigidbody. The search
      // runs after a Step because the world has built the body by then, and the pointer found is
      // kept for the rest of the test.
      if (objects[i]->getUserPointer() == body) bullet = btRigidBody::upcast(objects[i]);
    }
  }
  ASSERT_TRUE(body->IsSleeping()) << "the ball never came to rest";
  ASSERT_NE(bullet, nullptr);
  for (int i = 0; i < 3; ++i) {
    const btVector3& rest = bullet->getWorldTransform().getOrigin();
    const Vec3 at = go->GetTransform().Position();
    // Exact equality on purpose: a tolerance would hide a last small move that was never written
    // back to the object.
    EXPECT_EQ(at.x, rest.x());
    EXPECT_EQ(at.y, rest.y());
    EXPECT_EQ(at.z, rest.z());
    // Stepping after the comparison means the poses are checked at the moment of falling asleep
    // and again after one and two more steps asleep.
    Step();
  }
}

}  // namespace
}  // namespace tt::test
