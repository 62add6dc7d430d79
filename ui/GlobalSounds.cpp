#include "ui/GlobalSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace tiltopia {
namespace {

// Sources made at creation; a burst of more overlapping sounds adds sources that stay for reuse.
constexpr int kInitialPoolSize = 8;
// Room reserved up front so the list itself does not reallocate in ordinary play.
constexpr size_t kReservedPoolSize = 64;

}  // namespace

void GlobalSounds::Awake() {
  Instance = this;
  if (tt::AudioSource* music = Music.Get()) {
    music->volume = MusicVolume;
    // The music follows its own volume setting; the listener volume is the effects volume.
    music->ignoreListenerVolume = true;
  }
  _AudioSources.reserve(kReservedPoolSize);
  for (int i = 0; i < kInitialPoolSize; ++i) _AudioSources.emplace_back(AddPoolSource());
}

void GlobalSounds::OnDestroy() {
  if (Instance == this) Instance.Reset();
}

tt::AudioSource* GlobalSounds::AddPoolSource() {
  auto* source = GetGameObject().AddComponent<tt::AudioSource>();
  source->playOnAwake = false;
  return source;
}

tt::AudioSource* GlobalSounds::PlayClip(const tt::AudioClipPtr& inClip, float inVolume, float inPitch,
                                        float inDelay) {
  if (!inClip) {
    tt::Log::Message("GlobalSounds.PlayClip()   inClip is null!");
    return nullptr;
  }
  if (_AudioSources.empty()) _AudioSources.emplace_back(AddPoolSource());
  // Walk the pool in a circle from the entry after the last one used; when the walk comes back to
  // where it began (that entry is asked twice), every source is busy and the pool grows by one.
  for (;;) {
    const int size = static_cast<int>(_AudioSources.size());
    if (_AudioSourceIndex < 0 || _AudioSourceIndex >= size) _AudioSourceIndex = 0;
    tt::Ref<tt::AudioSource>& entry = _AudioSources[static_cast<size_t>(_AudioSourceIndex)];
    if (!entry) entry = AddPoolSource();  // a pool source removed by someone else is replaced
    tt::AudioSource* source = entry.Get();
    if (source->IsPlaying()) {
      if (_RecursionCounter < size) {
        _AudioSourceIndex = (_AudioSourceIndex + 1) % size;
        ++_RecursionCounter;
      } else {
        _AudioSources.emplace_back(AddPoolSource());
        _AudioSourceIndex = static_cast<int>(_AudioSources.size()) - 1;
      }
      continue;
    }
    source->clip = inClip;
    source->volume = inVolume;
    source->pitch = inPitch;
    source->PlayDelayed(inDelay);
    _AudioSourceIndex = (_AudioSourceIndex + 1) % static_cast<int>(_AudioSources.size());
    _RecursionCounter = 0;
    return source;
  }
}

void GlobalSounds::SetMusicVolume(float inValue) {
  MusicVolume = inValue;
  if (tt::AudioSource* music = Music.Get()) music->volume = inValue;
}

void GlobalSounds::MuteMusic() {
  if (tt::AudioSource* music = Music.Get()) music->volume = 0.f;
}

void GlobalSounds::UnmuteMusic() {
  if (tt::AudioSource* music = Music.Get()) music->volume = MusicVolume;
}

void GlobalSounds::StartMusic() {
  if (tt::AudioSource* music = Music.Get()) music->Play();
}

}  // namespace tiltopia
