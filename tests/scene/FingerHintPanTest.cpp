// The finger hint in the real scene: each screen shows it when entered until the child touches that
// screen, also while the camera is still on its way there from a screen already touched.
#include "core/GameManager.h"
#include "engine/widgets/WidgetSystem.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

using FingerHintPanTest = RealScene;

TEST_F(FingerHintPanTest, EachScreenShowsItsOwnHintUntilTouched) {
  ASSERT_TRUE(GameManager::ShouldShowTutorial);
  const auto hintShown = [] { return tt::WidgetSystem::Current()->FindActive("FingerHint") != nullptr; };
  const auto touchScreen = [this] {
    const float x = Screens().CurrentScreen->GetTransform().Position().x;
    FingerDown(1, {x, 0.f, 500.f});
    RunFrames(2);
    FingerUp(1);
    RunFrames(2);
  };
  RunSeconds(0.5);
  EXPECT_TRUE(hintShown()) << "on the first screen";
  touchScreen();
  EXPECT_FALSE(hintShown()) << "after a touch on the first screen";

  // To the right and back to the left, touching each screen once the camera is there: every pan
  // brings a screen that wants its hint, and the one being left no longer does.
  struct Leg {
    const char* arrow;
    int to;
  };
  for (const Leg& leg : {Leg{"RightArrow", 1}, Leg{"RightArrow", 2}, Leg{"LeftArrow", 1}, Leg{"LeftArrow", 0}}) {
    SCOPED_TRACE(testing::Message() << leg.arrow << " to screen " << leg.to);
    ASSERT_TRUE(Tap(leg.arrow));
    int framesShown = 0, frames = 0;
    for (; frames < 30; ++frames) {
      RunFrames(1);
      framesShown += hintShown() ? 1 : 0;
    }
    ASSERT_EQ(Screens().CurrentScreenID, leg.to);
    EXPECT_EQ(framesShown, frames) << "the hint was hidden during the pan";
    touchScreen();
    EXPECT_FALSE(hintShown()) << "after a touch";
  }
}

}  // namespace
}  // namespace tiltopia::test
