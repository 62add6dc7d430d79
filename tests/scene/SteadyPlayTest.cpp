// Every screen played the way a child plays it, over and over: fingers spawning balls (or bubbles,
// comets...), a ball grabbed, dragged and flung, the device tilted both ways and turned upside
// down, the screen's own toys touched. Once the pile, the pools and the caches have reached their
// working size, the same play makes no heap allocation at all: counted at the C allocator, so
// Bullet's and SDL's allocations count as much as our own.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/random/Random.h"
#include "pinball/BlinkerSprite.h"
#include "pinball/PinBallModule.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

struct ScreenPlay {
  int index;
  const char* name;
  std::vector<const char*> spawnAreas;  // held by two fingers that wander a little
  std::vector<const char*> drags;       // objects grabbed and carried across the screen
  std::vector<const char*> holds;       // toys held down for a moment (flipper areas, the wheel)
  std::vector<const char*> taps;        // toys tapped (cannons, cloud, cube, pickups, the bulb)
  bool fillWithBalls = true;            // its spawn areas make balls: the warm-up tops it up with them
};

const std::vector<ScreenPlay>& Plays() {
  static const std::vector<ScreenPlay> plays = {
      {0, "Balls", {"Red", "RandomBalls", "Blue", "FlipZone"}, {}, {}, {"LightBulb", "LightBulb"}},
      {1, "Bubbles", {"BubbleZone", "RandomBalls"}, {}, {}, {"BubbleCannon", "CloudBody"}},
      {2,
       "Space",
       {"CometZone", "SunBeamZone", "PinBallZone"},
       {"Planet"},
       {},
       {"Pickup0", "Pickup3"},
       false},
      {3, "Numbers", {"RandomBalls"}, {}, {}, {"NumberCube"}},
      {4, "Music", {}, {}, {}, {"BubbleCannon", "StaffNote"}},
      {5, "Pinball", {}, {}, {"LeftFlipperArea", "RightFlipperArea"}, {}},
      {6, "Machine", {"RedBalls", "MachineBalls", "BlueBalls"}, {}, {"Wheel"}, {}},
      {7, "Garden", {"GardenBalls"}, {}, {}, {"CloudBody", "Pickup0", "Fruit0", "LightBulb", "LightBulb"}},
  };
  return plays;
}

void PrintTo(const ScreenPlay& inPlay, std::ostream* outStream) { *outStream << inPlay.name; }

class SteadyPlayTest : public RealScene, public ::testing::WithParamInterface<ScreenPlay> {
 protected:
  void SetUp() override {
    tt::Random::Seed(12);  // the same play every run
    RealScene::SetUp();
  }

  /// Runs frames, counting the allocations made inside them (the test's own bookkeeping between
  /// frames is not the game's).
  void Frames(int inCount) {
    for (int i = 0; i < inCount; ++i) {
      support::TraceMallocs(tracing);
      const long before = support::MallocCount();
      engine->Frame(kFrame);
      made += support::MallocCount() - before;
      support::TraceMallocs(false);
    }
  }
  void Seconds(double inSeconds) { Frames(static_cast<int>(inSeconds * 60.0 + 0.5)); }

  /// The newest counted object that is in play, or null.
  tt::GameObject* NewestBall() {
    const auto& balls = GameManager::Instance->_ActiveBalls;
    for (auto it = balls.rbegin(); it != balls.rend(); ++it) {
      if (tt::GameObject* o = it->Get(); o != nullptr && o->ActiveInHierarchy()) return o;
    }
    return nullptr;
  }

  /// Finger inId goes down at inFrom and carries what it holds inDx across in half a second, then
  /// lets go while still moving: a fling.
  void Drag(int inId, const tt::Vec3& inFrom, float inDx) {
    FingerDown(inId, inFrom);
    Frames(3);
    for (int i = 1; i <= 30; ++i) {
      FingerMove(inId, inFrom + tt::Vec3{inDx * static_cast<float>(i) / 30.f, 4.f, 0});
      Frames(1);
    }
    FingerUp(inId);
    Frames(1);
  }

  /// Finger inId presses the named thing for inSeconds; false when nothing of that name is shown.
  bool Press(int inId, const char* inName, double inSeconds) {
    if (!FingerDownOn(inId, inName)) return false;
    Seconds(inSeconds);
    FingerUp(inId);
    Frames(1);
    return true;
  }

  /// Tops the screen up to its ball limit with balls dropped over its upper half: a pile that
  /// covers the spawn areas would otherwise only grow now and then, as balls roll off them.
  void FillToLimit() {
    GameManager& game = *GameManager::Instance;
    const int own = CurrentScreen().MaxBallsOnScreen;
    const size_t limit = static_cast<size_t>(own >= 0 ? std::min(own, game._MaxBalls) : game._MaxBalls);
    for (int i = 0; Counted().size() < limit && i < 200; ++i) {
      const tt::Vec3 at =
          OnScreen(static_cast<float>(i % 9 - 4) * 7.f, 20.f + static_cast<float>(i % 4) * 7.f);
      game.SpawnBall(at, BallColor::Rnd, {});
      if (i % 9 == 8) Frames(6);
    }
  }

  /// The table's rewards, each once (a set of diamonds and its multiball, a set of lights, a full
  /// meter and its new colours): a child meets each for the first time when the ball happens to
  /// earn it, and the first time may make what it needs. Repeats are counted with the rest.
  void EveryRewardOnce() {
    PinBallModule* table = CurrentScreen()._PinballModule.Get();
    if (table == nullptr) return;
    for (size_t i = 0; i < table->_TopDiamonds.size(); ++i) table->RegisterTopDiamondHit();
    Seconds(3.0);
    for (const auto& ref : table->_Blinkers) {
      if (BlinkerSprite* blinker = ref.Get()) table->RegisterBlinkerHit(*blinker);
    }
    Seconds(3.0);
    table->RegisterLevelMeterFull();
    Seconds(3.0);
  }

  /// About six seconds of play; every call plays the same way, taking the spawn areas in turn.
  void PlayOnce(const ScreenPlay& inPlay, int inTurn) {
    Upright();
    const size_t areas = inPlay.spawnAreas.size();
    if (areas > 0) {
      // Two fingers on spawn areas for two seconds, one of them wandering to and fro.
      float x = 0, y = 0;
      ASSERT_TRUE(PixelsOf(inPlay.spawnAreas[static_cast<size_t>(inTurn) % areas], x, y));
      FingerDownPx(1, x, y);
      ASSERT_TRUE(FingerDownOn(2, inPlay.spawnAreas[static_cast<size_t>(inTurn + 1) % areas]));
      for (int i = 0; i < 120; ++i) {
        FingerMovePx(1, x + static_cast<float>((i % 40) - 20) * 4.f, y);
        Frames(1);
      }
      FingerUp(1);
      FingerUp(2);
    } else {
      Seconds(1.0);
    }
    Tilt({-0.6f, -0.8f, 0});
    Seconds(0.5);
    if (tt::GameObject* ball = NewestBall()) Drag(3, ball->GetTransform().Position(), 12.f);
    for (const char* name : inPlay.drags) {
      if (tt::GameObject* o = Find(name)) Drag(4, o->GetTransform().Position(), -10.f);
    }
    Tilt({0.6f, -0.8f, 0});
    Seconds(0.5);
    UpsideDown();
    Seconds(0.8);
    Upright();
    for (const char* name : inPlay.holds) {
      if (Press(5, name, 0.4)) Seconds(0.2);
    }
    for (const char* name : inPlay.taps) {
      if (Press(6, name, 2.0 / 60.0)) Seconds(0.2);
    }
    Seconds(0.5);
  }

  bool tracing = false;  // TT_MALLOC_BACKTRACE shows the counted rounds' allocations
  long made = 0;
};

TEST_P(SteadyPlayTest, RepeatedPlayAllocatesNothing) {
  const ScreenPlay& play = GetParam();
  if (support::MallocCount() < 0) GTEST_SKIP() << "the allocator is not counted in this build";
  RunSeconds(0.3);
  GoToScreen(play.index);
  ASSERT_EQ(CurrentScreen().Name, play.name);
  // Warm-up: the pile grows to the screen's ball limit, the pools and Bullet's arrays to their
  // working size; from then on every ball spawned takes the place of the oldest. Five rounds in a
  // row that allocate nothing show that size reached (something that allocates in every round never
  // gets there, and the counted rounds below fail). Fewer are not enough: the pools grow in batches,
  // and a pile or a shower of sparks can peak a little higher a few rounds after three quiet ones.
  int turn = 0;
  for (int quiet = 0; turn < 40 && (turn < 5 || quiet < 5); ++turn) {
    const long before = made;
    PlayOnce(play, turn);
    if (HasFatalFailure()) return;
    if (play.fillWithBalls) FillToLimit();
    if (turn == 0) EveryRewardOnce();
    quiet = made == before ? quiet + 1 : 0;
  }
  made = 0;
  const tt::Ref<tt::GameObject> newestBefore(NewestBall());
  tracing = true;
  for (int round = 0; round < 2; ++round) PlayOnce(play, ++turn);
  tracing = false;
  EXPECT_EQ(made, 0) << "allocations in two rounds of play on the " << play.name << " screen";
  // The count means something only if the play made and unmade things meanwhile.
  if (!play.spawnAreas.empty()) {
    EXPECT_NE(NewestBall(), newestBefore.Get()) << "nothing was spawned while counting";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, SteadyPlayTest, ::testing::ValuesIn(Plays()),
                         [](const ::testing::TestParamInfo<ScreenPlay>& inInfo) {
                           return std::string(inInfo.param.name);
                         });

}  // namespace
}  // namespace tiltopia::test
