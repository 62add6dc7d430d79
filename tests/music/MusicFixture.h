#pragma once
// A tiny world for the music toys: an engine with physics and sound (no device) and an empty scene,
// a sequencer on a screen-like root with its track source, two staff containers and a voice host,
// and the staff-note and music-note pieces built the way the scene builds them (plain shapes).
// Frames run at 50 fps, so every frame runs exactly one physics step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "music/MusicModule.h"
#include "music/MusicNote.h"
#include "music/StaffNote.h"
#include "props/SpriteAnimation.h"

namespace tiltopia::test {

/// A silent clip of inSamples samples at 8000 Hz, named so tests can tell clips apart.
inline tt::AudioClipPtr SilentClip(std::string_view inName, int inSamples) {
  return tt::AudioClip::FromSamples(inName, std::vector<float>(static_cast<size_t>(inSamples), 0.f), 1, 8000);
}

  /// A staff note as the sequencer's templates make it: a solid box, one sprite, one touch burst.
inline tt::Template StaffNoteTemplate() {
  return tt::Template("StaffNote", [](tt::Scene& inScene) {
    tt::GameObject* go = inScene.CreateObject("StaffNote");
    go->AddComponent<tt::BoxCollider>()->SetSize({4, 4, 4});
    auto* sprite = go->AddComponent<tt::SpriteRenderer>("MusicNote");
    auto* burst = go->AddComponent<tt::ParticleSystem>();
    burst->playOnAwake = false;
    burst->looping = false;
    auto* staff = go->AddComponent<StaffNote>();
    staff->_Sprites = {sprite};
    staff->_TouchParticles = {burst};
    return go;
  });
}

class MusicFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  MusicFixture() {
    tt::Time::Reset();
    tt::Physics::ResetSettings();
    tt::Physics::gravity = {0, 0, 0};
    tt::Random::Seed(99);
    tt::Log::SetQuiet(true);
    tt::Log::SetSink([this](tt::LogLevel inLevel, std::string_view inText) {
      if (inLevel == tt::LogLevel::Error) errors.emplace_back(inText);
    });
    engine.Add(std::make_unique<tt::PhysicsWorld>());
    engine.Add(std::make_unique<tt::AudioSystem>(tt::AudioSystemDef{.useDevice = false}));
    tt::SceneRegistry::Register("MusicTest", [](tt::Scene&) {});
    EXPECT_TRUE(engine.LoadScene("MusicTest"));
  }
  ~MusicFixture() override {
    tt::Log::SetSink({});
    tt::Log::SetQuiet(false);
  }

  tt::Scene& scene() { return engine.GetScene(); }
  void RunFrames(int inCount) {
    for (int i = 0; i < inCount; ++i) engine.Frame(kFrame);
  }

  /// The sequencer on a root with a looping track of inTrackSamples samples and inBeats beats; the
  /// track is playing from sample 0 and Init has not run.
  MusicModule& MakeModule(int inBeats, int inTrackSamples) {
    tt::GameObject* root = scene().CreateObject("MusicScreen");
    track = root->AddComponent<tt::AudioSource>();
    track->clip = SilentClip("track", inTrackSamples);
    track->loop = true;
    tt::GameObject* treble = scene().CreateObject("Treble", root);
    tt::GameObject* bass = scene().CreateObject("Bass", root);
    tt::GameObject* voices = scene().CreateObject("Voices", root);
    auto* module = root->AddComponent<MusicModule>();
    module->_BeatsPerClip = inBeats;
    module->_TrebleNotesContainer = treble;
    module->_BassNotesContainer = bass;
    module->_AudioSourcesGO = voices;
    track->Play();
    musicModule = module;
    return *module;
  }

  /// Instrument lists of one distinct clip per beat ("A0", "A1", ... "C<n-1>").
  static void FillInstruments(MusicModule& ioModule, int inBeats) {
    const char* sets[3] = {"A", "B", "C"};
    std::vector<tt::AudioClipPtr>* lists[3] = {&ioModule._InstrumentClipsA, &ioModule._InstrumentClipsB,
                                               &ioModule._InstrumentClipsC};
    for (int s = 0; s < 3; ++s) {
      lists[s]->clear();
      for (int b = 0; b < inBeats; ++b) lists[s]->push_back(SilentClip(std::string(sets[s]) + std::to_string(b), 800));
    }
  }

  /// A music note as the game manager's template makes it (a body, head, stem, eyes), initialised.
  MusicNote& MakeMusicNote(const tt::Vec3& inPosition, InstrumentType inInstrument, const tt::Color& inColor) {
    tt::GameObject* go = scene().CreateObject("MusicNote");
    go->GetTransform().SetLocalPosition(inPosition);
    go->AddComponent<tt::SphereCollider>()->SetRadius(1.f);
    auto* body = go->AddComponent<tt::Rigidbody>();
    body->SetUseGravity(false);
    auto* head = go->AddComponent<tt::MeshRenderer>(tt::MeshKind::Sphere);
    tt::GameObject* stem = scene().CreateObject("Stem", go);
    auto* stemSprite = stem->AddComponent<tt::SpriteRenderer>("Square");
    tt::GameObject* eyes = scene().CreateObject("Eyes", go);
    auto* eyeSprite = eyes->AddComponent<tt::SpriteRenderer>("EyesOpen");
    auto* anim = eyes->AddComponent<SpriteAnimation>();
    anim->_SpriteRenderer = eyeSprite;
    anim->NumLoops = 0;
    anim->_AnimationClip = {"EyesOpen", "EyesHalf", "EyesClosed", "EyesHalf"};
    auto* note = go->AddComponent<MusicNote>();
    note->_SphereRenderer = head;
    note->_StemSprite = stemSprite;
    note->_BlinkAnim = anim;
    note->Init(0, ObjectType::MusicNote, inInstrument, inColor, musicModule);
    return *note;
  }

  tt::Engine engine;
  tt::AudioSource* track = nullptr;
  tt::Ref<MusicModule> musicModule;
  std::vector<std::string> errors;
};

}  // namespace tiltopia::test
