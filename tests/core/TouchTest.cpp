// Touch handling: the spawn timer's cadence under a held finger, taps, the reset by anything else
// under the finger, the slot limit, grabbing and dragging.
#include <gtest/gtest.h>

#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

class TouchTest : public PlayFixture {
 protected:
  int Counted() const { return static_cast<int>(GameManager::Instance->_ActiveBalls.size()); }
  /// Frames (counted from the first frame that sees the finger) in which a ball was spawned.
  std::vector<int> SpawnFrames(int inFrames) {
    std::vector<int> frames;
    for (int f = 0; f < inFrames; ++f) {
      const int before = Counted();
      RunFrames(1);
      if (Counted() > before) frames.push_back(f);
    }
    return frames;
  }
};

TEST_F(TouchTest, AHeldFingerSpawnsEveryEighthFrame) {
  BuildAndStart();
  FingerDown(1, ZonePoint(0));
  const std::vector<int> frames = SpawnFrames(60);
  EXPECT_EQ(frames, (std::vector<int>{7, 15, 23, 31, 39, 47, 55}));
  for (const auto& ref : gm()._ActiveBalls) {
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Name(), "Red Ball");
    EXPECT_EQ(ref->Parent(), screen(0).Container.Get());
    EXPECT_NEAR(ref->GetTransform().Position().z, 499.f, 0.5f) << "spawned zOffset in front of the zone";
  }
}

// The spawn timer belongs to the finger: a tap leaves its timer set, but the next finger starts its
// own interval instead of inheriting a half-run one.
TEST_F(TouchTest, AShortTapSpawnsNothingAndTheNextTouchInItsPlaceSpawnsInItsFirstFrame) {
  BuildAndStart();
  FingerDown(1, ZonePoint(0));
  RunFrames(3);
  FingerUp(1);
  RunSeconds(2.f);
  EXPECT_EQ(Counted(), 0) << "a 0.05 s tap spawns nothing";
  EXPECT_GE(gm()._LastTouchTimes[0], 0.f) << "and leaves its timer set";

  // Another finger, the first in the list as the tap's was: the interval it left has long run out.
  FingerDown(2, ZonePoint(0, 5.f));
  EXPECT_EQ(SpawnFrames(10), (std::vector<int>{0, 8}));
}

TEST_F(TouchTest, ARayOnAWallResetsTheTimer) {
  BuildAndStart();
  FingerDown(1, ZonePoint(0));
  RunFrames(3);
  FingerUp(1);
  RunFrames(2);
  FingerDown(2, WallPoint(0));
  RunFrames(1);
  EXPECT_FLOAT_EQ(gm()._LastTouchTimes[0], -1.f);
  FingerUp(2);
  RunFrames(2);

  FingerDown(3, ZonePoint(0));
  EXPECT_EQ(SpawnFrames(10), (std::vector<int>{7})) << "a fresh interval, not an early spawn";
}

TEST_F(TouchTest, OnlyTheFirstFiveTouchesAreServed) {
  struct Case {
    int fingersOnWall;
    bool spawns;
  };
  for (const Case c : {Case{4, true}, Case{5, false}}) {
    SCOPED_TRACE(c.fingersOnWall);
    BuildAndStart();
    for (int f = 0; f < c.fingersOnWall; ++f) {
      FingerDown(10 + f, WallPoint(0));
      RunFrames(1);
    }
    FingerDown(1, ZonePoint(0));
    RunSeconds(1.f);
    EXPECT_EQ(Counted() > 0, c.spawns);
    for (int f = 0; f < c.fingersOnWall; ++f) FingerUp(10 + f);
    FingerUp(1);
    RunFrames(2);
  }
}

TEST_F(TouchTest, ZonesThatMakeNothingStillRunTheTimer) {
  def.screens[0].zoneType = SpawnType::RandomPlanet;
  BuildAndStart();
  FingerDown(1, ZonePoint(0));
  RunFrames(7);
  EXPECT_GE(gm()._LastTouchTimes[0], 0.f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(gm()._LastTouchTimes[0], -1.f) << "the interval was consumed in its eighth frame";
  EXPECT_EQ(Counted(), 0);
}

class DragTest : public PlayFixture {
 protected:
  DragTest() { def.screens[0].gravity = {0, 0, 0}; }
  /// A red ball spawned by code at a free point of screen 0.
  tt::GameObject* SpawnFree(float inDx = 0.f) {
    gm().SpawnBall(FreePoint(0, inDx), BallColor::Red, {});
    return gm()._ActiveBalls.back().Get();
  }
};

TEST_F(DragTest, ANewBallCannotBeGrabbedDuringItsFirstSecondsAndResetsTheTimer) {
  BuildAndStart();
  const tt::Ref<tt::GameObject> ball = SpawnFree();
  RunSeconds(2.f);
  FingerDown(1, ZonePoint(0));
  RunFrames(1);  // the timer starts on the zone
  FingerMove(1, FreePoint(0));
  RunFrames(1);
  EXPECT_FALSE(gm()._DraggingBalls[0]);
  EXPECT_FLOAT_EQ(gm()._LastTouchTimes[0], -1.f);

  RunSeconds(0.6f);  // past 2.5 s
  EXPECT_EQ(gm()._DraggingBalls[0].Get(), ball.Get());
  EXPECT_TRUE(ball->GetComponent<BallBase>()->IsDragging());

  FingerUp(1);
  RunFrames(1);
  EXPECT_FALSE(gm()._DraggingBalls[0]);
  EXPECT_FALSE(ball->GetComponent<BallBase>()->IsDragging());
}

TEST_F(DragTest, DragVelocityPointsAtTheFingerAndIsClamped) {
  struct Case {
    float dx;
    float speed;
  };
  for (const Case c : {Case{-10.f, 2000.f}, Case{-1.f, 800.f}, Case{2.f, 1600.f}}) {
    SCOPED_TRACE(c.dx);
    BuildAndStart();
    const tt::Ref<tt::GameObject> ball = SpawnFree();
    RunSeconds(2.6f);
    FingerDown(1, FreePoint(0));
    RunFrames(1);
    ASSERT_EQ(gm()._DraggingBalls[0].Get(), ball.Get());
    // With the camera at the objects' depth the drag acts in x and y only.
    tt::Vec3 rig = cameraRig->GetTransform().Position();
    rig.z = kScreenZ;
    cameraRig->GetTransform().SetPosition(rig);
    const tt::Vec3 at = ball->GetTransform().Position();
    FingerMove(1, at + tt::Vec3{c.dx, 0.f, 0.f});
    RunFrames(1);
    const tt::Vec3 v = ball->GetComponent<tt::Rigidbody>()->Velocity();
    EXPECT_NEAR(v.x, c.dx < 0 ? -c.speed : c.speed, 1.f);
    EXPECT_NEAR(v.y, 0.f, 1.f);
    FingerUp(1);
    RunFrames(1);
  }
}

TEST_F(DragTest, RemovingADraggedBallFreesItsSlot) {
  BuildAndStart();
  const tt::Ref<tt::GameObject> first = SpawnFree(-20.f);
  const tt::Ref<tt::GameObject> second = SpawnFree(20.f);
  RunSeconds(2.6f);
  FingerDown(1, FreePoint(0, -20.f));
  RunFrames(1);
  ASSERT_EQ(gm()._DraggingBalls[0].Get(), first.Get());

  gm().DestroyBall(first.Get());
  EXPECT_FALSE(gm()._DraggingBalls[0]);
  EXPECT_EQ(gm()._ActiveBalls.size(), 1u);
  EXPECT_EQ(screen(0).ActiveBalls.size(), 1u);

  FingerMove(1, second->GetTransform().Position());
  RunFrames(1);
  EXPECT_EQ(gm()._DraggingBalls[0].Get(), second.Get()) << "the finger is served like any free touch";
}

// The touch list closes up when an earlier finger lifts; what a finger holds stays with that finger.
TEST_F(DragTest, ADragStaysWithItsFingerWhenAnEarlierFingerLifts) {
  BuildAndStart();
  const tt::Ref<tt::GameObject> ball = SpawnFree(20.f);
  RunSeconds(2.6f);
  FingerDown(1, FreePoint(0, -20.f));  // first in the list, on nothing
  FingerDown(2, FreePoint(0, 20.f));   // second, on the ball
  RunFrames(1);
  ASSERT_TRUE(ball->GetComponent<BallBase>()->IsDragging());
  // With the camera at the objects' depth the drag acts in x and y only.
  tt::Vec3 rig = cameraRig->GetTransform().Position();
  rig.z = kScreenZ;
  cameraRig->GetTransform().SetPosition(rig);

  FingerUp(1);
  RunFrames(2);  // finger 2 is now first in the list
  FingerDown(3, FreePoint(0, -30.f));  // a new finger, far from the ball
  RunFrames(1);
  EXPECT_TRUE(ball->GetComponent<BallBase>()->IsDragging());
  EXPECT_GT(ball->GetComponent<tt::Rigidbody>()->Velocity().x, -100.f) << "finger 3 does not pull it left";

  FingerMove(2, FreePoint(0, 25.f));
  RunFrames(1);
  EXPECT_GT(ball->GetComponent<tt::Rigidbody>()->Velocity().x, 1000.f) << "the ball follows finger 2";
  FingerUp(2);
  RunFrames(1);
  EXPECT_FALSE(ball->GetComponent<BallBase>()->IsDragging());
  FingerMove(3, FreePoint(0, 0.f));
  RunFrames(1);
  EXPECT_FALSE(ball->GetComponent<BallBase>()->IsDragging()) << "finger 3 never took it over";
}

TEST_F(TouchTest, AHeldFingerTakesTheFirstPlacesTimerWhenAnEarlierFingerLifts) {
  BuildAndStart();
  FingerDown(1, FreePoint(0));
  RunFrames(1);
  FingerDown(2, ZonePoint(0));
  RunFrames(1);  // the second place's timer starts
  FingerUp(1);
  const std::vector<int> frames = SpawnFrames(20);
  // From the frame after the lift finger 2 is first in the list and runs the first place's timer,
  // which was idle: a fresh interval. The second place keeps the interval finger 2 began there.
  EXPECT_EQ(frames, (std::vector<int>{8, 16}));
  EXPECT_GE(gm()._LastTouchTimes[1], 0.f);
}

}  // namespace
}  // namespace tiltopia::test
