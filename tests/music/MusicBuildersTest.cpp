// The music screen as the scene builds it: the sequencer's data is consistent, one pass of its own
// track sends every note of both sequences, and a music note from its template that falls on a
// staff note from the sequence sounds the current clip.
#include <gtest/gtest.h>

#include "content/MusicBuilders.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "music/MusicModule.h"
#include "music/MusicNote.h"
#include "music/StaffNote.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

class MusicScreenTest : public PlayFixture {
 protected:
  // The sequencer on screen 0, its track started as the screen starts it.
  MusicModule& StartSequencer() {
    BuildAndStart();
    tt::GameObject& root = screen(0).GetGameObject();
    MusicModule& module = *content::AddMusicSequencer(scene(), &root);
    tt::AudioSource& track = *root.GetComponent<tt::AudioSource>();
    track.Stop();
    track.Play();
    logLines.clear();
    module.Init();
    return module;
  }
};

TEST_F(MusicScreenTest, OnePassOfTheTrackSendsEveryNoteOfBothSequences) {
  MusicModule& module = StartSequencer();
  EXPECT_TRUE(logLines.empty()) << logLines.front();
  EXPECT_TRUE(screen(0).HasCustomMusicTrack);
  ASSERT_NE(module._Orchestra, nullptr);
  size_t notes = 0;
  for (const auto& t : module._TreblePrefabs) notes += t ? 1 : 0;
  for (const auto& t : module._BassPrefabs) notes += t ? 1 : 0;
  // Just past one pass: the loop back to beat 0 has sent the last pair.
  RunSeconds(module._Orchestra->Length() + 0.1f);
  EXPECT_EQ(module._CurrentBeat, 0);
  EXPECT_EQ(module._Notes.size(), notes);
  EXPECT_EQ(module._TrebleNoteCounter, 0);
  EXPECT_EQ(module._BassNoteCounter, 0);
  for (const auto& clip : module.CurrentInstrumentClip) EXPECT_NE(clip, nullptr);
  // The first notes have scrolled off and gone; the latest are still on their way.
  EXPECT_FALSE(module._Notes.front());
  EXPECT_TRUE(module._Notes.back());
}

TEST_F(MusicScreenTest, TemplateNoteFallingOnAStaffNoteSoundsTheBeatsClip) {
  MusicModule& module = StartSequencer();
  RunFrames(1);  // the clock fills the slots for beat 0
  ASSERT_NE(module.CurrentInstrumentClip[2], nullptr);
  tt::GameObject* staffGO = scene().Instantiate(module._TreblePrefabs[0]);
  staffGO->GetTransform().SetPosition(FreePoint(0, 10.f) + tt::Vec3{0, -20.f, 0});
  tt::GameObject* noteGO = scene().Instantiate(content::MusicNoteTemplate());
  noteGO->GetTransform().SetPosition(FreePoint(0, 10.f));
  noteGO->GetTransform().SetLocalScale({5, 5, 5});
  MusicNote& note = *noteGO->GetComponent<MusicNote>();
  const tt::Color colour = def.palette[4];
  note.Init(0, ObjectType::MusicNote, InstrumentType::C, colour, &module);
  StaffNote& staff = *staffGO->GetComponent<StaffNote>();
  int frames = 0;
  while (staff.NoteColor() != colour && frames < 120) {
    RunFrames(1);
    ++frames;
  }
  ASSERT_LT(frames, 120) << "the note never met the staff note";
  const tt::AudioSource& voice = *module.AudioSources[0];
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_EQ(voice.clip, module._InstrumentClipsC[static_cast<size_t>(module._CurrentBeat)]);
}

}  // namespace
}  // namespace tiltopia::test
