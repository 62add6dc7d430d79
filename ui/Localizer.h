#pragma once
// Puts a scene into a language: every localized text is written again and every toy's spoken words
// are loaded in it. Run when the settings have been read and whenever a parent picks a language.
#include <string_view>

#include "engine/core/Scene.h"

namespace tiltopia {

class Localizer {
 public:
  static void Apply(tt::Scene& inScene, std::string_view inLanguage);
};

}  // namespace tiltopia
