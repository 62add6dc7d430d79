#pragma once
// The text of a label or button on the same object, taken from the message catalogue of the
// language in use; shown again when the language changes (Localizer).
#include <string_view>

#include "engine/core/Behaviour.h"
#include "ui/Messages.h"

namespace tiltopia {

class LocalizedText : public tt::Behaviour {
 public:
  Message _Message = Message::SettingsTitle;

  /// Writes the message in inLanguage into the own object's label or button.
  void Show(std::string_view inLanguage);
};

}  // namespace tiltopia
