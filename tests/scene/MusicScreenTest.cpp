// The music screen as a child plays it: notes scroll along the two staffs in time with the track and
// are cleared when the screen is left; a finger on a staff note lights it in a bright colour for a
// moment; a touch on a note cannon fires a music note of its colour, and a music note that strikes a
// staff note lights it in its own colour and plays its instrument.
#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "emitters/BubbleCannon.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "music/MusicModule.h"
#include "music/MusicNote.h"
#include "music/StaffNote.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class MusicScreenTest : public RealScene {
 protected:
  void SetUp() override {
    RealScene::SetUp();
    GoToScreen(4);
    music = Screen(4)->GetGameObject().GetComponent<MusicModule>();
    ASSERT_NE(music, nullptr);
  }

  std::vector<StaffNote*> StaffNotes() {
    std::vector<StaffNote*> out;
    for (const auto& n : music->_Notes) {
      if (tt::GameObject* o = n.Get(); o != nullptr && o->ActiveInHierarchy()) out.push_back(o->GetComponent<StaffNote>());
    }
    return out;
  }
  /// The staff note nearest the left end, so it stays on the staff a good while.
  StaffNote* YoungestNote() {
    StaffNote* best = nullptr;
    for (StaffNote* n : StaffNotes()) {
      if (best == nullptr || n->GetTransform().LocalPosition().x < best->GetTransform().LocalPosition().x) best = n;
    }
    return best;
  }
  bool AnyVoicePlaying() const {
    return std::any_of(music->AudioSources.begin(), music->AudioSources.end(),
                       [](const tt::Ref<tt::AudioSource>& s) { return s.Get() != nullptr && s->IsPlaying(); });
  }

  MusicModule* music = nullptr;
};

TEST_F(MusicScreenTest, NotesScrollAlongTheStaffsAndAreClearedWhenTheScreenIsLeft) {
  RunSeconds(1.0);
  ASSERT_FALSE(StaffNotes().empty()) << "no note on the staffs a second after arriving";
  // Both staffs get notes.
  bool treble = false, bass = false;
  RunSeconds(1.0);
  for (StaffNote* n : StaffNotes()) {
    const tt::GameObject* parent = &n->GetTransform().Parent()->GetGameObject();
    treble = treble || parent == music->_TrebleNotesContainer.Get();
    bass = bass || parent == music->_BassNotesContainer.Get();
  }
  EXPECT_TRUE(treble);
  EXPECT_TRUE(bass);
  // A steady scroll to the right, at the staff's speed.
  const tt::Ref<tt::GameObject> note(&YoungestNote()->GetGameObject());
  const tt::Vec3 p0 = note->GetTransform().Position();
  RunSeconds(0.5);
  ASSERT_NE(note.Get(), nullptr);
  const tt::Vec3 p1 = note->GetTransform().Position();
  EXPECT_NEAR((p1.x - p0.x) / 0.5f, 24.f, 1.5f);
  EXPECT_FLOAT_EQ(p1.y, p0.y);
  // Each note leaves at the end of its staff.
  RunSeconds(2.5);
  EXPECT_EQ(note.Get(), nullptr);

  GoToScreen(3);
  EXPECT_TRUE(StaffNotes().empty());
  EXPECT_TRUE(music->_Notes.empty());
}

TEST_F(MusicScreenTest, AFingerOnAStaffNoteLightsItForAMoment) {
  RunSeconds(1.0);
  StaffNote* note = YoungestNote();
  ASSERT_NE(note, nullptr);
  ASSERT_EQ(note->NoteColor(), tt::Color::Black());
  // The picture sits a unit above the note's origin, where its box is centred.
  FingerDown(1, note->GetTransform().Position() + tt::Vec3{0.f, 1.f, 0.f});
  RunFrames(1);
  FingerUp(1);
  RunFrames(1);
  const tt::Color lit = note->NoteColor();
  EXPECT_NE(lit, tt::Color::Black()) << "the touched note did not light";
  const auto& palette = GameManager::Instance->GameColors();
  EXPECT_NE(std::find(palette.begin(), palette.end(), lit), palette.end());
  EXPECT_TRUE(note->_TouchParticles[0]->IsPlaying()) << "no burst";
  RunSeconds(0.35);
  EXPECT_EQ(note->NoteColor(), tt::Color::Black());
}

TEST_F(MusicScreenTest, TheCannonsFireNotesThatPlayTheStaffNotesTheyStrike) {
  RunSeconds(0.5);
  std::vector<BubbleCannon*> cannons;
  for (const auto& c : Screen(4)->_Cannons) cannons.push_back(c.Get());
  ASSERT_EQ(cannons.size(), 3u);
  // Each cannon fires a music note of its own colour and instrument from its muzzle.
  for (BubbleCannon* cannon : cannons) {
    const std::vector<Spawned> made = SpawnOne(1, cannon->GetTransform().Position());
    ASSERT_EQ(made.size(), 1u);
    const MusicNote* note = made[0].object->GetComponent<MusicNote>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Color(), cannon->_NoteColor);
    EXPECT_EQ(note->InstrumentType, cannon->_InstrumentType);
    EXPECT_EQ(note->MusicModule.Get(), music);
    EXPECT_LT((made[0].at - cannon->_BarrellTip->GetTransform().Position()).Magnitude(), 2.f);
  }
  // A child keeps tapping the cannons; the notes fly up through the staffs and some strike the
  // scrolling notes, which light in the colour of the note that struck them, while a note sounds.
  bool struck = false, sounded = false;
  for (int round = 0; round < 30 && !struck; ++round) {
    BubbleCannon* cannon = cannons[static_cast<size_t>(round) % cannons.size()];
    FingerDown(1, cannon->GetTransform().Position());
    for (int frame = 0; frame < 18; ++frame) {
      RunFrames(1);
      for (StaffNote* n : StaffNotes()) {
        for (BubbleCannon* c : cannons) struck = struck || n->NoteColor() == c->_NoteColor;
      }
      sounded = sounded || AnyVoicePlaying();
    }
    FingerUp(1);
    RunFrames(1);
  }
  EXPECT_TRUE(struck) << "no music note struck a staff note in 30 shots";
  EXPECT_TRUE(sounded) << "a strike played nothing";
}

}  // namespace
}  // namespace tiltopia::test
