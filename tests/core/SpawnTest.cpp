// Spawning, the two limits, the ball-colour table, the bubble pool and the spawn zones.
#include <gtest/gtest.h>

#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

using SpawnTest = PlayFixture;

// Each row fills the two screens and then adds one more ball to screen 1. Exactly one older ball
// has to go, so left0 + left1 equals onScreen0 + onScreen1 in each row, and firstOfScreen0Gone
// tells which screen loses it.
struct LimitCase {
  const char* name;
  int maxBalls;
  // The second row uses -1, and there screen 1 grows from 3 to 4 balls without a removal of its
  // own.
  int screen1Limit;
  // onScreen1 must be at least 1, because the test reads the front of screen 1's list before the
  // last spawn. onScreen0 may be 0.
  int onScreen0, onScreen1;  // spawned before the last spawn, which goes to screen 1
  size_t left0, left1;       // list sizes afterwards
  bool firstOfScreen0Gone;
};

class LimitTest : public PlayFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, TheOldestGoes) {
  const LimitCase& c = GetParam();
  def.maxBalls = c.maxBalls;
  def.screens[1].maxBalls = c.screen1Limit;
  for (auto& s : def.screens) s.gravity = {0, 0, 0};
  BuildAndStart();
  // The offsets run from -20 in steps of 4, so ten balls end at 16 and the last ball, at 25, has a
  // place of its own.
  for (int i = 0; i < c.onScreen0; ++i) gm().SpawnBall(FreePoint(0, 4.f * i - 20.f), BallColor::Blue, {});
  // The reference turns false once its object is destroyed, which is how the test later sees who
  // was removed. front() on an empty list would be undefined, hence the null for rows that put
  // nothing on screen 0.
  const tt::Ref<tt::GameObject> oldest0 = c.onScreen0 > 0 ? screen(0).ActiveBalls.front() : nullptr;
  // SpawnBall takes no screen index, so both the camera and the spawn point are moved to screen 1
  // before its balls are made.
  sm().SnapCameraToScreen(1);
  for (int i = 0; i < c.onScreen1; ++i) gm().SpawnBall(FreePoint(1, 4.f * i - 20.f), BallColor::Blue, {});
  const tt::Ref<tt::GameObject> oldest1 = screen(1).ActiveBalls.front();

  // The fill is blue and this ball is red, so the name check below can tell the newcomer from the
  // balls that were already there.
  gm().SpawnBall(FreePoint(1, 25.f), BallColor::Red, {});
  const tt::Ref<tt::GameObject> newest = gm()._ActiveBalls.back();

  EXPECT_EQ(screen(0).ActiveBalls.size(), c.left0);
  EXPECT_EQ(screen(1).ActiveBalls.size(), c.left1);
  EXPECT_EQ(gm()._ActiveBalls.size(), c.left0 + c.left1);
  if (c.onScreen0 > 0) {
    EXPECT_EQ(static_cast<bool>(oldest0), !c.firstOfScreen0Gone);
  }
  // With one removal in total, screen 1's oldest survives exactly when screen 0's oldest was
  // taken. In the first row screen 0 is empty, so the flag is false and screen 1 must have lost
  // its front ball.
  EXPECT_EQ(static_cast<bool>(oldest1), c.firstOfScreen0Gone) << "exactly one object was removed";
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->Name(), "Red Ball");
  EXPECT_EQ(newest->GetComponent<BallBase>()->ScreenID, 1);
}

// In the second row the total of 6 is full and the globally oldest ball sits on screen 0, leaving
// 2 and 4. In the third row both limits are full, but dropping screen 1's oldest already brings
// the total to 5, so screen 0 keeps its 3.
INSTANTIATE_TEST_SUITE_P(
    Table, LimitTest,
    ::testing::Values(LimitCase{"ScreenLimit", 80, 10, 0, 10, 0, 10, false},
                      LimitCase{"OverallLimitReachesAnotherScreen", 6, -1, 3, 3, 2, 4, true},
                      LimitCase{"BothLimitsOnlyTheScreensOldest", 6, 3, 3, 3, 3, 3, false}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

struct DrawCase {
  BallColor requested;
  // Draws cover 0 to 1 with both ends included.
  float draw;
  BallColor shown;
};

// A draw is worth draw * 6 bands, counted from red: 0.49 gives 2.94, the third band, yellow, and
// 0.7 gives 4.2, the fifth, blue. A lower edge belongs to the band it opens, so 1/6 is already
// orange, while 1 stays in the last band instead of running past it. Values outside the enum are
// drawn like Rnd; concrete colours, Reflective among them, ignore the draw.
TEST(ColorForDraw, SixEqualBandsForAnythingButAConcreteColour) {
  const DrawCase cases[] = {
      {BallColor::Rnd, 0.5f, BallColor::Green},
      {BallColor::Rnd, 0.f, BallColor::Red},
      {BallColor::Rnd, 1.f / 6.f, BallColor::Orange},
      {BallColor::Rnd, 0.49f, BallColor::Yellow},
      {BallColor::Rnd, 2.f / 3.f, BallColor::Blue},
      {BallColor::Rnd, 1.f, BallColor::Purple},
      {BallColor::None, 0.1f, BallColor::Red},
      {static_cast<BallColor>(42), 0.7f, BallColor::Blue},
      {static_cast<BallColor>(-1), 0.9f, BallColor::Purple},
      {BallColor::Purple, 0.f, BallColor::Purple},
      {BallColor::Red, 0.99f, BallColor::Red},
      {BallColor::Reflective, 0.3f, BallColor::Reflective},
  };
  for (const DrawCase& c : cases) {
    EXPECT_EQ(GameManager::ColorForDraw(c.requested, c.draw), c.shown)
        << ToString(c.requested) << " with draw " << c.draw;
  }
}

struct BallCase {
  const char* name;
  BallColor color;
  // A negative radius leaves the size to the colour's table row; otherwise the radius becomes the
  // object's scale.
  float radius;
  bool draggable;
  const char* objectName;  // empty: any of the six colours
  // A negative layer or scale means the expectation is read from the row of whichever colour was
  // drawn.
  int layer;
  float scale;
};

class SpawnBallTest : public PlayFixture, public ::testing::WithParamInterface<BallCase> {};

TEST_P(SpawnBallTest, AppliesTheColourRow) {
  const BallCase& c = GetParam();
  def.screens[0].gravity = {0, 0, 0};
  BuildAndStart();
  gm().SpawnBall(FreePoint(0), c.color, {}, c.radius, c.draggable);
  const tt::Ref<tt::GameObject> go = gm()._ActiveBalls.back();
  ASSERT_TRUE(go);
  Ball* ball = go->GetComponent<Ball>();
  // A random request stays Rnd on the component even though the object is named, scaled and tinted
  // as the drawn colour. The component therefore cannot tell which colour came out.
  EXPECT_EQ(ball->BallColor, c.color) << "the requested colour is kept";
  EXPECT_EQ(ball->ObjectType, ObjectType::Ball);

  // The row is found by the object's name, the one trace of the drawn colour that also works for
  // Rnd and None. Enum values without a row return null and are skipped.
  const BallColorInfo* row = nullptr;
  for (int v = 1; v <= 8; ++v) {
    const BallColorInfo* r = FindBallColorInfo(static_cast<BallColor>(v));
    if (r != nullptr && r->objectName == go->Name()) row = r;
  }
  ASSERT_NE(row, nullptr) << go->Name();
  // Random cases skip the exact name, but the check above still demands that the name belongs to
  // some row.
  if (*c.objectName != '\0') {
    EXPECT_EQ(go->Name(), c.objectName);
  }
  EXPECT_EQ(go->Layer(), c.layer < 0 ? row->layer : c.layer);
  const float scale = c.scale < 0 ? row->size : c.scale;
  EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, scale);
  EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().z, scale);
  // A row with a negative palette index has no palette entry and is expected in a fixed light grey
  // instead; the test also keeps that index from being used on the palette.
  const tt::Color expected = row->paletteIndex >= 0 ? def.palette[static_cast<size_t>(row->paletteIndex)]
                                                    : tt::Color{200 / 255.f, 200 / 255.f, 220 / 255.f, 1.f};
  EXPECT_FLOAT_EQ(ball->Color().r, expected.r);
  EXPECT_FLOAT_EQ(ball->Color().g, expected.g);
  EXPECT_FLOAT_EQ(ball->Color().b, expected.b);

  // Dragging becomes possible only after a wait, which the touch tests pass at 2.5 s. Three
  // seconds are enough for a draggable ball to be ready, and a ball spawned as not draggable must
  // still not be.
  RunSeconds(3.f);
  EXPECT_EQ(ball->IsDragReady, c.draggable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpawnBallTest,
    ::testing::Values(BallCase{"Purple", BallColor::Purple, -1.f, true, "Purple Ball", 15, 4.5f},
                      BallCase{"Red", BallColor::Red, -1.f, true, "Red Ball", 10, 7.f},
                      BallCase{"SilverPinball", BallColor::Reflective, 6.5f, false, "PinBall", 25, 6.5f},
                      BallCase{"OwnRadius", BallColor::Yellow, 3.f, true, "Yellow Ball", 12, 3.f},
                      BallCase{"Random", BallColor::Rnd, -1.f, true, "", -1, -1.f},
                      BallCase{"NoneActsLikeRandom", BallColor::None, 3.f, true, "", -1, 3.f}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

// Comets and sun beams share the ball lists, so they take up places there like balls do. Both
// carry a Comet component and report its object type.
TEST_F(SpawnTest, CometsAndSunBeamsAreCountedAsComets) {
  def.screens[0].gravity = {0, 0, 0};
  BuildAndStart();
  gm().SpawnComet(FreePoint(0), {});
  gm().SpawnSunBeam(FreePoint(0, 10.f), {});
  ASSERT_EQ(gm()._ActiveBalls.size(), 2u);
  EXPECT_EQ(screen(0).ActiveBalls.size(), 2u);
  for (const auto& ref : gm()._ActiveBalls) {
    EXPECT_EQ(ref->GetComponent<Comet>()->ObjectType, ObjectType::Comet);
    EXPECT_FLOAT_EQ(ref->GetTransform().LocalScale().x, 2.f) << "the template's own scale";
  }
}

TEST_F(SpawnTest, DestroyedElsewhereDoesNotHoldAPlaceInTheLimit) {
  def.screens[0].maxBalls = 2;
  def.screens[0].gravity = {0, 0, 0};
  BuildAndStart();
  gm().SpawnBall(FreePoint(0, -10.f), BallColor::Red, {});
  gm().SpawnBall(FreePoint(0, 10.f), BallColor::Red, {});
  const tt::Ref<tt::GameObject> second = gm()._ActiveBalls.back();
  // Destroying through the scene goes around DestroyBall, so the manager is not told and has to
  // notice the dead reference at the next spawn.
  scene().Destroy(gm()._ActiveBalls.front().Get());
  // The limit is 2 and two balls were spawned, but one is dead. If the dead entry counted, this
  // spawn would push out the second ball although it is alive.
  gm().SpawnBall(FreePoint(0, 20.f), BallColor::Red, {});
  EXPECT_TRUE(second) << "the dead entry made room, not the live one";
  EXPECT_EQ(screen(0).ActiveBalls.size(), 2u);
}

class BubblePoolTest : public PlayFixture {
 protected:
  // The constructor runs before BuildAndStart in each test, so the pool is built with three
  // bubbles, few enough to run dry.
  BubblePoolTest() { def.maxBubbles = 3; }
};

TEST_F(BubblePoolTest, ADryPoolRecyclesTheOldestBubble) {
  BuildAndStart();
  // The second argument becomes the bubble's Phase and the third its scale, as the checks in this
  // test and the next show.
  for (int i = 0; i < 3; ++i) gm().SpawnBubble(FreePoint(0, 10.f * i), 0, 4.f, {});
  EXPECT_TRUE(gm()._BubblePool.empty());
  const tt::Ref<tt::GameObject> oldest = gm()._ActiveBubbles.front();
  const tt::Vec3 target = FreePoint(0, -25.f);
  // With no bubble left in the pool, the front of the active list is moved, rescaled and put at
  // the back. The count stays at 3 and no fourth object appears.
  gm().SpawnBubble(target, 0, 6.f, {});

  ASSERT_EQ(gm()._ActiveBubbles.size(), 3u);
  EXPECT_EQ(gm()._ActiveBubbles.back(), oldest) << "the oldest became the newest";
  EXPECT_NEAR(oldest->GetTransform().Position().x, target.x, 1e-4f);
  EXPECT_FLOAT_EQ(oldest->GetTransform().LocalScale().x, 6.f);
  EXPECT_EQ(oldest->Parent(), screen(0).Container.Get());
  // Returning a bubble marks it as popped, so reuse must leave that mark cleared or the bubble
  // would count as popped from the start.
  EXPECT_FALSE(oldest->GetComponent<Bubble>()->IsPopped);
}

TEST_F(BubblePoolTest, ReturningAllRefillsThePool) {
  BuildAndStart();
  for (int i = 0; i < 2; ++i) gm().SpawnBubble(FreePoint(0, 10.f * i), 1, 4.f, {});
  EXPECT_EQ(gm()._ActiveBubbles.front()->GetComponent<Bubble>()->Phase, 1);
  // This is a copy, because returning the bubbles empties the active list while the test still
  // needs the two that were out.
  const std::vector<tt::Ref<tt::GameObject>> taken = gm()._ActiveBubbles;
  gm().ReturnAllBubblesToCache();
  EXPECT_TRUE(gm()._ActiveBubbles.empty());
  ASSERT_EQ(gm()._BubblePool.size(), 3u);
  // Two bubbles come back and one never left, yet all three must look the same: alive, inactive
  // and parented to the pool container.
  for (const auto& ref : gm()._BubblePool) {
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->ActiveSelf());
    EXPECT_EQ(ref->Parent(), gm()._PoolContainer.Get());
  }
  for (const auto& ref : taken) EXPECT_TRUE(ref->GetComponent<Bubble>()->IsPopped);
}

TEST_F(BubblePoolTest, ReturningOneBubbleTwiceKeepsItInThePoolOnce) {
  BuildAndStart();
  gm().SpawnBubble(FreePoint(0), 0, 4.f, {});
  // The raw pointer stays usable after the return, since a returned bubble is deactivated and
  // kept, not destroyed.
  tt::GameObject* b = gm()._ActiveBubbles.front().Get();
  gm().ReturnBubbleToCache(b);
  // A second entry for the same object would make the pool 4 long and let two later spawns hand
  // out one bubble. The repeated call and the null must both change nothing.
  gm().ReturnBubbleToCache(b);
  gm().ReturnBubbleToCache(nullptr);
  EXPECT_EQ(gm()._BubblePool.size(), 3u);
  EXPECT_TRUE(gm()._ActiveBubbles.empty());
  EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(BubblePoolTest, ADestroyedPoolBubbleIsReplacedByAFreshCopy) {
  BuildAndStart();
  // The pool's front entry now refers to a dead object, and the next spawn must still deliver a
  // live, active bubble.
  scene().Destroy(gm()._BubblePool.front().Get());
  gm().SpawnBubble(FreePoint(0), 0, 5.f, {});
  ASSERT_EQ(gm()._ActiveBubbles.size(), 1u);
  ASSERT_TRUE(gm()._ActiveBubbles.front());
  EXPECT_TRUE(gm()._ActiveBubbles.front()->ActiveInHierarchy());
}

struct ZoneCase {
  const char* name;
  // type holds in both orientations when upright and inverted are both None, as in the TypeOnly
  // row. Once either is set, each orientation shows its own kind, and that may be None.
  SpawnType type, upright, inverted;
  SpawnType whenUpright, whenInverted;
};

class SpawnZoneTest : public PlayFixture, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(SpawnZoneTest, FollowsTheOrientation) {
  const ZoneCase& c = GetParam();
  def.screens[0].zoneType = c.type;
  def.screens[0].zoneUpright = c.upright;
  def.screens[0].zoneInverted = c.inverted;
  BuildAndStart();
  // The position is read before any frame is run here, so the offset must already be applied when
  // the scene has started.
  EXPECT_NEAR(zone(0).GetTransform().Position().z, kZoneZ, 1e-4f) << "pushed back by zOffset";
  RunFrames(1);
  EXPECT_EQ(zone(0).SpawnType, c.whenUpright);
  // This tilt turns the device upside down, and the zone gets two frames to follow it.
  Tilt({0, 1, 0});
  RunFrames(2);
  EXPECT_EQ(zone(0).SpawnType, c.whenInverted);
}

INSTANTIATE_TEST_SUITE_P(Table, SpawnZoneTest,
                         ::testing::Values(ZoneCase{"UprightOnly", SpawnType::None, SpawnType::Bubble,
                                                    SpawnType::None, SpawnType::Bubble, SpawnType::None},
                                           ZoneCase{"TypeOnly", SpawnType::RedBall, SpawnType::None,
                                                    SpawnType::None, SpawnType::RedBall, SpawnType::RedBall},
                                           ZoneCase{"InvertedOnly", SpawnType::None, SpawnType::None,
                                                    SpawnType::Comet, SpawnType::None, SpawnType::Comet},
                                           ZoneCase{"Both", SpawnType::None, SpawnType::BlueBall,
                                                    SpawnType::PinBall, SpawnType::BlueBall,
                                                    SpawnType::PinBall}),
                         [](const auto& inInfo) { return std::string(inInfo.param.name); });

TEST_F(SpawnTest, AnUpsideDownZoneSpawnsItsInvertedKind) {
  def.screens[0].zoneType = SpawnType::None;
  def.screens[0].zoneUpright = SpawnType::RedBall;
  def.screens[0].zoneInverted = SpawnType::PinBall;
  BuildAndStart();
  Tilt({0, 1, 0});
  // The zone must have switched before the finger lands, or the first spawn could still be of the
  // upright kind.
  RunFrames(1);
  FingerDown(1, ZonePoint(0));
  // A held finger spawns in its eighth frame and next in its sixteenth, so nine frames give
  // exactly one ball.
  RunFrames(9);
  ASSERT_EQ(gm()._ActiveBalls.size(), 1u);
  tt::GameObject* go = gm()._ActiveBalls.front().Get();
  EXPECT_EQ(go->Name(), "PinBall");
  EXPECT_EQ(go->GetComponent<Ball>()->BallColor, BallColor::Reflective);
  EXPECT_FALSE(go->GetComponent<Ball>()->IsDraggable);
}

}  // namespace
}  // namespace tiltopia::test
