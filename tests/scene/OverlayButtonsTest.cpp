// The round overlay buttons (the arrows, the options button, the light bulb) stand over the corners
// of the screens, where balls come to rest: a finger on a ball there takes the ball, a finger on a
// button's round picture still presses the button.
#include <cmath>

#include "core/GameManager.h"
#include "objects/BallBase.h"
#include "props/LightingManager.h"
#include "ui/OptionsMenu.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class OverlayButtonsTest : public RealScene {
 protected:
  static tt::PixelRect RectOf(const char* inName) {
    const tt::Widget* w = tt::WidgetSystem::Current()->FindActive(inName);
    return w != nullptr ? w->ComputedRect() : tt::PixelRect{};
  }
  /// What the buttons do, as it stands: the screen shown, the options panel open, day or night.
  struct Done {
    int screen;
    bool options;
    bool daylight;
    bool operator==(const Done&) const = default;
  };
  Done Now() {
    const OptionsMenu* menu = OptionsMenu::Instance.Get();
    return {Screens().CurrentScreenID, menu != nullptr && menu->GetGameObject().ActiveInHierarchy(),
            LightingManager::Instance->IsDaylight};
  }
};

// A ball resting in a corner of the view, under a button's square but off its round picture, is
// grabbed by a finger on it, and the button does nothing.
TEST_F(OverlayButtonsTest, ABallRestingUnderAButtonIsTakenByAFingerOnIt) {
  struct Case {
    const char* button;
    int screen;
    float side;  // -1 left, +1 right
    bool upsideDown;
  };
  for (const Case c : {Case{"RightArrow", 0, 1.f, false}, Case{"LeftArrow", 1, -1.f, false},
                       Case{"OptionsButton", 0, -1.f, true}, Case{"LightBulb", 0, 1.f, true}}) {
    SCOPED_TRACE(c.button);
    Load();
    RunSeconds(0.3);
    GoToScreen(c.screen);
    if (c.upsideDown) UpsideDown();
    RunSeconds(0.5);
    const float half = tt::Camera::Main()->orthographicSize;
    GameManager::Instance->SpawnBall(OnScreen(c.side * 34.f, (c.upsideDown ? 1.f : -1.f) * (half - 4.f)),
                                     BallColor::Red, {});
    const tt::Ref<tt::GameObject> ball = GameManager::Instance->_ActiveBalls.back();
    RunSeconds(3.0);  // it settles in the corner and may be grabbed
    ASSERT_NE(ball.Get(), nullptr);
    const tt::Vec3 at = Pixels(ball.Get()->GetTransform().Position());
    const Done before = Now();
    const tt::PixelRect r = RectOf(c.button);
    ASSERT_TRUE(r.Contains(at.x, at.y)) << "the ball does not rest under the button: " << at.x << ", " << at.y << " vs " << r.x << ", " << r.y << ", " << r.w << ", " << r.h;
    FingerDownPx(1, at.x, at.y);
    RunSeconds(0.3);
    EXPECT_TRUE(ball.Get()->GetComponent<BallBase>()->IsDragging()) << "the finger did not take the ball";
    FingerUp(1);
    RunSeconds(0.8);
    EXPECT_TRUE(Now() == before) << "the button under the ball was pressed";
  }
}

// The round picture of each button still presses it, to its rim; only the corners of its square
// have become the screen's.
TEST_F(OverlayButtonsTest, EachButtonStillAnswersAFingerOnItsRoundPicture) {
  struct Case {
    const char* button;
    float dx, dy;  // where on it, in halves of its size from its centre
    bool presses;
  };
  for (const Case c : {Case{"RightArrow", 0.f, 0.f, true}, Case{"RightArrow", 0.6f, 0.6f, true},
                       Case{"RightArrow", -0.85f, 0.f, true}, Case{"RightArrow", 0.8f, 0.8f, false},
                       Case{"OptionsButton", 0.f, 0.f, true}, Case{"OptionsButton", -0.6f, -0.6f, true},
                       Case{"OptionsButton", 0.75f, 0.75f, false}, Case{"LightBulb", 0.f, 0.f, true},
                       Case{"LightBulb", 0.6f, -0.6f, true}, Case{"LightBulb", -0.8f, 0.8f, false}}) {
    SCOPED_TRACE(testing::Message() << c.button << " at " << c.dx << ", " << c.dy);
    Load();
    RunSeconds(1.0);
    const tt::PixelRect r = RectOf(c.button);
    ASSERT_GT(r.w, 0.f);
    const Done before = Now();
    FingerDownPx(1, r.x + 0.5f * r.w * (1.f + c.dx), r.y + 0.5f * r.h * (1.f + c.dy));
    RunFrames(2);
    FingerUp(1);
    RunSeconds(0.8);
    EXPECT_EQ(!(Now() == before), c.presses);
  }
}

}  // namespace
}  // namespace tiltopia::test
