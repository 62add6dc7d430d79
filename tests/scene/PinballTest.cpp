// The pinball screen played as a child plays it: the start ball on every visit, flippers held and
// let go, balls sent up the table, the drain, and a minute of flipping in which no ball escapes.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>
#include <utility>

#include "content/PinballBuilders.h"
#include "core/GameManager.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/camera/Display.h"
#include "objects/BallBase.h"
#include "pinball/BallNudge.h"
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
  float highest = -1000.f, fastest = 0.f;
  for (int i = 0; i < 60; ++i) {
    RunFrames(1);
    if (!ball) continue;
    highest = std::max(highest, ball->GetTransform().Position().y - Root().y);
    fastest = std::max(fastest, ball->GetComponent<tt::Rigidbody>()->Velocity().y);
  }
  FingerUp(1);
  // Fast enough to carry it most of the way up the table (a light may stand in its way).
  EXPECT_GT(fastest, 110.f) << "the strike should send the ball off fast";
  EXPECT_GT(highest, pivotY + 35.f) << "the ball should fly well up the table";
}

TEST_F(PinballScene, ABallLeftAloneDrainsAndTheLastBallIsSentBackToTheLauncher) {
  ArriveAtTable();
  RunSeconds(1.2);
  ASSERT_EQ(BallsOnTable(), 1);
  // Launched, it runs through the table and drains, and the last ball comes back up the lane, again
  // and again (the launches light diamonds, and a multiball may join it; the drain takes the extra
  // balls again).
  int returns = 0;
  bool inPlay = false;
  for (int i = 0; i < 60 * 40 && returns < 2; ++i) {
    RunFrames(1);
    ASSERT_GE(BallsOnTable(), 1);
    bool anyInPlay = false, anyBack = false;
    for (size_t b = 0; Ball(b) != nullptr; ++b) {
      const tt::Vec3 p = Ball(b)->GetTransform().Position() - Root();
      anyInPlay |= p.x < 20.f;
      anyBack |= p.x > 29.f && p.y < -HalfHeight() + 12.f;
    }
    if (BallsOnTable() == 1 && anyInPlay) inPlay = true;
    if (inPlay && BallsOnTable() == 1 && anyBack) {
      ++returns;
      inPlay = false;
    }
  }
  EXPECT_EQ(returns, 2) << "the last ball should drain and come back to the launcher twice in 40 s";
}

// The launcher and the zoomer push as hard as the table is tall, on every display shape: the start
// ball leaves the lane for the table within a few seconds, also in the 3:4 play area of a landscape
// display.
TEST_F(PinballScene, TheStartBallLeavesTheLaneOnEveryDisplayShape) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1280, 720}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    displayWidth = w;
    displayHeight = h;
    Load();
    ArriveAtTable();
    RunSeconds(1.2);
    ASSERT_EQ(BallsOnTable(), 1);
    const tt::Ref<tt::GameObject> ball = Ball(0);
    bool inPlay = false;
    for (int i = 0; i < 60 * 4 && !inPlay && ball.IsAlive(); ++i) {
      RunFrames(1);
      inPlay = ball.IsAlive() && (ball->GetTransform().Position() - Root()).x < 20.f;
    }
    EXPECT_TRUE(inPlay) << "the start ball should be out on the table within 4 s";
  }
}

TEST_F(PinballScene, TheDrainTakesExtraBallsOffButNeverTheLast) {
  ArriveAtTable();
  RunSeconds(0.5);  // before the start ball
  // Three balls dropped into the drain at once: two go, and the last is sent to the launcher.
  const float drainY = -HalfHeight() + 4.f;
  for (const float x : {-20.f, -5.f, 10.f}) PlaceBall(x, drainY);
  ASSERT_EQ(BallsOnTable(), 3);
  RunFrames(3);
  ASSERT_EQ(BallsOnTable(), 1);
  const tt::Vec3 p = Ball(0)->GetTransform().Position() - Root();
  EXPECT_GT(p.x, 26.f) << "the last ball should be in the launcher's lane";
  // The start ball joins it; whichever of the two drains first goes, and one always stays.
  RunSeconds(1.f);
  EXPECT_EQ(BallsOnTable(), 2);
  for (int i = 0; i < 60 * 30; ++i) {
    RunFrames(1);
    ASSERT_GE(BallsOnTable(), 1);
  }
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

// Nowhere on the table can a ball come to rest: not beside the lane divider or the left rail at the
// ends of the top row, not on a post or the lane divider's cap, not between an outer bumper and the
// post over it, on a phone or in the 3:4 play
// area of a square or landscape display. A ball put down at rest at each of those places (a little
// off the middle of a round top, as no falling ball lands dead centre) is gone from there within 3 s.
TEST_F(PinballScene, NoBallComesToRestAtThePlacesWhereBallsUsedToLodge) {
  struct Place {
    const char* what;
    float x;
    float yBelowTop;  // below the top of the view
  };
  const Place places[] = {
      {"beside the lane divider, at the row", 22.4f, 22.f},
      {"beside the left rail, at the row", -32.9f, 24.f},
      {"on the last post", 6.5f, 22.f - 3.5f - 3.3f},
      {"on the first post", -17.5f, 22.f - 3.5f - 3.3f},
      {"on the lane divider's cap", 26.7f, 22.f + 2.f - 1.5f - 3.3f},
      // Where the outer bumpers rise towards the row on a short table: under the post beside each.
      {"between the right bumper and the post over it", 6.6f, 29.2f},
      {"between the left bumper and the post over it", -18.f, 29.2f},
  };
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1200, 1200}, std::pair{1920, 1080}}) {
    displayWidth = w;
    displayHeight = h;
    Load();
    ArriveAtTable();
    RunSeconds(0.4);  // before the start ball
    for (const Place& place : places) {
      SCOPED_TRACE(testing::Message() << w << "x" << h << ", " << place.what);
      const tt::Vec3 at = At(place.x, HalfHeight() - place.yBelowTop);
      const tt::Ref<tt::GameObject> ball = PlaceBall(place.x, HalfHeight() - place.yBelowTop);
      float farthest = 0.f;
      for (int i = 0; i < 180 && ball; ++i) {
        RunFrames(1);
        if (ball) farthest = std::max(farthest, (ball->GetTransform().Position() - at).Magnitude());
      }
      if (!ball) continue;  // drained and taken off: gone from there too
      EXPECT_GT(farthest, 4.f);
      GameManager::Instance->DestroyBall(ball.Get());
    }
  }
}

// On the table the lower corners are the flippers': the arrow buttons stand in the top corners, over
// the corner walls, so a hand pressing anywhere in the lower band works a flipper and never leaves
// the table. On the next screen the arrows are back in their place at the bottom.
TEST_F(PinballScene, TheArrowsStandInTheTopCornersOnTheTableOnly) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    displayWidth = w;
    displayHeight = h;
    Load();
    ArriveAtTable();
    RunSeconds(1.2);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float area = std::min(fw, fh * 0.75f);
    const float left = (fw - area) * 0.5f;
    for (std::string_view arrow : {"LeftArrow", "RightArrow"}) {
      float x = 0, y = 0;
      ASSERT_TRUE(PixelsOf(arrow, x, y)) << arrow;
      EXPECT_LT(y, fh * 0.12f) << arrow;
    }
    EXPECT_EQ(Find("LightBulb"), nullptr) << "no bulb over the table's top right corner";
    // The lower corners and the bottom edge work the flippers, and the view stays on the table.
    const int table = PinballIndex();
    for (const auto& [fx, fy, side] : {std::tuple{0.03f, 0.985f, "LeftFlipper"}, std::tuple{0.97f, 0.985f, "RightFlipper"},
                                       std::tuple{0.1f, 0.9f, "LeftFlipper"}, std::tuple{0.9f, 0.9f, "RightFlipper"}}) {
      FingerDownPx(1, left + area * fx, fh * fy);
      RunSeconds(0.2);
      EXPECT_TRUE(FlipperNamed(side).IsPressed()) << fx << ", " << fy;
      FingerUp(1);
      RunSeconds(0.3);
      EXPECT_EQ(Screens().CurrentScreenID, table);
    }
    // Off the table, by the raised arrow: the next screen has its arrows at the bottom again.
    ASSERT_TRUE(Tap("RightArrow"));
    RunSeconds(0.8);
    ASSERT_EQ(Screens().CurrentScreenID, table + 1);
    float x = 0, y = 0;
    ASSERT_TRUE(PixelsOf("LeftArrow", x, y));
    EXPECT_GT(y, fh * 0.75f);
  }
}

// The window changes shape while the child is at the table (a tablet turned, a window resized): the
// arrows stay in the top corners, inside the display, and on the next screen they stand at the
// bottom exactly where a toy started at that size puts them.
TEST_F(PinballScene, TheRaisedArrowsFollowAResize) {
  ArriveAtTable();
  RunSeconds(0.5);
  const int w = 1536, h = 2048;
  tt::Display::SetSize(w, h);
  RunSeconds(0.5);
  for (const char* arrow : {"LeftArrow", "RightArrow"}) {
    const tt::Widget* widget = tt::WidgetSystem::Current()->FindActive(arrow);
    ASSERT_NE(widget, nullptr) << arrow;
    const tt::PixelRect r = widget->ComputedRect();
    EXPECT_GE(r.y, 0.f) << arrow << " reaches above the display";
    EXPECT_LT(r.y + r.h, h * 0.15f) << arrow << " left the top corner";
    EXPECT_GE(r.x, 0.f) << arrow;
    EXPECT_LE(r.x + r.w, static_cast<float>(w)) << arrow;
  }
  const int atTable = Screens().CurrentScreenID;
  ASSERT_TRUE(Tap("RightArrow"));
  RunSeconds(0.8);
  ASSERT_EQ(Screens().CurrentScreenID, atTable + 1);
  const tt::PixelRect resized = tt::WidgetSystem::Current()->FindActive("LeftArrow")->ComputedRect();

  displayWidth = w;
  displayHeight = h;
  Load();
  ArriveAtTable();
  RunSeconds(0.5);
  const int table = Screens().CurrentScreenID;
  ASSERT_TRUE(Tap("RightArrow"));
  RunSeconds(0.8);
  ASSERT_EQ(Screens().CurrentScreenID, table + 1);
  const tt::PixelRect fresh = tt::WidgetSystem::Current()->FindActive("LeftArrow")->ComputedRect();
  EXPECT_NEAR(resized.x, fresh.x, 0.5f);
  EXPECT_NEAR(resized.y, fresh.y, 0.5f);
  EXPECT_NEAR(resized.w, fresh.w, 0.5f);
}

// A ball that stops on the table is bumped loose, but not one lying on a bat (the child's to
// strike) nor one in the launcher's lane. With the device lying flat nothing pulls a ball along the
// table, so every ball stops where it is put.
TEST_F(PinballScene, AStoppedBallIsBumpedLooseButNotOnABatOrInTheLane) {
  ArriveAtTable();
  RunSeconds(0.4);  // before the start ball
  Tilt({0.f, 0.f, -1.f});
  const float pivotY = -HalfHeight() + 22.f;
  const tt::Ref<tt::GameObject> loose = PlaceBall(-5.7f, 0.f);
  const tt::Ref<tt::GameObject> onBat = PlaceBall(-16.f, pivotY + 1.f);
  const tt::Ref<tt::GameObject> inLane = PlaceBall(32.4f, 10.f);
  const BallNudge* nudge = Table().GetGameObject().GetComponent<BallNudge>();
  ASSERT_NE(nudge, nullptr);
  RunSeconds(1.0);
  const auto at = [this](const tt::Ref<tt::GameObject>& inBall) { return inBall->GetTransform().Position() - Root(); };
  ASSERT_TRUE(loose && onBat && inLane);
  const tt::Vec3 looseBefore = at(loose), batBefore = at(onBat);
  EXPECT_EQ(nudge->Nudges(), 0) << "still moving or not yet stopped long enough";
  RunSeconds(1.5);
  ASSERT_TRUE(loose && onBat);
  EXPECT_GT((at(loose) - looseBefore).Magnitude(), 3.f) << "the stopped ball should have been bumped";
  EXPECT_LT((at(onBat) - batBefore).Magnitude(), 1.f) << "a ball on a bat is left to the child";
  EXPECT_GE(nudge->Nudges(), 1);
}

// Balls that hold each other up are bumped together: a ball that stopped beside one being bumped
// goes with it, though it has not been still long enough to be bumped on its own; a ball that
// stopped as late but far off is left until its own time comes.
TEST_F(PinballScene, BallsStoppedSideBySideAreBumpedTogether) {
  ArriveAtTable();
  RunSeconds(0.4);  // before the start ball
  Tilt({0.f, 0.f, -1.f});
  // (in the open, below the lights and above the zoomer)
  const tt::Ref<tt::GameObject> first = PlaceBall(-5.7f, -12.f);
  RunSeconds(0.8);
  const tt::Ref<tt::GameObject> beside = PlaceBall(1.1f, -12.f);
  const tt::Ref<tt::GameObject> farOff = PlaceBall(-25.f, -30.f);
  RunSeconds(0.1);
  const auto at = [this](const tt::Ref<tt::GameObject>& inBall) { return inBall->GetTransform().Position() - Root(); };
  ASSERT_TRUE(first && beside && farOff);
  const tt::Vec3 firstBefore = at(first), besideBefore = at(beside), farBefore = at(farOff);
  RunSeconds(0.9);  // the first ball's time has come; the other two stopped 1 s ago
  ASSERT_TRUE(first && beside && farOff);
  EXPECT_GT((at(first) - firstBefore).Magnitude(), 3.f) << "the first ball should have been bumped";
  EXPECT_GT((at(beside) - besideBefore).Magnitude(), 3.f) << "the ball beside it goes with it";
  EXPECT_LT((at(farOff) - farBefore).Magnitude(), 1.f) << "a ball far off waits for its own time";
}

}  // namespace
}  // namespace tiltopia::test
