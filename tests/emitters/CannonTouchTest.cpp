// A finger on a cannon: the touch dispatch finds the cannon's spawn area and fires its projectile
// at the spawn repeat rate, cutting a running burst short.
#include <gtest/gtest.h>

#include "content/EmitterBuilders.h"
#include "emitters/BubbleCannon.h"
#include "tests/emitters/EmitterFixture.h"

namespace tiltopia::test {
namespace {

class CannonTouchTest : public EmitterFixture {};

TEST_F(CannonTouchTest, AFingerHeldOnTheCannonFiresAtTheSpawnRepeatRate) {
  SetUpScene();
  tt::Ref<BubbleCannon> cannon(content::AddBubbleCannon(scene(), &screen(0).GetGameObject(),
                                                        {.sweepSeconds = 1000.f,
                                                         .minShootFreq = 0.5f,
                                                         .maxShootFreq = 0.5f,
                                                         .minBurstSeconds = 5.f,
                                                         .maxBurstSeconds = 5.f}));
  cannon->Resume();
  StepSeconds(1.0);
  ASSERT_TRUE(cannon->IsInvoking("ShootBubble")) << "a burst is under way";

  logLines.clear();
  FingerDown(0, cannon->GetTransform().Position() + tt::Vec3{0, 4, 0});
  // At 60 frames a second a held finger fires in every eighth frame, the first 7/60 s after it lands.
  Step(7);
  EXPECT_TRUE(gm()._ActiveBalls.empty());
  EXPECT_TRUE(cannon->IsInvoking("ShootBubble"));
  Step(1);
  EXPECT_EQ(gm()._ActiveBalls.size(), 1u);
  EXPECT_TRUE(Logged("ShootBall()"));
  EXPECT_FALSE(cannon->IsInvoking("ShootBubble")) << "the touch ends the burst";
  Step(16);
  EXPECT_EQ(gm()._ActiveBalls.size(), 3u);
  FingerUp(0);
  Step(30);
  EXPECT_EQ(gm()._ActiveBalls.size(), 3u);
}

}  // namespace
}  // namespace tiltopia::test
