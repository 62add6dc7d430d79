// The options button and the parental gates, as a parent uses them on the first screen: with no
// lock the button opens the settings, whose changes act at once and whose Save closes the panel and
// writes the settings file; with a lock on, the button asks a question first, and only the right
// answer opens the settings. While a panel is open the jets stay quiet.
#include <filesystem>
#include <string>

#include "core/GameManager.h"
#include "engine/settings/Prefs.h"
#include "engine/settings/SettingsStore.h"
#include "engine/time/Time.h"
#include "objects/Bubble.h"
#include "ui/GlobalSounds.h"
#include "ui/ParentLock.h"
#include "ui/UI.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class OptionsTest : public RealScene {
 protected:
  void SetUp() override {
    file = std::filesystem::path(::testing::TempDir()) /
           (std::string("options-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    std::filesystem::remove(file);
    tt::Prefs::Open(file);
    RealScene::SetUp();
    RunSeconds(0.5);
  }
  void TearDown() override {
    RealScene::TearDown();
    tt::Prefs::Close();
    std::filesystem::remove(file);
  }

  bool Shown(std::string_view inName) { return tt::WidgetSystem::Current()->FindActive(inName) != nullptr; }
  ParentLock* Gate(std::string_view inName) {
    tt::GameObject* o = Find(inName);
    return o != nullptr ? o->GetComponent<ParentLock>() : nullptr;
  }
  /// Whether any jet blew a new bubble over the next inSeconds.
  bool JetsBlow(double inSeconds) {
    bool blown = false;
    for (int i = 0; i < static_cast<int>(inSeconds * 60); ++i) {
      RunFrames(1);
      for (tt::GameObject* b : BubblesInPlay()) {
        const Bubble* bubble = b->GetComponent<Bubble>();
        blown = blown || (bubble->Phase == 0 && bubble->_SpawnTime >= tt::Time::Now());
      }
    }
    return blown;
  }
  /// The settings as a fresh start would read them from the file.
  tt::SettingsStore Saved() {
    tt::SettingsStore store(file);
    EXPECT_TRUE(store.Load());
    return store;
  }

  std::filesystem::path file;
};

TEST_F(OptionsTest, TheButtonOpensTheSettingsAndSaveClosesThemAndWritesTheFile) {
  ASSERT_FALSE(Shown("OptionsPanel"));
  ASSERT_TRUE(Tap("OptionsButton"));
  RunSeconds(0.3);
  ASSERT_TRUE(Shown("OptionsPanel"));
  EXPECT_FALSE(Shown("ParentLock"));
  // While it is open the jets are quiet, and the screen behind it does not take touches.
  EXPECT_FALSE(JetsBlow(6.0));
  const size_t counted = Counted().size();
  Hold(1, OnScreen(0, -5), 0.5);
  EXPECT_EQ(Counted().size(), counted);

  // Changes act at once.
  ASSERT_TRUE(DragSlider("MusicSlider", 0.2f));
  EXPECT_NEAR(GlobalSounds::MusicVolume, 0.2f, 0.03f);
  ASSERT_TRUE(GameManager::ShouldShowTutorial);
  ASSERT_TRUE(Tap("TutorialCheckbox"));
  EXPECT_FALSE(GameManager::ShouldShowTutorial);
  EXPECT_FALSE(Shown("SecureLockCheckbox")) << "the secure lock is offered before the parent lock is on";
  ASSERT_TRUE(Tap("ParentLockCheckbox"));
  EXPECT_TRUE(UI::ParentLockEnabled);
  EXPECT_TRUE(Shown("SecureLockCheckbox"));

  ASSERT_TRUE(Tap("SaveButton"));
  RunSeconds(0.4);
  EXPECT_FALSE(Shown("OptionsPanel"));
  const tt::SettingsStore saved = Saved();
  EXPECT_NEAR(saved.GetFloat("MusicVolume", -1.f), 0.2f, 0.03f);
  EXPECT_EQ(saved.GetString("ShowTutorial"), "False");
  EXPECT_EQ(saved.GetString("ParentLock"), "True");
  EXPECT_EQ(saved.GetString("SecureLock"), "False");
  EXPECT_EQ(saved.GetString("RealGravity"), "True");
  // The jets come back.
  EXPECT_TRUE(JetsBlow(6.0));

  // With the parent lock saved, the button now asks a question instead.
  ASSERT_TRUE(Tap("OptionsButton"));
  RunSeconds(0.4);
  EXPECT_TRUE(Shown("ParentLock"));
  EXPECT_FALSE(Shown("OptionsPanel"));
}

TEST_F(OptionsTest, TheSoundsSettingQuietsTheEffectsNotTheMusic) {
  RunSeconds(2.5);  // the background music has begun
  struct Case {
    int screen;
    const char* music;
  };
  for (const Case& c : {Case{0, "the background music"}, Case{4, "the music screen's own track"}}) {
    SCOPED_TRACE(c.music);
    GoToScreen(c.screen);
    RunSeconds(0.5);
    const float full = Loudness(1.0);
    EXPECT_GT(full, 0.005f) << "silent with both settings up";
    GoToScreen(0);
    ASSERT_TRUE(Tap("OptionsButton"));
    RunSeconds(0.3);
    ASSERT_TRUE(DragSlider("EffectsSlider", 0.f));
    ASSERT_TRUE(Tap("SaveButton"));
    RunSeconds(0.4);
    GoToScreen(c.screen);
    RunSeconds(0.5);
    EXPECT_GT(Loudness(1.0), 0.005f) << c.music << " went quiet with the sounds";
    // Sounds back up for the next case.
    GoToScreen(0);
    ASSERT_TRUE(Tap("OptionsButton"));
    RunSeconds(0.3);
    ASSERT_TRUE(DragSlider("EffectsSlider", 1.f));
    ASSERT_TRUE(Tap("SaveButton"));
    RunSeconds(0.4);
  }
}

TEST_F(OptionsTest, WithTiltGravityOffThingsFallStraightDownAndWithTheHintOffNoHintShows) {
  ASSERT_TRUE(Shown("FingerHint")) << "no hint on the first screen at the start";
  ASSERT_TRUE(Tap("OptionsButton"));
  RunSeconds(0.3);
  ASSERT_TRUE(Tap("GravityCheckbox"));
  ASSERT_TRUE(Tap("TutorialCheckbox"));
  ASSERT_TRUE(Tap("SaveButton"));
  RunSeconds(0.4);
  EXPECT_EQ(Saved().GetString("RealGravity"), "False");
  // The hint that was showing goes at once.
  EXPECT_FALSE(Shown("FingerHint"));

  CurrentScreen().StopJetstreams();
  for (const tt::Vec3& g : {tt::Vec3{-0.8f, -0.6f, 0.f}, tt::Vec3{0.f, 1.f, 0.f}}) {
    SCOPED_TRACE(testing::Message() << "tilt " << g.x << ", " << g.y);
    Tilt(g);
    RunSeconds(0.3);
    EXPECT_FALSE(GameManager::Instance->IsInverted);
    const std::vector<Spawned> made = SpawnOne(1, OnScreen(0, 10));
    ASSERT_EQ(made.size(), 1u);
    RunSeconds(0.4);
    const tt::Vec3 p = made[0].object->GetTransform().Position();
    EXPECT_NEAR(p.x, made[0].at.x, 0.5f) << "drifted with the tilt";
    EXPECT_LT(p.y, made[0].at.y - 5.f) << "did not fall down";
  }
  // Nor on the screens entered from now on.
  Upright();
  GoToScreen(1);
  EXPECT_FALSE(Shown("FingerHint"));
}

TEST_F(OptionsTest, OnlyTheRightAnswerOpensTheSettings) {
  struct Case {
    const char* gate;
    bool secure;
    bool firstRight, secondRight;
  };
  for (const Case& c : {Case{"ParentLock", false, true, true}, Case{"ParentLock", false, false, true},
                        Case{"SecureLock", true, true, true}, Case{"SecureLock", true, true, false},
                        Case{"SecureLock", true, false, true}}) {
    const bool right = c.firstRight && c.secondRight;
    SCOPED_TRACE(testing::Message() << c.gate << (right ? " right" : " wrong"));
    // The locks as a parent left them in the settings; the secure one asks even with the parent
    // lock off.
    UI::ParentLockEnabled = !c.secure;
    UI::SecureLockEnabled = c.secure;
    ASSERT_TRUE(Tap("OptionsButton"));
    RunSeconds(0.4);
    ASSERT_TRUE(Shown(c.gate));
    EXPECT_FALSE(Shown("OptionsPanel"));
    ParentLock* gate = Gate(c.gate);
    ASSERT_NE(gate, nullptr);
    // The answer at position k stands over the k-th seventh of the slider.
    const auto at = [](int inPosition, bool inRight) {
      return (static_cast<float>(inRight ? inPosition : inPosition + 1) + 0.5f) / 7.f;
    };
    ASSERT_TRUE(DragSlider(std::string(c.gate) + "Slider1", at(gate->_AnswerPosition1, c.firstRight)));
    if (c.secure) {
      // The first answer alone decides nothing.
      RunSeconds(0.1);
      EXPECT_TRUE(Shown(c.gate));
      ASSERT_TRUE(DragSlider(std::string(c.gate) + "Slider2", at(gate->_AnswerPosition2, c.secondRight)));
    }
    RunSeconds(0.5);
    EXPECT_FALSE(Shown(c.gate)) << "the gate stays after an answer";
    EXPECT_EQ(Shown("OptionsPanel"), right);
    // The jets stay quiet while the settings are open, and blow again once the gate or the
    // settings have closed.
    if (right) {
      EXPECT_FALSE(JetsBlow(6.0));
      ASSERT_TRUE(Tap("SaveButton"));
      RunSeconds(0.4);
      EXPECT_FALSE(Shown("OptionsPanel"));
    }
    EXPECT_TRUE(JetsBlow(6.0));
  }
}

}  // namespace
}  // namespace tiltopia::test
