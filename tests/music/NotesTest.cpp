// Music notes and staff notes: a strike flashes the staff note and plays the current beat's clip of
// the note's instrument on the voice pool; a touch flashes a palette colour and bursts particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "music/MusicModule.h"
#include "music/MusicNote.h"
#include "music/StaffNote.h"
#include "tests/music/MusicFixture.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

class StrikeTest : public MusicFixture {
 protected:
  // A sequencer whose slots hold one clip per instrument set, a pool of four voices, and a staff
  // note standing at the origin.
  void SetUpStaff() {
    MusicModule& module = MakeModule(1, 8000);
    module._MaxNotesSimultaneous = 4;
    module.Init();
    module.CurrentInstrumentClip = {SilentClip("A", 4000), SilentClip("B", 4000), SilentClip("C", 4000)};
    tt::GameObject* go = scene().Instantiate(StaffNoteTemplate());
    staff = go->GetComponent<StaffNote>();
    RunFrames(1);
  }
  int VoicesPlaying() const {
    int n = 0;
    for (const auto& v : musicModule->AudioSources) n += v->IsPlaying() ? 1 : 0;
    return n;
  }
  // A direct contact of inNote with inOther, as the physics world reports it.
  static void Hit(MusicNote& inNote, tt::GameObject& inOther) {
    tt::Collision contact;
    contact.gameObject = &inOther;
    contact.collider = inOther.GetComponent<tt::Collider>();
    inNote.OnCollisionEnter(contact);
  }
  tt::Ref<StaffNote> staff;
};

// A note flying into a staff note through the physics world: the staff note shows the note's colour,
// voice 0 plays the slot of the note's instrument at 0.6, and the eyes blink at once.
TEST_F(StrikeTest, StrikePlaysTheCurrentClipOfTheNotesInstrument) {
  struct Case {
    InstrumentType instrument;
    size_t slot;
  };
  for (const Case c : {Case{InstrumentType::A, 0}, Case{InstrumentType::B, 1}, Case{InstrumentType::C, 2}}) {
    SCOPED_TRACE(std::string(ToString(c.instrument)));
    SetUpStaff();
    const tt::Color colour(0.2f, 0.6f, 1.f, 1.f);
    MusicNote& note = MakeMusicNote({0, 10, 0}, c.instrument, colour);
    note.CancelInvoke("BlinkEyes");  // only the strike may blink in this test
    note.GetGameObject().GetComponent<tt::Rigidbody>()->SetVelocity({0, -60, 0});
    int frames = 0;
    while (staff->NoteColor() == tt::Color::Black() && frames < 50) {
      RunFrames(1);
      ++frames;
    }
    ASSERT_LT(frames, 50) << "the note never reached the staff note";
    EXPECT_EQ(staff->NoteColor(), colour);
    const tt::AudioSource& voice = *musicModule->AudioSources[0];
    EXPECT_EQ(voice.clip, musicModule->CurrentInstrumentClip[c.slot]);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_FLOAT_EQ(voice.volume, 0.6f);
    EXPECT_EQ(VoicesPlaying(), 1);
    EXPECT_TRUE(note._BlinkAnim->IsInvoking("NextFrame"));
    EXPECT_TRUE(note.IsInvoking("BlinkEyes"));
    scene().Destroy(&musicModule->GetGameObject());
    scene().Destroy(&staff->GetGameObject());
    scene().Destroy(&note.GetGameObject());
    RunFrames(1);
  }
}

TEST_F(StrikeTest, EmptySlotFlashesAndBlinksButPlaysNothing) {
  SetUpStaff();
  musicModule->CurrentInstrumentClip[1] = nullptr;
  MusicNote& note = MakeMusicNote({20, 0, 0}, InstrumentType::B, {1, 0, 0, 1});
  note.CancelInvoke("BlinkEyes");
  Hit(note, staff->GetGameObject());
  EXPECT_EQ(staff->NoteColor(), tt::Color(1, 0, 0, 1));
  EXPECT_EQ(VoicesPlaying(), 0);
  EXPECT_EQ(musicModule->_SelectedAudioSourceIndex, 0);
  EXPECT_TRUE(note.IsInvoking("BlinkEyes"));
}

TEST_F(StrikeTest, HittingAnythingElseDoesNothing) {
  SetUpStaff();
  MusicNote& note = MakeMusicNote({20, 0, 0}, InstrumentType::A, {1, 0, 0, 1});
  note.CancelInvoke("BlinkEyes");
  tt::GameObject* wall = scene().CreateObject("Wall");
  wall->AddComponent<tt::BoxCollider>();
  Hit(note, *wall);
  EXPECT_EQ(VoicesPlaying(), 0);
  EXPECT_FALSE(note.IsInvoking("BlinkEyes"));
  EXPECT_EQ(staff->NoteColor(), tt::Color::Black());
}

// Two strikes within the flash: the first colour holds, the flash ends 0.3 s after the first, and
// both strikes sound on their own voices.
TEST_F(StrikeTest, SecondStrikeDuringAFlashSoundsButKeepsTheFirstColour) {
  SetUpStaff();
  MusicNote& red = MakeMusicNote({20, 0, 0}, InstrumentType::A, {1, 0, 0, 1});
  MusicNote& blue = MakeMusicNote({-20, 0, 0}, InstrumentType::C, {0, 0, 1, 1});
  Hit(red, staff->GetGameObject());
  RunFrames(5);  // 0.1 s
  Hit(blue, staff->GetGameObject());
  EXPECT_EQ(staff->NoteColor(), tt::Color(1, 0, 0, 1));
  EXPECT_EQ(VoicesPlaying(), 2);
  EXPECT_EQ(musicModule->AudioSources[1]->clip, musicModule->CurrentInstrumentClip[2]);
  RunFrames(9);  // 0.28 s after the first strike: still lit
  EXPECT_EQ(staff->NoteColor(), tt::Color(1, 0, 0, 1));
  RunFrames(2);  // 0.32 s
  EXPECT_EQ(staff->NoteColor(), tt::Color::Black());
  // At rest again, a new strike lights it in the new colour.
  Hit(blue, staff->GetGameObject());
  EXPECT_EQ(staff->NoteColor(), tt::Color(0, 0, 1, 1));
}

TEST_F(MusicFixture, InitRecordsTheNoteAndPaintsEveryPart) {
  MusicModule& module = MakeModule(1, 8000);
  tt::GameObject* go = scene().CreateObject("Note");
  auto* head = go->AddComponent<tt::MeshRenderer>(tt::MeshKind::Sphere);
  auto* stem = go->AddComponent<tt::SpriteRenderer>("Square");
  auto* trail = go->AddComponent<tt::TrailRenderer>();
  auto* sparks = go->AddComponent<tt::ParticleSystem>();
  auto* symbols = go->AddComponent<tt::ParticleSystem>();
  symbols->startColor = {1, 1, 1, 0.7f};
  auto* note = go->AddComponent<MusicNote>();
  note->_SphereRenderer = head;
  note->_StemSprite = stem;
  note->_TrailRenderer = trail;
  note->_SparksTrailParticle = sparks;
  note->_MusicNotesParticle = symbols;
  const tt::Color green(0.1f, 0.9f, 0.3f, 1.f);
  note->Init(3, ObjectType::MusicNote, InstrumentType::C, green, &module);

  EXPECT_EQ(note->ScreenID, 3);
  EXPECT_EQ(note->ObjectType, ObjectType::MusicNote);
  EXPECT_EQ(note->InstrumentType, InstrumentType::C);
  EXPECT_EQ(note->MusicModule.Get(), &module);
  EXPECT_EQ(note->Color(), green);
  EXPECT_EQ(head->GetMaterial().GetColor(), green);
  EXPECT_EQ(stem->color, green);
  EXPECT_EQ(trail->startColor, tt::Color(0.1f, 0.9f, 0.3f, 0.2f));
  EXPECT_EQ(sparks->startColor, tt::Color(0.1f, 0.9f, 0.3f, 0.5f));
  EXPECT_EQ(symbols->startColor, tt::Color(0.1f, 0.9f, 0.3f, 0.7f));
  EXPECT_TRUE(note->IsInvoking("BlinkEyes"));
  // Without the optional parts the colour still reaches head and stem.
  note->_TrailRenderer.Reset();
  note->_SparksTrailParticle.Reset();
  note->_MusicNotesParticle.Reset();
  note->SetColor(tt::Color::White());
  EXPECT_EQ(head->GetMaterial().GetColor(), tt::Color::White());
  EXPECT_EQ(trail->startColor.a, 0.2f);
}

class StaffTouchTest : public PlayFixture {
 protected:
  StaffNote& MakeStaffNote() {
    tt::GameObject* go = scene().Instantiate(StaffNoteTemplate());
    RunFrames(1);
    return *go->GetComponent<StaffNote>();
  }
  bool InPalette(const tt::Color& inColor) const {
    return std::find(def.palette.begin(), def.palette.end(), inColor) != def.palette.end();
  }
};

TEST_F(StaffTouchTest, TouchFlashesAPaletteColourAndBurstsInIt) {
  def.palette.push_back({0.5f, 0.5f, 0.5f, 1});  // a seventh entry: picks draw from the whole palette
  BuildAndStart();
  StaffNote& staff = MakeStaffNote();
  EXPECT_EQ(staff.NoteColor(), tt::Color::Black());
  tt::ParticleSystem& burst = *staff._TouchParticles[0];
  staff.DoTouched();
  EXPECT_TRUE(InPalette(staff.NoteColor()));
  EXPECT_EQ(staff._Sprites[0]->color, staff.NoteColor());
  EXPECT_EQ(burst.startColor, staff.NoteColor());
  EXPECT_TRUE(burst.IsPlaying());
  RunFrames(19);  // 0.32 s at 60 fps
  EXPECT_EQ(staff.NoteColor(), tt::Color::Black());
  EXPECT_EQ(staff._Sprites[0]->color, tt::Color::Black());

  // Over many touches every palette entry comes up, the seventh included.
  std::vector<tt::Color> seen;
  for (int i = 0; i < 200; ++i) {
    staff.DoTouched();
    if (std::find(seen.begin(), seen.end(), burst.startColor) == seen.end()) seen.push_back(burst.startColor);
    staff.SetNoteColor(tt::Color::Black());
  }
  EXPECT_EQ(seen.size(), def.palette.size());
}

TEST_F(StaffTouchTest, TouchOnALitNoteBurstsInTheNewColourAndKeepsTheOld) {
  BuildAndStart();
  StaffNote& staff = MakeStaffNote();
  staff.BlinkColor(tt::Color::White());
  staff.DoTouched();
  EXPECT_EQ(staff.NoteColor(), tt::Color::White());
  const tt::ParticleSystem& burst = *staff._TouchParticles[0];
  EXPECT_TRUE(InPalette(burst.startColor));
  EXPECT_TRUE(burst.IsPlaying());
}

}  // namespace
}  // namespace tiltopia::test
