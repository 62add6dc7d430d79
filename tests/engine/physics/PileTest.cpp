// A walled box where balls rain down and pile up for a minute of game time: none escapes.
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tt::test {
namespace {

TEST_F(PhysicsTest, BallsPilingInAWalledBoxForSixtySecondsNeverLeaveIt) {
  Physics::gravity = {0, -180, 0};
  // 80 wide, 110 tall, 12 deep inside; walls 10 thick.
  Box("floor", {0, -60, 0}, {100, 10, 32});
  Box("ceiling", {0, 60, 0}, {100, 10, 32});
  Box("left", {-45, 0, 0}, {10, 130, 32});
  Box("right", {45, 0, 0}, {10, 130, 32});
  Box("front", {0, 0, -11}, {100, 130, 10});
  Box("back", {0, 0, 11}, {100, 130, 10});
  std::vector<GameObject*> balls;
  int frame = 0;
  // 60 s at 60 frames per second; a ball is added every 10 frames (up to 130), some flung hard.
  for (; frame < 3600; ++frame) {
    if (frame % 10 == 0 && balls.size() < 130) {
      const float i = static_cast<float>(balls.size());
      GameObject* b = Ball("ball", {-30.f + std::fmod(i * 7.3f, 60.f), 40.f, 0}, 2.25f + std::fmod(i, 6.f) * 0.25f);
      if (balls.size() % 9 == 0) b->GetComponent<Rigidbody>()->SetVelocity({2000.f * std::cos(i), -1500.f, 0});
      balls.push_back(b);
    }
    engine.Frame(1.0 / 60);
  }
  for (GameObject* b : balls) {
    const Vec3 p = b->GetTransform().Position();
    EXPECT_GT(p.y, -55.f);
    EXPECT_LT(p.y, 55.f);
    EXPECT_LT(std::fabs(p.x), 40.f);
    EXPECT_LT(std::fabs(p.z), 6.f);
  }
}

}  // namespace
}  // namespace tt::test
