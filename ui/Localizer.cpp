/*
 * Walks the behaviours the scene lists in one pass, skipping destroyed ones, and hands the
 * language to those that show text or speak.
 */
#include "ui/Localizer.h"

#include "engine/core/Behaviour.h"
#include "ui/LocalizedText.h"
#include "ui/SpokenClips.h"

namespace tiltopia {

void Localizer::Apply(tt::Scene& inScene, std::string_view inLanguage) {
  for (tt::Behaviour* b : inScene.Behaviours()) {
    if (b->IsDestroyed()) continue;
    if (auto* text = dynamic_cast<LocalizedText*>(b)) text->Show(inLanguage);
    if (auto* spoken = dynamic_cast<SpokenClips*>(b)) spoken->Speak(inLanguage);
  }
}

}  // namespace tiltopia
