// The round overlay buttons (the arrows, the options button, the light bulb) stand over the corners
// of the screens, where balls come to rest: a finger on a ball there takes the ball, a finger on a
// button's round picture still presses the button.
#include <cmath>
#include <utility>

#include "core/GameManager.h"
#include "objects/BallBase.h"
#include "props/LightingManager.h"
#include "ui/OptionsMenu.h"
#include "screens/ScreenManager.h"
#include "engine/widgets/WidgetSystem.h"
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

// A ball sent into a corner of the view comes to rest beside the button over it, never under its
// round picture (the button stands in the play as a post), and a finger on the ball takes it while
// the button does nothing.
TEST_F(OverlayButtonsTest, ABallSentIntoACornerRestsBesideTheButtonAndAFingerTakesIt) {
  struct Case {
    const char* button;
    int screen;
    float side;  // -1 left, +1 right
    bool upsideDown;
  };
  for (const Case c : {Case{"RightArrow", 0, 1.f, false}, Case{"LeftArrow", 1, -1.f, false},
                       Case{"OptionsButton", 0, -1.f, true}, Case{"LightBulb", 0, 1.f, true},
                       Case{"RightArrow", 6, 1.f, false}, Case{"LightBulb", 3, 1.f, true}}) {
    SCOPED_TRACE(testing::Message() << c.button << " on screen " << c.screen);
    Load();
    RunSeconds(0.3);
    GoToScreen(c.screen);
    const float down = c.upsideDown ? 1.f : -1.f;
    // Held upside down or upright, and tipped towards the corner.
    Tilt({0.5f * c.side, -0.85f * down, 0.f});
    RunSeconds(0.5);
    const float half = tt::Camera::Main()->orthographicSize;
    GameManager::Instance->SpawnBall(OnScreen(c.side * 30.f, -down * (half - 22.f)), BallColor::Red, {});
    const tt::Ref<tt::GameObject> ball = GameManager::Instance->_ActiveBalls.back();
    RunSeconds(3.0);  // it settles in the corner and may be grabbed
    ASSERT_NE(ball.Get(), nullptr);
    const tt::Vec3 at = Pixels(ball.Get()->GetTransform().Position());
    const tt::PixelRect r = RectOf(c.button);
    const float rim = 0.45f * r.w;
    const float ballPx = 3.5f * tt::Display::Width() / 76.8f;  // a red ball's radius
    const float apart = std::hypot(at.x - (r.x + 0.5f * r.w), at.y - (r.y + 0.5f * r.h));
    EXPECT_GT(apart, rim + 0.8f * ballPx) << "the ball rests under the button";
    Upright();
    const Done before = Now();
    FingerDownPx(1, at.x, at.y);
    RunFrames(1);
    EXPECT_TRUE(ball.Get()->GetComponent<BallBase>()->IsDragging()) << "the finger did not take the ball";
    FingerUp(1);
    RunSeconds(0.8);
    EXPECT_TRUE(Now() == before) << "a button was pressed";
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

// On every screen but the pinball table (which lays its own corners out), whatever comes to rest,
// the toys standing there and balls tipped into each corner, rests clear of every button shown and
// wholly inside the play area: on a phone, a 3:4 tablet and a landscape window, upright, tilted and
// upside down.
TEST_F(OverlayButtonsTest, NothingInPlayRestsUnderAButtonOrBeyondTheEdge) {
  const char* buttons[] = {"LeftArrow", "RightArrow", "OptionsButton", "LightBulb"};
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1920, 1080}}) {
    displayWidth = w;
    displayHeight = h;
    for (const int screen : {0, 1, 2, 3, 4, 6, 7}) {
      for (const tt::Vec3& g : {tt::Vec3{-0.6f, -0.8f, 0}, tt::Vec3{0.6f, -0.8f, 0}, tt::Vec3{-0.6f, 0.8f, 0},
                                tt::Vec3{0.6f, 0.8f, 0}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " screen " << screen << " tilt " << g.x << ", " << g.y);
        Load();
        RunSeconds(0.3);
        GoToScreen(screen);
        Tilt(g);
        RunSeconds(0.3);
        // A few balls high on the side the device is tipped to, so they run down into the corner.
        const float half = tt::Camera::Main()->orthographicSize;
        for (int i = 0; i < 3; ++i) {
          GameManager::Instance->SpawnBall(OnScreen((g.x > 0 ? 1.f : -1.f) * (12.f + 7.f * static_cast<float>(i)),
                                                    (g.y > 0 ? 1.f : -1.f) * (half - 24.f)),
                                           static_cast<BallColor>(1 + i * 2), {});
        }
        RunSeconds(3.0);
        const float barPx = 0.5f * (static_cast<float>(w) - ScreenManager::PlayAreaWidth());
        const float perUnit = ScreenManager::PlayAreaWidth() / 76.8f;
        for (const auto& owned : Scene().Objects()) {
          const tt::GameObject* o = owned.get();
          const BallBase* base = o->GetComponent<BallBase>();
          if (base == nullptr || o->IsDestroyed() || !o->ActiveInHierarchy() || base->ObjectType == ObjectType::Bubble) continue;
          if (base->ScreenID != screen) continue;
          const tt::Vec3 at = Pixels(o->GetTransform().Position());
          const float r = 0.5f * std::fabs(o->GetTransform().LossyScale().x) * perUnit;
          for (const char* name : buttons) {
            const tt::Widget* b = tt::WidgetSystem::Current()->FindActive(name);
            if (b == nullptr) continue;
            const tt::PixelRect rect = b->ComputedRect();
            const float apart = std::hypot(at.x - (rect.x + 0.5f * rect.w), at.y - (rect.y + 0.5f * rect.h));
            EXPECT_GT(apart, 0.45f * rect.w + 0.7f * r) << o->Name() << " rests under " << name;
          }
          // Wholly in view (a pixel or two of give for the contact with a wall).
          EXPECT_GE(at.x - r, barPx - 2.f) << o->Name();
          EXPECT_LE(at.x + r, static_cast<float>(w) - barPx + 2.f) << o->Name();
          EXPECT_GE(at.y - r, -2.f) << o->Name();
          EXPECT_LE(at.y + r, static_cast<float>(h) + 2.f) << o->Name();
        }
      }
    }
  }
}

}  // namespace
}  // namespace tiltopia::test
