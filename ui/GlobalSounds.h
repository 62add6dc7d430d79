#pragma once
// Every short sound effect and the background music. Effects go through a pool of audio sources
// that grows when every source is busy, so overlapping sounds never cut each other off. The effects
// volume is applied as the listener volume; the music ignores it and follows the music volume.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tt {
class AudioSource;
}

namespace tiltopia {

class GlobalSounds : public tt::Behaviour {
 public:
  static inline tt::Ref<GlobalSounds> Instance;
  /// The volumes of a first run (and of a stored volume that is damaged).
  static constexpr float kDefaultMusicVolume = 0.5f;
  static constexpr float kDefaultEffectsVolume = 0.7f;
  static inline float MusicVolume = kDefaultMusicVolume;
  static inline float EffectsVolume = kDefaultEffectsVolume;

  tt::Ref<tt::AudioSource> Music;
  std::vector<tt::Ref<tt::AudioSource>> _AudioSources;
  int _AudioSourceIndex = 0;
  int _RecursionCounter = 0;

  /// Plays inClip on a free pool source; returns it, or null when inClip is missing.
  tt::AudioSource* PlayClip(const tt::AudioClipPtr& inClip, float inVolume = 1.f, float inPitch = 1.f,
                            float inDelay = 0.f);
  void SetMusicVolume(float inValue);
  void MuteMusic();
  void UnmuteMusic();
  void StartMusic();

  void Awake() override;
  void OnDestroy() override;

 private:
  tt::AudioSource* AddPoolSource();
};

}  // namespace tiltopia
