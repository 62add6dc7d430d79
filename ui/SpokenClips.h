#pragma once
// The spoken words of one toy (the splash name, the table's colour names, the cube's numbers) in
// the language in use. It sits beside the toy, loads the words' clips in a language and hands them
// to the toy; when the language changes, the scene's clips are loaded again (Localizer).
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace tiltopia {

class SpokenClips : public tt::Behaviour {
 public:
  /// The words by their English keys ("Tiltopia", "Red", "One"); an empty key stays silent.
  std::vector<std::string> _Words;
  /// Hands the clips, one per word in order (null where a clip is missing), to the toy.
  std::function<void(std::span<const tt::AudioClipPtr>)> _Deliver;

  /// Loads the words in inLanguage and delivers them; nothing happens when they already are in it.
  void Speak(std::string_view inLanguage);
  /// The language of the clips delivered last (empty before the first).
  const std::string& SpokenLanguage() const { return m_Language; }
  /// The clips delivered last, one per word.
  std::span<const tt::AudioClipPtr> Clips() const { return m_Clips; }

 private:
  std::string m_Language;
  std::vector<tt::AudioClipPtr> m_Clips;
};

/// Adds the spoken words to inObject and delivers them at once in the language in use.
SpokenClips& AddSpokenClips(tt::GameObject& inObject, std::vector<std::string> inWords,
                            std::function<void(std::span<const tt::AudioClipPtr>)> inDeliver);

}  // namespace tiltopia
