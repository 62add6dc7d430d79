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

}  // namespace
}  // namespace tiltopia::test
