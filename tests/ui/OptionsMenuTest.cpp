// The options panel: what it shows at launch and the music start it schedules, what each control
// changes at once, saving the settings, and its fade in and out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/settings/Prefs.h"
#include "engine/settings/SettingsStore.h"
#include "engine/widgets/WidgetSystem.h"
#include "tests/ui/OptionsFixture.h"

namespace tiltopia::test {
namespace {

// Tests of the panel against the real sounds, UI and settings store. Most build the scene, run one
// frame so the UI puts the panels away, call Show() and then work the controls directly instead of
// through touches. Settings live in statics and in a store shared by the whole process, so each
// test closes the store when it ends. A test that checks the disk must call OpenPrefsFile() before
// building, because the panel reads the settings as it is created.
class OptionsMenuTest : public OptionsFixture {
 protected:
  void TearDown() override {
    // Closed before its file is removed, so the next test does not start with this one's values.
    tt::Prefs::Close();
    if (!prefsFile.empty()) {
      // The error_code form does not throw, so a failed removal cannot fail the test.
      std::error_code ignored;
      std::filesystem::remove(prefsFile, ignored);
    }
  }
  /// Opens a settings file of this test's own (empty), so saving reaches the disk.
  tt::SettingsStore& OpenPrefsFile() {
    // Named after the running test, so tests do not share a file.
    prefsFile =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("options-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    std::error_code ignored;
    // Clears what an interrupted earlier run may have left; otherwise the panel would load those
    // values.
    std::filesystem::remove(prefsFile, ignored);
    return tt::Prefs::Open(prefsFile);
  }
  std::filesystem::path prefsFile;
};

TEST_F(OptionsMenuTest, ControlsShowTheLoadedSettingsWithoutActingOnThem) {
  const struct {
    const char* name;
    bool stored;  // a second run with these values in the store, else a first run
    float music, effects;
    bool tutorial, gravity, parentLock, secureLock;
    float listenerAfter;  // the first run leaves the listener volume at the engine's default
  } cases[] = {
      {"first run", false, 0.5f, 0.7f, true, true, false, false, 1.f},
      {"stored", true, 0.25f, 0.4f, false, true, true, false, 0.4f},
      {"stored, secure lock only", true, 0.f, 1.f, true, false, false, true, 1.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs its own launch: an empty store, and the listener back at 1 so that a change
    // to it shows.
    tt::Prefs::Close();
    tt::AudioListener::volume = 1.f;
    tt::SettingsStore& store = tt::Prefs::Store();
    // PrefSaved marks the store as holding settings. Switches are stored as the words True and
    // False, not as numbers.
    if (c.stored) {
      store.SetInt("PrefSaved", 1);
      store.SetFloat("MusicVolume", c.music);
      store.SetFloat("EffectsVolume", c.effects);
      store.SetString("ShowTutorial", c.tutorial ? "True" : "False");
      store.SetString("RealGravity", c.gravity ? "True" : "False");
      store.SetString("ParentLock", c.parentLock ? "True" : "False");
      store.SetString("SecureLock", c.secureLock ? "True" : "False");
    }
    BuildWithPanels();
    // In the last row the secure lock is on without the parent lock: the box must show the stored
    // value even though the lock it depends on is off.
    EXPECT_FLOAT_EQ(menu()._MusicSlider->Value(), c.music);
    EXPECT_FLOAT_EQ(menu()._EffectsSlider->Value(), c.effects);
    EXPECT_EQ(menu()._TutorialCheckbox->IsOn(), c.tutorial);
    EXPECT_EQ(menu()._GravityCheckbox->IsOn(), c.gravity);
    EXPECT_EQ(menu()._ParentLockCheckbox->IsOn(), c.parentLock);
    EXPECT_EQ(menu()._SecureLockCheckbox->IsOn(), c.secureLock);
    // Stored settings set the listener to the effects volume, 0.4 in the second row. A first run
    // leaves it at 1 although the effects slider shows 0.7.
    EXPECT_FLOAT_EQ(tt::AudioListener::volume, c.listenerAfter);
    EXPECT_EQ(OptionsMenu::Instance.Get(), &menu());
    EXPECT_EQ(menu()._Panel.Get(), menu().GetGameObject().GetComponent<tt::Panel>());
  }
}

TEST_F(OptionsMenuTest, MusicStartsTwoAndAHalfSecondsAfterThePanelIsCreated) {
  BuildWithPanels();
  GlobalSounds& sounds = *GlobalSounds::Instance;
  EXPECT_TRUE(sounds.IsInvoking("StartMusic"));
  // Building runs no frames, so the time counts from the panel's creation: nothing plays at 2.45
  // s, and by 2.55 s the music has started and the pending call is gone.
  RunSeconds(2.45f);
  EXPECT_FALSE(sounds.Music->IsPlaying());
  RunSeconds(0.1f);
  EXPECT_TRUE(sounds.Music->IsPlaying());
  EXPECT_FALSE(sounds.IsInvoking("StartMusic"));
}

TEST_F(OptionsMenuTest, UIPutsThePanelsAwayBeforeTheFirstFrame) {
  BuildWithPanels();
  EXPECT_TRUE(menu().GetGameObject().ActiveSelf());  // awake at load, to read the settings
  RunFrames(1);
  // Putting away means both inactive and moved to a fixed place, measured from each object's
  // parent.
  const struct {
    const char* name;
    tt::GameObject* object;
    tt::Vec3 position;
  } cases[] = {
      {"plain gate", &plainGate().GetGameObject(), {0, 0, -10}},
      {"secure gate", &secureGate().GetGameObject(), {0, 0, -10}},
      {"options panel", &menu().GetGameObject(), {0, 0, -20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.object->ActiveSelf());
    EXPECT_EQ(c.object->GetTransform().LocalPosition(), c.position);
  }
}

TEST_F(OptionsMenuTest, EachControlChangesItsSettingAtOnce) {
  BuildWithPanelsAndStart();
  menu().Show();
  GlobalSounds& sounds = *GlobalSounds::Instance;

  // The sliders, as a finger moves them.
  menu()._MusicSlider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(GlobalSounds::MusicVolume, 0.3f);
  EXPECT_FLOAT_EQ(sounds.Music->volume, 0.3f);
  // The music slider works on the music source alone; the listener would scale the effects as
  // well.
  EXPECT_FLOAT_EQ(tt::AudioListener::volume, 1.f);
  menu()._EffectsSlider->SetValue(0.2f);
  EXPECT_FLOAT_EQ(GlobalSounds::EffectsVolume, 0.2f);
  EXPECT_FLOAT_EQ(tt::AudioListener::volume, 0.2f);
  EXPECT_FLOAT_EQ(tt::WidgetSystem::soundVolume, 0.2f);
  EXPECT_FLOAT_EQ(sounds.Music->volume, 0.3f);  // the music ignores the effects volume

  // The check boxes, tapped.
  const struct {
    const char* name;
    tt::CheckBox* box;
    bool* setting;
  } boxes[] = {
      {"tutorial", menu()._TutorialCheckbox.Get(), &GameManager::ShouldShowTutorial},
      {"gravity", menu()._GravityCheckbox.Get(), &GameManager::ShouldUseAccelerometerGravity},
      {"parent lock", menu()._ParentLockCheckbox.Get(), &UI::ParentLockEnabled},
      {"secure lock", menu()._SecureLockCheckbox.Get(), &UI::SecureLockEnabled},
  };
  // Toggling twice checks both directions from whatever the setting was, and restores it for the
  // next row. The parent lock is therefore off again when the secure box, hidden at that point, is
  // toggled.
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.name);
    const bool before = *b.setting;
    b.box->Toggle();
    EXPECT_EQ(*b.setting, !before);
    b.box->Toggle();
    EXPECT_EQ(*b.setting, before);
  }
}

TEST_F(OptionsMenuTest, SecureLockBoxFollowsTheParentLockButKeepsItsSetting) {
  BuildWithPanelsAndStart();
  tt::GameObject& secureBox = menu()._SecureLockCheckbox->GetGameObject();
  menu().Show();
  // Holds the parent lock as it was when the panel was shown, not as it changes while the panel is
  // open.
  EXPECT_FALSE(menu()._InitialParentLockState);
  EXPECT_FALSE(secureBox.ActiveSelf());  // parent lock off: no secure lock to offer

  menu()._ParentLockCheckbox->Toggle();
  EXPECT_TRUE(secureBox.ActiveSelf());
  menu()._SecureLockCheckbox->Toggle();
  EXPECT_TRUE(UI::SecureLockEnabled);
  menu()._ParentLockCheckbox->Toggle();
  EXPECT_FALSE(UI::ParentLockEnabled);
  EXPECT_FALSE(secureBox.ActiveSelf());
  // Hiding the box does not clear its setting, so turning the parent lock on again brings back the
  // earlier choice.
  EXPECT_TRUE(UI::SecureLockEnabled);
  EXPECT_TRUE(menu()._SecureLockCheckbox->IsOn());

  // Reopened with the parent lock on, the secure box shows from the start.
  menu()._ParentLockCheckbox->Toggle();
  menu().Hide();
  // Lets the fade-out finish, so the next Show() is a true reopening.
  RunSeconds(0.3f);
  menu().Show();
  EXPECT_TRUE(menu()._InitialParentLockState);
  EXPECT_TRUE(secureBox.ActiveSelf());
}

TEST_F(OptionsMenuTest, LettingGoOfTheEffectsSliderPlaysTheSampleOnce) {
  BuildWithPanelsAndStart();
  menu().Show();
  // Silences the pool, so a playing sample can only come from the slider.
  StopAllSounds();
  menu()._EffectsSlider->SetValue(0.35f);
  EXPECT_EQ(Playing(sample), nullptr);  // moving alone is silent
  // Stands for the finger lifting; SetValue() alone does not raise this event.
  menu()._EffectsSlider->onDragEnd.Invoke();
  tt::AudioSource* s = Playing(sample);
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->volume, 1.f);  // the listener volume (0.35) scales it
  // Playing() stops at the first match, so a second copy started by the same release would show
  // only in this count.
  int playing = 0;
  for (const auto& src : GlobalSounds::Instance->_AudioSources)
    playing += (src->clip == sample && src->IsPlaying());
  EXPECT_EQ(playing, 1);
}

TEST_F(OptionsMenuTest, SaveWritesTheSixSettingsToDiskAndCloses) {
  OpenPrefsFile();
  BuildWithPanelsAndStart();
  tt::Prefs::Store().DeleteKey("PrefSaved");  // so the file shows whether saving writes it
  menu().Show();
  RunSeconds(0.25f);
  menu()._MusicSlider->SetValue(0.15f);
  menu()._EffectsSlider->SetValue(0.85f);
  menu()._TutorialCheckbox->Toggle();    // off
  menu()._ParentLockCheckbox->Toggle();  // on
  menu()._SecureLockCheckbox->Toggle();  // on
  // The click looked for below must come from the Save button, not from an earlier sound.
  StopAllSounds();

  // No frame runs between this click and the reading of the file, so saving has to finish within
  // the click itself.
  Find<tt::Button>("SaveButton")->Click();

  // A separate store that loads the file, so the values checked come from the disk and not from
  // memory.
  tt::SettingsStore onDisk(prefsFile);
  ASSERT_TRUE(onDisk.Load());
  // Saving writes the settings but not this marker, which was deleted above.
  EXPECT_FALSE(onDisk.HasKey("PrefSaved"));
  // A value stored under another type reads as the default, so these check the types too.
  EXPECT_FLOAT_EQ(onDisk.GetFloat("MusicVolume", -1.f), 0.15f);
  EXPECT_FLOAT_EQ(onDisk.GetFloat("EffectsVolume", -1.f), 0.85f);
  const struct {
    const char* key;
    const char* text;
  } texts[] = {
      {"ShowTutorial", "False"}, {"RealGravity", "True"}, {"ParentLock", "True"}, {"SecureLock", "True"}};
  for (const auto& t : texts) {
    SCOPED_TRACE(t.key);
    EXPECT_EQ(onDisk.GetString(t.key, "missing"), t.text);
  }

  tt::AudioSource* click = Playing(UI::Instance->_Clips[2]);
  ASSERT_NE(click, nullptr);
  EXPECT_FLOAT_EQ(click->volume, 0.2f);
  EXPECT_FLOAT_EQ(click->pitch, 0.4f);
  EXPECT_TRUE(menu().GetGameObject().ActiveSelf());  // fading out
  // Save also closes the panel; 0.25 s is enough for the fade to end and the object to be switched
  // off.
  RunSeconds(0.25f);
  EXPECT_FALSE(menu().GetGameObject().ActiveSelf());
}

TEST_F(OptionsMenuTest, ChangesWithoutSavingLeaveTheStoreAsItWas) {
  OpenPrefsFile();
  BuildWithPanelsAndStart();
  menu().Show();
  menu()._MusicSlider->SetValue(0.05f);
  EXPECT_FLOAT_EQ(GlobalSounds::Instance->Music->volume, 0.05f);  // heard at once
  // The store still has the first launch's 0.5 while the music already plays at 0.05: only saving
  // carries a change over.
  EXPECT_FLOAT_EQ(tt::Prefs::Store().GetFloat("MusicVolume"), 0.5f);
  // Seeding the store on a first launch stays in memory too, so there is no file until something
  // saves.
  EXPECT_FALSE(std::filesystem::exists(prefsFile));
}

TEST_F(OptionsMenuTest, ShowAndHideFadeThePanel) {
  BuildWithPanelsAndStart();
  tt::Panel& panel = *menu()._Panel;
  menu().Show();
  EXPECT_TRUE(menu().GetGameObject().ActiveSelf());
  // The object is active at once, but the fade only advances with frames, so the panel starts
  // fully transparent.
  EXPECT_FLOAT_EQ(panel.Alpha(), 0.f);
  RunSeconds(0.1f);
  // The fade is complete by 0.22 s, so 0.1 s falls near its middle. The wide bounds allow for a
  // frame more or less.
  EXPECT_GT(panel.Alpha(), 0.2f);
  EXPECT_LT(panel.Alpha(), 0.8f);
  RunSeconds(0.12f);
  EXPECT_FLOAT_EQ(panel.Alpha(), 1.f);

  menu().Hide();
  RunSeconds(0.1f);
  // The object has to stay active while it fades out, since its frames drive the fade.
  EXPECT_TRUE(menu().GetGameObject().ActiveSelf());
  EXPECT_LT(panel.Alpha(), 0.8f);
  // Reopened during the fade-out: the old fade must not close it.
  menu().Show();
  // Long enough for the interrupted fade-out to have ended; had it still been running, the panel
  // would be inactive by now.
  RunSeconds(0.5f);
  EXPECT_TRUE(menu().GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(panel.Alpha(), 1.f);

  menu().Hide();
  RunSeconds(0.22f);
  EXPECT_FALSE(menu().GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(panel.Alpha(), 0.f);
}

}  // namespace
}  // namespace tiltopia::test
