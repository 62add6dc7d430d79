// The overlay: splash logo and light-bulb pop-ins and their sounds, the options button, the debug
// console and the scene reloader.
#include <gtest/gtest.h>

#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
#include "tests/support/PlayFixture.h"
#include "ui/ReloadScene.h"

namespace tiltopia::test {
namespace {

// Drives the running play scene's overlay and checks what a child would see and hear: which
// sprites are active, their scale and alpha, and which clip the shared sound pool is playing, at
// what volume and pitch. Setup lets the start-up splash finish, swaps in three test clips and
// silences the pool, so a sound found later comes from the test itself. Timed tests step frame by
// frame and note when a clip is first heard. The reloader test at the end uses an engine of its
// own instead of this fixture.
class UITest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildAndStart();
    RunSeconds(1.5f);  // the manager's own splash and its sounds are over
    ui = UI::Instance.Get();
    ASSERT_NE(ui, nullptr);
    // The order matters: the overlay picks clips by index, so 0 is the pop, 1 the spoken name and
    // 2 the click.
    ui->_Clips = {pop, name, click};
    StopAllSounds();
  }
  static void StopAllSounds() {
    for (const auto& s : GlobalSounds::Instance->_AudioSources) s->Stop();
  }
  /// The pool source playing inClip now, or null.
  static tt::AudioSource* Playing(const tt::AudioClipPtr& inClip) {
    // Both conditions count: a source that still holds the clip but has stopped is no match.
    for (const auto& s : GlobalSounds::Instance->_AudioSources) {
      if (s->clip == inClip && s->IsPlaying()) return s.Get();
    }
    return nullptr;
  }
  UI* ui = nullptr;
  tt::AudioClipPtr pop = TestClip("pop", 0.05f), name = TestClip("name", 0.05f),
                   click = TestClip("click", 0.05f);
};

TEST_F(UITest, StartsWithBothSpritesRecordedAtTheirSceneScale) {
  // A fresh scene whose sprites are scaled: the pop-ins grow them back to that scale.
  def.screens[0].showLightBulb = false;
  // Builds a second scene without running it, so the scales can be set before the first frame
  // records them. The expectations go through UI::Instance because ui was taken from the scene of
  // SetUp.
  Build();
  splashLogo->GetTransform().SetLocalScale({2, 2, 1});
  lightBulb->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
  RunFrames(1);
  EXPECT_FALSE(lightBulb->ActiveSelf());
  EXPECT_EQ(UI::Instance->_SplashLogoScale, (tt::Vec3{2, 2, 1}));
  EXPECT_EQ(UI::Instance->_LightBulbScale, (tt::Vec3{1.5f, 1.5f, 1}));
}

TEST_F(UITest, SplashLogoPopsInWithThePopAndTheSpokenName) {
  ui->HideSplashLogo();
  EXPECT_FALSE(splashLogo->ActiveSelf());
  const tt::Vec3 full = ui->_SplashLogoScale;
  ui->ShowSplashLogo();
  EXPECT_TRUE(splashLogo->ActiveSelf());
  EXPECT_NEAR(splashLogo->GetTransform().LocalScale().x, 0.3f * full.x, 1e-5f);
  // The big pop starts 0.2 s after the call, the spoken name 0.4 s after it.
  const double t0 = tt::Time::NowPrecise();
  double popAt = -1, nameAt = -1;
  // Runs just past the later sound, at 0.4 s. The checks for a negative time keep the first frame
  // on which each clip is heard, not the last.
  while (tt::Time::NowPrecise() - t0 < 0.45) {
    RunFrames(1);
    if (tt::AudioSource* s = Playing(pop); s != nullptr && popAt < 0) {
      popAt = tt::Time::NowPrecise() - t0;
      EXPECT_FLOAT_EQ(s->volume, 0.6f);
      EXPECT_FLOAT_EQ(s->pitch, 0.5f);
    }
    if (tt::AudioSource* s = Playing(name); s != nullptr && nameAt < 0) {
      nameAt = tt::Time::NowPrecise() - t0;
      EXPECT_FLOAT_EQ(s->volume, 0.9f);
      EXPECT_FLOAT_EQ(s->pitch, 1.f);
    }
  }
  EXPECT_GE(popAt, 0.2 - 1e-6);
  // A delayed call lands on the first frame at or after its due time, so it may be up to one frame
  // late: 0.2 to about 0.217 s here. The 1e-6 absorbs rounding.
  EXPECT_LE(popAt, 0.2 + 1.0 / 60 + 1e-6);
  EXPECT_GE(nameAt, 0.4 - 1e-6);
  EXPECT_LE(nameAt, 0.4 + 1.0 / 60 + 1e-6);
  RunSeconds(0.1f);
  EXPECT_NEAR(splashLogo->GetTransform().LocalScale().x, full.x, 1e-4f);
  EXPECT_NEAR(splashLogo->GetTransform().LocalScale().y, full.x, 1e-4f);
}

TEST_F(UITest, ReturningToTheFirstScreenReplaysTheSplash) {
  sm().PanRight();
  RunSeconds(1.f);
  EXPECT_FALSE(splashLogo->ActiveSelf());
  // Silences the pool before panning back, so that only the replayed splash can set the two times.
  StopAllSounds();
  sm().PanLeft();
  const double t0 = tt::Time::NowPrecise();
  double popAt = -1, nameAt = -1;
  while (tt::Time::NowPrecise() - t0 < 1.2) {
    RunFrames(1);
    if (popAt < 0 && Playing(pop) != nullptr) popAt = tt::Time::NowPrecise() - t0;
    if (nameAt < 0 && Playing(name) != nullptr) nameAt = tt::Time::NowPrecise() - t0;
  }
  // Two delayed calls in a row (the logo, then its sound), each landing on a frame boundary.
  const double slack = 2.0 / 60 + 1e-6;
  EXPECT_GE(popAt, 0.7 - 1e-6);
  EXPECT_LE(popAt, 0.7 + slack);
  EXPECT_GE(nameAt, 0.9 - 1e-6);
  EXPECT_LE(nameAt, 0.9 + slack);
  // Both sounds are timed from the same showing of the logo, so the lateness of the logo itself
  // cancels out and one frame of tolerance is enough: 0.9 - 0.7 = 0.2.
  EXPECT_NEAR(nameAt - popAt, 0.2, 1.0 / 60 + 1e-6);
  EXPECT_TRUE(splashLogo->ActiveSelf());
}

TEST_F(UITest, LeavingTheFirstScreenBeforeTheLogoPopsInKeepsItHidden) {
  // A child who presses the right arrow within half a second of launch: the logo, still due, must
  // not pop in over the next screen.
  Build();
  RunFrames(2);
  sm().PanRight();
  // Runs well past the moment the logo was due, so a pop-in that was not cancelled would show up
  // here.
  RunSeconds(1.5f);
  EXPECT_EQ(sm().CurrentScreenID, 1);
  EXPECT_FALSE(splashLogo->ActiveSelf());
}

TEST_F(UITest, LightBulbPopsInOnceAndFadesUp) {
  // Gives the bulb a sprite before it is shown, so that the fade has an alpha to change and the
  // test one to read.
  auto* sprite = lightBulb->AddComponent<tt::SpriteWidget>();
  const tt::Vec3 full = ui->_LightBulbScale;
  ui->HideLightBulb();
  EXPECT_FALSE(lightBulb->ActiveSelf());
  ui->ShowLightBulb();
  EXPECT_TRUE(lightBulb->ActiveSelf());
  EXPECT_NEAR(lightBulb->GetTransform().LocalScale().x, 0.3f * full.x, 1e-5f);
  EXPECT_FLOAT_EQ(sprite->Alpha(), 0.f);
  RunSeconds(0.1f);
  const float midScale = lightBulb->GetTransform().LocalScale().x;
  const float midAlpha = sprite->Alpha();
  EXPECT_GT(midAlpha, 0.f);
  EXPECT_LT(midAlpha, 1.f);
  ui->ShowLightBulb();  // already showing: no restart
  EXPECT_FLOAT_EQ(lightBulb->GetTransform().LocalScale().x, midScale);
  EXPECT_FLOAT_EQ(sprite->Alpha(), midAlpha);
  // The fade is over by 0.25 s after the call (0.1 + 0.15), while the scale is given until 0.4 s
  // to reach its full size.
  RunSeconds(0.15f);
  EXPECT_FLOAT_EQ(sprite->Alpha(), 1.f);
  RunSeconds(0.15f);
  EXPECT_NEAR(lightBulb->GetTransform().LocalScale().x, full.x, 1e-4f);
}

TEST_F(UITest, ButtonSoundsAndTheOptionsButton) {
  const struct {
    const char* name;
    int op;
    const tt::AudioClipPtr* clip;
    float volume;
    float pitch;
  } cases[] = {
      {"button", 0, &click, 0.2f, 0.4f}, {"options button", 1, &click, 0.2f, 0.4f},
      {"big pop", 2, &pop, 0.6f, 0.5f},  {"small pop", 3, &pop, 0.3f, 0.75f},
      {"name", 4, &name, 0.9f, 1.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases share a clip, so a sound left over from the case before could pass for this
    // one.
    StopAllSounds();
    switch (c.op) {
      case 0:
        ui->PlayButtonSound();
        break;
      case 1:
        ui->OptionsButtonPressed();
        break;
      case 2:
        ui->PlayBigPopClip();
        break;
      case 3:
        ui->PlaySmallPopClip();
        break;
      default:
        ui->PlayTumoClip();
        break;
    }
    // No frame runs in between: the sound has to start within the call itself.
    tt::AudioSource* s = Playing(*c.clip);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume, c.volume);
    EXPECT_FLOAT_EQ(s->pitch, c.pitch);
  }
}

TEST_F(UITest, AMissingClipIsReportedByTheSoundPool) {
  // Only the pop at index 0 is left, so the click at index 2 is out of range. The button must then
  // hand the pool a null clip, which it logs, rather than read past the end.
  ui->_Clips.resize(1);
  logLines.clear();
  ui->PlayButtonSound();
  EXPECT_TRUE(Logged("GlobalSounds.PlayClip()   inClip is null!"));
}

TEST_F(UITest, DebugConsoleAppendsClearsAndShows) {
  tt::GameObject* labelGO = scene().CreateObject("DebugLabel", debugPanel.Get());
  auto* label = labelGO->AddComponent<tt::Label>();
  DBug& console = *DBug::Instance;
  console._DebugLabel = label;
  console.Log("one");
  console.Log("two", false);
  EXPECT_EQ(label->text, "one\ntwo\n");
  // With true the text is replaced and gets no line break; with false, or no second argument, the
  // message is appended with one.
  console.Log("fresh", true);
  EXPECT_EQ(label->text, "fresh");
  console.SetVisible(true);
  EXPECT_TRUE(debugPanel->ActiveSelf());
  console.SetVisible(false);
  EXPECT_FALSE(debugPanel->ActiveSelf());
}

TEST(ReloadSceneTest, LoadsThePlaySceneAtTheEndOfTheFrame) {
  tt::Engine engine;
  int builds = 0;
  tt::SceneRegistry::Register("Scene", [&builds](tt::Scene& inScene) {
    ++builds;
    inScene.CreateObject("Marker");
  });
  engine.GetScene().CreateObject("Reloader")->AddComponent<ReloadScene>();
  // Adding the component leaves the current scene in place; the swap happens during the next
  // frame, and the builder runs once.
  EXPECT_EQ(engine.GetScene().Name(), "Empty");
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.GetScene().Name(), "Scene");
  EXPECT_EQ(builds, 1);
  EXPECT_NE(engine.GetScene().FindActive("Marker"), nullptr);
}

}  // namespace
}  // namespace tiltopia::test
