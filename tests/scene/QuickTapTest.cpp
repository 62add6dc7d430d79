// Toddlers tap far more than they hold. One-frame taps on every area that makes things, and on every
// cannon, stream objects: a tap too short to spawn leaves its place's repeat interval running, so
// the next tap spawns at once (one object every second tap). A finger held still on an area streams
// at the repeat rate, through the new balls lying under it; a ball that has come to rest on an area
// is still grabbed there.
#include <cmath>
#include <ostream>
#include <string>

#include "core/GameManager.h"
#include "objects/BallBase.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

struct Target {
  int screen;
  const char* name;    // the area or the cannon's touch body
  float spread = 0.f;  // taps wander this far across (on a wide strip a child's taps move about)
};

void PrintTo(const Target& inTarget, std::ostream* outStream) {
  *outStream << inTarget.name << " on screen " << inTarget.screen;
}

class QuickTapTest : public RealScene, public ::testing::WithParamInterface<Target> {
 protected:
  /// Where a finger lands on the target now (cannons sweep, so each tap looks again).
  tt::Vec3 On(const Target& inTarget) {
    tt::GameObject* o = Find(inTarget.name);
    EXPECT_NE(o, nullptr) << inTarget.name;
    return o != nullptr ? o->GetTransform().Position() : tt::Vec3{};
  }
};

TEST_P(QuickTapTest, OneFrameTapsStreamObjects) {
  const Target& t = GetParam();
  StopWelcomeDrops();  // only what the finger makes is counted
  GoToScreen(t.screen);
  RunSeconds(0.5);
  constexpr int kTaps = 20;
  int made = 0;
  for (int i = 0; i < kTaps; ++i) {
    const tt::Vec3 at = On(t) + tt::Vec3{t.spread * (static_cast<float>(i % 5) / 4.f - 0.5f), 0.f, 0.f};
    made += static_cast<int>(WatchSpawns(0.3, [&](int inFrame) {
                               if (inFrame == 0) FingerDown(1, at);
                               if (inFrame == 1) FingerUp(1);
                             }).size());
  }
  // The first tap only starts the interval; from then on every second tap spawns. (Taps on one
  // spot of a strip low on the screen build a pile of new balls up into it, which stop the taps
  // until they may be grabbed: a spread of taps keeps clear of it, as a child's do.)
  EXPECT_GE(made, kTaps / 2 - 1) << t.name;
  EXPECT_LE(made, kTaps / 2) << t.name;
}

using HeldFingerTest = QuickTapTest;

TEST_P(HeldFingerTest, AHeldFingerStreamsAtTheRepeatRate) {
  const Target& t = GetParam();
  StopWelcomeDrops();
  GoToScreen(t.screen);
  RunSeconds(0.5);
  FingerDown(1, On(t));
  const std::vector<Spawned> made = WatchSpawns(1.0);
  FingerUp(1);
  // Seven frames for the first interval, then one spawn every eighth frame.
  EXPECT_EQ(made.size(), 7u) << t.name;
}

const Target kAreas[] = {{0, "Red"},       {0, "Purple"},       {0, "RandomBalls"}, {1, "RandomBalls"},
                         {2, "CometZone"}, {2, "SunBeamZone"},  {2, "PinBallZone"}, {3, "RandomBalls", 56.f},
                         {6, "RedBalls"},  {6, "MachineBalls"}, {6, "BlueBalls"},   {7, "GardenBalls"}};
const Target kCannons[] = {{1, "BubbleCannon"}, {4, "BubbleCannon"}};

std::string TargetName(const ::testing::TestParamInfo<Target>& inInfo) {
  return std::string(inInfo.param.name) + std::to_string(inInfo.param.screen);
}

// Taps on every area and cannon; holds on the areas (a cannon fires once a touch).
INSTANTIATE_TEST_SUITE_P(EverySpawningArea, QuickTapTest, ::testing::ValuesIn(kAreas), TargetName);
INSTANTIATE_TEST_SUITE_P(EveryCannon, QuickTapTest, ::testing::ValuesIn(kCannons), TargetName);
INSTANTIATE_TEST_SUITE_P(EverySpawningArea, HeldFingerTest, ::testing::ValuesIn(kAreas), TargetName);

using RestingBallTest = RealScene;

TEST_F(RestingBallTest, ABallRestingOnAnAreaIsGrabbedThere) {
  // Tilted hard to the left, a ball made on the big area slides to the left wall and rests there,
  // still over the area.
  RunSeconds(0.5);
  Tilt({-1.f, 0.f, 0.f});
  const std::vector<Spawned> made = SpawnOne(1, OnScreen(-10.f, -5.f));
  ASSERT_EQ(made.size(), 1u);
  tt::GameObject* ball = made[0].object.Get();
  RunSeconds(3.0);  // grabbable, and at rest against the wall
  ASSERT_NE(ball, nullptr);
  const tt::Vec3 p = ball->GetTransform().Position();
  ASSERT_LT(p.x - OnScreen(0, 0).x, -30.f) << "the ball did not reach the wall";
  ASSERT_GT(p.y - OnScreen(0, 0).y, -30.f) << "the ball is not over the area";
  const size_t before = Counted().size();
  FingerDown(1, p);
  RunFrames(10);
  EXPECT_TRUE(ball->GetComponent<BallBase>()->IsDragging()) << "the ball on the area was not grabbed";
  EXPECT_EQ(Counted().size(), before) << "the finger spawned instead";
  FingerUp(1);
  RunFrames(1);
}

}  // namespace
}  // namespace tiltopia::test
