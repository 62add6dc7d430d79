// The sequencer: the beat clock from the track's position, the instrument slots, the staff-note
// sequences (rests, loop wrap, scroll, clear), the voice pool and the configuration checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "music/MusicModule.h"
#include "tests/music/MusicFixture.h"

namespace tiltopia::test {
namespace {

using MusicModuleTest = MusicFixture;

// The beat is floor(position / samples × beats), in single precision, read in the physics step.
TEST_F(MusicModuleTest, BeatFollowsTrackPositionInSamples) {
  struct Case {
    int beats;
    int samples;
    int position;
    int beat;
  };
  const Case cases[] = {
      {4, 8000, 0, 0},     {4, 8000, 1999, 0},  {4, 8000, 2000, 1},  {4, 8000, 4001, 2},
      {4, 8000, 7999, 3},  {1, 8000, 7999, 0},  {3, 9000, 2999, 0},  {3, 9000, 3000, 1},
      {16, 38400, 2399, 0}, {16, 38400, 2400, 1}, {16, 38400, 38399, 15}, {7, 7001, 7000, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("beats " + std::to_string(c.beats) + " samples " + std::to_string(c.samples) + " at " +
                 std::to_string(c.position));
    MusicModule& module = MakeModule(c.beats, c.samples);
    FillInstruments(module, c.beats);
    module.Init();
    track->SetTimeSamples(c.position);
    module.FixedUpdate();
    EXPECT_EQ(module._CurrentBeat, c.beat);
    // Each slot holds its set's clip of that beat.
    EXPECT_EQ(module.CurrentInstrumentClip[0], module._InstrumentClipsA[static_cast<size_t>(c.beat)]);
    EXPECT_EQ(module.CurrentInstrumentClip[1], module._InstrumentClipsB[static_cast<size_t>(c.beat)]);
    EXPECT_EQ(module.CurrentInstrumentClip[2], module._InstrumentClipsC[static_cast<size_t>(c.beat)]);
    scene().Destroy(&module.GetGameObject());
    RunFrames(1);
  }
}

// A beat without a clip (a null entry, or past the end of a short list) keeps the slot's clip.
TEST_F(MusicModuleTest, EmptyBeatKeepsThePreviousClip) {
  MusicModule& module = MakeModule(4, 8000);
  FillInstruments(module, 4);
  const tt::AudioClipPtr a0 = module._InstrumentClipsA[0];
  module._InstrumentClipsA[1] = nullptr;
  module._InstrumentClipsC.resize(2);  // beats 2 and 3 have no entry at all
  const tt::AudioClipPtr c1 = module._InstrumentClipsC[1];
  module.Init();
  for (int beat : {0, 1}) {
    track->SetTimeSamples(beat * 2000);
    module.FixedUpdate();
  }
  EXPECT_EQ(module.CurrentInstrumentClip[0], a0);
  EXPECT_EQ(module.CurrentInstrumentClip[1], module._InstrumentClipsB[1]);
  track->SetTimeSamples(3 * 2000);
  module.FixedUpdate();
  EXPECT_EQ(module._CurrentBeat, 3);
  EXPECT_EQ(module.CurrentInstrumentClip[0], module._InstrumentClipsA[3]);
  EXPECT_EQ(module.CurrentInstrumentClip[2], c1);
}

// Staff notes created so far under a container, by their local y, oldest first.
std::vector<float> NoteRows(const tt::Ref<tt::GameObject>& inContainer) {
  std::vector<float> rows;
  const tt::Transform& t = inContainer->GetTransform();
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    const tt::GameObject& go = t.Child(i).GetGameObject();
    if (!go.IsDestroyed()) rows.push_back(go.GetTransform().LocalPosition().y);
  }
  return rows;
}

class StaffSequenceTest : public MusicFixture {
 protected:
  // Four beats a second; treble: note, rest, note, note on positions 0..3; bass: four notes on 4..7.
  MusicModule& MakeSequencer() {
    MusicModule& module = MakeModule(4, 8000);
    FillInstruments(module, 4);
    const tt::Template note = StaffNoteTemplate();
    module._TreblePrefabs = {note, tt::Template(), note, note};
    module._TreblePositions = {0, 1, 2, 3};
    module._BassPrefabs = {note, note, note, note};
    module._BassPositions = {4, 5, 6, 7};
    module.Init();
    return module;
  }
  // Steps the clock once with the track at the start of inBeat.
  void StepAtBeat(MusicModule& ioModule, int inBeat) {
    track->SetTimeSamples(inBeat * 2000);
    ioModule.FixedUpdate();
  }
};

TEST_F(StaffSequenceTest, EachBeatChangeSendsTheNextTrebleAndBassNote) {
  MusicModule& module = MakeSequencer();
  StepAtBeat(module, 0);  // the track's start is beat 0: nothing yet
  EXPECT_TRUE(module._Notes.empty());

  StepAtBeat(module, 1);
  EXPECT_EQ(NoteRows(module._TrebleNotesContainer), (std::vector<float>{0.f}));
  EXPECT_EQ(NoteRows(module._BassNotesContainer), (std::vector<float>{-12.f}));
  StepAtBeat(module, 1);  // the same beat again sends nothing
  EXPECT_EQ(module._Notes.size(), 2u);

  StepAtBeat(module, 2);  // treble rest: only the bass moves on
  EXPECT_EQ(NoteRows(module._TrebleNotesContainer), (std::vector<float>{0.f}));
  EXPECT_EQ(NoteRows(module._BassNotesContainer), (std::vector<float>{-12.f, -15.f}));
  EXPECT_EQ(module._TrebleNoteCounter, 2);
  EXPECT_EQ(module._BassNoteCounter, 2);

  StepAtBeat(module, 3);
  StepAtBeat(module, 0);  // the loop back to beat 0 is a change too; the treble sequence wraps
  EXPECT_EQ(NoteRows(module._TrebleNotesContainer), (std::vector<float>{0.f, -6.f, -9.f}));
  EXPECT_EQ(NoteRows(module._BassNotesContainer), (std::vector<float>{-12.f, -15.f, -18.f, -21.f}));
  EXPECT_EQ(module._TrebleNoteCounter, 0);
  StepAtBeat(module, 1);
  EXPECT_EQ(NoteRows(module._TrebleNotesContainer).back(), 0.f);
  EXPECT_EQ(NoteRows(module._BassNotesContainer).back(), -12.f);
  // Every note starts at the left end of its row, in front of the container.
  const tt::Vec3 first = module._Notes.front()->GetTransform().LocalPosition();
  EXPECT_FLOAT_EQ(first.z, -1.f);
}

TEST_F(StaffSequenceTest, BeatSkippingAheadSendsOnePair) {
  MusicModule& module = MakeSequencer();
  StepAtBeat(module, 0);
  StepAtBeat(module, 3);
  EXPECT_EQ(module._Notes.size(), 2u);
  EXPECT_EQ(module._TrebleNoteCounter, 1);
  EXPECT_EQ(module._BassNoteCounter, 1);
}

TEST_F(StaffSequenceTest, ANoteScrollsSixtyUnitsInTwoAndAHalfSecondsThenGoes) {
  MusicModule& module = MakeSequencer();
  StepAtBeat(module, 1);
  const tt::Ref<tt::GameObject> note = module._Notes.front();
  RunFrames(1);
  // The track keeps playing and the clock keeps running in the frames below; only this note is watched.
  RunFrames(61);  // 1.24 s of scrolling after the first frame
  ASSERT_TRUE(note);
  EXPECT_NEAR(note->GetTransform().LocalPosition().x, 30.f, 0.6f);
  EXPECT_FLOAT_EQ(note->GetTransform().LocalPosition().y, 0.f);
  RunFrames(62);  // 2.48 s: nearly at the end
  ASSERT_TRUE(note);
  EXPECT_NEAR(note->GetTransform().LocalPosition().x, 60.f, 0.6f);
  RunFrames(2);  // past 2.5 s
  EXPECT_FALSE(note);
}

TEST_F(StaffSequenceTest, ClearDestroysNotesInFlightAndRestartsTheSequences) {
  MusicModule& module = MakeSequencer();
  StepAtBeat(module, 1);
  StepAtBeat(module, 2);
  std::vector<tt::Ref<tt::GameObject>> notes = module._Notes;
  std::vector<tt::Tween> tweens = module._Tweens;
  ASSERT_EQ(notes.size(), 3u);
  module.ClearNotesAndTweens();
  for (const auto& n : notes) EXPECT_FALSE(n);
  for (const auto& t : tweens) EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(module._Notes.empty());
  EXPECT_TRUE(module._Tweens.empty());
  EXPECT_EQ(module._CurrentBeat, 0);
  EXPECT_EQ(module._TrebleNoteCounter, 0);
  EXPECT_EQ(module._BassNoteCounter, 0);
  // The slots stay as the last beat left them.
  EXPECT_EQ(module.CurrentInstrumentClip[0], module._InstrumentClipsA[2]);
  // The track restarts with the screen: beat 0 is quiet, beat 1 brings the first notes again.
  track->Stop();
  track->Play();
  RunFrames(1);
  EXPECT_TRUE(module._Notes.empty());
  EXPECT_TRUE(NoteRows(module._TrebleNotesContainer).empty());
  StepAtBeat(module, 1);
  EXPECT_EQ(NoteRows(module._TrebleNotesContainer), (std::vector<float>{0.f}));
  EXPECT_EQ(NoteRows(module._BassNotesContainer), (std::vector<float>{-12.f}));
}

// The clock runs from the track as it plays: over two passes of a one-second track of four beats,
// every change of beat (three per pass, plus each wrap) sends one pair.
TEST_F(StaffSequenceTest, PlayingTrackDrivesTheClockAcrossTheLoop) {
  MusicModule& module = MakeSequencer();
  int bassCreated = 0;
  int lastBeat = 0;
  std::vector<int> beatsSeen;
  for (int frame = 0; frame < 100; ++frame) {  // 2 s
    RunFrames(1);
    if (module._CurrentBeat != lastBeat) {
      beatsSeen.push_back(module._CurrentBeat);
      lastBeat = module._CurrentBeat;
      ++bassCreated;
    }
  }
  EXPECT_EQ(beatsSeen, (std::vector<int>{1, 2, 3, 0, 1, 2, 3}));
  EXPECT_EQ(module._BassNoteCounter, bassCreated % 4);
  EXPECT_EQ(module._TrebleNoteCounter, bassCreated % 4);
}

TEST_F(MusicModuleTest, ConfigurationChecksReportMismatchesOnly) {
  struct Case {
    const char* name;
    size_t a, b, c;  // instrument list lengths
    size_t treble, treblePositions, bass, bassPositions;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"all matching", 4, 4, 4, 3, 3, 2, 2, {}},
      {"short A", 3, 4, 4, 0, 0, 0, 0, {"Clips A has 3/4 clips"}},
      {"long B, empty C", 4, 5, 0, 0, 0, 0, 0, {"Clips B has 5/4 clips", "Clips Chas 0/4 clips"}},
      {"all three off", 1, 2, 3, 0, 0, 0, 0, {"Clips A has 1/4 clips", "Clips B has 2/4 clips", "Clips Chas 3/4 clips"}},
      {"treble positions", 4, 4, 4, 3, 2, 1, 1, {"_TreblePrefabs list must be same length as _TreblePositions list"}},
      {"bass positions",
       4,
       4,
       4,
       2,
       2,
       0,
       1,
       {"_BassPrefabs list must be same length as _BassPositions list"}},
      {"clips and both clefs",
       0,
       4,
       4,
       1,
       0,
       1,
       0,
       {"Clips A has 0/4 clips", "_TreblePrefabs list must be same length as _TreblePositions list",
        "_BassPrefabs list must be same length as _BassPositions list"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MusicModule& module = MakeModule(4, 8000);
    module._InstrumentClipsA.resize(c.a);
    module._InstrumentClipsB.resize(c.b);
    module._InstrumentClipsC.resize(c.c);
    module._TreblePrefabs.resize(c.treble);
    module._TreblePositions.resize(c.treblePositions);
    module._BassPrefabs.resize(c.bass);
    module._BassPositions.resize(c.bassPositions);
    errors.clear();
    module.Init();
    EXPECT_EQ(errors, c.expected);
    // Init only reports: it repairs nothing.
    EXPECT_EQ(module._InstrumentClipsA.size(), c.a);
    EXPECT_EQ(module._TreblePositions.size(), c.treblePositions);
  }
}

TEST_F(MusicModuleTest, InitFillsThePoolOnceAndCapturesTheTrack) {
  MusicModule& module = MakeModule(1, 8000);
  module._MaxNotesSimultaneous = 6;
  module.Init();
  module.Init();
  EXPECT_EQ(module.AudioSources.size(), 6u);
  std::vector<tt::AudioSource*> onHost;
  module._AudioSourcesGO->GetComponents(onHost);
  EXPECT_EQ(onHost.size(), 6u);
  for (const auto& voice : module.AudioSources) {
    ASSERT_TRUE(voice);
    EXPECT_FALSE(voice->playOnAwake);
    EXPECT_FALSE(voice->IsPlaying());
  }
  EXPECT_EQ(module._Orchestra, track->clip);
  // With a single beat every position is beat 0: slots fill from entry 0, no note is ever sent.
  FillInstruments(module, 1);
  module._TreblePrefabs = {StaffNoteTemplate()};
  module._TreblePositions = {0};
  for (int position : {0, 4000, 7999, 0}) {
    track->SetTimeSamples(position);
    module.FixedUpdate();
  }
  EXPECT_EQ(module._CurrentBeat, 0);
  EXPECT_EQ(module.CurrentInstrumentClip[1], module._InstrumentClipsB[0]);
  EXPECT_TRUE(module._Notes.empty());
}

// Notes take the voices in turn; one more than the pool cuts off the one started longest ago.
TEST_F(MusicModuleTest, VoicePoolCyclesAndTheEleventhNoteStopsTheOldest) {
  MusicModule& module = MakeModule(1, 8000);
  module.Init();
  ASSERT_EQ(module.AudioSources.size(), 10u);
  std::vector<tt::AudioClipPtr> clips;
  for (int i = 0; i < 11; ++i) {
    clips.push_back(SilentClip("note" + std::to_string(i), 80000));  // 10 s: still sounding
    module.PlayNote(clips.back(), 0.6f);
  }
  EXPECT_EQ(module._SelectedAudioSourceIndex, 1);
  const tt::AudioSource& first = *module.AudioSources[0];
  EXPECT_EQ(first.clip, clips[10]);
  EXPECT_TRUE(first.IsPlaying());
  EXPECT_FLOAT_EQ(first.volume, 0.6f);
  for (size_t v = 1; v < 10; ++v) {
    EXPECT_EQ(module.AudioSources[v]->clip, clips[v]);
    EXPECT_TRUE(module.AudioSources[v]->IsPlaying());
  }
}

}  // namespace
}  // namespace tiltopia::test
