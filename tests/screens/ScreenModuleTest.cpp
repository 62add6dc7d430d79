// A screen's own services: the finger hint, its balls when it is left, and the tutorial flag.
#include <gtest/gtest.h>

#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

// One row of the hint table: which panels are built, whether the hint is wanted, how the device is
// held, and which panels should then show. The expectation for a panel that isn't built is not
// read.
struct HintCase {
  // Becomes the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  bool hasUpright, hasInverted, wanted, inverted;
  bool uprightShown, invertedShown;
};

class FingerHintTest : public PlayFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(FingerHintTest, ShowsThePanelOfTheOrientation) {
  const HintCase& c = GetParam();
  def.screens[0].hasUprightHint = c.hasUpright;
  def.screens[0].hasInvertedHint = c.hasInverted;
  BuildAndStart();
  // Set after the start, because starting on the screen turns the flag on by itself.
  screen(0)._ShouldShowFingerAnim = c.wanted;
  // Gravity along +y means the device is held upside down.
  Tilt(c.inverted ? tt::Vec3{0, 1, 0} : tt::Vec3{0, -1, 0});
  RunFrames(2);
  // A panel that wasn't built leaves an empty reference, which must not be followed.
  if (c.hasUpright) {
    EXPECT_EQ(screen(0)._FingerSwipeAnimUpright->ActiveSelf(), c.uprightShown);
  }
  if (c.hasInverted) {
    EXPECT_EQ(screen(0)._FingerSwipeAnimInverted->ActiveSelf(), c.invertedShown);
  }
}

// The fallback is one-sided: a lone upright panel shows even upside down, while a lone inverted
// panel stays hidden when the device is upright.
INSTANTIATE_TEST_SUITE_P(
    Table, FingerHintTest,
    ::testing::Values(HintCase{"NotWanted", true, true, false, false, false, false},
                      HintCase{"Upright", true, true, true, false, true, false},
                      HintCase{"Inverted", true, true, true, true, false, true},
                      HintCase{"OnlyUprightPanelEvenUpsideDown", true, false, true, true, true, false},
                      HintCase{"OnlyInvertedPanelUpright", false, true, true, false, false, false},
                      HintCase{"OnlyInvertedPanelUpsideDown", false, true, true, true, false, true}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

using ScreenModuleTest = PlayFixture;

TEST_F(ScreenModuleTest, TheFirstTouchHidesTheHintAndEveryScreenEnteredShowsItAgain) {
  BuildAndStart();
  EXPECT_TRUE(screen(0)._ShouldShowFingerAnim);
  // The wall lies outside the spawn zone, so the hint must go without a touch on the zone.
  FingerDown(1, WallPoint(0));
  RunFrames(2);
  EXPECT_FALSE(screen(0)._ShouldShowFingerAnim);
  EXPECT_FALSE(screen(0)._FingerSwipeAnimUpright->ActiveSelf());
  FingerUp(1);
  RunFrames(1);
  sm().PanRight();
  EXPECT_TRUE(screen(1)._ShouldShowFingerAnim);
}

TEST_F(ScreenModuleTest, WithTheTutorialOffTheHintStaysAway) {
  // Stored before the build: the fixture sets ShouldShowTutorial to true, so only the saved
  // "False" can keep the hint away at the start.
  tt::Prefs::Store().SetInt("PrefSaved", 1);
  tt::Prefs::Store().SetString("ShowTutorial", "False");
  BuildAndStart();
  EXPECT_FALSE(screen(0)._ShouldShowFingerAnim);
}

TEST_F(ScreenModuleTest, BallsGoWithTheirScreenOnlyWhenItIsMarked) {
  struct Case {
    bool destroyOnExit;
    size_t kept;
  };
  for (const Case c : {Case{true, 0}, Case{false, 3}}) {
    SCOPED_TRACE(c.destroyOnExit);
    def.screens[0].destroyBallsOnExit = c.destroyOnExit;
    // Without gravity the balls stay where they are put, 10 units apart, and don't fall or collide
    // during the pans.
    def.screens[0].gravity = {0, 0, 0};
    BuildAndStart();
    for (int i = 0; i < 3; ++i) gm().SpawnBall(FreePoint(0, 10.f * i), BallColor::Green, {});
    sm().PanRight();
    // The pan has to end first, since the screen being left stays awake until then.
    RunSeconds(0.6f);
    EXPECT_EQ(screen(0).ActiveBalls.size(), c.kept);
    EXPECT_EQ(gm()._ActiveBalls.size(), c.kept);
    sm().PanLeft();
    RunSeconds(0.6f);
    // Counts the balls under the container itself, so it also shows that the lists checked above
    // match the objects in the scene.
    EXPECT_EQ(BallsUnder(0), static_cast<int>(c.kept)) << "kept balls are there again on return";
  }
}

TEST_F(ScreenModuleTest, DestroyActiveBallsEndsOnEntriesThatAreGone) {
  def.screens[0].gravity = {0, 0, 0};
  BuildAndStart();
  for (int i = 0; i < 3; ++i) gm().SpawnBall(FreePoint(0, 10.f * i), BallColor::Green, {});
  // Leaves a dead entry in the middle of the list, and the next line adds an empty one at the end.
  // A loop that runs until the list is empty would never finish if it skipped such entries without
  // removing them.
  scene().Destroy(screen(0).ActiveBalls[1].Get());  // gone without the game manager
  screen(0).ActiveBalls.emplace_back(nullptr);
  screen(0).DestroyActiveBalls();
  EXPECT_TRUE(screen(0).ActiveBalls.empty());
  // Dead references aren't counted, so zero means that no live ball is left behind.
  EXPECT_EQ(LiveCounted(), 0);
}

TEST_F(ScreenModuleTest, TheOwnTrackTakesTheMusicVolumeWhenEntered) {
  def.screens[0].hasCustomMusicTrack = true;
  BuildAndStart();
  screen(0)._CustomMusicVolumeModifier = 0.5f;
  // Both values change after the start, so the track must work out its volume when played: 0.6 *
  // 0.5 = 0.3.
  GlobalSounds::MusicVolume = 0.6f;
  screen(0).PlayCustomMusic();
  tt::AudioSource* track = screen(0).GetGameObject().GetComponent<tt::AudioSource>();
  EXPECT_TRUE(track->IsPlaying());
  EXPECT_FLOAT_EQ(track->volume, 0.3f);
  screen(0).StopCustomMusic();
  EXPECT_FALSE(track->IsPlaying());
}

}  // namespace
}  // namespace tiltopia::test
