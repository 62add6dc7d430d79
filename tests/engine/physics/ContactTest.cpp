// Contact calls: trigger enter / stay / exit, collision enter / stay / exit with the relative
// velocity, pairs ending through deactivation and destruction, child colliders, the layer matrix.
#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tt::test {
namespace {

class ContactTest : public PhysicsTest {
 protected:
  // A zone at the origin and a ball resting inside it (no gravity: it stays).
  void ZoneWithBallInside() {
    zone = Box("zone", {0, 0, 0}, {10, 10, 10}, true);
    ball = Ball("ball", {0, 0, 0});
    Listen(zone, "zone");
    Listen(ball, "ball");
  }
  GameObject* zone = nullptr;
  GameObject* ball = nullptr;
};

TEST_F(ContactTest, TriggerEntersOnceThenStaysExactlyOncePerStep) {
  ZoneWithBallInside();
  Step();
  EXPECT_EQ(Take("zone"), (Strings{"zone.TriggerEnter(ball)"}));
  Step();
  EXPECT_EQ(Take("zone"), (Strings{"zone.TriggerStay(ball)"}));
  // A frame with three physics steps gives three stays.
  engine.Frame(3 * Time::kFixedDelta);
  ASSERT_EQ(engine.LastFrameSteps(), 3);
  EXPECT_EQ(Take("zone"), (Strings{"zone.TriggerStay(ball)", "zone.TriggerStay(ball)", "zone.TriggerStay(ball)"}));
  // A frame with no step gives none.
  engine.Frame(0.005);
  EXPECT_TRUE(Take().empty());
}

struct BallInBoxCase {
  const char* name;
  Vec3 ball;    // the ball's centre in the box's own axes
  bool inside;  // touching the turned box (or its margin)
};
class BallInTurnedBox : public PhysicsTest, public ::testing::WithParamInterface<BallInBoxCase> {};

// A ball against a box volume turned 45 degrees, by its corner and along a face: a touch by a
// hair's breadth counts, a gap of a hair's breadth does not.
TEST_P(BallInTurnedBox, TouchesExactlyWhereTheShapesMeet) {
  GameObject* zone = Box("zone", {0, 0, 0}, {8, 4, 6}, true);
  zone->GetTransform().SetRotation(Quat::Euler(0, 0, 45));
  const Vec3 at = zone->GetTransform().TransformPoint(GetParam().ball);
  Ball("ball", at, 1.f);
  Listen(zone, "zone");
  Step();
  EXPECT_EQ(Take("zone").size(), GetParam().inside ? 1u : 0u) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Places, BallInTurnedBox,
    ::testing::Values(BallInBoxCase{"AtTheCentre", {0, 0, 0}, true},
                      BallInBoxCase{"TouchingTheLongFace", {0, 2.99f, 0}, true},
                      BallInBoxCase{"ClearOfTheLongFace", {0, 3.1f, 0}, false},
                      BallInBoxCase{"TouchingTheCorner", {4.65f, 2.65f, 0}, true},  // 0.92 from the corner
                      BallInBoxCase{"ClearOfTheCorner", {4.8f, 2.8f, 0}, false}),   // 1.13 from it
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

TEST_F(ContactTest, BothSidesHearTheOtherAndExitFollowsLeaving) {
  ZoneWithBallInside();
  Step();
  EXPECT_EQ(Take(), (Strings{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)"}));
  ball->GetComponent<Rigidbody>()->SetVelocity({500, 0, 0});
  Step();  // 10 units in one step: clear of the zone
  EXPECT_EQ(Take(), (Strings{"zone.TriggerExit(ball)", "ball.TriggerExit(zone)"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(ContactTest, TriggerOnlyFiresWhenOneSideHasABody) {
  zone = Box("zone", {0, 0, 0}, {10, 10, 10}, true);
  Box("wall", {0, 0, 0}, {2, 2, 2});
  Listen(zone, "zone");
  Step(2);
  EXPECT_TRUE(Take().empty());
}

// How a pair can end without the ball leaving, and what the zone hears.
struct EndCase {
  const char* name;
  void (*end)(Scene&, GameObject& ball, GameObject& zone);
};

class PairEndTest : public ContactTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PairEndTest, ZoneGetsExactlyOneExitAndNoStalePairSurvives) {
  ZoneWithBallInside();
  Step(2);
  Take();
  GetParam().end(scene(), *ball, *zone);
  Step(3);
  const Strings got = Take("zone");
  EXPECT_EQ(got, (Strings{"zone.TriggerExit(ball)"})) << GetParam().name;
  EXPECT_EQ(world->PairCount(), 0u) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PairEndTest,
    ::testing::Values(
        EndCase{"ball deactivated", [](Scene&, GameObject& b, GameObject&) { b.SetActive(false); }},
        EndCase{"ball destroyed", [](Scene& s, GameObject& b, GameObject&) { s.Destroy(&b); }},
        EndCase{"ball collider disabled",
                [](Scene&, GameObject& b, GameObject&) { b.GetComponent<Collider>()->SetEnabled(false); }},
        EndCase{"ball collider destroyed",
                [](Scene& s, GameObject& b, GameObject&) { s.Destroy(b.GetComponent<Collider>()); }},
        EndCase{"ball deactivated then destroyed", [](Scene& s, GameObject& b, GameObject&) {
                  b.SetActive(false);
                  s.Destroy(&b);
                }}));

TEST_F(ContactTest, ReactivatedBallEntersAgain) {
  ZoneWithBallInside();
  Step();
  ball->SetActive(false);
  Step();
  Take();
  ball->SetActive(true);
  Step();
  EXPECT_EQ(Take("zone"), (Strings{"zone.TriggerEnter(ball)"}));
}

TEST_F(ContactTest, DestroyingInsideACallbackIsSafeAndEndsThePair) {
  struct Killer : Behaviour {
    void OnTriggerEnter(Collider& inOther) override { GetScene().Destroy(&inOther.GetGameObject()); }
  };
  ZoneWithBallInside();
  zone->AddComponent<Killer>();
  // The exit arrives when the ball is torn down at the end of that same frame.
  Step();
  EXPECT_EQ(Take("zone"), (Strings{"zone.TriggerEnter(ball)", "zone.TriggerExit(ball)"}));
  EXPECT_EQ(world->PairCount(), 0u);
  Step(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ContactTest, DisabledBehaviourStillHearsContacts) {
  ZoneWithBallInside();
  zone->GetComponent<ContactLog>()->SetEnabled(false);
  Step();
  EXPECT_EQ(Take("zone"), (Strings{"zone.TriggerEnter(ball)"}));
}

TEST_F(ContactTest, HeadOnCollisionCarriesRelativeSpeedOfTheImpact) {
  GameObject* a = Ball("a", {-1.5f, 0, 0});
  GameObject* b = Ball("b", {1.5f, 0, 0});
  ContactLog* la = Listen(a, "a");
  ContactLog* lb = Listen(b, "b");
  a->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
  b->GetComponent<Rigidbody>()->SetVelocity({-10, 0, 0});
  Step(4);
  ASSERT_EQ(la->collisionEnters, 1);
  ASSERT_EQ(lb->collisionEnters, 1);
  EXPECT_NEAR(la->lastEnter.relativeVelocity.Magnitude(), 20.f, 0.05f);
  EXPECT_NEAR(la->lastEnter.relativeVelocity.x, -20.f, 0.05f);  // b comes at a from the right
  EXPECT_NEAR(lb->lastEnter.relativeVelocity.x, 20.f, 0.05f);
  EXPECT_EQ(la->lastEnter.gameObject, b);
  EXPECT_EQ(la->lastEnter.rigidbody, b->GetComponent<Rigidbody>());
  EXPECT_LT(la->lastEnter.contact.normal.x, -0.9f);  // from b towards a
  // Without bounce they stop together; pulled apart, the pair ends with an exit on both sides.
  a->GetComponent<Rigidbody>()->SetVelocity({-50, 0, 0});
  b->GetComponent<Rigidbody>()->SetVelocity({50, 0, 0});
  Step(2);
  const Strings got = Take();
  EXPECT_NE(std::find(got.begin(), got.end(), "a.CollisionExit(b)"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "b.CollisionExit(a)"), got.end());
}

TEST_F(ContactTest, BallRestingOnFloorStaysInContactEveryStep) {
  Physics::gravity = {0, -180, 0};
  GameObject* floor = Box("floor", {0, -5, 0}, {100, 10, 10});
  GameObject* b = Ball("ball", {0, 3, 0}, 3.f);
  Listen(b, "ball");
  Step(100);
  Take();
  Step(20);
  const Strings got = Take("ball");
  EXPECT_EQ(got, Strings(20, "ball.CollisionStay(floor)"));
  EXPECT_NEAR(b->GetTransform().Position().y, 3.f, 0.1f);
  (void)floor;
}

// Contact calls a behaviour leaves empty are skipped once they are known to be empty: that must
// never silence one a behaviour has, its own or from a class it derives from.
TEST_F(ContactTest, EveryContactCallABehaviourHasKeepsComingBesideOnesWithout) {
  struct StaysOnly : Behaviour {
    int stays = 0;
    void OnCollisionStay(const Collision&) override { ++stays; }
  };
  struct EntersOnly : Behaviour {
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
  };
  struct InheritsEnters : EntersOnly {};
  struct Idle : Behaviour {};
  Physics::gravity = {0, -180, 0};
  GameObject* floor = Box("floor", {0, -5, 0}, {100, 10, 10});
  floor->AddComponent<Idle>();
  GameObject* b = Ball("ball", {0, 3, 0}, 3.f);
  auto* idle = b->AddComponent<Idle>();
  auto* stays = b->AddComponent<StaysOnly>();
  auto* inherits = b->AddComponent<InheritsEnters>();
  auto* idleAfter = b->AddComponent<Idle>();
  Step(100);
  const int staysBefore = stays->stays;
  Step(20);
  EXPECT_EQ(stays->stays - staysBefore, 20);
  EXPECT_EQ(inherits->enters, 1);
  for (Behaviour* quiet : {static_cast<Behaviour*>(idle), static_cast<Behaviour*>(idleAfter)}) {
    EXPECT_FALSE(quiet->Handles(Behaviour::kCollisionStay));
  }
  EXPECT_TRUE(stays->Handles(Behaviour::kCollisionStay));
  EXPECT_FALSE(stays->Handles(Behaviour::kCollisionEnter));
  EXPECT_TRUE(inherits->Handles(Behaviour::kCollisionEnter));

  // Lifted off and dropped again: a second landing is heard as the first was.
  b->GetTransform().SetPosition({0, 40, 0});
  Step(5);
  b->GetTransform().SetPosition({0, 3.5f, 0});
  Step(20);
  EXPECT_EQ(inherits->enters, 2);
  EXPECT_GT(stays->stays - staysBefore, 30);

  // The floor, whose only behaviour listens to nothing, is passed over by now; one added to it later
  // hears the touch that goes on.
  auto* floorStays = floor->AddComponent<StaysOnly>();
  Step(10);
  EXPECT_EQ(floorStays->stays, 10);
}

TEST_F(ContactTest, ChildColliderReportsToItsOwnObjectAndToTheBodysObject) {
  GameObject* bubble = scene().CreateObject("bubble");
  bubble->AddComponent<Rigidbody>();
  GameObject* skin = scene().CreateObject("skin", bubble);
  skin->GetTransform().SetLocalPosition({0, 0, 0});
  skin->AddComponent<SphereCollider>()->SetRadius(1.f);
  Listen(bubble, "body");
  Listen(skin, "skin");
  zone = Box("zone", {0, 0, 0}, {10, 10, 10}, true);
  Listen(zone, "zone");
  Step();
  EXPECT_EQ(Take("body"), (Strings{"body.TriggerEnter(zone)"}));
  // (the log was cleared by Take; re-run to check the child and the zone)
  Step();
  const Strings got = Take();
  EXPECT_NE(std::find(got.begin(), got.end(), "skin.TriggerStay(zone)"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "zone.TriggerStay(skin)"), got.end());
  EXPECT_EQ(skin->GetComponent<Collider>()->AttachedRigidbody(), bubble->GetComponent<Rigidbody>());
}

TEST_F(ContactTest, ChildCollidersWithOffsetsFormOneCompoundBody) {
  Physics::gravity = {0, -100, 0};
  Box("floor", {0, -5, 0}, {100, 10, 10});
  GameObject* dumbbell = scene().CreateObject("dumbbell");
  dumbbell->GetTransform().SetPosition({0, 5, 0});
  dumbbell->AddComponent<Rigidbody>();
  for (float x : {-3.f, 3.f}) {
    GameObject* end = scene().CreateObject("end", dumbbell);
    end->GetTransform().SetLocalPosition({x, 0, 0});
    end->AddComponent<SphereCollider>()->SetRadius(1.f);
  }
  Step(150);
  // Both ends rest on the floor: the body neither fell through nor tipped.
  EXPECT_NEAR(dumbbell->GetTransform().Position().y, 1.f, 0.1f);
  EXPECT_NEAR(dumbbell->GetTransform().Position().x, 0.f, 0.1f);
}

TEST_F(ContactTest, IgnoredLayerPairNeitherCollidesNorTriggers) {
  Physics::IgnoreLayerCollision(10, 20);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(20, 10));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 11));
  zone = Box("zone", {0, 0, 0}, {10, 10, 10}, true);
  zone->SetLayer(20);
  GameObject* wall = Box("wall", {5, 0, 0}, {2, 20, 20});
  wall->SetLayer(20);
  ball = Ball("ball", {0, 0, 0});
  ball->SetLayer(10);
  Listen(zone, "zone");
  ball->GetComponent<Rigidbody>()->SetVelocity({50, 0, 0});
  Step(10);
  EXPECT_TRUE(Take().empty());
  EXPECT_GT(ball->GetTransform().Position().x, 9.f);  // went through the wall
  // Collisions back on: the layer change is seen at once.
  Physics::IgnoreLayerCollision(10, 20, false);
  ball->GetTransform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(Take("zone"), (Strings{"zone.TriggerEnter(ball)"}));
  Step(10);
  EXPECT_LT(ball->GetTransform().Position().x, 4.f);  // stopped by the wall now
}

// A pile at rest goes to sleep; its contacts must go on being heard while it sleeps, end when the
// floor is taken from under it, and wake with the pile when something lands on it.
TEST_F(ContactTest, SleepingPileKeepsItsContactsUntilTheyEnd) {
  Physics::gravity = {0, -180, 0};
  GameObject* floor = Box("floor", {0, -5, 0}, {100, 10, 10});
  GameObject* low = Ball("low", {0, 3, 0}, 3.f);
  GameObject* high = Ball("high", {0, 9, 0}, 3.f);
  high->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
  Listen(low, "low");
  int steps = 0;
  while (!low->GetComponent<Rigidbody>()->IsSleeping() && steps < 1200) Step(), ++steps;
  ASSERT_TRUE(low->GetComponent<Rigidbody>()->IsSleeping()) << "the pile never came to rest";
  ASSERT_TRUE(high->GetComponent<Rigidbody>()->IsSleeping());
  Take();
  Step(10);
  Strings asleep;
  for (int i = 0; i < 10; ++i) asleep.insert(asleep.end(), {"low.CollisionStay(floor)", "low.CollisionStay(high)"});
  EXPECT_EQ(Take("low"), asleep);

  // Something lands on the pile: it wakes, and the touches go on.
  GameObject* drop = Ball("drop", {0, 15.5f, 0}, 3.f);
  drop->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
  Step(30);
  EXPECT_FALSE(Take("low").empty());
  while (!low->GetComponent<Rigidbody>()->IsSleeping() && steps < 2400) Step(), ++steps;
  ASSERT_TRUE(low->GetComponent<Rigidbody>()->IsSleeping()) << "the pile never came to rest again";

  // The floor is taken away from under the sleeping pile: the touch ends at once.
  Take();
  floor->GetTransform().SetPosition({0, -40, 0});
  Step(3);
  const Strings gone = Take("low");
  EXPECT_NE(std::find(gone.begin(), gone.end(), "low.CollisionExit(floor)"), gone.end());
}

TEST_F(ContactTest, MovedBodylessColliderTurnsKinematicAndPushes) {
  GameObject* pusher = Box("pusher", {0, 0, 0}, {2, 10, 10});
  ball = Ball("ball", {2.5f, 0, 0});
  Step();
  for (int i = 1; i <= 10; ++i) {
    pusher->GetTransform().SetPosition({0.4f * static_cast<float>(i), 0, 0});
    Step();
  }
  EXPECT_GT(ball->GetTransform().Position().x, 5.f);
}

TEST_F(ContactTest, SceneReloadDropsEveryPairWithoutCalls) {
  SceneRegistry::Register("physics-zone", [](Scene& s) {
    GameObject* z = s.CreateObject("zone");
    z->AddComponent<BoxCollider>()->SetTrigger(true);
    GameObject* b = s.CreateObject("ball");
    b->AddComponent<SphereCollider>();
    b->AddComponent<Rigidbody>();
  });
  ASSERT_TRUE(engine.LoadScene("physics-zone"));
  Step(2);
  EXPECT_EQ(world->PairCount(), 1u);
  ASSERT_TRUE(engine.LoadScene("physics-zone"));
  EXPECT_EQ(world->PairCount(), 0u);
  EXPECT_EQ(world->ColliderCount(), 2u);
  Step();
  EXPECT_EQ(world->PairCount(), 1u);
}

}  // namespace
}  // namespace tt::test
