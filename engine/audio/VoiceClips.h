#pragma once
// Spoken clips (the splash name, the colour names, the numbers) recorded by tools/make_voices.sh into
// <assets>/sounds/<language>/voice_<Name>.wav, one folder per language. They are optional: when a
// file is missing the app carries on silently for that clip, and says so once in the log (not once
// per clip).
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace tt {

class VoiceClips {
 public:
  /// The spoken clip "<inLanguage>/voice_<inName>.wav" (inLanguage such as "en" or "pt-BR", inName
  /// such as "Tiltopia" or "Red"), or null when it is missing or unreadable. Each call reads the
  /// file: keep the result.
  static AudioClipPtr Load(std::string_view inLanguage, std::string_view inName);
};

}  // namespace tt
