// Hinge joints: a flipper bat swings to its spring's target and stops at its limits.
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tt::test {
namespace {

class HingeTest : public PhysicsTest {
 protected:
  // A bat 10 long pinned at its left end, turning in the screen plane.
  HingeJoint* Flipper(bool inLimits) {
    bat = scene().CreateObject("bat");
    bat->GetTransform().SetPosition({5, 0, 0});
    bat->AddComponent<BoxCollider>()->SetSize({10, 1, 1});
    bat->AddComponent<Rigidbody>()->SetMass(1.f);
    auto* hinge = bat->AddComponent<HingeJoint>();
    hinge->anchor = {-5, 0, 0};
    hinge->axis = {0, 0, 1};
    hinge->SetUseLimits(inLimits);
    hinge->SetLimits({-30, 30});
    hinge->SetUseSpring(true);
    hinge->SetSpring({5000, 800, -20});
    return hinge;
  }
  GameObject* bat = nullptr;
};

TEST_F(HingeTest, SpringReachesPressedAndReleasedAnglesAndPivotStays) {
  HingeJoint* hinge = Flipper(false);
  Step(50);
  EXPECT_NEAR(hinge->Angle(), -20.f, 1.5f);
  // Pressed: rewrite the target, the bat swings up.
  JointSpring s = hinge->Spring();
  s.targetPosition = 25.f;
  hinge->SetSpring(s);
  Step(50);
  EXPECT_NEAR(hinge->Angle(), 25.f, 1.5f);
  // Positive angle is counter-clockwise: the free end is above the pivot.
  EXPECT_GT(bat->GetTransform().TransformPoint({5, 0, 0}).y, 3.f);
  const Vec3 pivot = bat->GetTransform().TransformPoint({-5, 0, 0});
  EXPECT_NEAR(pivot.x, 0.f, 0.05f);
  EXPECT_NEAR(pivot.y, 0.f, 0.05f);
  // Released again.
  s.targetPosition = -20.f;
  hinge->SetSpring(s);
  Step(50);
  EXPECT_NEAR(hinge->Angle(), -20.f, 1.5f);
}

TEST_F(HingeTest, LimitStopsTheBatShortOfATargetBeyondIt) {
  HingeJoint* hinge = Flipper(true);
  hinge->SetSpring({5000, 800, 80});
  Step(60);
  EXPECT_NEAR(hinge->Angle(), 30.f, 2.f);
  hinge->SetSpring({5000, 800, -80});
  Step(60);
  EXPECT_NEAR(hinge->Angle(), -30.f, 2.f);
}

TEST_F(HingeTest, BatDeflectsABallDroppedOnIt) {
  Physics::gravity = {0, -180, 0};
  HingeJoint* hinge = Flipper(true);
  hinge->SetSpring({20000, 1500, -20});
  Step(30);
  GameObject* ball = Ball("ball", {6, 2, 0}, 1.f, 0.2f);
  Step(8);
  hinge->SetSpring({20000, 1500, 30});  // flip
  Step(6);
  EXPECT_GT(ball->GetComponent<Rigidbody>()->Velocity().y, 10.f);
}

}  // namespace
}  // namespace tt::test
