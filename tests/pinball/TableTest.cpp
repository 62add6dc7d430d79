// The table's rules on a small table: diamond and blinker sets, multiballs, themes, the level
// meter, the start ball, the drain's claim on extra balls and the force zones' strength.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Display.h"
#include "field/Propel.h"
#include "objects/Ball.h"
#include "tests/pinball/PinballFixture.h"

namespace tiltopia::test {
namespace {

using PinballTable = PinballFixture;

struct DiamondCase {
  const char* name;
  int diamonds;
  std::vector<int> passes;  // diamond indices in the order balls pass them; -1 is a bubble through 0
  int rewardAfter;          // the pass that completes the set (index into passes), -1 for none
};

class DiamondSets : public PinballFixture, public ::testing::WithParamInterface<DiamondCase> {};

// No frame runs inside the loop, so a launch scheduled by the completing pass is still pending
// when it is checked, and the diamonds have had no time to reset.
TEST_P(DiamondSets, EveryDiamondOnceInAnyOrderCompletesTheSet) {
  const DiamondCase& c = GetParam();
  BuildTable({.diamonds = c.diamonds});
  for (size_t i = 0; i < c.passes.size(); ++i) {
    if (c.passes[i] < 0) {
      PassDiamond(0, true);
    } else {
      PassDiamond(static_cast<size_t>(c.passes[i]));
    }
    const bool rewarded = table->IsInvoking("LaunchMultiballs");
    EXPECT_EQ(rewarded, c.rewardAfter >= 0 && static_cast<int>(i) >= c.rewardAfter) << "after pass " << i;
    if (!rewarded) continue;
    // The counter stays at D - 1 until the reset, and every diamond flies a particle.
    EXPECT_EQ(table->_NumTopDiamondsActive, c.diamonds - 1);
    EXPECT_EQ(table->_DiamondRewardParticles.size(), static_cast<size_t>(c.diamonds));
  }
  if (c.rewardAfter < 0) return;
  // 1.3 s is just past the 1.25 s at which the first multiball comes.
  RunSeconds(1.3f);  // the diamonds reset
  EXPECT_EQ(table->_NumTopDiamondsActive, 0);
  for (const auto& d : table->_TopDiamonds) EXPECT_FALSE(d->_IsActive);
}

// In the repeated case the passes 2, 2, 2, 0, 1, 3 light four different diamonds only at index 5.
// In the bubble case diamond 0 is met by bubbles alone, so two of three light. With one diamond
// the counter is 0 before and after the reward, so the pending launch and the single particle are
// what prove it.
INSTANTIATE_TEST_SUITE_P(
    Orders, DiamondSets,
    ::testing::Values(DiamondCase{"InOrder", 4, {0, 1, 2, 3}, 3}, DiamondCase{"Shuffled", 4, {3, 1, 0, 2}, 3},
                      DiamondCase{"ALitDiamondDoesNotCountAgain", 4, {2, 2, 2, 0, 1, 3}, 5},
                      DiamondCase{"BubblesNeverLight", 3, {-1, -1, 1, 2, -1}, -1},
                      DiamondCase{"OneDiamondRewardsAtOnce", 1, {0}, 0},
                      DiamondCase{"MissingOne", 4, {0, 1, 3, 1, 0}, -1}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

// Each round lights the whole set, waits out the launch and clears the screen. The checks come at
// 1.5 + 0.3 j seconds, 0.25 s after ball j and 0.05 s before ball j + 1 would be due, so a ball
// that is early, late or missing shows up.
TEST_F(PinballTable, MultiballsComeThreeFourFiveSixSevenSevenInTheThemeColour) {
  BuildTable({.themes = 6});
  table->SelectedColorIndex = 2;  // yellow
  for (int expected : {3, 4, 5, 6, 7, 7}) {
    for (size_t d = 0; d < table->_TopDiamonds.size(); ++d) PassDiamond(d);
    const int before = BallsOf(BallColor::Yellow);
    RunSeconds(1.2f);
    EXPECT_EQ(BallsOf(BallColor::Yellow), before) << "nothing before 1.25 s";
    // Ball j comes at 1.25 + 0.3 j.
    for (int j = 0; j < expected; ++j) {
      RunSeconds(0.3f);
      EXPECT_EQ(BallsOf(BallColor::Yellow), before + j + 1) << "multiball of " << expected << ", ball " << j;
    }
    // A surplus ball would come 0.05 s into this wait.
    RunSeconds(0.5f);
    EXPECT_EQ(BallsOf(BallColor::Yellow), before + expected);
    for (const auto& r : screen(0).ActiveBalls) {
      if (r) gm().DestroyBall(r.Get());
    }
    RunFrames(1);
  }
  // _NumMultiBalls holds the size of the next launch: it starts at 3, grows by one with each
  // launch and stays at 7 from the fourth launch on.
  EXPECT_EQ(table->_NumMultiBalls, 7);
  EXPECT_EQ(BallsOf(BallColor::Reflective), 0);
}

// Calling the launch directly skips the 1.25 s delay, so the balls come at 0, 0.3 and 0.6 s. The
// theme changes at 0.15 s, and each ball takes its colour when it launches, not when the series
// began: one red, then two orange.
TEST_F(PinballTable, ALaterMultiballTakesTheColourOfAThemeChangedMeanwhile) {
  BuildTable({.themes = 6});
  table->LaunchMultiballs();  // three balls, 0.3 s apart
  RunSeconds(0.15f);
  EXPECT_EQ(BallsOf(BallColor::Red), 1);
  table->RegisterLevelMeterFull();  // theme 1: orange
  RunSeconds(0.8f);
  EXPECT_EQ(BallsOf(BallColor::Red), 1);
  EXPECT_EQ(BallsOf(BallColor::Orange), 2);
}

TEST_F(PinballTable, AMultiballDueWhileTheTableIsHiddenLaunchesNothingAndTheCountStays) {
  BuildTable();
  for (size_t d = 0; d < table->_TopDiamonds.size(); ++d) PassDiamond(d);
  table->GetGameObject().SetActive(false);
  // Long enough for all three balls, which would have come by 1.85 s. The size stays 3 because a
  // launch that brings no balls does not count.
  RunSeconds(3.f);
  EXPECT_EQ(screen(0).ActiveBalls.size(), 0u);
  EXPECT_EQ(table->_NumMultiBalls, 3);
  EXPECT_EQ(table->_NumTopDiamondsActive, 0);  // the diamonds still reset
}

struct ThemeCase {
  int themes;
  std::vector<int> indices;  // the theme after each full meter
};
class ThemeCycle : public PinballFixture, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(ThemeCycle, AFullMeterStepsToTheNextThemeWrappingAroundAndRepaintsEverything) {
  BuildTable({.themes = GetParam().themes, .bars = 2});
  std::vector<int> seen;
  for (size_t step = 0; step < GetParam().indices.size(); ++step) {
    // One bar of two leaves the meter short of full, so the direct call below is what steps the
    // theme.
    meter->ActivateNextBar();
    PassDiamond(0);  // a diamond stays lit through a theme change, repainted
    table->RegisterLevelMeterFull();
    seen.push_back(table->SelectedColorIndex);
    EXPECT_EQ(meter->SelectedIndex(), 0);
    EXPECT_EQ(LitBars(), 0);
    const auto i = static_cast<size_t>(table->SelectedColorIndex);
    EXPECT_EQ(table->MainColor, (*table->_MainColors)[i]);
    // A lit diamond wears the theme's main colour, while backgrounds and unlit blinkers wear its
    // dark one.
    EXPECT_EQ(table->_TopDiamonds[0]->_InnerSprite->color, table->MainColor);
    EXPECT_TRUE(table->_TopDiamonds[0]->_IsActive);
    EXPECT_EQ(table->_TopDiamonds[0]->_BackgroundSprite->color, (*table->_DarkColors)[i]);
    EXPECT_EQ(Blinker(0).CurrentColor(), (*table->_DarkColors)[i]);
  }
  EXPECT_EQ(seen, GetParam().indices);
}

// With a single theme the step wraps from 0 to 0, and the meter must still empty. With three the
// index runs 1, 2, 0, 1.
INSTANTIATE_TEST_SUITE_P(Counts, ThemeCycle,
                         ::testing::Values(ThemeCase{1, {0, 0, 0}}, ThemeCase{3, {1, 2, 0, 1}}));

TEST_F(PinballTable, BarsShadeFromThisThemeTowardsTheNext) {
  BuildTable({.themes = 3, .bars = 5});
  const tt::Color main = (*table->_MainColors)[0];
  const tt::Color next = (*table->_MainColors)[1];
  for (size_t k = 0; k < 5; ++k) {
    // Bar k lies k/5 of the way, so the last bar stops at 4/5 and never reaches the next theme's
    // colour. Main red goes from 0.5 to 0.6 here, which makes bar 2 0.54 and bar 4 0.58.
    const tt::Color want = tt::Lerp(main, next, static_cast<float>(k) / 5.f);
    const tt::Color got = meter->_LevelRects[k]->_ActiveSprites[1]->color;
    EXPECT_NEAR(got.r, want.r, 1e-5f) << k;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << k;
  }
}

// With one ball the drain must refuse and leave it in play; with two or three it takes the
// entering ball, leaving one or two.
TEST_F(PinballTable, TheDrainTakesABallOnlyWhenAnotherStaysOnTheScreen) {
  BuildTable();
  for (int balls : {1, 2, 3}) {
    SCOPED_TRACE(balls);
    for (int i = 0; i < balls; ++i) gm().SpawnBall(FreePoint(0, 5.f * static_cast<float>(i)), BallColor::Red, {}, -1.f, false);
    tt::GameObject* entering = screen(0).ActiveBalls.back().Get();
    const bool taken = table->DestroyMultiball(*entering->GetComponent<Ball>());
    EXPECT_EQ(taken, balls >= 2);
    EXPECT_EQ(entering->IsDestroyed(), balls >= 2);
    EXPECT_EQ(static_cast<int>(screen(0).ActiveBalls.size()), balls >= 2 ? balls - 1 : 1);
    while (!screen(0).ActiveBalls.empty()) gm().DestroyBall(screen(0).ActiveBalls.front().Get());
    RunFrames(1);
  }
}

struct FullMeterCase {
  const char* name;
  float blinkerSetAfterFull;  // seconds after the last bar lit
  int barsLitAfterwards;      // once everything has settled
};
class FullMeter : public PinballFixture, public ::testing::WithParamInterface<FullMeterCase> {};

TEST_P(FullMeter, ABlinkerSetCompletedWhileTheMeterIsFullFliesToTheFirstBar) {
  BuildTable({.blinkers = 2, .bars = 2});
  meter->ActivateNextBar();
  meter->ActivateNextBar();
  // -1 means that no bar is left to light, so the reward particles have no bar of their own to aim
  // for.
  ASSERT_EQ(meter->SelectedIndex(), -1);
  RunSeconds(GetParam().blinkerSetAfterFull);
  HitBlinker(Blinker(0));
  HitBlinker(Blinker(1));  // the set is complete
  EXPECT_TRUE(Logged("Level Meter Disabled, cannot return bar position"));
  ASSERT_EQ(table->_BlinkerRewardParticles.size(), 2u);
  RunSeconds(3.f);
  EXPECT_EQ(table->SelectedColorIndex, 1);  // the theme moved on 1.3 s after the meter filled
  EXPECT_EQ(LitBars(), GetParam().barsLitAfterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Timing, FullMeter,
    ::testing::Values(FullMeterCase{"BarDueBeforeTheThemeChangeIsLost", 0.f, 0},
                      FullMeterCase{"BarDueAfterTheThemeChangeLightsTheFirstBar", 0.2f, 1}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

// Theme 3 is selected so that a ball in the theme's colour could not pass for the silver one. The
// checks at 0.95 and 1.05 s enclose the one-second delay. The second Resume is paused after 0.5 s,
// so the count stays at the first ball, which Pause leaves in play.
TEST_F(PinballTable, TheStartBallIsSilverOneSecondAfterResumeAndPauseCallsItOff) {
  BuildTable({.themes = 6});
  table->SelectedColorIndex = 3;
  table->Resume();
  RunSeconds(0.95f);
  EXPECT_EQ(screen(0).ActiveBalls.size(), 0u);
  RunSeconds(0.1f);
  EXPECT_EQ(BallsOf(BallColor::Reflective), 1);
  table->Resume();
  RunSeconds(0.5f);
  table->Pause();
  RunSeconds(2.f);
  EXPECT_EQ(BallsOf(BallColor::Reflective), 1);
  EXPECT_EQ(table->SelectedColorIndex, 3);  // pause and resume leave the theme alone
}

struct ForceCase {
  int width, height;
  float zoomer, launcher;
};
class ForceZones : public PinballFixture, public ::testing::WithParamInterface<ForceCase> {};

// The expected forces follow r, the play area's height over its width: 1000 r - 500 up to 1200 for
// the zoomer, and 350 r + 50 up to 600 for the launcher. At 800 by 1200 r is 1.5, giving 1000 and
// 575; at 1080 by 1920 r is about 1.78 and both reach their caps.
TEST_P(ForceZones, FollowThePlayAreasShape) {
  const ForceCase& c = GetParam();
  BuildAndStart();
  // The size must be set before Awake runs below, as the forces are worked out there.
  tt::Display::SetSize(c.width, c.height);
  tt::GameObject* o = scene().CreateObject("Zones");
  auto* zoomer = o->AddComponent<Propel>();
  auto* launcherZone = o->AddComponent<Propel>();
  tt::GameObject* t = scene().CreateObject("Table");
  auto* tableOnly = t->AddComponent<PinBallModule>();
  tableOnly->_ZoomerPropel = zoomer;
  tableOnly->_LauncherPropel = launcherZone;
  tableOnly->Awake();  // sized at creation; the references were set after it woke
  EXPECT_NEAR(zoomer->PropelForce, c.zoomer, 0.01f);
  EXPECT_NEAR(launcherZone->PropelForce, c.launcher, 0.01f);
  // The display size outlives the test, so it is put back for the next one. The checks above are
  // EXPECTs, which do not return early on failure, so this line is still reached.
  tt::Display::SetSize(1080, 1920);
}

INSTANTIATE_TEST_SUITE_P(Displays, ForceZones,
                         ::testing::Values(ForceCase{1080, 1920, 1200.f, 600.f}, ForceCase{800, 1280, 1100.f, 600.f},
                                           ForceCase{800, 1200, 1000.f, 575.f},
                                           // Wider than 3:4: the table stands in a 3:4 play area.
                                           ForceCase{1920, 1080, 1000.f * 4.f / 3.f - 500.f, 350.f * 4.f / 3.f + 50.f},
                                           ForceCase{1000, 1000, 1000.f * 4.f / 3.f - 500.f, 350.f * 4.f / 3.f + 50.f}));

}  // namespace
}  // namespace tiltopia::test
