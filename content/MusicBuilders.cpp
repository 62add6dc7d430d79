#include "content/MusicBuilders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "content/EmitterBuilders.h"
#include "content/Overlay.h"
#include "content/Palette.h"
#include "content/SceneKit.h"
#include "content/Templates.h"
#include "content/ViewLayout.h"
#include "core/Enums.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "music/MusicModule.h"
#include "music/MusicNote.h"
#include "music/StaffNote.h"
#include "props/SpriteAnimation.h"
#include "screens/ScreenModule.h"

namespace tiltopia::content {
namespace {

// The loop: 16 eighth-note beats at 100 beats a minute (4.8 s), four chords of four beats each:
// C, G, A minor, F. Pitches are MIDI numbers.
constexpr int kBeats = 16;
constexpr double kBeatSeconds = 0.3;
struct Chord {
  int root, third, fifth;
};
constexpr std::array<Chord, 4> kChords = {{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}};

// The instrument sets: which chord tone each beat of a chord plays, and the octave shift.
// A: marimba arpeggio in the middle; B: bells an octave up; C: low plucks.
struct Voicing {
  tt::Timbre timbre;
  int octaveShift;
  std::array<int, 4> pattern;  // 0 root, 1 third, 2 fifth, 3 root an octave up
  float seconds;
};
constexpr std::array<Voicing, 3> kVoicings = {{{tt::Timbre::Marimba, 0, {0, 1, 2, 3}, 0.9f},
                                               {tt::Timbre::Bell, 12, {2, 3, 1, 2}, 1.2f},
                                               {tt::Timbre::Pluck, -12, {0, 2, 3, 2}, 0.8f}}};

// Staff positions (3 units a step, downwards; lines on even positions 0 to 8) of the sequences,
// one per beat, -1 for a rest. Treble: top line F5; bass: top line A3.
constexpr std::array<int, kBeats> kTreble = {1, -1, 6, 3, 2, -1, 4, 6, 3, 1, -1, 5, 7, 5, 3, -1};
constexpr std::array<int, kBeats> kBass = {5, -1, 8, -1, 8, -1, 4, -1, 7, -1, 3, -1, 2, -1, 5, -1};

constexpr float kStaffLength = 64.f;
constexpr float kStaffLineWidth = 0.35f;
constexpr float kPositionStep = 3.f;
constexpr tt::Color kStaffInk = tt::Color::FromBytes(60, 70, 90);
// Note containers sit one unit back so that the notes (1 unit in front of them) are in the play plane.
constexpr float kContainerZ = 1.f;
constexpr float kStaffLineZ = 2.f;

float Hz(int inMidi) { return 440.f * std::pow(2.f, static_cast<float>(inMidi - 69) / 12.f); }

int ChordTone(const Chord& inChord, int inTone) {
  switch (inTone) {
    case 0:
      return inChord.root;
    case 1:
      return inChord.third;
    case 2:
      return inChord.fifth;
    default:
      return inChord.root + 12;
  }
}

// One clip per (timbre, pitch), shared by every beat that plays it.
tt::AudioClipPtr NoteClip(tt::Timbre inTimbre, int inMidi, float inSeconds) {
  static std::map<std::pair<int, int>, tt::AudioClipPtr> cache;
  auto& clip = cache[{static_cast<int>(inTimbre), inMidi}];
  if (!clip) clip = tt::SoundSynth::Note(inTimbre, Hz(inMidi), inSeconds);
  return clip;
}

// One clip laid into the loop: at inStart seconds, at inGain.
struct Layer {
  tt::AudioClipPtr clip;
  double start;
  float gain;
};

// Adds inLayer's clip into the loop; a tail past the end wraps to the start, so the loop has no seam.
void MixInto(std::span<float> ioLoop, const Layer& inLayer) {
  if (!inLayer.clip || ioLoop.empty()) return;
  const auto data = inLayer.clip->Data();
  const auto start = static_cast<size_t>(std::lround(inLayer.start * tt::SoundSynth::kRate));
  for (size_t i = 0; i < data.size(); ++i) ioLoop[(start + i) % ioLoop.size()] += data[i] * inLayer.gain;
}

// The screen's own track: a soft bass on each chord and quiet chord bells, leaving room for the
// notes that the children strike. Mixed in the background like the notes it is made of.
tt::AudioClipPtr MakeTrack() {
  const auto length = static_cast<size_t>(std::lround(kBeats * kBeatSeconds * tt::SoundSynth::kRate));
  std::vector<Layer> layers;
  for (size_t c = 0; c < kChords.size(); ++c) {
    const Chord& chord = kChords[c];
    const double bar = static_cast<double>(c) * 4 * kBeatSeconds;
    layers.push_back({NoteClip(tt::Timbre::Pluck, chord.root - 24, 1.4f), bar, 0.7f});
    layers.push_back({NoteClip(tt::Timbre::Pluck, chord.fifth - 24, 0.8f), bar + 2 * kBeatSeconds, 0.45f});
    for (int tone : {chord.root, chord.third, chord.fifth}) {
      layers.push_back({NoteClip(tt::Timbre::Marimba, tone, 1.f), bar + kBeatSeconds, 0.18f});
      layers.push_back({NoteClip(tt::Timbre::Marimba, tone, 1.f), bar + 3 * kBeatSeconds, 0.12f});
    }
  }
  return tt::AudioClip::Deferred(
      "MusicScreenTrack", static_cast<int>(length), 1, tt::SoundSynth::kRate,
      [layers = std::move(layers)](std::span<float> loop) {
        for (const Layer& layer : layers) MixInto(loop, layer);
        // A loop has no edges to fade: remove the mean and set the level.
        double mean = 0.0;
        for (float s : loop) mean += s;
        mean /= static_cast<double>(loop.size());
        float peak = 0.f;
        for (float& s : loop) {
          s -= static_cast<float>(mean);
          peak = std::max(peak, std::abs(s));
        }
        if (peak > 0.f) {
          for (float& s : loop) s *= 0.45f / peak;
        }
      });
}

// A staff note: a black quaver on the staff that music notes bounce off, with a star burst for
// touches. The box is deep enough to meet notes anywhere in the play slab.
tt::Template StaffNoteTemplate() {
  return tt::Template("StaffNote", [](tt::Scene& s) {
    tt::GameObject* o = s.CreateObject("StaffNote");
    auto* box = o->AddComponent<tt::BoxCollider>();
    box->SetSize({3.5f, 5.f, 10.f});
    box->SetCenter({0.f, 1.f, 0.f});
    tt::GameObject* picture = MakeObject(s, "Picture", o, {0.f, 1.f, 0.f});
    auto* sprite = picture->AddComponent<tt::SpriteRenderer>("MusicNote");
    sprite->size = {6.f, 6.f};
    sprite->color = tt::Color::Black();
    sprite->sortingOrder = 2;
    tt::GameObject* burstObject = MakeObject(s, "Burst", o);
    auto* burst = burstObject->AddComponent<tt::ParticleSystem>();
    burst->playOnAwake = false;
    burst->looping = false;
    burst->duration = 0.1f;
    burst->emissionRate = 150.f;
    burst->startLifetime = {0.4f, 0.7f};
    burst->startSpeed = {10.f, 22.f};
    burst->startSize = {0.8f, 1.5f};
    burst->shape = tt::ParticleShape::Sphere;
    burst->endAlpha = 0.f;
    burst->endSize = 0.4f;
    burst->maxParticles = 40;
    burst->GetMaterial().SetMainTexture("Star");
    AddTouchArea(s, o, o, {0.f, 1.f, 0.f});  // a finger's circle round the note's head and stem
    auto* staff = o->AddComponent<StaffNote>();
    staff->_Sprites = {sprite};
    staff->_TouchParticles = {burst};
    return o;
  });
}

// One staff: five lines under inParent, and the container the notes scroll in.
tt::GameObject* AddStaff(tt::Scene& inScene, tt::GameObject* inScreen, std::string_view inName,
                         const tt::Vec3& inTopLeft) {
  tt::GameObject* staff = MakeObject(inScene, inName, inScreen, inTopLeft);
  for (int line = 0; line < 5; ++line) {
    const float y = -static_cast<float>(line * 2) * kPositionStep;
    MakeQuad(inScene, "StaffLine", staff, {kStaffLength * 0.5f - 2.f, y, kStaffLineZ},
             {kStaffLength, kStaffLineWidth}, "StaffLine", kStaffInk, -2);
  }
  // A bar at the left end, where the notes come in.
  MakeQuad(inScene, "StaffBar", staff, {-2.f, -4.f * kPositionStep, kStaffLineZ}, {0.6f, 8.f * kPositionStep},
           "Post", kStaffInk, -2);
  return MakeObject(inScene, std::string(inName) + "Notes", staff, {0.f, 0.f, kContainerZ});
}

void FillSequence(const std::array<int, kBeats>& inPositions, const tt::Template& inNote,
                  std::vector<tt::Template>& outPrefabs, std::vector<int32_t>& outPositions) {
  for (int p : inPositions) {
    outPrefabs.push_back(p < 0 ? tt::Template() : inNote);
    outPositions.push_back(p < 0 ? 0 : p);
  }
}

}  // namespace

tt::Template MusicNoteTemplate() {
  return tt::Template("MusicNote", [](tt::Scene& s) {
    tt::GameObject* o = s.CreateObject("MusicNote");
    o->AddComponent<tt::SphereCollider>()->SetRadius(0.5f);
    auto* body = o->AddComponent<tt::Rigidbody>();
    body->SetMass(0.8f);
    body->SetDrag(0.05f);
    body->SetAngularDrag(0.2f);
    body->SetConstraints(kFlatPictureTurns);
    body->SetContinuous(true);
    auto* head = o->AddComponent<tt::MeshRenderer>(tt::MeshKind::Sphere);
    tt::GameObject* stem = MakeObject(s, "Stem", o, {0.42f, 0.85f, 0.f});
    auto* stemSprite = stem->AddComponent<tt::SpriteRenderer>("Square");
    stemSprite->size = {0.14f, 1.5f};
    stemSprite->sortingOrder = -1;
    SpriteAnimation* anim = AddEyes(s, o);
    auto* trail = o->AddComponent<tt::TrailRenderer>();
    trail->time = 0.35f;
    trail->startWidth = 2.5f;
    trail->endWidth = 0.f;
    trail->endColor = tt::Color(1, 1, 1, 0);
    tt::GameObject* symbolsObject = MakeObject(s, "NoteSymbols", o);
    auto* symbols = symbolsObject->AddComponent<tt::ParticleSystem>();
    symbols->emissionRate = 2.5f;
    symbols->startLifetime = {0.8f, 1.2f};
    symbols->startSpeed = {2.f, 4.f};
    symbols->startSize = {1.2f, 1.8f};
    symbols->shape = tt::ParticleShape::Sphere;
    symbols->endAlpha = 0.f;
    symbols->maxParticles = 8;
    symbols->GetMaterial().SetMainTexture("MusicNote");
    auto* note = o->AddComponent<MusicNote>();
    note->ObjectType = ObjectType::MusicNote;
    note->_SphereRenderer = head;
    note->_StemSprite = stemSprite;
    note->_BlinkAnim = anim;
    note->_TrailRenderer = trail;
    note->_MusicNotesParticle = symbols;
    return o;
  });
}

MusicModule* AddMusicSequencer(tt::Scene& inScene, tt::GameObject* inScreen, const MusicDef& inDef) {
  auto* track = inScreen->GetComponent<tt::AudioSource>();
  if (track == nullptr) track = inScreen->AddComponent<tt::AudioSource>();
  static const tt::AudioClipPtr kTrack = MakeTrack();
  track->clip = kTrack;
  track->loop = true;
  track->bypassEffects = true;  // the track lends no collision sound
  // It is music: the music setting sets its volume, and the sounds setting (the listener's volume)
  // must not silence it, as it does not silence the background music.
  track->ignoreListenerVolume = true;
  if (ScreenModule* screen = inScreen->GetComponent<ScreenModule>()) screen->HasCustomMusicTrack = true;

  auto* module = inScreen->AddComponent<MusicModule>();
  module->_BeatsPerClip = kBeats;
  module->_MaxNotesSimultaneous = inDef.maxVoices;
  std::vector<tt::AudioClipPtr>* sets[3] = {&module->_InstrumentClipsA, &module->_InstrumentClipsB,
                                            &module->_InstrumentClipsC};
  for (size_t set = 0; set < kVoicings.size(); ++set) {
    const Voicing& v = kVoicings[set];
    for (int beat = 0; beat < kBeats; ++beat) {
      const Chord& chord = kChords[static_cast<size_t>(beat / 4)];
      const int pitch = ChordTone(chord, v.pattern[static_cast<size_t>(beat % 4)]) + v.octaveShift;
      sets[set]->push_back(NoteClip(v.timbre, pitch, v.seconds));
    }
  }
  module->_TrebleNotesContainer = AddStaff(inScene, inScreen, "TrebleStaff", inDef.trebleStaff);
  module->_BassNotesContainer = AddStaff(inScene, inScreen, "BassStaff", inDef.bassStaff);
  module->_AudioSourcesGO = MakeObject(inScene, "NoteVoices", inScreen);
  const tt::Template note = StaffNoteTemplate();
  FillSequence(kTreble, note, module->_TreblePrefabs, module->_TreblePositions);
  FillSequence(kBass, note, module->_BassPrefabs, module->_BassPositions);
  return module;
}

void AddNoteCannons(tt::Scene& inScene, ScreenModule& inScreen) {
  tt::GameObject* root = &inScreen.GetGameObject();
  constexpr float kCannonsY = -44.f;
  constexpr float kMaxAngle = 35.f;  // each side of upright
  const std::array<std::pair<float, InstrumentType>, 3> cannons = {
      {{-26.f, InstrumentType::A}, {0.f, InstrumentType::B}, {26.f, InstrumentType::C}}};
  const std::array<tt::Color, 3> colours = {kBallColors[0], kBallColors[3], kBallColors[4]};
  std::array<tt::Ref<tt::GameObject>, 3> placed;
  for (size_t i = 0; i < cannons.size(); ++i) {
    CannonDef def;
    def.localPosition = {cannons[i].first, kCannonsY, 0.f};
    def.projectile = ObjectType::MusicNote;
    def.noteColor = colours[i];
    def.tint = colours[i];  // each cannon wears the colour of its notes
    def.instrument = cannons[i].second;
    def.sweepSeconds = 3.f + 0.4f * static_cast<float>(i);
    def.maxAngle = kMaxAngle;
    BubbleCannon* cannon = AddBubbleCannon(inScene, root, def);
    inScreen._Cannons.emplace_back(cannon);
    placed[i] = &cannon->GetGameObject();
  }
  // The cannons stand low, under the bass staff. On a view shorter than a phone's the arrow buttons
  // in the bottom corners reach up to their height, and lifting them clear would put their barrels
  // into the staff, among the notes a child touches: there the outer two close in towards the middle
  // instead, so that at either end of its sweep no cannon is drawn behind a button and every one
  // stays whole in sight. Their height stays as on a phone.
  constexpr float kGap = 0.5f;
  constexpr float kHalfWidth = 38.4f;
  constexpr float kBodyBottom = kCannonsY - 0.5f * kCannonBodySize;
  // How far the drawn cannon reaches sideways from its centre, swept out to the side: its muzzle's
  // glow, or its round body.
  const float reachOut = std::max(
      0.5f * kCannonBodySize, std::sin(kMaxAngle * std::numbers::pi_v<float> / 180.f) * kCannonMuzzleHeight +
                                  0.5f * kCannonMuzzleGlowSize);
  const float closedInX = kHalfWidth - kArrowButtonsReachIn - kGap - reachOut;
  LayoutOf(*root).Add([placed, cannons, closedInX](float inHalfView) {
    const bool arrowsReachUp = kBodyBottom < -inHalfView + kArrowButtonsReachUp + kGap;
    for (size_t i = 0; i < placed.size(); ++i) {
      tt::GameObject* o = placed[i].Get();
      if (o == nullptr) continue;
      const float phoneX = cannons[i].first;
      const float x = arrowsReachUp ? std::clamp(phoneX, -closedInX, closedInX) : phoneX;
      tt::Vec3 at = o->GetTransform().LocalPosition();
      at.x = x;
      MovePiece(*o, at);
    }
  });
}

}  // namespace tiltopia::content
