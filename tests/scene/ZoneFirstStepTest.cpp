// Push and pull zones built into the real scene with the scene's own builders act on every physics
// step a ball spends inside them, the step it arrives in included.
#include <cmath>

#include "content/FieldBuilders.h"
#include "core/GameManager.h"
#include "engine/physics/Rigidbody.h"
#include "field/Propel.h"
#include "field/Suction.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

using ZoneFirstStepTest = RealScene;

TEST_F(ZoneFirstStepTest, ZonesActFromTheStepABallArrives) {
  GoToScreen(3);
  tt::GameObject* screen = &Screens().CurrentScreen->GetGameObject();
  const tt::Vec3 at = screen->GetTransform().Position();
  // A lane pushing right by 5 units/s a step, and a well pulling with 500 (a force: a ball of mass 1
  // gains 10 units/s towards the centre in each step after the pull).
  content::AddPropelZone(Scene(), screen, {25, 35, 0}, 20.f, 20.f, 0.f, 5.f, PropelActiveMode::AlwaysOn);
  content::AddSuctionZone(Scene(), screen, {-25, 35, 0}, 10.f, SuctionActiveMode::Always, 500.f);
  RunFrames(2);

  struct Case {
    const char* zone;
    tt::Vec3 spawn;   // inside the zone, from the screen's centre
    float expected;   // gain along +x after three steps inside
  };
  for (const Case& c : {Case{"lane", {25, 35, 0}, 3 * 5.f}, Case{"well", {-20, 35, 0}, -2 * 10.f}}) {
    SCOPED_TRACE(c.zone);
    GameManager::Instance->SpawnBall(at + c.spawn, BallColor::Red, {}, -1.f, true);
    tt::GameObject* ball = GameManager::Instance->_ActiveBalls.back().Get();
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<tt::Rigidbody>();
    // Exactly one physics step a frame.
    for (int step = 0; step < 3; ++step) {
      engine->Frame(0.02);
      ASSERT_EQ(engine->LastFrameSteps(), 1);
    }
    EXPECT_NEAR(body->Velocity().x, c.expected, 2.5f);
    GameManager::Instance->DestroyBall(ball);
    RunFrames(1);
  }
}

}  // namespace
}  // namespace tiltopia::test
