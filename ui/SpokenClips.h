#pragma once
// The spoken words of one toy (the splash name, the table's colour names, the cube's numbers) in
// the language in use. It sits beside the toy, loads the words' clips in a language and hands them
// to the toy. The clips are loaded once the settings have been read, in their language (the options
// panel puts the whole scene in it as it wakes, see Localizer), and again when the language changes;
// a toy that starts without that has them loaded in the language in use before its first frame.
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
  /// Speaks the language in use, unless the scene has already been put in it.
  void Start() override;
  /// The language of the clips delivered last (empty before the first).
  const std::string& SpokenLanguage() const { return m_Language; }
  /// The clips delivered last, one per word.
  std::span<const tt::AudioClipPtr> Clips() const { return m_Clips; }

 private:
  std::string m_Language;
  std::vector<tt::AudioClipPtr> m_Clips;
};

/// Adds the spoken words to inObject (loaded later, see above).
SpokenClips& AddSpokenClips(tt::GameObject& inObject, std::vector<std::string> inWords,
                            std::function<void(std::span<const tt::AudioClipPtr>)> inDeliver);

}  // namespace tiltopia
