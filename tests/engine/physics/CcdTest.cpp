// Fast bodies never tunnel through a thin static wall, whatever the angle and speed.
#include <cmath>

#include "engine/math/Mathf.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tt::test {
namespace {

struct FlingCase {
  float degrees;  // 0 = straight at the wall
  float speed;
};

class CcdTest : public PhysicsTest, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(CcdTest, BallFlungAtWallStaysOnItsSide) {
  const FlingCase c = GetParam();
  // A wall 1 thick at x = 50, tall and deep enough that nothing goes round it.
  Box("wall", {50, 0, 0}, {1, 4000, 400});
  GameObject* ball = Ball("ball", {0, 0, 0}, 2.5f);
  const float a = c.degrees * kDeg2Rad;
  ball->GetComponent<Rigidbody>()->SetVelocity({c.speed * std::cos(a), c.speed * std::sin(a), 0});
  for (int i = 0; i < 25; ++i) {
    Step();
    ASSERT_LT(ball->GetTransform().Position().x, 49.5f) << "step " << i;
  }
}

std::vector<FlingCase> Cases() {
  std::vector<FlingCase> cases;
  for (float degrees : {0.f, 15.f, 30.f, 45.f, 60.f, 75.f, -40.f}) {
    for (float speed : {500.f, 1000.f, 2000.f, 3000.f}) cases.push_back({degrees, speed});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AnglesAndSpeeds, CcdTest, ::testing::ValuesIn(Cases()));

TEST_F(PhysicsTest, ManyFastBallsAtOnceStayInsideAThinBox) {
  // Walls of a 60 x 60 box, 1 thick.
  Box("left", {-30, 0, 0}, {1, 62, 20});
  Box("right", {30, 0, 0}, {1, 62, 20});
  Box("top", {0, 30, 0}, {62, 1, 20});
  Box("bottom", {0, -30, 0}, {62, 1, 20});
  Box("front", {0, 0, -6}, {62, 62, 1});
  Box("back", {0, 0, 6}, {62, 62, 1});
  std::vector<GameObject*> balls;
  for (int i = 0; i < 16; ++i) {
    GameObject* b = Ball("ball", {-20.f + 2.6f * static_cast<float>(i), 0, 0}, 2.5f);
    const float a = static_cast<float>(i) * 0.7f;
    b->GetComponent<Rigidbody>()->SetVelocity({2000.f * std::cos(a), 2000.f * std::sin(a), 0});
    balls.push_back(b);
  }
  Step(100);
  for (GameObject* b : balls) {
    const Vec3 p = b->GetTransform().Position();
    EXPECT_LT(std::fabs(p.x), 30.f);
    EXPECT_LT(std::fabs(p.y), 30.f);
    EXPECT_LT(std::fabs(p.z), 6.f);
  }
}

}  // namespace
}  // namespace tt::test
