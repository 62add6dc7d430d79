// The game manager's start-up and loops: settings load and first-run seeding, the touch slots and
// bubble pool, tilt, gravity and the smoothed up angle.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

using GameManagerTest = PlayFixture;

// The two volumes set first match neither seeded default, so reading 0.33 and 0.44 back shows that
// a first start writes defaults to the store without applying them to the listener or the widgets.
TEST_F(GameManagerTest, FirstRunSeedsTheStoreAndLeavesVolumesAlone) {
  tt::AudioListener::volume = 0.33f;
  tt::WidgetSystem::soundVolume = 0.44f;
  BuildAndStart();

  // The number between the arrows is the stored "PrefSaved" value: 0 here because nothing was
  // saved, 1 and 3 in the tests that set it.
  EXPECT_TRUE(Logged("FIRST TIME or CLEARED DATA >0<"));
  const tt::SettingsStore& store = tt::Prefs::Store();
  EXPECT_EQ(store.GetInt("PrefSaved"), 1);
  EXPECT_FLOAT_EQ(store.GetFloat("MusicVolume"), 0.5f);
  EXPECT_FLOAT_EQ(store.GetFloat("EffectsVolume"), 0.7f);
  EXPECT_EQ(store.GetString("ShowTutorial"), "True");
  EXPECT_EQ(store.GetString("RealGravity"), "True");
  EXPECT_EQ(store.GetString("ParentLock"), "False");
  EXPECT_EQ(store.GetString("SecureLock"), "False");
  EXPECT_EQ(store.GetString("Language"), "en");
  EXPECT_FLOAT_EQ(tt::AudioListener::volume, 0.33f);
  EXPECT_FLOAT_EQ(tt::WidgetSystem::soundVolume, 0.44f);
}

TEST_F(GameManagerTest, SecondRunLoadsTheStore) {
  tt::SettingsStore& store = tt::Prefs::Store();
  store.SetInt("PrefSaved", 1);
  store.SetFloat("MusicVolume", 0.25f);
  store.SetFloat("EffectsVolume", 0.7f);
  store.SetString("ShowTutorial", "False");
  store.SetString("RealGravity", "True");
  store.SetString("ParentLock", "true");  // only the exact text "True" is on
  store.SetString("SecureLock", "True");
  BuildAndStart();

  EXPECT_TRUE(Logged("PLAYER PREFS EXIST >1<"));
  EXPECT_FALSE(Logged("FIRST TIME or CLEARED DATA >0<"));
  EXPECT_FLOAT_EQ(GlobalSounds::MusicVolume, 0.25f);
  EXPECT_FLOAT_EQ(GlobalSounds::EffectsVolume, 0.7f);
  // Listener and widgets both take the effects volume: 0.7, not the 0.25 stored for music.
  EXPECT_FLOAT_EQ(tt::AudioListener::volume, 0.7f);
  EXPECT_FLOAT_EQ(tt::WidgetSystem::soundVolume, 0.7f);
  EXPECT_FALSE(GameManager::ShouldShowTutorial);
  EXPECT_TRUE(GameManager::ShouldUseAccelerometerGravity);
  EXPECT_FALSE(UI::ParentLockEnabled);
  EXPECT_TRUE(UI::SecureLockEnabled);
}

// The language a start takes, from the run's --language, the store and the system's locale; a
// first start keeps the system's language in the store, never the run's own.
struct LanguageStart {
  const char* name;
  const char* forThisRun;
  bool hasStore;
  const char* stored;    // null: the store has no "Language" (a file from before)
  const char* expected;
  const char* seeded;    // what a first start stores; null when the store is not seeded
};

class LanguageStartTest : public PlayFixture, public ::testing::WithParamInterface<LanguageStart> {};

// Each row runs one start-up. In "FirstStartForOneRun" the run asks for "de" while the system says
// "sv": the game uses "de" and the store gets "sv", so the next ordinary start is not stuck with a
// one-run choice.
TEST_P(LanguageStartTest, TheRunThenTheStoreThenTheSystem) {
  const LanguageStart& c = GetParam();
  // The locale is fixed before start-up, where the language is chosen, so the rows expecting "sv"
  // do not depend on the machine running the test.
  setenv("LANG", "sv_SE.UTF-8", 1);
  Language::ForThisRun = c.forThisRun;
  tt::SettingsStore& store = tt::Prefs::Store();
  // Setting the marker makes this a later start; without it start-up would seed the store.
  if (c.hasStore) store.SetInt("PrefSaved", 1);
  if (c.stored != nullptr) store.SetString("Language", c.stored);
  BuildAndStart();
  // ForThisRun is static and outlives the fixture, so it is emptied before the checks to keep one
  // row's choice out of later tests.
  Language::ForThisRun.clear();
  EXPECT_EQ(Language::Current, c.expected);
  if (c.seeded != nullptr) {
    EXPECT_EQ(store.GetString("Language"), c.seeded);
  }
  if (c.hasStore && c.stored == nullptr) {
    EXPECT_FALSE(store.HasKey("Language")) << "an older file is left as it is";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageStartTest,
                         ::testing::Values(LanguageStart{"FirstStart", "", false, nullptr, "sv", "sv"},
                                           LanguageStart{"FirstStartForOneRun", "de", false, nullptr, "de", "sv"},
                                           LanguageStart{"Stored", "", true, "fr", "fr", nullptr},
                                           LanguageStart{"OlderFile", "", true, nullptr, "sv", nullptr},
                                           LanguageStart{"StoredButOneRun", "it", true, "fr", "it", nullptr}),
                         [](const ::testing::TestParamInfo<LanguageStart>& inInfo) { return std::string(inInfo.param.name); });

// How a stored volume is written, and what is read back (a negative read: the default).
struct StoredVolume {
  const char* name;
  // Writes the row's value under the given key. Being a function rather than a float, it lets a
  // row store text where a number belongs, and serves both volume keys.
  void (*store)(tt::SettingsStore&, const char*);
  float read;
};

class StoredVolumeTest : public PlayFixture, public ::testing::WithParamInterface<StoredVolume> {};

TEST_P(StoredVolumeTest, DamagedVolumesFallBackToTheirDefaultsAndSayWhich) {
  const StoredVolume& c = GetParam();
  tt::SettingsStore& store = tt::Prefs::Store();
  // Without the marker start-up would seed the defaults, and the value under test would not be
  // what is loaded.
  store.SetInt("PrefSaved", 1);
  c.store(store, "MusicVolume");
  c.store(store, "EffectsVolume");
  BuildAndStart();
  // The two defaults differ, so a fallback that mixed up the keys would fail here.
  const float music = c.read < 0.f ? 0.5f : c.read;
  const float effects = c.read < 0.f ? 0.7f : c.read;
  EXPECT_FLOAT_EQ(GlobalSounds::MusicVolume, music);
  EXPECT_FLOAT_EQ(GlobalSounds::EffectsVolume, effects);
  EXPECT_FLOAT_EQ(tt::AudioListener::volume, effects);
  // The store holds the value in use, so a save never writes the damage back.
  EXPECT_EQ(store.GetFloat("MusicVolume", -2.f), music);
  // The fallback of -2 equals no expected volume, so a missing entry cannot pass for a repaired
  // one.
  EXPECT_EQ(store.GetFloat("EffectsVolume", -2.f), effects);
  const auto logged = [this](std::string_view inKey) {
    return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& l) {
      return l.starts_with("Settings: ") && l.find(inKey) != std::string::npos;
    });
  };
  // Checked both ways: a damaged value must be logged with its key, and a good one must leave no
  // such line.
  EXPECT_EQ(logged("MusicVolume"), c.read < 0.f);
  EXPECT_EQ(logged("EffectsVolume"), c.read < 0.f);
}

// The accepted range includes both ends: 0 is kept as real silence and 1 as full volume, while
// 1.01 already falls back.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredVolumeTest,
    ::testing::Values(
        StoredVolume{"InRange", [](tt::SettingsStore& s, const char* k) { s.SetFloat(k, 0.25f); }, 0.25f},
        StoredVolume{"Silent", [](tt::SettingsStore& s, const char* k) { s.SetFloat(k, 0.f); }, 0.f},
        StoredVolume{"Full", [](tt::SettingsStore& s, const char* k) { s.SetFloat(k, 1.f); }, 1.f},
        StoredVolume{"NaN", [](tt::SettingsStore& s, const char* k) { s.SetFloat(k, std::nanf("")); }, -1.f},
        StoredVolume{"Infinite", [](tt::SettingsStore& s, const char* k) { s.SetFloat(k, INFINITY); }, -1.f},
        StoredVolume{"TooLoud", [](tt::SettingsStore& s, const char* k) { s.SetFloat(k, 1.01f); }, -1.f},
        StoredVolume{"Negative", [](tt::SettingsStore& s, const char* k) { s.SetFloat(k, -0.5f); }, -1.f},
        StoredVolume{"Text", [](tt::SettingsStore& s, const char* k) { s.SetString(k, "loud"); }, -1.f}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

// A marker other than 0 counts as a saved store, here 3. Absent volumes then load as 0, not as the
// 0.5 and 0.7 that replace damaged ones, and absent switches are off because their text is not
// "True".
TEST_F(GameManagerTest, AStoreWithOnlyTheMarkerReadsEmptyValues) {
  tt::Prefs::Store().SetInt("PrefSaved", 3);
  BuildAndStart();
  EXPECT_TRUE(Logged("PLAYER PREFS EXIST >3<"));
  EXPECT_FLOAT_EQ(GlobalSounds::MusicVolume, 0.f);
  EXPECT_FLOAT_EQ(tt::AudioListener::volume, 0.f);
  EXPECT_FALSE(GameManager::ShouldShowTutorial);
  EXPECT_FALSE(GameManager::ShouldUseAccelerometerGravity);
}

// Build and the first frame are kept apart so that the load objects can be seen gone before any
// frame has run.
TEST_F(GameManagerTest, StartUpBuildsSlotsAndPoolAndDestroysTheLoadObjects) {
  Build();
  EXPECT_FALSE(destroyOnLoad) << "objects listed to go at load are destroyed at creation";
  RunFrames(1);
  // One timer for each of the five touch slots; -1 means that no spawn interval is running.
  EXPECT_EQ(gm()._LastTouchTimes, std::vector<float>(5, -1.f));
  EXPECT_EQ(gm()._DraggingBalls.size(), 5u);
  ASSERT_EQ(gm()._BubblePool.size(), 50u);
  EXPECT_TRUE(gm()._ActiveBubbles.empty());
  // Pooled bubbles wait inactive under the pool container, named by index from Bubble0 to
  // Bubble49.
  for (size_t i = 0; i < gm()._BubblePool.size(); ++i) {
    tt::GameObject* b = gm()._BubblePool[i].Get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name(), "Bubble" + std::to_string(i));
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->Parent(), gm()._PoolContainer.Get());
  }
  EXPECT_TRUE(gm().IsInvoking("SmoothUpAngle"));
}

struct TiltCase {
  const char* name;
  bool realGravity;
  tt::Vec3 g;
  bool inverted;
  float rawUpAngle;
};

class TiltTest : public PlayFixture, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltTest, DerivesUpAngleAndInversion) {
  const TiltCase& c = GetParam();
  BuildAndStart();
  // Start-up can load this static switch from the store, so the row's value is set afterwards.
  GameManager::ShouldUseAccelerometerGravity = c.realGravity;
  Tilt(c.g);
  RunFrames(1);
  EXPECT_EQ(gm().IsInverted, c.inverted);
  EXPECT_NEAR(gm().RawUpAngle, c.rawUpAngle, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, TiltTest,
                         ::testing::Values(TiltCase{"Upright", true, {0.f, -1.f, 0.f}, false, 0.f},
                                           TiltCase{"LeanRight", true, {0.3f, -0.9f, 0.f}, false, 27.f},
                                           TiltCase{
                                               "JustBelowThreshold", true, {0.1f, 0.2f, 0.f}, false, 9.f},
                                           TiltCase{"OverThreshold", true, {0.1f, 0.25f, 0.f}, true, 171.f},
                                           TiltCase{"UpsideDown", true, {-0.2f, 1.f, 0.f}, true, 198.f},
                                           TiltCase{"SettingOff", false, {0.5f, 1.f, 0.f}, false, 0.f}),
                         [](const auto& inInfo) { return std::string(inInfo.param.name); });

struct GravityCase {
  const char* name;
  // A screen value of (1, 1, 1) lets the tilt through; the other values used here replace it, even
  // zero.
  tt::Vec3 screenGravity;
  bool realGravity;
  tt::Vec3 g;
  tt::Vec3 expected;
};

class GravityTest : public PlayFixture, public ::testing::WithParamInterface<GravityCase> {};

// Gravity has strength 180 along the normalised reading: (0.6, -0.8, 0) gives (108, -144, 0), and
// half a unit down still gives -180. The z axis is flipped, so -1 becomes +180. A zero reading has
// no direction and gives zero, while switching the setting off gives plain downward gravity.
TEST_P(GravityTest, SetsWorldGravityEveryStep) {
  const GravityCase& c = GetParam();
  // The screen definition has to change before BuildAndStart, which builds the scene from it.
  def.screens[0].gravity = c.screenGravity;
  BuildAndStart();
  GameManager::ShouldUseAccelerometerGravity = c.realGravity;
  Tilt(c.g);
  RunFrames(3);
  EXPECT_NEAR(tt::Physics::gravity.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(tt::Physics::gravity.y, c.expected.y, 1e-3f);
  EXPECT_NEAR(tt::Physics::gravity.z, c.expected.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GravityTest,
    ::testing::Values(GravityCase{"ScreenOverridesTilt", {0, -1, 0}, true, {1, 0, 0}, {0, -180, 0}},
                      GravityCase{"ScreenWithoutGravity", {0, 0, 0}, true, {1, 0, 0}, {0, 0, 0}},
                      GravityCase{"TiltSideways", {1, 1, 1}, true, {0.6f, -0.8f, 0}, {108, -144, 0}},
                      GravityCase{"TiltIsNormalised", {1, 1, 1}, true, {0, -0.5f, 0}, {0, -180, 0}},
                      GravityCase{"FlatOnItsBack", {1, 1, 1}, true, {0, 0, -1}, {0, 0, 180}},
                      GravityCase{"NoReadingNoGravity", {1, 1, 1}, true, {0, 0, 0}, {0, 0, 0}},
                      GravityCase{"SettingOff", {1, 1, 1}, false, {1, 0, 0}, {0, -180, 0}}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

TEST_F(GameManagerTest, UpAngleFollowsTheRawAngle) {
  BuildAndStart();
  Tilt({0.5f, -0.8f, 0.f});  // 45 degrees
  // The smoothed angle approaches the raw one over several frames, hence the half second and the
  // half-degree tolerance.
  RunSeconds(0.5f);
  EXPECT_NEAR(gm().UpAngle, 45.f, 0.5f);
}

// Raw angles of -90 and 270 are the same direction, so the smoothed angle should stay put when the
// raw one jumps by 360.
TEST_F(GameManagerTest, UpAngleWrapsInsteadOfTurningAFullCircle) {
  BuildAndStart();
  Tilt({-1.f, -0.1f, 0.f});  // -90 degrees, upright
  RunSeconds(0.6f);
  ASSERT_NEAR(gm().UpAngle, -90.f, 0.5f);
  Tilt({-1.f, 0.5f, 0.f});  // upside down on its side: 180 - (-90) = 270
  // The peak is tracked each frame because the final angle alone could not reveal a full turn that
  // ended back at -90.
  float highest = gm().UpAngle;
  for (int i = 0; i < 60; ++i) {
    RunFrames(1);
    highest = std::max(highest, gm().UpAngle);
  }
  EXPECT_NEAR(gm().UpAngle, -90.f, 0.5f);
  // Turning the long way round would pass through 0; staying under -85 leaves only five degrees
  // for wobble.
  EXPECT_LT(highest, -85.f);
}

}  // namespace
}  // namespace tiltopia::test
