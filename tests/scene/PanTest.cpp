// The arrows take the camera along the row of screens and back, and each screen wakes as it comes.
#include <cmath>

#include "core/GameManager.h"
#include "objects/BallBase.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

using PanTest = RealScene;

TEST_F(PanTest, TheArrowsVisitEveryScreenAndComeBack) {
  RunSeconds(0.5);
  const int count = static_cast<int>(Screens().Screens.size());
  ASSERT_GE(count, 5);
  for (int i = 1; i < count; ++i) {
    GoToScreen(i);
    const float screenX = Screens().Screens[static_cast<size_t>(i)]->GetTransform().Position().x;
    EXPECT_NEAR(tt::Camera::Main()->GetTransform().Position().x, screenX, 0.01f) << "screen " << i;
    EXPECT_TRUE(Screens().Screens[static_cast<size_t>(i)]->ActiveInHierarchy()) << "screen " << i;
  }
  GoToScreen(0);
  EXPECT_NEAR(tt::Camera::Main()->GetTransform().Position().x,
              Screens().Screens[0]->GetTransform().Position().x, 0.01f);
  EXPECT_FALSE(Screens().Screens[1]->ActiveInHierarchy());
}

// Whatever is spawned while the camera pans (a finger still held on the screen being left, the music
// screen's cannons still shooting notes) is on the screen it is listed on, inside its walls, and stays
// there after the screen it came from has frozen.
TEST_F(PanTest, SpawnsDuringAPanStayOnTheScreenTheyBelongTo) {
  struct Case {
    const char* name;
    int from;
    const char* arrow;
    const char* held;  // a spawn area held down by a finger through the pan, or null
  };
  const Case cases[] = {{"a finger on the balls", 0, "RightArrow", "RandomBalls"},
                        {"the music cannons", 4, "LeftArrow", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    RunSeconds(0.5);
    GoToScreen(c.from);
    if (c.held != nullptr) {
      ASSERT_TRUE(FingerDownOn(1, c.held));
    }
    RunSeconds(2.0);
    // The arrow is pressed by a second finger while the first stays down.
    float x = 0, y = 0;
    ASSERT_TRUE(PixelsOf(c.arrow, x, y));
    FingerDownPx(2, x, y);
    for (int frame = 0; frame < 90; ++frame) {
      if (frame == 2) FingerUp(2);
      RunFrames(1);
    }
    ASSERT_NE(Screens().CurrentScreenID, c.from);
    RunSeconds(1.0);
    const float half = tt::Camera::Main()->orthographicSize;
    for (const tt::Ref<tt::GameObject>& ref : GameManager::Instance->_ActiveBalls) {
      const tt::GameObject* go = ref.Get();
      ASSERT_NE(go, nullptr);
      const int id = go->GetComponent<BallBase>()->ScreenID;
      const tt::Vec3 p = go->GetTransform().Position();
      const float centre = Screens().Screens[static_cast<size_t>(id)]->GetTransform().Position().x;
      EXPECT_LE(std::abs(p.x - centre), 40.f) << go->Name() << " listed on screen " << id << " at x " << p.x;
      EXPECT_LE(std::abs(p.y), half + 5.f) << go->Name() << " listed on screen " << id << " at y " << p.y;
    }
    if (c.held != nullptr) FingerUp(1);
  }
}

// Whatever gets past a wall (a crowd squeezing a ball through a corner, a toy pushed there) does not
// stay there, at any display shape: spawned balls and bubbles leave the game by their usual way, a
// toy that stands on the screen comes back inside.
TEST_F(PanTest, NothingStaysPastAWall) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1280, 720}, std::pair{1080, 2400}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    displayWidth = w;
    displayHeight = h;
    Load();
    RunSeconds(0.5);
    GoToScreen(2);
    const float half = tt::Camera::Main()->orthographicSize;
    GameManager& gm = *GameManager::Instance;
    const float cx = 160.f;
    const tt::Vec3 outside[] = {{cx - 45.f, 0.f, 500.f}, {cx + 45.f, 10.f, 500.f}, {cx, -half - 6.f, 500.f},
                                {cx + 10.f, half + 8.f, 500.f}, {cx, 0.f, 520.f}};
    const size_t balls = gm._ActiveBalls.size();
    const size_t bubbles = gm._ActiveBubbles.size();
    for (const tt::Vec3& p : outside) {
      gm.SpawnBall({cx, 0.f, 500.f}, BallColor::Red, {});
      gm._ActiveBalls.back()->GetTransform().SetPosition(p);
      gm.SpawnBubble({cx, 0.f, 500.f}, 0, 3.f, {});
      gm._ActiveBubbles.back()->GetTransform().SetPosition(p);
    }
    tt::GameObject* toy = Find("Soccerball");
    ASSERT_NE(toy, nullptr);
    toy->GetTransform().SetPosition(outside[2]);
    RunSeconds(0.2);
    EXPECT_EQ(gm._ActiveBalls.size(), balls);
    EXPECT_EQ(gm._ActiveBubbles.size(), bubbles);
    const tt::Vec3 p = toy->GetTransform().Position();
    EXPECT_LE(std::abs(p.x - cx), 38.4f) << p.x;
    EXPECT_LE(std::abs(p.y), half) << p.y;
  }
}

}  // namespace
}  // namespace tiltopia::test
