#pragma once
// The music screen's sequencer. It divides the screen's looping track into _BeatsPerClip equal beats
// and keeps the current beat from the track's playback position (in samples), every physics step.
// Per beat it holds one clip of each of the three instrument sets; the clip of the current beat is
// what a flying music note plays when it strikes a staff note. At every change of beat it sends the
// next note of a treble and of a bass sequence across the staff (a steady scroll of 2.5 s). It owns a
// fixed pool of audio sources so that note sounds overlap up to a bound, the newest cutting off the
// oldest.
//
// It sits on the screen's root object, beside the ScreenModule and the audio source that plays the
// track. The screen module calls Init each time it starts the track and ClearNotesAndTweens when the
// screen is frozen; while the screen is inactive the object is disabled and the clock stands still.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenManager.h"

namespace tt {
class AudioSource;
}

namespace tiltopia {

class MusicModule : public tt::Behaviour {
 public:
  /// The current beat's clip of instrument set A, B and C (slots 0, 1, 2), or the last beat's that
  /// had one. Read by music notes.
  std::array<tt::AudioClipPtr, 3> CurrentInstrumentClip;
  /// The voice pool for note sounds (filled by the first Init).
  std::vector<tt::Ref<tt::AudioSource>> AudioSources;

  /// Equal beats in one pass of the track.
  int32_t _BeatsPerClip = 1;
  /// Size of the voice pool.
  int32_t _MaxNotesSimultaneous = 10;
  /// One entry per beat for each instrument set; a null entry brings no new clip at that beat.
  std::vector<tt::AudioClipPtr> _InstrumentClipsA;
  std::vector<tt::AudioClipPtr> _InstrumentClipsB;
  std::vector<tt::AudioClipPtr> _InstrumentClipsC;
  /// Parents of the scrolling treble and bass notes; note positions are local to them.
  tt::Ref<tt::GameObject> _TrebleNotesContainer;
  tt::Ref<tt::GameObject> _BassNotesContainer;
  /// Receives the pool's audio sources (this object when unset).
  tt::Ref<tt::GameObject> _AudioSourcesGO;
  /// The treble sequence: a template per successive note (an empty template is a rest) and the staff
  /// position of each (a step is 3 world units downwards).
  std::vector<tt::Template> _TreblePrefabs;
  std::vector<int32_t> _TreblePositions;
  std::vector<tt::Template> _BassPrefabs;
  std::vector<int32_t> _BassPositions;
  /// The track whose playback drives the beat; taken from this object's audio source in Init.
  tt::AudioClipPtr _Orchestra;
  /// Beat found in the last physics step.
  int32_t _CurrentBeat = 0;
  /// Index of the next treble and bass note.
  int32_t _TrebleNoteCounter = 0;
  int32_t _BassNoteCounter = 0;
  /// Pool voice to use next.
  int32_t _SelectedAudioSourceIndex = 0;
  /// Staff notes created since the last clear (entries may be gone already) and their scroll tweens.
  std::vector<tt::Ref<tt::GameObject>> _Notes;
  std::vector<tt::Tween> _Tweens;

  /// Fills the voice pool (once), captures the track and reports configuration mismatches in the
  /// log. Call right after the track starts.
  void Init();
  /// Plays inAudioClip at inVolume (0..1) on the next voice of the pool, stopping what it played.
  void PlayNote(const tt::AudioClipPtr& inAudioClip, float inVolume);
  /// Destroys every staff note, kills their scrolls (no completion) and restarts both sequences.
  void ClearNotesAndTweens();

  void Awake() override;
  /// The beat clock.
  void FixedUpdate() override;

 private:
  void GenerateAudioClips();
  void CreateStaffNote(const std::vector<tt::Template>& inNotePrefabList);
  /// Drops entries of _Notes and _Tweens whose note and scroll are both over, so a long stay on the
  /// screen does not grow the lists without end.
  void PruneFinishedNotes();

  tt::Ref<tt::AudioSource> m_Track;  // the screen's own track, found once by Init
};

}  // namespace tiltopia
