// The screen manager: layout, pans and their guard, arrow buttons, camera fit to the display, music
// and light bulb as screens are entered and left.
#include <gtest/gtest.h>

#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

// Drives a screen manager through its pans and reads what comes out: ids, active objects, camera
// position and volumes. A test changes `def` first, because the scene is built from it, then
// builds, pans and runs frames. Time passes only in frames of 1/60 s, so each wait is a fixed
// number of frames.
class ScreenManagerTest : public PlayFixture {
 protected:
  /// Runs a sequence of pans ("R" right, "L" left), each to its end.
  void Pans(std::string_view inSequence) {
    // Each letter gets 36 frames (0.6 s), enough for its pan to end; with a shorter wait the next
    // letter could be lost to the guard against presses during a pan. A letter other than R or L
    // only waits.
    for (char c : inSequence) {
      if (c == 'R') sm().PanRight();
      if (c == 'L') sm().PanLeft();
      RunSeconds(0.6f);
    }
  }
  // The volume the global source really has, which differs from the setting
  // GlobalSounds::MusicVolume while a screen's own track plays.
  float MusicVolume() { return GlobalSounds::Instance->Music->volume; }
  // Needs a screen built with hasMusicSource, since the component is dereferenced unchecked.
  tt::AudioSource& Track(int inScreen) {
    return *screen(inScreen).GetGameObject().GetComponent<tt::AudioSource>();
  }
};

TEST_F(ScreenManagerTest, LayoutLeavesOnlyTheFirstScreenActive) {
  BuildAndStart();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(screen(i).ScreenID, i);
    EXPECT_EQ(screen(i).GetTransform().LocalPosition(), (tt::Vec3{80.f * i, 0, 500}));
    EXPECT_EQ(screen(i).GetGameObject().ActiveSelf(), i == 0);
  }
  EXPECT_EQ(sm().CurrentScreen.Get(), &screen(0));
  EXPECT_FALSE(leftButton->ActiveSelf());
  EXPECT_TRUE(rightButton->ActiveSelf());
  // The screen is called "Bubbles", so this passes only if the lookup ignores case.
  EXPECT_EQ(sm().GetScreenByName("bUBBLES"), &screen(1).GetGameObject());
  EXPECT_EQ(sm().GetScreenByName("Nowhere"), nullptr);
}

TEST_F(ScreenManagerTest, ASecondPressDuringAPanIsIgnored) {
  BuildAndStart();
  sm().PanRight();
  // Five frames are about 0.08 s, so the pan is still running at the second press. Had that press
  // counted, the id would be 2.
  RunFrames(5);
  sm().PanRight();
  EXPECT_EQ(sm().CurrentScreenID, 1);
  EXPECT_TRUE(screen(0).GetGameObject().ActiveSelf()) << "both screens are awake while the camera moves";
  RunSeconds(0.5f);
  EXPECT_FALSE(sm()._IsTweening);
  EXPECT_FALSE(screen(0).GetGameObject().ActiveSelf());
  EXPECT_NEAR(cameraRig->GetTransform().LocalPosition().x, 80.f, 1e-3f);
  // No frame runs before the check, so the id has to change inside the call, ahead of the camera.
  sm().PanRight();
  EXPECT_EQ(sm().CurrentScreenID, 2) << "the next press after the pan works";
}

TEST_F(ScreenManagerTest, ArrowsFollowThePans) {
  struct Case {
    int screens;
    const char* pans;
  };
  for (const Case c : {Case{3, "R"}, Case{3, "RR"}, Case{3, "RRL"}, Case{3, "RRLL"}, Case{3, "RRRL"},
                       Case{2, "R"}, Case{2, "RL"}, Case{2, "RLL"}}) {
    SCOPED_TRACE(c.pans);
    // The three-screen cases come first because resize then only cuts the list; growing it again
    // would append a screen without a name.
    def.screens.resize(static_cast<size_t>(c.screens));
    BuildAndStart();
    Pans(c.pans);
    // The arrows are checked against the id the manager reports, not against a landing place
    // listed in the table. With two screens, "R" gives id 1: left shown, right hidden (1 == 2 -
    // 1), options hidden.
    const int id = sm().CurrentScreenID;
    EXPECT_FALSE(sm()._IsTweening);
    EXPECT_EQ(leftButton->ActiveSelf(), id != 0);
    EXPECT_EQ(rightButton->ActiveSelf(), id != c.screens - 1);
    EXPECT_EQ(optionsButton->ActiveSelf(), id == 0);
  }
}

TEST_F(ScreenManagerTest, CameraAndEdgesFitTheDisplay) {
  struct Case {
    int width, height;
    // Half the visible height. Filled portrait displays keep a half width of 38.4: 51.2 * 1536 /
    // 2048 = 38.4, and 38.4 * 2400 / 1080 = 85.33.
    float size;
  };
  // Portrait displays down to 3:4 are filled; a wider one shows a 3:4 play area as tall as the
  // display, so its visible height is that of the 3:4 display.
  for (const Case c : {Case{1536, 2048, 51.2f}, Case{1080, 2400, 85.333336f}, Case{2048, 1536, 51.2f},
                       Case{1000, 1000, 51.2f}, Case{2560, 1080, 51.2f}}) {
    tt::Display::SetSize(c.width, c.height);
    // Build() stops before the first frame, so the tagged objects can be added before that frame
    // places them.
    Build();
    tt::GameObject* top = scene().CreateObject("Top", &screen(0).GetGameObject());
    top->SetTag("TopAlign");
    tt::GameObject* bottom = scene().CreateObject("Bottom", &screen(0).GetGameObject());
    bottom->SetTag("BottomAlign");
    RunFrames(1);
    EXPECT_NEAR(tt::Camera::Main()->orthographicSize, c.size, 1e-4f);
    // The edges sit half a unit outside the view: a size of 51.2 puts them at 51.7 and -51.7.
    EXPECT_NEAR(top->GetTransform().LocalPosition().y, c.size + 0.5f, 1e-4f);
    EXPECT_NEAR(bottom->GetTransform().LocalPosition().y, -c.size - 0.5f, 1e-4f);
  }
}

TEST_F(ScreenManagerTest, MusicFollowsTheScreens) {
  def.screens[1].hasCustomMusicTrack = true;
  def.screens[2].hasCustomMusicTrack = true;
  BuildAndStart();
  EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);

  Pans("R");
  EXPECT_FLOAT_EQ(MusicVolume(), 0.f) << "muted under a screen's own track";
  EXPECT_TRUE(Track(1).IsPlaying());
  EXPECT_FLOAT_EQ(Track(1).volume, 0.5f);

  Pans("R");
  EXPECT_FALSE(Track(1).IsPlaying());
  EXPECT_TRUE(Track(2).IsPlaying());
  EXPECT_FLOAT_EQ(MusicVolume(), 0.f);

  // Changed while the global music is muted: the return must take the new setting, not bring back
  // the earlier 0.5. "LL" also passes through screen 1, whose track has to stop again.
  GlobalSounds::MusicVolume = 0.8f;
  Pans("LL");
  EXPECT_FALSE(Track(1).IsPlaying());
  EXPECT_FALSE(Track(2).IsPlaying());
  EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
}

TEST_F(ScreenManagerTest, AScreenWithATrackFlagButNoSourceStaysQuiet) {
  def.screens[1].hasCustomMusicTrack = true;
  def.screens[1].hasMusicSource = false;
  BuildAndStart();
  Pans("R");
  EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
}

TEST_F(ScreenManagerTest, LeavingTheBulbsScreensBringsDaylight) {
  def.screens[1].showLightBulb = false;
  BuildAndStart();
  EXPECT_TRUE(lightBulb->ActiveSelf());
  LightingManager::Instance->TurnOffLights();
  // Without darkness first, the daylight found after the pan would prove nothing.
  ASSERT_FALSE(LightingManager::Instance->IsDaylight);
  Pans("R");
  EXPECT_FALSE(lightBulb->ActiveSelf());
  EXPECT_TRUE(LightingManager::Instance->IsDaylight);
  Pans("L");
  EXPECT_TRUE(lightBulb->ActiveSelf());
}

TEST_F(ScreenManagerTest, ReturningToTheFirstScreenShowsTheLogoHalfASecondLater) {
  BuildAndStart();
  RunSeconds(1.f);
  EXPECT_TRUE(splashLogo->ActiveSelf());
  sm().PanRight();
  EXPECT_FALSE(splashLogo->ActiveSelf()) << "hidden at once when the first screen is left";
  // Lets the pan end, or the press back would be ignored.
  RunSeconds(1.f);
  sm().PanLeft();
  // 27 frames after the press the logo is still hidden; 6 more make 33 (0.55 s), past the half
  // second.
  RunSeconds(0.45f);
  EXPECT_FALSE(splashLogo->ActiveSelf());
  RunSeconds(0.1f);
  EXPECT_TRUE(splashLogo->ActiveSelf());
}

TEST_F(ScreenManagerTest, FreezingReturnsEveryBubble) {
  BuildAndStart();
  for (int i = 0; i < 4; ++i) gm().SpawnBubble(FreePoint(0, 5.f * i), 0, 4.f, {});
  Pans("R");
  EXPECT_TRUE(gm()._ActiveBubbles.empty());
  // The pool is back at def.maxBubbles, so the bubbles were returned to it rather than destroyed.
  EXPECT_EQ(gm()._BubblePool.size(), 50u);
}

TEST_F(ScreenManagerTest, SnapJumpsWithoutAPan) {
  BuildAndStart();
  sm().SnapCameraToScreen(2);
  EXPECT_EQ(sm().CurrentScreenID, 2);
  EXPECT_FALSE(sm()._IsTweening);
  EXPECT_NEAR(cameraRig->GetTransform().LocalPosition().x, 160.f, 1e-4f);
  EXPECT_FALSE(screen(0).GetGameObject().ActiveSelf());
  EXPECT_TRUE(screen(2).GetGameObject().ActiveSelf());
  EXPECT_FALSE(rightButton->ActiveSelf());
  // Old and new screen are the same object here, so putting the old one to sleep after waking the
  // new one would leave nothing shown.
  sm().SnapCameraToScreen(2);
  EXPECT_TRUE(screen(2).GetGameObject().ActiveSelf()) << "snapping onto the screen shown keeps it awake";
}

}  // namespace
}  // namespace tiltopia::test
