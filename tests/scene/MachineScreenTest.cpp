// The machine screen as a child plays it: balls let go at the top run down the rails through the
// wheel, the one-way floor, the lift and the portals; the mouth at the bottom eats red balls; a
// finger spins the wheel; the suction cup keeps a ball until a finger pulls it away; upside down the
// one-way floor keeps balls from falling back up.
#include <cmath>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "field/Wheel.h"
#include "objects/BallBase.h"
#include "props/WelcomeDrops.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class MachineScreenTest : public RealScene {
 protected:
  void SetUp() override {
    RealScene::SetUp();
    RunSeconds(0.3);
    for (size_t i = 0; i < Screens().Screens.size(); ++i) {
      if (Screen(static_cast<int>(i))->Name == "Machine") index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0) << "no screen named Machine";
    machine = Screen(index);
    // These tests follow the balls they let go themselves: the machine's own welcome stays off
    // (the welcome is tested on its own below).
    if (!welcome) machine->GetGameObject().GetComponent<WelcomeDrops>()->_Count = 0;
    GoToScreen(index);
  }

  /// A world point of the machine screen's own coordinates (x right, y up from its centre).
  tt::Vec3 World(float inX, float inY) const {
    const tt::Vec3 origin = machine->GetTransform().Position();
    return {origin.x + inX, origin.y + inY, origin.z};
  }
  tt::Vec3 Local(const tt::GameObject& inObject) const {
    return inObject.GetTransform().Position() - machine->GetTransform().Position();
  }
  /// The screen's balls as they stand.
  std::vector<tt::Ref<tt::GameObject>> Balls() const {
    std::vector<tt::Ref<tt::GameObject>> out;
    for (const auto& ball : machine->ActiveBalls) {
      if (ball.Get() != nullptr) out.push_back(ball);
    }
    return out;
  }
  /// A finger rests on a spawn area for a moment: one or two balls come out.
  std::vector<tt::Ref<tt::GameObject>> Drop(const char* inArea) {
    EXPECT_TRUE(FingerDownOn(1, inArea));
    RunFrames(8);  // a spawn every 0.1 s while the finger stays
    FingerUp(1);
    RunFrames(1);
    std::vector<tt::Ref<tt::GameObject>> balls = Balls();
    if (balls.empty()) ADD_FAILURE() << "nothing came out of " << inArea;
    return balls;
  }

  int index = -1;
  ScreenModule* machine = nullptr;
  bool welcome = false;  // the machine drops its own balls on arrival
};

TEST_F(MachineScreenTest, ABallLetGoAtTheTopRunsThroughThePiecesToTheBottom) {
  const auto balls = Drop("BlueBalls");
  ASSERT_FALSE(balls.empty());
  const tt::Ref<tt::GameObject> ball = balls.front();
  bool crossedOneWay = false;  // fell through the right lane's one-way floor
  bool lifted = false;         // blown up the rising rail
  bool teleported = false;     // a jump across the screen in one frame
  tt::Vec3 last = Local(*ball.Get());
  for (int frame = 0; frame < 60 * 14 && ball.Get() != nullptr; ++frame) {
    RunFrames(1);
    const tt::GameObject* b = ball.Get();
    ASSERT_NE(b, nullptr);
    const tt::Vec3 p = Local(*b);
    if (p.x > 24.f && last.y > 16.f && p.y <= 16.f) crossedOneWay = true;
    if (b->Tag() == "Propel") lifted = true;
    if (std::abs(p.x - last.x) > 20.f) teleported = true;
    last = p;
    if (teleported && p.y < -50.f) break;
  }
  EXPECT_TRUE(crossedOneWay);
  EXPECT_TRUE(lifted);
  EXPECT_TRUE(teleported);
  EXPECT_LT(last.y, -50.f) << "the ball should rest at the bottom, at " << last.x << ", " << last.y;
}

TEST_F(MachineScreenTest, TheMouthEatsRedBallsAndLeavesTheOthers) {
  const std::vector<tt::Ref<tt::GameObject>> red = Drop("RedBalls");
  RunSeconds(0.5);
  std::vector<tt::Ref<tt::GameObject>> blue;
  for (const auto& b : Drop("BlueBalls")) {
    if (b.Get() != nullptr && b.Get()->GetComponent<BallBase>()->BallColor == BallColor::Blue) blue.push_back(b);
  }
  ASSERT_FALSE(blue.empty());
  RunSeconds(16);
  for (const auto& r : red) EXPECT_EQ(r.Get(), nullptr) << "a red ball is still on the screen";
  for (const auto& b : blue) {
    ASSERT_NE(b.Get(), nullptr) << "a blue ball was eaten";
    EXPECT_LT(Local(*b.Get()).y, -50.f);
  }
}

TEST_F(MachineScreenTest, FingerAndFallingBallsSpinTheWheel) {
  tt::GameObject* wheel = Find("Wheel");
  ASSERT_NE(wheel, nullptr);
  auto* body = wheel->GetComponent<tt::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Red balls fall on the wheel's left side and turn it.
  Drop("RedBalls");
  RunSeconds(0.6);
  EXPECT_GT(std::abs(body->AngularVelocity().z), 0.3f);
  RunSeconds(6);  // it slows down by itself
  EXPECT_LT(std::abs(body->AngularVelocity().z), 0.3f);

  // A finger resting on it keeps flicking it faster.
  ASSERT_TRUE(FingerDownOn(2, "Wheel"));
  RunSeconds(0.2);
  const float early = std::abs(body->AngularVelocity().z);
  RunSeconds(0.4);
  const float later = std::abs(body->AngularVelocity().z);
  FingerUp(2);
  EXPECT_GT(early, 1.f);
  EXPECT_GT(later, early);
  const tt::Vec3 centre = Local(*wheel);
  RunSeconds(1);
  EXPECT_NEAR(Local(*wheel).x, centre.x, 1e-3f);  // it turns on its hub, never moves
  EXPECT_NEAR(Local(*wheel).y, centre.y, 1e-3f);
}

TEST_F(MachineScreenTest, TheSuctionCupHoldsABallUntilAFingerPullsItAway) {
  tt::GameObject* cup = Find("SuctionZone");
  ASSERT_NE(cup, nullptr);
  const tt::Vec3 cupAt = Local(*cup);
  const auto balls = Drop("RedBalls");
  ASSERT_FALSE(balls.empty());
  const tt::Ref<tt::GameObject> ball = balls.front();
  RunSeconds(2.6);  // a new ball may be grabbed after a moment; it is on its way down by then
  ASSERT_NE(ball.Get(), nullptr);
  // Grab it and carry it to the cup.
  FingerDown(3, ball.Get()->GetTransform().Position());
  RunFrames(2);
  ASSERT_TRUE(ball.Get()->GetComponent<BallBase>()->IsDragging());
  const tt::Vec3 from = Local(*ball.Get());
  CarryFinger(3, World(from.x, from.y), World(cupAt.x, cupAt.y), 20);
  RunFrames(5);
  FingerUp(3);
  RunSeconds(2);
  ASSERT_NE(ball.Get(), nullptr);
  const tt::Vec3 held = Local(*ball.Get());
  EXPECT_NEAR(held.x, cupAt.x, 2.f);
  EXPECT_NEAR(held.y, cupAt.y, 2.f);

  // Pulled away, it falls.
  FingerDown(3, ball.Get()->GetTransform().Position());
  RunFrames(2);
  CarryFinger(3, World(cupAt.x, cupAt.y), World(cupAt.x + 15.f, cupAt.y - 30.f), 15);
  FingerUp(3);
  RunSeconds(1);
  ASSERT_NE(ball.Get(), nullptr);
  const tt::Vec3 freed = Local(*ball.Get());
  EXPECT_GT(std::hypot(freed.x - cupAt.x, freed.y - cupAt.y), 12.f);
}

TEST_F(MachineScreenTest, UpsideDownTheOneWayFloorKeepsBallsFromFallingBackUp) {
  // Balls under the one-way floor, on the second rail.
  const auto balls = Drop("BlueBalls");
  ASSERT_FALSE(balls.empty());
  const tt::Ref<tt::GameObject> ball = balls.front();
  float lowest = 100.f;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    RunFrames(1);
    ASSERT_NE(ball.Get(), nullptr);
    const tt::Vec3 p = Local(*ball.Get());
    if (p.x > 24.f && p.y < 8.f) {  // clear of the floor's volume
      lowest = p.y;
      break;
    }
  }
  ASSERT_LT(lowest, 8.f) << "the ball never came below the one-way floor";
  UpsideDown();
  float highest = -100.f;
  for (int frame = 0; frame < 60 * 2; ++frame) {
    RunFrames(1);
    ASSERT_NE(ball.Get(), nullptr);
    const tt::Vec3 p = Local(*ball.Get());
    if (p.x > 24.f) highest = std::max(highest, p.y);
  }
  EXPECT_LT(highest, 18.f) << "the ball went back up through the one-way floor";
}


// The machine is already moving when a child arrives, every time: balls drop from its areas one
// after another and run down, and the wheel turns, without a touch.
class MachineWelcomeTest : public MachineScreenTest {
 protected:
  void SetUp() override {
    welcome = true;
    MachineScreenTest::SetUp();
  }
};

TEST_F(MachineWelcomeTest, BallsRunAndTheWheelTurnsWhenAChildArrives) {
  const tt::GameObject* wheel = Find("Wheel");
  ASSERT_NE(wheel, nullptr);
  const tt::Rigidbody* body = wheel->GetComponent<tt::Rigidbody>();
  ASSERT_NE(body, nullptr);
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit == 0 ? "first arrival" : "coming back");
    float turning = 0.f;
    float fastest = 0.f;
    for (int i = 0; i < 180; ++i) {
      RunFrames(1);
      turning = std::max(turning, std::abs(body->AngularVelocity().z));
      for (const auto& ball : Balls()) {
        if (const auto* b = ball.Get()->GetComponent<tt::Rigidbody>()) fastest = std::max(fastest, b->Velocity().Magnitude());
      }
    }
    EXPECT_GE(Balls().size(), 3u) << "the machine stayed empty";
    EXPECT_GT(fastest, 10.f) << "nothing ran down";
    EXPECT_GT(turning, 0.5f) << "the wheel stood still";
    // Away and back: the screen empties when left and starts again when the child returns.
    GoToScreen(index - 1);
    GoToScreen(index);
  }
}

// On a square display the play area is a 3:4 column, a quarter shorter than a phone's view: the run
// closes up so that every piece is in sight, the spawn areas clear of the wheel, and the mouth on
// the floor still eats the red balls that come down.
class MachineSquareDisplayTest : public MachineScreenTest {
 protected:
  void SetUp() override {
    displayWidth = 1000;
    displayHeight = 1000;
    MachineScreenTest::SetUp();
  }
};

// On the shorter view the rails lie flatter: every ball must still run the whole way down, never
// stopping where the third rail meets the wall (the lift must reach it there). Balls already on the
// run change where the next one goes.
TEST_F(MachineSquareDisplayTest, EveryBallRunsDownToTheFloor) {
  for (int before = 0; before < 4; ++before) {
    SCOPED_TRACE(testing::Message() << before << " balls let go before");
    if (before > 0) {
      MachineSquareDisplayTest::SetUp();
      for (int k = 0; k < before; ++k) {
        Drop("MachineBalls");
        RunSeconds(4);
      }
    }
    const std::vector<tt::Ref<tt::GameObject>> blue = Drop("BlueBalls");
    ASSERT_FALSE(blue.empty());
    RunSeconds(14);
    const tt::GameObject* b = blue.front().Get();
    ASSERT_NE(b, nullptr);
    EXPECT_LT(Local(*b).y, -tt::Camera::Main()->orthographicSize + 6.f) << "stopped at " << Local(*b).x << ", " << Local(*b).y;
  }
}

TEST_F(MachineSquareDisplayTest, TheWholeRunIsInSightAndTheMouthStillEats) {
  const float half = tt::Camera::Main()->orthographicSize;
  for (const char* name : {"RedBalls", "MachineBalls", "BlueBalls", "Wheel", "TeleporterA", "TeleporterB", "Killer"}) {
    const tt::GameObject* piece = Find(name);
    ASSERT_NE(piece, nullptr) << name;
    const float y = Local(*piece).y;
    EXPECT_LT(std::abs(y), half - 3.f) << name << " at " << y << ", the view reaching " << half;
  }
  EXPECT_GT(Local(*Find("RedBalls")).y - Local(*Find("Wheel")).y, 12.f) << "the wheel reaches into the spawn areas";

  const std::vector<tt::Ref<tt::GameObject>> red = Drop("RedBalls");
  RunSeconds(16);
  for (const auto& r : red) {
    if (const tt::GameObject* b = r.Get()) ADD_FAILURE() << "a red ball is still at " << Local(*b).x << ", " << Local(*b).y;
  }
}

}  // namespace
}  // namespace tiltopia::test
