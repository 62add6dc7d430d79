/*
 * Turns a stored code, a command-line code or a system locale name into one of the codes in a
 * constant table. Choose picks the source, then Resolve or FromEnvironment settles the code, both
 * ending at English when nothing fits. The views returned point at static text, so they outlive
 * the caller's strings.
 */
#include "ui/Language.h"

#include <array>
#include <cstdlib>

#include "engine/log/Log.h"

namespace tiltopia {
namespace {

// English first; the rest in the order a parent would look for them, broadly by region. Every
// code has its spoken clips in assets/sounds/<code>/ and a table in the message catalogues.
constexpr std::array<LanguageInfo, 15> kLanguages{{
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr", "Français"},
    {"es", "Español"},
    {"it", "Italiano"},
    {"pt", "Português (PT)"},
    {"pt-BR", "Português (BR)"},
    {"nl", "Nederlands"},
    {"da", "Dansk"},
    {"nb", "Norsk bokmål"},
    {"sv", "Svenska"},
    {"fi", "Suomi"},
    {"pl", "Polski"},
    {"cs", "Čeština"},
    {"tr", "Türkçe"},
}};

// Handles only ASCII letters, so the process locale cannot change the result as it can with
// std::tolower.
char Lower(char inC) { return inC >= 'A' && inC <= 'Z' ? static_cast<char>(inC - 'A' + 'a') : inC; }

bool SameLetters(std::string_view inA, std::string_view inB) {
  if (inA.size() != inB.size()) return false;
  for (size_t i = 0; i < inA.size(); ++i) {
    if (Lower(inA[i]) != Lower(inB[i])) return false;
  }
  return true;
}

// A string_view must not be built from a null pointer, so an unset variable becomes an empty view.
std::string_view Env(const char* inName) {
  const char* value = std::getenv(inName);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

std::span<const LanguageInfo> Language::All() { return kLanguages; }

const LanguageInfo* Language::Find(std::string_view inCode) {
  for (const LanguageInfo& language : kLanguages) {
    if (SameLetters(language.code, inCode)) return &language;
  }
  return nullptr;
}

// "de_DE.UTF-8" is cut to "de_DE", then split into "de" and "DE", and gives "de".
std::string_view Language::FromLocale(std::string_view inLocale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view name = inLocale.substr(0, inLocale.find_first_of(".@"));
  const size_t underscore = name.find('_');
  const std::string_view language = name.substr(0, underscore);
  const std::string_view territory = underscore == std::string_view::npos ? "" : name.substr(underscore + 1);
  // Tested before the general lookup, which would answer "pt" for "pt_BR".
  if (SameLetters(language, "pt") && SameLetters(territory, "BR")) return "pt-BR";
  // Norwegian without a written form named ("no_NO") is written in bokmål by most, and readers of
  // nynorsk read bokmål too.
  if (SameLetters(language, "no") || SameLetters(language, "nn")) return "nb";
  if (language.size() < 2) return {};  // "C", ""
  const LanguageInfo* found = Find(language);
  return found != nullptr && found->code.find('-') == std::string_view::npos ? found->code : std::string_view();
}

std::string_view Language::FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view value = Env(variable);
    if (value.empty()) continue;
    const std::string_view code = FromLocale(value);
    // The first non-empty variable ends the search even if unknown: LC_ALL=ja_JP with LANG=de_DE
    // gives English.
    return code.empty() ? kDefault : code;
  }
  return kDefault;
}

std::string_view Language::Resolve(std::string_view inCode, std::string_view inWhere) {
  // Returns the table's spelling, not the caller's, because the catalogues are searched by exact
  // code.
  if (const LanguageInfo* found = Find(inCode)) return found->code;
  tt::Log::Message("Language: " + std::string(inWhere) + " asks for '" + std::string(inCode) +
                   "', which the toy does not speak; speaking English");
  return kDefault;
}

std::string_view Language::Choose(bool inHasStored, std::string_view inStored) {
  if (!ForThisRun.empty()) return Resolve(ForThisRun, "--language");
  if (inHasStored) return Resolve(inStored, "the settings file");
  return FromEnvironment();
}

}  // namespace tiltopia
