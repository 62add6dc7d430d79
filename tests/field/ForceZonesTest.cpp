// Propel and suction zones acting on bodies inside them, by device orientation, and wheels turning
// themselves, their spinners, and by a finger's flick.
#include <cmath>
#include <string>

#include "engine/math/Quat.h"
#include "field/Propel.h"
#include "field/Suction.h"
#include "field/Wheel.h"
#include "objects/Bubble.h"
#include "tests/field/FieldFixture.h"

namespace tiltopia::test {
namespace {

using ForceZonesTest = FieldFixture;

// A propel zone over the middle of screen 0 pushing along +x: each physics step a body inside gains
// 1 unit/s along x (velocity change), so its x velocity after a few steps shows the push's sign.
struct PropelCase {
  PropelActiveMode mode;
  bool inverted;
  float expectedSign;
};

TEST_F(ForceZonesTest, PropelPushesByModeAndOrientation) {
  const PropelCase cases[] = {
      {PropelActiveMode::AlwaysOn, false, 1.f},
      {PropelActiveMode::AlwaysOn, true, 0.f},
      {PropelActiveMode::ReverseWhenInverted, false, 1.f},
      {PropelActiveMode::ReverseWhenInverted, true, -1.f},
      {PropelActiveMode::KillWhenUpright, false, 0.f},
      {PropelActiveMode::KillWhenUpright, true, 1.f},
      {PropelActiveMode::KillWhenInverted, false, 1.f},
      {PropelActiveMode::KillWhenInverted, true, 0.f},
  };
  BuildAndStart();
  Propel* zone = AddTrigger<Propel>("Propel", FreePoint(0), {60, 30, 20});
  zone->GetTransform().SetRotation(tt::Quat::Euler(0, 90, 0));
  ASSERT_NEAR(zone->GetTransform().Forward().x, 1.f, 1e-4f);
  zone->PropelForce = 1.f;
  zone->_ForceMode = tt::ForceMode::VelocityChange;
  for (const PropelCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (c.inverted ? " inverted" : " upright"));
    zone->ActivityMode = c.mode;
    HoldInverted(c.inverted);
    RunFrames(1);
    ASSERT_EQ(gm().IsInverted, c.inverted);
    tt::Ref<tt::GameObject> ball = SpawnBallAt(FreePoint(0), BallColor::Red);
    RunSeconds(0.2f);  // ten physics steps
    const tt::Vec3 v = VelocityOf(ball);
    EXPECT_NEAR(v.x, 10.f * c.expectedSign, 1.5f);
    EXPECT_NEAR(v.y, 0.f, 1e-3f);
    // Every body inside is marked, pushed or not.
    EXPECT_EQ(ball->Tag(), "Propel");
    gm().DestroyBall(ball.Get());
    RunFrames(1);
  }
}

TEST_F(ForceZonesTest, PropelTurnsBackOnWhenTheDeviceIsTurnedBack) {
  BuildAndStart();
  Propel* zone = AddTrigger<Propel>("Propel", FreePoint(0), {60, 30, 20});
  zone->GetTransform().SetRotation(tt::Quat::Euler(0, 90, 0));
  zone->PropelForce = 1.f;
  zone->_ForceMode = tt::ForceMode::VelocityChange;
  // Upside down before the ball arrives: the zone acts from the ball's first step inside.
  HoldInverted(true);
  RunFrames(1);
  tt::Ref<tt::GameObject> ball = SpawnBallAt(FreePoint(0), BallColor::Red);
  RunSeconds(0.2f);
  EXPECT_NEAR(VelocityOf(ball).x, 0.f, 1e-3f);
  HoldInverted(false);
  RunSeconds(0.2f);
  EXPECT_GT(VelocityOf(ball).x, 7.f);
}

TEST_F(ForceZonesTest, PropelLeavesBubblesAlone) {
  BuildAndStart();
  Propel* zone = AddTrigger<Propel>("Propel", FreePoint(0), {60, 30, 20});
  zone->GetTransform().SetRotation(tt::Quat::Euler(0, 90, 0));
  zone->PropelForce = 50.f;
  zone->_ForceMode = tt::ForceMode::VelocityChange;
  gm().SpawnBubble(FreePoint(0), 0, 5.f, {});
  tt::Ref<tt::GameObject> bubble = gm()._ActiveBubbles.back();
  RunSeconds(0.2f);
  // The bubble's collider sits on its shell, which has no body of its own: no push, and the shell
  // keeps the tag that touch popping looks for.
  EXPECT_LT(std::abs(VelocityOf(bubble).x), 1.f);
  EXPECT_TRUE(bubble->GetTransform().Child(0).GetGameObject().CompareTag("Bubble"));
}

// A suction zone at a free point; a ball starts 10 units to its left, at rest (no gravity here).
struct SuctionCase {
  const char* name;
  SuctionActiveMode mode;
  bool inverted;
  bool tiltSettingOn;
  bool taggedPropel;
  bool pulls;
};

TEST_F(ForceZonesTest, SuctionPullsByModeAndSkipsPropelledBodies) {
  const SuctionCase cases[] = {
      {"always", SuctionActiveMode::Always, false, true, false, true},
      {"always upside down", SuctionActiveMode::Always, true, true, false, true},
      {"upright mode, upright", SuctionActiveMode::Upright, false, true, false, true},
      {"upright mode, upside down", SuctionActiveMode::Upright, true, true, false, false},
      {"inverted mode, upright", SuctionActiveMode::Inverted, false, true, false, false},
      {"inverted mode, upside down", SuctionActiveMode::Inverted, true, true, false, true},
      {"inverted mode, tilt setting off", SuctionActiveMode::Inverted, true, false, false, false},
      {"never", SuctionActiveMode::Never, false, true, false, false},
      {"propelled once", SuctionActiveMode::Always, false, true, true, false},
  };
  BuildAndStart();
  const tt::Vec3 centre = FreePoint(0);
  Suction* zone = AddTrigger<Suction>("Suction", centre, {40, 30, 20});
  for (const SuctionCase& c : cases) {
    SCOPED_TRACE(c.name);
    zone->ActiveMode = c.mode;
    GameManager::ShouldUseAccelerometerGravity = c.tiltSettingOn;
    HoldInverted(c.inverted);
    RunFrames(1);  // the orientation is read before the ball arrives
    tt::Ref<tt::GameObject> ball = SpawnBallAt(centre + tt::Vec3{-10, 0, 0}, BallColor::Red);
    if (c.taggedPropel) ball->SetTag("Propel");
    RunSeconds(0.1f);
    const float moved = ball->GetTransform().Position().x - (centre.x - 10.f);
    if (c.pulls) {
      EXPECT_GT(moved, 0.5f);
    } else {
      EXPECT_NEAR(moved, 0.f, 1e-3f);
    }
    gm().DestroyBall(ball.Get());
    RunFrames(1);
  }
}

TEST_F(ForceZonesTest, SuctionHoldsABallAtItsCentre) {
  BuildAndStart();
  const tt::Vec3 centre = FreePoint(0);
  AddTrigger<Suction>("Suction", centre, {40, 30, 20});
  // A red ball has scale 7: held within 0.125 x sqrt(3) x 7 (about 1.52) of the centre.
  tt::Ref<tt::GameObject> ball = SpawnBallAt(centre + tt::Vec3{-10, 4, 0}, BallColor::Red, {0, 8, 0});
  RunSeconds(3.f);
  const float held = 0.125f * std::sqrt(3.f) * 7.f;
  EXPECT_LT((ball->GetTransform().Position() - centre).Magnitude(), held + 0.2f);
  // Braked to a tenth every step: it has come to rest.
  EXPECT_LT(VelocityOf(ball).Magnitude(), 0.5f);
}

TEST_F(ForceZonesTest, PropelledBallIsIgnoredBySuctionAfterwards) {
  BuildAndStart();
  // A weak propel zone on the left, a suction zone on the right; the ball drifts through the first.
  Propel* push = AddTrigger<Propel>("Propel", FreePoint(0, -25), {8, 30, 20});
  push->GetTransform().SetRotation(tt::Quat::Euler(0, 90, 0));
  push->PropelForce = 0.f;
  AddTrigger<Suction>("Suction", FreePoint(0, 10), {40, 30, 20});
  tt::Ref<tt::GameObject> ball = SpawnBallAt(FreePoint(0, -25), BallColor::Red, {20, 0, 0});
  RunSeconds(1.f);
  // It crossed the suction zone's centre at the speed it had: no pull, no hold.
  EXPECT_EQ(ball->Tag(), "Propel");
  EXPECT_NEAR(VelocityOf(ball).x, 20.f, 0.1f);
}

// Angle of a rotation about z, degrees.
float TurnDegrees(const tt::Quat& inRotation) { return tt::Angle(tt::Quat::Identity(), inRotation); }

TEST_F(ForceZonesTest, SelfSpinningWheelTurnsItsSpinnersByGearRatio) {
  BuildAndStart();
  tt::GameObject* wheelGO = scene().CreateObject("Wheel", &screen(0).GetGameObject());
  auto* wheel = wheelGO->AddComponent<Wheel>();
  wheel->SpinnerMultiplier = 2.f;
  tt::GameObject* s1 = scene().CreateObject("Spinner1", &screen(0).GetGameObject());
  tt::GameObject* s2 = scene().CreateObject("Spinner2", &screen(0).GetGameObject());
  wheel->_Spinners = {s1, s2};
  RunFrames(1);  // its Start
  const tt::Quat w0 = wheelGO->GetTransform().LocalRotation();
  const tt::Quat a0 = s1->GetTransform().LocalRotation();
  const tt::Quat b0 = s2->GetTransform().LocalRotation();
  RunFrames(10);
  // 1 degree a frame for the wheel, 2 and 4 for its spinners, all about their own z.
  EXPECT_NEAR(TurnDegrees(w0.Inverse() * wheelGO->GetTransform().LocalRotation()), 10.f, 0.05f);
  EXPECT_NEAR(TurnDegrees(a0.Inverse() * s1->GetTransform().LocalRotation()), 20.f, 0.05f);
  EXPECT_NEAR(TurnDegrees(b0.Inverse() * s2->GetTransform().LocalRotation()), 40.f, 0.05f);
  // The turns are in the screen plane.
  EXPECT_NEAR(s2->GetTransform().LocalEulerAngles().x, 0.f, 0.05f);
  EXPECT_NEAR(s2->GetTransform().LocalEulerAngles().y, 0.f, 0.05f);
}

TEST_F(ForceZonesTest, PassiveSpinnersFollowTheWheelsAngle) {
  BuildAndStart();
  tt::GameObject* wheelGO = scene().CreateObject("Wheel", &screen(0).GetGameObject());
  auto* wheel = wheelGO->AddComponent<Wheel>();
  wheel->ShouldPlay = false;
  wheel->SpinnerMultiplier = 2.f;
  tt::GameObject* s1 = scene().CreateObject("Spinner1", &screen(0).GetGameObject());
  tt::GameObject* s2 = scene().CreateObject("Spinner2", &screen(0).GetGameObject());
  wheel->_Spinners = {s1, s2};
  wheelGO->GetTransform().SetLocalEulerAngles({0, 0, 10});
  RunFrames(3);
  // The wheel itself does not move; spinner k shows 2 atan(sin(5 deg) x 2 k), close to 2 k x 10 deg.
  EXPECT_NEAR(wheelGO->GetTransform().LocalEulerAngles().z, 10.f, 1e-3f);
  const float qz = std::sin(5.f * 3.14159265f / 180.f);
  for (int k = 1; k <= 2; ++k) {
    const tt::Quat r = (k == 1 ? s1 : s2)->GetTransform().LocalRotation();
    const float expected = 2.f * std::atan(qz * 2.f * static_cast<float>(k)) * 180.f / 3.14159265f;
    EXPECT_NEAR(r.EulerAngles().z, expected, 0.05f) << "spinner " << k;
  }
  // Without passive spinners they stay where they are.
  wheel->PassiveSpinners = false;
  s1->GetTransform().SetLocalRotation(tt::Quat::Identity());
  RunFrames(2);
  EXPECT_EQ(s1->GetTransform().LocalRotation(), tt::Quat::Identity());
}

TEST_F(ForceZonesTest, FingerOnAPhysicalWheelKeepsSpeedingItUp) {
  BuildAndStart();
  tt::GameObject* wheelGO = scene().CreateObject("Wheel", &screen(0).GetGameObject());
  wheelGO->GetTransform().SetPosition(FreePoint(0));
  auto* wheel = wheelGO->AddComponent<Wheel>();
  wheel->ShouldPlay = false;
  auto* body = wheelGO->AddComponent<tt::Rigidbody>();
  body->SetMass(10.f);
  body->SetConstraints(tt::RigidbodyConstraints::FreezePosition | tt::RigidbodyConstraints::FreezeRotationX |
                       tt::RigidbodyConstraints::FreezeRotationY);
  tt::GameObject* rim = scene().CreateObject("Rim", wheelGO);
  rim->GetTransform().SetLocalScale({10, 10, 10});
  rim->AddComponent<tt::SphereCollider>();
  RunFrames(1);
  float last = 0.f;
  for (int frame = 0; frame < 3; ++frame) {
    wheel->DoSpin();
    RunFrames(2);
    const float spin = body->AngularVelocity().z;
    EXPECT_GT(spin, last + 1e-3f) << "flick " << frame;
    last = spin;
  }
  // A wheel without a body ignores the flick.
  tt::GameObject* bare = scene().CreateObject("BareWheel", &screen(0).GetGameObject());
  auto* bareWheel = bare->AddComponent<Wheel>();
  bareWheel->ShouldPlay = false;
  bareWheel->DoSpin();
  RunFrames(1);
  EXPECT_EQ(bare->GetTransform().LocalRotation(), tt::Quat::Identity());
}

}  // namespace
}  // namespace tiltopia::test
