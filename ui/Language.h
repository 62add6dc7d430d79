#pragma once
// The language the toy speaks and writes: the spoken words (the splash name, the colours, the
// numbers) and every text of the grown-ups' panel and the gates. It is a user setting like the
// volumes, kept in the settings store as "Language" (a language code such as "de" or "pt-BR").
//
// Where it comes from, first match wins: --language for one run; the stored setting; the system's
// locale (LC_ALL, then LC_MESSAGES, then LANG, as the C library reads them). A code we do not know
// falls back to English with a log line.
#include <span>
#include <string>
#include <string_view>

namespace tiltopia {

struct LanguageInfo {
  std::string_view code;  // the stored value, the --language value and the voices' folder name
  std::string_view name;  // what the panel shows, written in the language itself
};

class Language {
 public:
  static constexpr std::string_view kDefault = "en";

  /// The language in use.
  static inline std::string Current{kDefault};
  /// Set by --language: the language of this run, whatever the settings say (empty: none given).
  static inline std::string ForThisRun;

  /// Every language the toy has, in the order the panel steps through them (English first).
  static std::span<const LanguageInfo> All();
  /// The language with this code (letter case does not matter), or null.
  static const LanguageInfo* Find(std::string_view inCode);
  /// The language a locale name asks for ("de_DE.UTF-8", "pt_BR", "sv", "nb_NO@euro"), or empty when
  /// it names none of ours ("C", "POSIX", "ja_JP", empty).
  static std::string_view FromLocale(std::string_view inLocale);
  /// The system's language: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
  /// decides, as it does for every other program; English when it names none of ours.
  static std::string_view FromEnvironment();
  /// inCode when it is one of ours (in its canonical spelling), else English, with a log line that
  /// names inWhere (where the code came from) and the code.
  static std::string_view Resolve(std::string_view inCode, std::string_view inWhere);
  /// The language a start-up uses: ForThisRun if given, else the stored code if there is one
  /// (inStored, with inHasStored), else the system's.
  static std::string_view Choose(bool inHasStored, std::string_view inStored);
};

}  // namespace tiltopia
