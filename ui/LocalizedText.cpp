/*
 * Looks the message up again on each Show and copies it into the object's label, its button, or
 * both, whichever exist.
 */
#include "ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"

namespace tiltopia {

void LocalizedText::Show(std::string_view inLanguage) {
  const std::string_view text = Text(_Message, inLanguage);
  if (auto* label = GetGameObject().GetComponent<tt::Label>()) label->text.assign(text);
  if (auto* button = GetGameObject().GetComponent<tt::Button>()) button->text.assign(text);
}

}  // namespace tiltopia
