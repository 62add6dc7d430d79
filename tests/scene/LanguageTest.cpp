// The toy in every language it has, as a family meets it: the scene speaks the splash name, the
// table's colours and the cube's numbers in that language, from real recorded clips; every written
// word of the settings panel and the gates fits its place and has its letters in the font. A first
// start takes the system's language, a parent's choice in the panel acts at once and survives a
// save and a restart, a --language run keeps nothing, and a code the toy does not speak gives
// English with a log line.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlCanvas.h"
#include "engine/settings/SettingsStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "pinball/PinBallModule.h"
#include "props/NumberBox.h"
#include "tests/support/RealScene.h"
#include "ui/Language.h"
#include "ui/LocalizedText.h"
#include "ui/ParentLock.h"
#include "ui/SpokenClips.h"

namespace tiltopia::test {
namespace {

/// The settings file of the running test, in the test's temporary folder.
std::filesystem::path TestFile(const char* inPrefix) {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '_');
  return std::filesystem::path(::testing::TempDir()) / (std::string(inPrefix) + name + ".txt");
}

class LanguageScene : public RealScene {
 protected:
  void SetUp() override {
    file = TestFile("language-");
    std::filesystem::remove(file);
    tt::Prefs::Open(file);
    tt::Log::SetSink([this](tt::LogLevel, std::string_view inText) { logLines.emplace_back(inText); });
    RealScene::SetUp();
  }
  void TearDown() override {
    RealScene::TearDown();
    tt::Log::SetSink({});
    Language::ForThisRun.clear();
    std::filesystem::remove(file);
  }

  /// The app quits (saving the store, as it does on a normal exit) and starts again on the same file.
  void Restart() {
    tt::Prefs::Store().Save();
    tt::Prefs::Open(file);
    logLines.clear();
    Load();
  }
  bool Logged(std::string_view inPart) const {
    return std::any_of(logLines.begin(), logLines.end(),
                       [&](const std::string& l) { return l.find(inPart) != std::string::npos; });
  }
  std::string TextOf(std::string_view inName) {
    const tt::GameObject* o = Find(inName);
    if (o == nullptr) return "(not shown)";
    if (const auto* label = o->GetComponent<tt::Label>()) return label->text;
    if (const auto* button = o->GetComponent<tt::Button>()) return button->text;
    return "(no text)";
  }
  void OpenPanel() {
    ASSERT_TRUE(Tap("OptionsButton"));
    RunSeconds(0.3);
  }
  /// The first behaviour of type T on an object of this name, shown or not (screens sleep while
  /// another is shown).
  template <class T>
  T* Anywhere(std::string_view inObject) {
    for (tt::Behaviour* b : Scene().Behaviours()) {
      if (auto* t = dynamic_cast<T*>(b); t != nullptr && t->GetGameObject().Name() == inObject) return t;
    }
    return nullptr;
  }
  /// Where the named toy's spoken clips come from: the language folder of its first clip.
  std::string SpokenFolder(std::string_view inObject) {
    const SpokenClips* spoken = Anywhere<SpokenClips>(inObject);
    if (spoken == nullptr || spoken->Clips().empty() || !spoken->Clips()[0]) return "(none)";
    return std::filesystem::path(spoken->Clips()[0]->Name()).parent_path().filename().string();
  }

  std::filesystem::path file;
  std::vector<std::string> logLines;
};

// ---- every language ----

class EveryLanguageTest : public LanguageScene, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    Language::ForThisRun = GetParam();
    LanguageScene::SetUp();
  }
};

TEST_P(EveryLanguageTest, EveryClipTheSceneAsksForIsARecordedWordInIt) {
  const std::string code = GetParam();
  ASSERT_EQ(Language::Current, code);
  int toys = 0;
  for (tt::Behaviour* b : Scene().Behaviours()) {
    const auto* spoken = dynamic_cast<const SpokenClips*>(b);
    if (spoken == nullptr) continue;
    ++toys;
    EXPECT_EQ(spoken->SpokenLanguage(), code);
    ASSERT_EQ(spoken->Clips().size(), spoken->_Words.size());
    for (size_t i = 0; i < spoken->_Words.size(); ++i) {
      const std::string& word = spoken->_Words[i];
      const tt::AudioClipPtr& clip = spoken->Clips()[i];
      ASSERT_TRUE(clip) << code << " has no clip for " << word;
      EXPECT_NE(clip->Name().find("/" + code + "/voice_" + word + ".wav"), std::string::npos) << clip->Name();
      EXPECT_EQ(clip->Channels(), 1) << clip->Name();
      EXPECT_EQ(clip->Frequency(), 22050) << clip->Name();
      // A short spoken word, levelled like the others: neither cut off nor trailing on.
      EXPECT_GT(clip->Length(), 0.3f) << clip->Name();
      EXPECT_LT(clip->Length(), 1.5f) << clip->Name();
      float peak = 0.f;
      double energy = 0.0;
      for (const float s : clip->Data()) {
        peak = std::max(peak, std::fabs(s));
        energy += static_cast<double>(s) * s;
      }
      const double rms = std::sqrt(energy / static_cast<double>(std::max<size_t>(clip->Data().size(), 1)));
      EXPECT_NEAR(peak, 0.708f, 0.05f) << clip->Name() << " is not levelled to -3 dB";
      EXPECT_GT(rms, 0.06) << clip->Name() << " is mostly silence";
    }
  }
  EXPECT_GE(toys, 3) << "the splash, the number cube and the pinball table all speak";
  // The toys hold what they were given.
  ASSERT_GT(UI::Instance->_Clips.size(), 1u);
  EXPECT_EQ(UI::Instance->_Clips[1], Anywhere<SpokenClips>("UI")->Clips()[0]);
  const NumberBox* cube = Anywhere<NumberBox>("NumberCube");
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->_Clips.size(), 10u);
  const PinBallModule* table = Anywhere<PinBallModule>("Pinball");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->_ColorNameClips.size(), 6u);
}

TEST_P(EveryLanguageTest, EveryWrittenWordFitsItsPlaceAndHasItsLetters) {
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
  const std::unique_ptr<tt::RenderSystem> render = tt::RenderSystem::CreateHeadless();
  auto* canvas = render != nullptr ? dynamic_cast<tt::SdlCanvas*>(render->GetCanvas()) : nullptr;
  ASSERT_NE(canvas, nullptr);
  if (!canvas->HasFont()) GTEST_SKIP() << "no DejaVu font on this machine";

  int checked = 0;
  const auto fits = [&](const tt::Widget& inWidget, const std::string& inText, float inTextHeight, float inPadding) {
    tt::WidgetDrawState state;
    ASSERT_TRUE(inWidget.ComputeDrawState(state)) << inText;
    const float height = inTextHeight * state.scale;
    EXPECT_FALSE(inText.empty()) << inWidget.GetGameObject().Name();
    EXPECT_TRUE(canvas->HasGlyphs(inText)) << GetParam() << ": the font lacks a letter of '" << inText << "'";
    EXPECT_LE(canvas->MeasureText(inText, height), state.rect.w - 2.f * inPadding * height)
        << GetParam() << ": '" << inText << "' does not fit " << inWidget.GetGameObject().Name();
    ++checked;
  };
  // Every localized text, and the prompts the gates write when shown, with their boxes as drawn.
  const auto checkShown = [&] {
    for (tt::Behaviour* b : Scene().Behaviours()) {
      const auto* text = dynamic_cast<const LocalizedText*>(b);
      if (text == nullptr || !text->GetGameObject().ActiveInHierarchy()) continue;
      if (const auto* label = text->GetGameObject().GetComponent<tt::Label>()) fits(*label, label->text, label->textHeight, 0.f);
      // A button's caption keeps clear of its rounded ends.
      if (const auto* button = text->GetGameObject().GetComponent<tt::Button>()) fits(*button, button->text, button->textHeight, 0.5f);
    }
  };

  OpenPanel();
  ASSERT_TRUE(Tap("ParentLockCheckbox"));  // the secure lock's row shows too
  checkShown();
  // The name of every language fits the chooser (a parent looks through them all).
  const auto* name = Find("LanguageName")->GetComponent<tt::Label>();
  for (const LanguageInfo& l : Language::All()) fits(*name, std::string(l.name), name->textHeight, 0.f);
  EXPECT_EQ(name->text, Language::Find(GetParam())->name);

  for (const char* gateName : {"ParentLock", "SecureLock"}) {
    ParentLock* gate = gateName == std::string("ParentLock") ? UI::Instance->_ParentLock.Get() : UI::Instance->_SecureLock.Get();
    ASSERT_NE(gate, nullptr);
    gate->Show(LockMode::Options);
    RunSeconds(0.4);
    const tt::Label* prompt = gate->_PromptLabel.Get();
    EXPECT_EQ(prompt->text, Text(gate->_IsSecure ? Message::AnswerBothToUnlock : Message::AnswerToUnlock, GetParam()));
    fits(*prompt, prompt->text, prompt->textHeight, 0.f);
    gate->Hide();
    RunSeconds(0.4);
  }
  EXPECT_GE(checked, static_cast<int>(kAllMessages.size())) << "every message was seen on the display";
}

std::vector<std::string> AllCodes() {
  std::vector<std::string> codes;
  for (const LanguageInfo& l : Language::All()) codes.emplace_back(l.code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguageTest, ::testing::ValuesIn(AllCodes()),
                         [](const ::testing::TestParamInfo<std::string>& inInfo) {
                           std::string name = inInfo.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// ---- the choice ----

class FirstStartTest : public LanguageScene {
 protected:
  void SetUp() override {
    systemLocale = "pl_PL.UTF-8";
    LanguageScene::SetUp();
  }
};

TEST_F(FirstStartTest, TakesTheSystemLanguageAndKeepsIt) {
  EXPECT_EQ(Language::Current, "pl");
  EXPECT_EQ(tt::Prefs::Store().GetString("Language"), "pl");
  EXPECT_EQ(SpokenFolder("NumberCube"), "pl");
  EXPECT_EQ(SpokenFolder("UI"), "pl");
  OpenPanel();
  EXPECT_EQ(TextOf("OptionsTitle"), "Ustawienia");
  EXPECT_EQ(TextOf("LanguageName"), "Polski");
  EXPECT_EQ(TextOf("SaveButton"), "Zapisz");
  // Once chosen, the language no longer follows the system.
  systemLocale = "fr_FR.UTF-8";
  Restart();
  EXPECT_EQ(Language::Current, "pl");
}

TEST_F(LanguageScene, APickedLanguageActsAtOnceAndSurvivesASaveAndARestart) {
  ASSERT_EQ(Language::Current, "en");
  OpenPanel();
  EXPECT_EQ(TextOf("LanguageName"), "English");
  ASSERT_TRUE(Tap("LanguageNext"));
  EXPECT_EQ(Language::Current, "de");
  EXPECT_EQ(TextOf("LanguageName"), "Deutsch");
  EXPECT_EQ(TextOf("OptionsTitle"), "Einstellungen");
  EXPECT_EQ(TextOf("TutorialLabel"), "Fingerhinweis");
  EXPECT_EQ(SpokenFolder("NumberCube"), "de");
  EXPECT_EQ(SpokenFolder("Pinball"), "de");
  // The parent hears the toy say its name in the new language.
  RunSeconds(0.1);
  bool saysItsName = false;
  for (const auto& source : GlobalSounds::Instance->_AudioSources) {
    const tt::AudioSource* s = source.Get();
    saysItsName = saysItsName || (s->IsPlaying() && s->clip && s->clip->Name().find("/de/voice_Tiltopia") != std::string::npos);
  }
  EXPECT_TRUE(saysItsName);
  // Back wraps round the list.
  ASSERT_TRUE(Tap("LanguagePrevious"));
  ASSERT_TRUE(Tap("LanguagePrevious"));
  EXPECT_EQ(Language::Current, Language::All().back().code);
  ASSERT_TRUE(Tap("LanguageNext"));
  ASSERT_TRUE(Tap("LanguageNext"));
  ASSERT_EQ(Language::Current, "de");
  ASSERT_TRUE(Tap("SaveButton"));
  tt::SettingsStore saved(file);
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.GetString("Language"), "de");

  Restart();
  EXPECT_EQ(Language::Current, "de");
  EXPECT_EQ(SpokenFolder("UI"), "de");
  OpenPanel();
  EXPECT_EQ(TextOf("OptionsTitle"), "Einstellungen");

  // A language picked and not saved is gone after the app quits.
  ASSERT_TRUE(Tap("LanguageNext"));
  ASSERT_EQ(Language::Current, "fr");
  Restart();
  EXPECT_EQ(Language::Current, "de");
}

TEST_F(LanguageScene, ALanguageForOneRunIsNotKeptUnlessTheParentSaves) {
  tt::Prefs::Store().SetString("Language", "sv");
  tt::Prefs::Store().Save();
  Language::ForThisRun = "it";
  Restart();
  EXPECT_EQ(Language::Current, "it");
  EXPECT_EQ(SpokenFolder("NumberCube"), "it");
  Language::ForThisRun.clear();
  Restart();
  EXPECT_EQ(Language::Current, "sv");

  // Saving the panel keeps what it shows, the language of this run included.
  Language::ForThisRun = "it";
  Restart();
  OpenPanel();
  ASSERT_TRUE(Tap("SaveButton"));
  Language::ForThisRun.clear();
  Restart();
  EXPECT_EQ(Language::Current, "it");
}

TEST_F(LanguageScene, AnUnknownCodeSpeaksEnglishAndSaysSo) {
  const struct {
    const char* forThisRun;
    const char* stored;
    const char* logged;
  } cases[] = {
      {"xx", nullptr, "--language asks for 'xx'"},
      {"", "tlh", "the settings file asks for 'tlh'"},
      {"", "", "the settings file asks for ''"},
  };
  for (const auto& c : cases) {
    if (c.stored != nullptr) tt::Prefs::Store().SetString("Language", c.stored);
    Language::ForThisRun = c.forThisRun;
    Restart();
    EXPECT_EQ(Language::Current, "en") << c.logged;
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    EXPECT_EQ(SpokenFolder("UI"), "en");
  }
}

TEST_F(LanguageScene, AFileFromBeforeLoadsAsBeforeAndFollowsTheSystem) {
  {
    tt::SettingsStore old(file);
    old.SetInt("PrefSaved", 1);
    old.SetFloat("MusicVolume", 0.25f);
    old.SetFloat("EffectsVolume", 0.4f);
    old.SetString("ShowTutorial", "False");
    old.SetString("RealGravity", "True");
    old.SetString("ParentLock", "True");
    old.SetString("SecureLock", "False");
    ASSERT_TRUE(old.Save());
  }
  systemLocale = "tr_TR.UTF-8";
  tt::Prefs::Open(file);
  Load();
  EXPECT_FLOAT_EQ(GlobalSounds::MusicVolume, 0.25f);
  EXPECT_FLOAT_EQ(GlobalSounds::EffectsVolume, 0.4f);
  EXPECT_FALSE(GameManager::ShouldShowTutorial);
  EXPECT_TRUE(GameManager::ShouldUseAccelerometerGravity);
  EXPECT_TRUE(UI::ParentLockEnabled);
  EXPECT_FALSE(UI::SecureLockEnabled);
  EXPECT_EQ(Language::Current, "tr");
  EXPECT_FALSE(tt::Prefs::Store().HasKey("Language")) << "the file changes only when a parent saves";
  EXPECT_FALSE(Logged("asks for"));
}

TEST_F(LanguageScene, TheCubeCountsInTheLanguage) {
  Language::ForThisRun = "fr";
  Restart();
  GoToScreen(3);
  const auto* cube = Find("NumberCube")->GetComponent<NumberBox>();
  const tt::AudioSource* voice = cube->_VoiceAudioSource.Get();
  for (const char* number : {"One", "Two", "Three"}) {
    ASSERT_TRUE(Tap("NumberCube"));
    RunSeconds(0.1);  // the number is said at the touch
    ASSERT_TRUE(voice->IsPlaying()) << number;
    EXPECT_NE(cube->_VoiceClip->Name().find("/fr/voice_" + std::string(number) + ".wav"), std::string::npos)
        << cube->_VoiceClip->Name();
    RunSeconds(1.2);
  }
}

}  // namespace
}  // namespace tiltopia::test
