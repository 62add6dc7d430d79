// The finger hint in the real scene: each screen shows it when entered until the child touches that
// screen, also while the camera is still on its way there from a screen already touched.
#include <string>

#include "core/GameManager.h"
#include "engine/physics/Physics.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/WidgetSystem.h"
#include "tests/support/RealScene.h"
#include "ui/FingerHintPress.h"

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

struct HintCase {
  int screen;
  const char* toy;
  bool upsideDown;
};

class FingerHintPressTest : public RealScene, public ::testing::WithParamInterface<HintCase> {};

// Each screen's hint presses and holds on that screen's own toy: a finger put down where the hand's
// fingertip is reaches the toy, upright and upside down, and the hand goes down, holds and lifts.
TEST_P(FingerHintPressTest, TheHandPressesOnTheScreensOwnToy) {
  const HintCase c = GetParam();
  GoToScreen(c.screen);
  if (c.upsideDown) UpsideDown();
  RunSeconds(1.0);
  const tt::SpriteWidget* hand = nullptr;
  for (tt::GameObject* hint : {CurrentScreen()._FingerSwipeAnimUpright.Get(), CurrentScreen()._FingerSwipeAnimInverted.Get()}) {
    if (hint == nullptr || !hint->ActiveInHierarchy()) continue;
    if (const auto* press = hint->GetComponent<FingerHintPress>()) hand = press->_Finger.Get();
  }
  ASSERT_NE(hand, nullptr) << "no hint shown";
  const tt::PixelRect r = hand->ComputedRect();
  const float tipX = r.x + r.w * hand->pivot.x;
  const float tipY = r.y + r.h * hand->pivot.y;
  tt::RaycastHit hit;
  ASSERT_TRUE(tt::Physics::Raycast(tt::Camera::Main()->ScreenPointToRay(tipX, tipY), 1000.f, hit));
  const tt::GameObject* toy = Find(c.toy);
  ASSERT_NE(toy, nullptr);
  bool onToy = false;
  for (const tt::Transform* t = &hit.gameObject->GetTransform(); t != nullptr && !onToy; t = t->Parent()) {
    onToy = &t->GetGameObject() == toy;
  }
  // A piece beside the picture, under the same parent (the cloud's shape beside its body), is the toy too.
  const tt::Transform* toyParent = toy->GetTransform().Parent();
  onToy = onToy || (toyParent != nullptr && toyParent->GetGameObject().GetComponent<ScreenModule>() == nullptr &&
                    hit.gameObject->GetTransform().Parent() == toyParent);
  for (size_t i = 0; i < toy->GetTransform().ChildCount() && !onToy; ++i) {
    onToy = &toy->GetTransform().Child(i).GetGameObject() == hit.gameObject;
  }
  EXPECT_TRUE(onToy) << "the fingertip is over " << hit.gameObject->Name() << ", not " << c.toy;

  const FingerHintPress& press = *hand->GetTransform().Parent()->GetGameObject().GetComponent<FingerHintPress>();
  int held = 0, up = 0;
  for (int i = 0; i < static_cast<int>(press._Period * 60.f); ++i) {
    RunFrames(1);
    held += press.PressDepth() == 1.f ? 1 : 0;
    up += press.PressDepth() == 0.f ? 1 : 0;
  }
  EXPECT_GT(held, 30) << "the hand does not hold";
  EXPECT_GT(up, 5) << "the hand does not lift";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, FingerHintPressTest,
                         ::testing::Values(HintCase{0, "Red", false}, HintCase{1, "BubbleCannon", false},
                                           HintCase{2, "CometZone", false}, HintCase{3, "NumberCube", false},
                                           HintCase{4, "BubbleCannon", false}, HintCase{5, "RightFlipperArea", false},
                                           HintCase{6, "RedBalls", false}, HintCase{7, "CloudBody", false},
                                           HintCase{0, "Red", true}, HintCase{3, "NumberCube", true}),
                         [](const auto& inInfo) {
                           return std::to_string(inInfo.param.screen) + (inInfo.param.upsideDown ? "_upside_down" : "");
                         });

}  // namespace
}  // namespace tiltopia::test
