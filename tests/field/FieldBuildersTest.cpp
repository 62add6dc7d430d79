// The field pieces as the play scene builds them: they act in the asked direction, a touch on a
// built wheel reaches it, and a ball over a built volume can still be touched.
#include <array>

#include "content/FieldBuilders.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"
#include "field/Killer.h"
#include "field/Propel.h"
#include "field/Teleporter.h"
#include "field/Wheel.h"
#include "tests/field/FieldFixture.h"

namespace tiltopia::test {
namespace {

using FieldBuildersTest = FieldFixture;

// The first thing a touch at these display pixels meets.
tt::GameObject* TouchedAt(const tt::Vec3& inPixels) {
  tt::RaycastHit hit;
  if (!tt::Physics::Raycast(tt::Camera::Main()->ScreenPointToRay(inPixels.x, inPixels.y), 1000.f, hit))
    return nullptr;
  return hit.gameObject;
}

TEST_F(FieldBuildersTest, PropelLanePushesAlongItsAngle) {
  struct Case {
    float angle;
    tt::Vec3 direction;
  };
  const std::array<Case, 3> cases = {{{0.f, {1, 0, 0}}, {90.f, {0, 1, 0}}, {180.f, {-1, 0, 0}}}};
  BuildAndStart();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Propel* lane = content::AddPropelZone(scene(), &screen(0).GetGameObject(), {0, 5, 0}, 30.f, 20.f, c.angle,
                                          1.f, PropelActiveMode::AlwaysOn);
    RunFrames(1);
    tt::Ref<tt::GameObject> ball = SpawnBallAt(FreePoint(0), BallColor::Purple);
    RunSeconds(0.2f);
    const tt::Vec3 v = VelocityOf(ball);
    EXPECT_GT(tt::Dot(v, c.direction), 7.f);
    EXPECT_NEAR((v - c.direction * tt::Dot(v, c.direction)).Magnitude(), 0.f, 0.1f);
    gm().DestroyBall(ball.Get());
    scene().Destroy(lane->GetGameObject().Parent());
    RunFrames(1);
  }
}

TEST_F(FieldBuildersTest, TouchFindsTheWheelAndBallsOverVolumes) {
  BuildAndStart();
  tt::GameObject* root = &screen(0).GetGameObject();
  const std::array<tt::Vec3, 2> spinners = {{{-20, 10, 0}, {20, 10, 0}}};
  Wheel* wheel = content::AddWheel(scene(), root, {-20, 5, 0}, 6.f, false, 1.f, spinners, 2.f);
  content::AddKiller(scene(), root, {20, 5, 0}, {14, 14}, {ObjectType::Bubble});
  RunFrames(1);
  // A touch on the wheel's rim: the wheel is on the rim's parent.
  const tt::Vec3 onWheel = FreePoint(0, -20);
  tt::GameObject* hit = TouchedAt(Pixels(onWheel));
  ASSERT_NE(hit, nullptr);
  ASSERT_NE(hit->Parent(), nullptr) << hit->Name();
  EXPECT_EQ(hit->Parent()->GetComponent<Wheel>(), wheel);
  // Flicks keep speeding the hinged wheel up, and its spinners follow.
  for (int i = 0; i < 10; ++i) {
    wheel->DoSpin();
    RunFrames(1);
  }
  EXPECT_GT(wheel->GetGameObject().GetComponent<tt::Rigidbody>()->AngularVelocity().z, 0.5f);
  EXPECT_GT(tt::Angle(tt::Quat::Identity(), wheel->_Spinners[1]->GetTransform().LocalRotation()), 1.f);
  // A ball over the killer (which leaves balls alone) is what a touch there meets.
  tt::Ref<tt::GameObject> ball = SpawnBallAt(FreePoint(0, 20), BallColor::Purple);
  RunFrames(2);
  ASSERT_TRUE(ball);
  const tt::Vec3 onBall = ball->GetTransform().Position();
  EXPECT_EQ(TouchedAt(Pixels(onBall)), ball.Get());
}

TEST_F(FieldBuildersTest, TeleporterPairSendsBetweenItsGates) {
  BuildAndStart();
  Teleporter* b =
      content::AddTeleporterPair(scene(), &screen(0).GetGameObject(), {-20, 5, 0}, {20, 5, 0}, 5.f).second;
  RunFrames(1);
  tt::Ref<tt::GameObject> ball = SpawnBallAt(FreePoint(0, -20), BallColor::Purple);
  RunFrames(2);
  EXPECT_NEAR(ball->GetTransform().Position().x, b->GetTransform().Position().x, 0.1f);
  EXPECT_TRUE(ball->GetComponent<BallBase>()->LastTeleporter == b);
}

}  // namespace
}  // namespace tiltopia::test
