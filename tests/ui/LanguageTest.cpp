// Which language the toy takes: a locale name's language (with the territory where it matters),
// the system's locale variables in their usual order, a code given by hand (unknown ones fall back
// to English and say so), and what a start-up chooses from them. Every language has a catalogue.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "ui/Language.h"
#include "ui/Messages.h"

namespace tiltopia::test {
namespace {

// Checks how a language code is picked, against process-wide state the fixture takes control of.
// Before a test it saves the three locale variables, routes log lines into a vector and clears the
// run's language; afterwards it puts the variables back, removes the sink and clears the run's
// language again. In between, tests write the variables through Set where they need them, call
// Language directly and compare the codes it returns.
class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = getenv(name);
      // The text is copied because a later setenv may invalidate getenv's pointer; nullopt keeps
      // an unset variable distinct from an empty one.
      saved.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    tt::Log::SetQuiet(true);
    tt::Log::SetSink([this](tt::LogLevel, std::string_view inText) { logLines.emplace_back(inText); });
    Language::ForThisRun.clear();
  }
  void TearDown() override {
    // Pairs by index, relying on SetUp having appended to saved in kVariables order.
    for (size_t i = 0; i < std::size(kVariables); ++i) Set(kVariables[i], saved[i] ? saved[i]->c_str() : nullptr);
    // The sink captures this, so it must go before the fixture is destroyed.
    tt::Log::SetSink({});
    tt::Log::SetQuiet(false);
    Language::ForThisRun.clear();
  }
  // Null removes the variable, while "" leaves it set but empty, a case the tests tell apart.
  static void Set(const char* inName, const char* inValue) {
    if (inValue == nullptr) {
      unsetenv(inName);
    } else {
      // The 1 makes setenv replace an existing value; with 0 the old one would stay.
      setenv(inName, inValue, 1);
    }
  }

  static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved;
  std::vector<std::string> logLines;
};

TEST_F(LanguageTest, ALocaleNamesItsLanguage) {
  const struct {
    const char* locale;
    const char* code;  // "" for none of ours
  } cases[] = {
      {"de_DE.UTF-8", "de"}, {"de_AT@euro", "de"},  {"fr_CA", "fr"},       {"en_GB.utf8", "en"},
      {"sv", "sv"},          {"tr_TR.UTF-8", "tr"}, {"pl_PL", "pl"},       {"pt_PT.UTF-8", "pt"},
      {"pt_BR.UTF-8", "pt-BR"}, {"pt", "pt"},       {"nb_NO.UTF-8", "nb"}, {"no_NO", "nb"},
      {"nn_NO", "nb"},       {"cs_CZ", "cs"},       {"C", ""},            {"C.UTF-8", ""},
      {"POSIX", ""},         {"", ""},              {"ja_JP.UTF-8", ""},  {"pt-BR", ""},
      {"d", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Language::FromLocale(c.locale), c.code) << c.locale;
}

TEST_F(LanguageTest, TheSystemLanguageFollowsTheUsualOrderOfTheLocaleVariables) {
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    const char* code;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},
      {"sv_SE.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "sv"},
      {"", "", "tr_TR.UTF-8", "tr"},            // set but empty counts as not set
      {"C", nullptr, "de_DE.UTF-8", "en"},      // the first one set decides, even the C locale
      {nullptr, "ja_JP.UTF-8", "de_DE", "en"},  // a language we do not have is English, not the next
      {nullptr, nullptr, nullptr, "en"},
  };
  // Each row writes all three variables, nulls included, so nothing carries over from the row
  // before or from the machine.
  for (const auto& c : cases) {
    Set("LC_ALL", c.all);
    Set("LC_MESSAGES", c.messages);
    Set("LANG", c.lang);
    EXPECT_EQ(Language::FromEnvironment(), c.code)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST_F(LanguageTest, ACodeIsTakenInAnyLetterCaseAndAnUnknownOneIsEnglishWithALogLine) {
  EXPECT_EQ(Language::Resolve("de", "--language"), "de");
  EXPECT_EQ(Language::Resolve("PT-br", "--language"), "pt-BR");
  EXPECT_TRUE(logLines.empty());
  EXPECT_EQ(Language::Resolve("xx", "--language"), "en");
  // An assert, since indexing an empty vector on the next line would be undefined.
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_EQ(logLines[0], "Language: --language asks for 'xx', which the toy does not speak; speaking English");
}

TEST_F(LanguageTest, AStartUpTakesTheRunsLanguageThenTheStoredOneThenTheSystems) {
  // These two outrank LANG, so they are unset to let "fi" through as the system's language.
  Set("LC_ALL", nullptr);
  Set("LC_MESSAGES", nullptr);
  Set("LANG", "fi_FI.UTF-8");
  EXPECT_EQ(Language::Choose(false, ""), "fi");
  EXPECT_EQ(Language::Choose(true, "da"), "da");
  // An unknown stored code gives English, not the system's "fi".
  EXPECT_EQ(Language::Choose(true, "klingon"), "en");
  Language::ForThisRun = "it";
  EXPECT_EQ(Language::Choose(true, "da"), "it");
  EXPECT_EQ(Language::Choose(false, ""), "it");
}

TEST_F(LanguageTest, EveryLanguageHasEveryMessage) {
  for (const LanguageInfo& language : Language::All()) {
    // Text falls back to English for a code without a catalogue, so non-empty messages alone would
    // not prove that one exists.
    EXPECT_TRUE(HasCatalogue(language.code)) << language.code;
    EXPECT_FALSE(language.name.empty()) << language.code;
    for (const Message m : kAllMessages) {
      EXPECT_FALSE(Text(m, language.code).empty()) << language.code << " message " << static_cast<int>(m);
    }
  }
  EXPECT_EQ(Language::All().front().code, Language::kDefault);
  EXPECT_EQ(Text(Message::Save, "xx"), "Save") << "no catalogue: English";
}

}  // namespace
}  // namespace tiltopia::test
