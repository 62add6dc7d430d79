/*
 * Loads one clip per word in a given language, keeps the list and passes it to the callback set by
 * AddSpokenClips.
 */
#include "ui/SpokenClips.h"

#include "engine/audio/VoiceClips.h"
#include "engine/core/GameObject.h"
#include "ui/Language.h"

namespace tiltopia {

void SpokenClips::Speak(std::string_view inLanguage) {
  // The size test lets a first load through even if the language matches, as long as there are
  // words.
  if (m_Language == inLanguage && m_Clips.size() == _Words.size()) return;
  m_Language = inLanguage;
  m_Clips.clear();
  m_Clips.reserve(_Words.size());
  for (const std::string& word : _Words) {
    // Silent words still take a slot, so clip i belongs to word i.
    m_Clips.push_back(word.empty() ? nullptr : tt::VoiceClips::Load(inLanguage, word));
  }
  if (_Deliver) _Deliver(m_Clips);
}

void SpokenClips::Start() { Speak(Language::Current); }

SpokenClips& AddSpokenClips(tt::GameObject& inObject, std::vector<std::string> inWords,
                            std::function<void(std::span<const tt::AudioClipPtr>)> inDeliver) {
  auto* spoken = inObject.AddComponent<SpokenClips>();
  spoken->_Words = std::move(inWords);
  spoken->_Deliver = std::move(inDeliver);
  return *spoken;
}

}  // namespace tiltopia
