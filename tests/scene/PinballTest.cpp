// The pinball screen played as a child plays it: the start ball on every visit, flippers held and
// let go, balls sent up the table, the drain, and a minute of flipping in which no ball escapes.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/PinballBuilders.h"
#include "core/GameManager.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "objects/BallBase.h"
#include "pinball/Flipper.h"
#include "pinball/PinBallModule.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class PinballScene : public RealScene {
 protected:
  int PinballIndex() {
    for (size_t i = 0; i < Screens().Screens.size(); ++i) {
      if (Screen(static_cast<int>(i))->Name == content::kPinballScreenName) return static_cast<int>(i);
    }
    return -1;
  }
  ScreenModule& Table() { return *Screen(PinballIndex()); }
  PinBallModule& Module() { return *Table()._PinballModule.Get(); }
  tt::Vec3 Root() { return Table().GetTransform().Position(); }
  /// A point of the table in its own units (x right of its middle, y up from its middle).
  tt::Vec3 At(float inX, float inY) { return Root() + tt::Vec3{inX, inY, 0}; }
  /// Half the table's visible height.
  float HalfHeight() const { return 38.4f * static_cast<float>(displayHeight) / static_cast<float>(displayWidth); }

  /// Pans to the table, stopping the moment the arrow that reaches it is tapped (the table wakes
  /// then); returns false if it is not in the row.
  void ArriveAtTable() {
    const int index = PinballIndex();
    ASSERT_GE(index, 1);
    GoToScreen(index - 1);
    ASSERT_TRUE(FingerDownOn(99, "RightArrow"));
    RunFrames(1);
    FingerUp(99);
  }
  int BallsOnTable() {
    int n = 0;
    for (const auto& r : Table().ActiveBalls) n += r ? 1 : 0;
    return n;
  }
  tt::GameObject* Ball(size_t inIndex) {
    size_t seen = 0;
    for (const auto& r : Table().ActiveBalls) {
      if (!r) continue;
      if (seen++ == inIndex) return r.Get();
    }
    return nullptr;
  }
  Flipper& FlipperNamed(std::string_view inName) {
    return *Find(inName)->GetComponent<Flipper>();
  }
  float Angle(std::string_view inName) { return Find(inName)->GetComponent<tt::HingeJoint>()->Angle(); }
  /// A ball put on the table at rest at a point of its own units.
  tt::GameObject* PlaceBall(float inX, float inY, BallColor inColor = BallColor::Red) {
    GameManager::Instance->SpawnBall(At(inX, inY), inColor, {}, 6.5f, false);
    return GameManager::Instance->_ActiveBalls.back().Get();
  }
  /// True while every ball of the table is inside its walls.
  bool BallsInsideTable() {
    const tt::Vec3 root = Root();
    for (const auto& r : Table().ActiveBalls) {
      if (!r) continue;
      const tt::Vec3 p = r->GetTransform().Position() - root;
      if (std::fabs(p.x) > 38.4f || std::fabs(p.y) > HalfHeight() + 1.f || std::fabs(p.z) > 5.f) return false;
    }
    return true;
  }
};

TEST_F(PinballScene, TheStartBallComesOneSecondAfterEveryVisitAndNotWhenTheChildLeavesSooner) {
  ArriveAtTable();
  RunSeconds(0.9);
  EXPECT_EQ(BallsOnTable(), 0);
  RunSeconds(0.2);
  ASSERT_EQ(BallsOnTable(), 1);
  EXPECT_EQ(Ball(0)->GetComponent<BallBase>()->BallColor, BallColor::Reflective);

  // Away and back: the old ball went with the screen, and a new one comes a second after the return.
  GoToScreen(PinballIndex() - 1);
  EXPECT_EQ(BallsOnTable(), 0);
  ArriveAtTable();
  RunSeconds(0.9);
  EXPECT_EQ(BallsOnTable(), 0);
  RunSeconds(0.2);
  EXPECT_EQ(BallsOnTable(), 1);

  // Leaving within the second calls the ball off: none appears on any screen.
  GoToScreen(PinballIndex() - 1);
  ArriveAtTable();
  RunSeconds(0.6);  // the pan is over, the ball not yet there
  ASSERT_TRUE(Tap("LeftArrow"));
  RunSeconds(2.0);
  int reflective = 0;
  for (const auto& r : GameManager::Instance->_ActiveBalls) {
    reflective += r && r->GetComponent<BallBase>()->BallColor == BallColor::Reflective ? 1 : 0;
  }
  EXPECT_EQ(reflective, 0);
}

TEST_F(PinballScene, AFingerInTheLowerLeftHoldsTheLeftFlipperUpUntilItLifts) {
  ArriveAtTable();
  RunSeconds(1.0);
  EXPECT_NEAR(Angle("LeftFlipper"), -30.f, 1.f);
  EXPECT_NEAR(Angle("RightFlipper"), 30.f, 1.f);
  FingerDown(1, At(-20.f, -HalfHeight() + 10.f));
  RunSeconds(0.25);
  EXPECT_TRUE(FlipperNamed("LeftFlipper").IsPressed());
  EXPECT_NEAR(Angle("LeftFlipper"), 30.f, 1.5f);
  EXPECT_FALSE(FlipperNamed("RightFlipper").IsPressed());
  RunSeconds(1.0);  // held: it stays up
  EXPECT_NEAR(Angle("LeftFlipper"), 30.f, 1.5f);
  FingerUp(1);
  RunSeconds(0.3);
  EXPECT_FALSE(FlipperNamed("LeftFlipper").IsPressed());
  EXPECT_NEAR(Angle("LeftFlipper"), -30.f, 1.5f);

  // The lower right works the right flipper, which turns the other way.
  FingerDown(2, At(20.f, -HalfHeight() + 10.f));
  RunSeconds(0.25);
  // (a ball resting on a raised bat may hold it a degree or two short)
  EXPECT_NEAR(Angle("RightFlipper"), -30.f, 3.f);
  EXPECT_NEAR(Angle("LeftFlipper"), -30.f, 3.f);
  FingerUp(2);
  RunSeconds(0.3);
  EXPECT_NEAR(Angle("RightFlipper"), 30.f, 1.5f);

  // Right on the bat, or on the guide beside it, is still the flipper's area.
  for (const tt::Vec3& on : {At(-14.f, -HalfHeight() + 20.f), At(-30.f, -HalfHeight() + 31.f)}) {
    FingerDown(3, on);
    RunSeconds(0.25);
    EXPECT_TRUE(FlipperNamed("LeftFlipper").IsPressed()) << on.x - Root().x << ", " << on.y - Root().y;
    FingerUp(3);
    RunSeconds(0.3);
  }
}

TEST_F(PinballScene, APressedFlipperSendsARestingBallUpTheTable) {
  ArriveAtTable();
  RunSeconds(0.5);
  const float pivotY = -HalfHeight() + 22.f;
  // Cradled: the flipper held up, a ball dropped on it rolls to the hinge and rests there.
  FingerDown(1, At(-20.f, -HalfHeight() + 10.f));
  RunSeconds(0.2);
  const tt::Ref<tt::GameObject> ball = PlaceBall(-16.f, pivotY + 12.f);
  RunSeconds(1.5);
  ASSERT_TRUE(ball.IsAlive());
  const tt::Vec3 rest = ball->GetTransform().Position() - Root();
  EXPECT_LT(std::fabs(ball->GetComponent<tt::Rigidbody>()->Velocity().y), 20.f);
  EXPECT_LT(rest.y, pivotY + 12.f);
  // Let go: it rolls down the bat; strike when it is halfway along, as a player would.
  FingerUp(1);
  const float leftPivotX = -5.7f - 17.f;
  for (int i = 0; i < 60 && ball && ball->GetTransform().Position().x - Root().x < leftPivotX + 6.f; ++i) RunFrames(1);
  ASSERT_TRUE(ball.IsAlive());
  ASSERT_GE(ball->GetTransform().Position().x - Root().x, leftPivotX + 6.f);
  FingerDown(1, At(-20.f, -HalfHeight() + 10.f));
  float highest = -1000.f;
  for (int i = 0; i < 60; ++i) {
    RunFrames(1);
    if (ball) highest = std::max(highest, ball->GetTransform().Position().y - Root().y);
  }
  FingerUp(1);
  EXPECT_GT(highest, 0.f) << "the ball should fly into the upper half of the table";
}

TEST_F(PinballScene, ABallLeftAloneDrainsAndTheLastBallIsSentBackToTheLauncher) {
  ArriveAtTable();
  RunSeconds(1.2);
  ASSERT_EQ(BallsOnTable(), 1);
  const tt::Ref<tt::GameObject> ball = Ball(0);
  // It is launched, falls through the table, drains and comes back up the lane, again and again.
  int returns = 0;
  bool inPlay = false;
  for (int i = 0; i < 60 * 40 && returns < 2; ++i) {
    RunFrames(1);
    ASSERT_TRUE(ball.IsAlive());
    const tt::Vec3 p = ball->GetTransform().Position() - Root();
    if (p.x < 20.f) inPlay = true;
    if (inPlay && p.x > 29.f && p.y < -HalfHeight() + 12.f) {
      ++returns;
      inPlay = false;
    }
  }
  EXPECT_EQ(returns, 2) << "the ball should drain twice in 40 s";
  EXPECT_EQ(BallsOnTable(), 1);
}

TEST_F(PinballScene, TheDrainTakesExtraBallsOffButNeverTheLast) {
  ArriveAtTable();
  RunSeconds(0.5);  // before the start ball
  const tt::Ref<tt::GameObject> first = PlaceBall(-15.f, -HalfHeight() + 30.f);
  const tt::Ref<tt::GameObject> second = PlaceBall(0.f, -HalfHeight() + 40.f);
  ASSERT_EQ(BallsOnTable(), 2);
  RunSeconds(4.f);
  // The start ball arrived meanwhile; both placed balls fell into the drain: one of them went, and
  // whichever was last is still on the table.
  const int live = (first ? 1 : 0) + (second ? 1 : 0);
  EXPECT_LE(live, 1);
  for (int i = 0; i < 60 * 20 && BallsOnTable() > 1; ++i) RunFrames(1);
  EXPECT_EQ(BallsOnTable(), 1);
  RunSeconds(8.f);
  EXPECT_EQ(BallsOnTable(), 1);
}

TEST_F(PinballScene, AMinuteOfFlippingKeepsEveryBallOnTheTable) {
  ArriveAtTable();
  RunSeconds(1.2);
  // A few more balls, as a multiball would bring.
  for (int i = 0; i < 4; ++i) PlaceBall(-20.f + 9.f * static_cast<float>(i), 10.f, BallColor::Blue);
  int lowest = 99;
  for (int second = 0; second < 60; ++second) {
    // Both hands, in turn, in quick strikes and long holds.
    const bool left = second % 2 == 0;
    FingerDown(1, At(left ? -20.f : 20.f, -HalfHeight() + 8.f));
    RunSeconds(second % 5 == 0 ? 0.6 : 0.15);
    FingerUp(1);
    RunSeconds(second % 5 == 0 ? 0.4 : 0.85);
    ASSERT_TRUE(BallsInsideTable()) << "second " << second;
    lowest = std::min(lowest, BallsOnTable());
  }
  EXPECT_GE(lowest, 1);
}


// On a square or landscape display the table stands in the centred 3:4 play area; it must reach
// that area's floor, not one laid out for the whole display's shape (the flippers would float in
// the middle of the view, and the lights and the zoomer sink below them), and the pieces between
// the diamonds and the flippers close up so that the zoomer does not swing into the right flipper.
TEST_F(PinballScene, TheTableFitsThePlayAreaOnEveryDisplayShape) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1080, 1920}, Case{1000, 1000}, Case{1280, 720}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    displayWidth = c.width;
    displayHeight = c.height;
    Load();
    ArriveAtTable();
    RunSeconds(1.2);
    const float h = static_cast<float>(c.height);
    const float area = std::min(static_cast<float>(c.width), h * 0.75f);
    const float left = (static_cast<float>(c.width) - area) * 0.5f;
    for (std::string_view name : {"LeftFlipper", "RightFlipper"}) {
      const tt::Vec3 p = Pixels(Find(name)->GetTransform().Position());
      EXPECT_GT(p.y, h * 0.8f) << name;  // in the lowest fifth of the view
      EXPECT_LT(p.y, h) << name;
      EXPECT_GT(p.x, left) << name;
      EXPECT_LT(p.x, left + area) << name;
    }
    // The zoomer swings well above the right flipper, clear of it and of its guide.
    const tt::Vec3 zoomer = Pixels(Find("Zoomer")->GetTransform().Position());
    EXPECT_LT(zoomer.y, Pixels(Find("RightFlipper")->GetTransform().Position()).y - h * 0.15f);
    // The start ball comes up the lane inside the view.
    ASSERT_EQ(BallsOnTable(), 1);
    const tt::Vec3 ball = Pixels(Ball(0)->GetTransform().Position());
    EXPECT_GT(ball.y, 0.f);
    EXPECT_LT(ball.y, h);
  }
}

}  // namespace
}  // namespace tiltopia::test
