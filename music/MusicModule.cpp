#include "music/MusicModule.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/tween/Ease.h"

namespace tiltopia {
namespace {

// A staff note scrolls from local x 0 to this x, at this depth, in this many seconds (24 units/s).
constexpr float kScrollEndX = 60.f;
constexpr float kNoteZ = -1.f;
constexpr float kScrollSeconds = 2.5f;
// One staff position is this many world units downwards.
constexpr int32_t kPositionStep = -3;
// Room for the notes of a few passes before the lists are pruned; keeps note creation from
// reallocating in a steady stay on the screen.
constexpr size_t kNoteListCapacity = 64;

// Logs "<prefix><count>/<beats> clips" when an instrument list does not hold one clip per beat.
void CheckClipCount(std::string_view inPrefix, size_t inCount, int32_t inBeats) {
  if (static_cast<int64_t>(inCount) == static_cast<int64_t>(inBeats)) return;
  std::string text(inPrefix);
  text += std::to_string(inCount);
  text += '/';
  text += std::to_string(inBeats);
  text += " clips";
  tt::Log::Error(text);
}

// The clip of a list at a beat, or null when the list has no such entry.
const tt::AudioClipPtr* ClipAt(const std::vector<tt::AudioClipPtr>& inList, int32_t inBeat) {
  if (inBeat < 0 || static_cast<size_t>(inBeat) >= inList.size()) return nullptr;
  return &inList[static_cast<size_t>(inBeat)];
}

}  // namespace

void MusicModule::Awake() {
  _Notes.reserve(kNoteListCapacity);
  _Tweens.reserve(kNoteListCapacity);
}

void MusicModule::Init() {
  GenerateAudioClips();
  tt::AudioSource* track = GetGameObject().GetComponent<tt::AudioSource>();
  m_Track = track;  // the clock reads it every physics step: found once, here
  _Orchestra = track != nullptr ? track->clip : nullptr;
  // The checks only report: a short list reads as "no clip" at the missing beats.
  CheckClipCount("Clips A has ", _InstrumentClipsA.size(), _BeatsPerClip);
  CheckClipCount("Clips B has ", _InstrumentClipsB.size(), _BeatsPerClip);
  CheckClipCount("Clips Chas ", _InstrumentClipsC.size(), _BeatsPerClip);
  if (_TreblePrefabs.size() != _TreblePositions.size()) {
    tt::Log::Error("_TreblePrefabs list must be same length as _TreblePositions list");
  }
  if (_BassPrefabs.size() != _BassPositions.size()) {
    tt::Log::Error("_BassPrefabs list must be same length as _BassPositions list");
  }
}

void MusicModule::GenerateAudioClips() {
  if (!AudioSources.empty()) return;
  tt::GameObject* host = _AudioSourcesGO.Get();
  if (host == nullptr) host = &GetGameObject();
  AudioSources.reserve(static_cast<size_t>(_MaxNotesSimultaneous > 0 ? _MaxNotesSimultaneous : 0));
  for (int32_t i = 0; i < _MaxNotesSimultaneous; ++i) {
    auto* source = host->AddComponent<tt::AudioSource>();
    source->playOnAwake = false;
    AudioSources.emplace_back(source);
  }
}

void MusicModule::FixedUpdate() {
  const tt::AudioSource* track = m_Track.Get();
  // The clock needs Init's track; without one (or an empty clip) there is no beat to follow.
  if (track == nullptr || _Orchestra == nullptr || _Orchestra->Samples() <= 0) return;
  const float position = static_cast<float>(track->TimeSamples());
  const float samples = static_cast<float>(_Orchestra->Samples());
  const float fraction = position / samples;
  const auto beat = static_cast<int32_t>(std::floor(fraction * static_cast<float>(_BeatsPerClip)));

  const int32_t previous = _CurrentBeat;
  _CurrentBeat = beat;
  const std::vector<tt::AudioClipPtr>* lists[3] = {&_InstrumentClipsA, &_InstrumentClipsB, &_InstrumentClipsC};
  for (size_t slot = 0; slot < 3; ++slot) {
    const tt::AudioClipPtr* clip = ClipAt(*lists[slot], beat);
    if (clip != nullptr && *clip != nullptr) CurrentInstrumentClip[slot] = *clip;
  }
  if (beat != previous) {
    CreateStaffNote(_TreblePrefabs);
    CreateStaffNote(_BassPrefabs);
  }
}

void MusicModule::CreateStaffNote(const std::vector<tt::Template>& inNotePrefabList) {
  const bool isTreble = &inNotePrefabList == &_TreblePrefabs;
  int32_t& counter = isTreble ? _TrebleNoteCounter : _BassNoteCounter;
  const std::vector<int32_t>& positions = isTreble ? _TreblePositions : _BassPositions;
  tt::GameObject* container = (isTreble ? _TrebleNotesContainer : _BassNotesContainer).Get();
  if (inNotePrefabList.empty()) return;

  const int32_t i = counter < static_cast<int32_t>(inNotePrefabList.size()) ? counter : 0;
  const tt::Template& prefab = inNotePrefabList[static_cast<size_t>(i)];
  // A position list shorter than its sequence puts the missing notes on position 0.
  const int32_t position = static_cast<size_t>(i) < positions.size() ? positions[static_cast<size_t>(i)] : 0;
  counter = i < static_cast<int32_t>(inNotePrefabList.size()) - 1 ? i + 1 : 0;
  if (!prefab) return;  // a rest takes its beat and shows nothing

  tt::Scene& scene = GetScene();
  tt::GameObject* note = scene.Instantiate(prefab);
  if (note == nullptr) return;
  tt::Transform& transform = note->GetTransform();
  if (container != nullptr) transform.SetParent(&container->GetTransform(), false);
  const auto y = static_cast<float>(position * kPositionStep);
  transform.SetLocalPosition({0.f, y, kNoteZ});
  note->SetActive(true);
  if (_Notes.size() == _Notes.capacity()) PruneFinishedNotes();
  _Notes.emplace_back(note);

  const tt::Ref<tt::GameObject> noteRef(note);
  tt::Tween scroll = scene.GetTweens()
                         .LocalMove(transform, {kScrollEndX, y, kNoteZ}, kScrollSeconds)
                         .SetEase(tt::Ease::Linear)
                         .OnComplete([noteRef] {
                           if (tt::GameObject* done = noteRef.Get()) done->GetScene().Destroy(done);
                         });
  _Tweens.push_back(scroll);
}

void MusicModule::PruneFinishedNotes() {
  std::erase_if(_Notes, [](const tt::Ref<tt::GameObject>& inNote) { return !inNote; });
  std::erase_if(_Tweens, [](const tt::Tween& inTween) { return !inTween.IsActive(); });
}

void MusicModule::PlayNote(const tt::AudioClipPtr& inAudioClip, float inVolume) {
  if (AudioSources.empty()) return;
  if (_SelectedAudioSourceIndex < 0 || static_cast<size_t>(_SelectedAudioSourceIndex) >= AudioSources.size()) {
    _SelectedAudioSourceIndex = 0;
  }
  if (tt::AudioSource* voice = AudioSources[static_cast<size_t>(_SelectedAudioSourceIndex)].Get()) {
    if (voice->IsPlaying()) voice->Stop();
    voice->clip = inAudioClip;
    voice->volume = inVolume;
    voice->Play();
  }
  _SelectedAudioSourceIndex =
      static_cast<size_t>(_SelectedAudioSourceIndex) + 1 < AudioSources.size() ? _SelectedAudioSourceIndex + 1 : 0;
}

void MusicModule::ClearNotesAndTweens() {
  for (const tt::Ref<tt::GameObject>& note : _Notes) {
    if (tt::GameObject* go = note.Get()) GetScene().Destroy(go);
  }
  _Notes.clear();
  for (tt::Tween& scroll : _Tweens) scroll.Kill();
  _Tweens.clear();
  _CurrentBeat = 0;
  _TrebleNoteCounter = 0;
  _BassNoteCounter = 0;
}

}  // namespace tiltopia
