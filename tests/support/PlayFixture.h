#pragma once
// A small play scene for tests of the game: an engine with physics, scripted input and sound (no
// device), and a scene built from a definition that a test may change before Build(): a game
// manager with tiny templates, a row of screens (each with a container, a spawn zone, a floor and a
// wall, optional finger hints and an optional music source), a screen manager with its arrow
// buttons, global sounds, the overlay UI, a lighting manager, a debug console and a main camera.
//
// Layout (world units): screen i stands at (80 i, 0, 500). Its spawn zone is a trigger box over
// x in [-30, 30], y in [-30, -10] of the screen; it sits at z 490 (in front of everything, so nothing
// that falls comes under a finger on it) and spawns at z 500. A wall tagged "Wall" spans y in [18, 22]
// and the floor y in [-42, -38]. The camera stands at z 0 and looks along +z; 1080 x 1920 pixels.
//
// Helpers run frames at 60 fps, put fingers down, move and lift them at world points (converted with
// the camera), and tilt the device.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "core/GameManager.h"
#include "core/SpawnZone.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/settings/Prefs.h"
#include "engine/time/Time.h"
#include "engine/widgets/WidgetSystem.h"
#include "objects/Ball.h"
#include "objects/BallBase.h"
#include "objects/Bubble.h"
#include "objects/Comet.h"
#include "props/LightingManager.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"
#include "ui/Language.h"
#include "ui/CheatManager.h"
#include "ui/DBug.h"
#include "ui/GlobalSounds.h"
#include "ui/UI.h"

namespace tiltopia::test {

/// One screen of the test scene.
struct ScreenDef {
  std::string name;
  int maxBalls = -1;
  tt::Vec3 gravity{1, 1, 1};
  bool destroyBallsOnExit = false;
  bool showLightBulb = true;
  bool hasCustomMusicTrack = false;
  bool hasMusicSource = true;  // an audio source on the screen root (the screen's own track)
  bool hasUprightHint = true;
  bool hasInvertedHint = true;
  // The spawn zone.
  SpawnType zoneType = SpawnType::RedBall;
  SpawnType zoneUpright = SpawnType::None;
  SpawnType zoneInverted = SpawnType::None;
  float zoneZOffset = -10.f;
};

/// The whole test scene; defaults give three screens of red-ball zones.
struct PlaySceneDef {
  std::vector<ScreenDef> screens{{.name = "Balls"}, {.name = "Bubbles"}, {.name = "Space"}};
  int maxBalls = 80;
  int maxBubbles = 50;
  int maxTouches = 5;
  std::vector<tt::Color> palette{{1, 0, 0, 1},    {1, 0.5f, 0, 1}, {1, 1, 0, 1},
                                 {0, 0.8f, 0, 1}, {0, 0, 1, 1},    {0.6f, 0, 0.8f, 1}};
};

/// A short clip of a quiet tone, so sound calls have something to play.
inline tt::AudioClipPtr TestClip(const char* inName, float inSeconds = 0.2f) {
  const int rate = 8000;
  std::vector<float> samples(static_cast<size_t>(static_cast<float>(rate) * inSeconds));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f * std::sin(static_cast<float>(i) * 0.2f);
  return tt::AudioClip::FromSamples(inName, std::move(samples), 1, rate);
}

class PlayFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr float kScreenZ = 500.f;
  static constexpr float kZoneZ = 490.f;

  PlayFixture() {
    tt::Time::Reset();
    tt::Physics::ResetSettings();
    tt::Random::Seed(12345);
    tt::Prefs::Close();
    tt::Display::SetSize(1080, 1920);
    tt::AudioListener::volume = 1.f;
    tt::WidgetSystem::soundVolume = 1.f;
    tt::Log::SetQuiet(true);
    tt::Log::SetSink([this](tt::LogLevel, std::string_view inText) { logLines.emplace_back(inText); });
    CheatManager::ResetForTest();
    GameManager::ShouldUseAccelerometerGravity = true;
    GameManager::ShouldShowTutorial = true;
    GlobalSounds::MusicVolume = 0.5f;
    GlobalSounds::EffectsVolume = 0.7f;
    UI::ParentLockEnabled = false;
    UI::SecureLockEnabled = false;
    // A first start speaks English: the system's locale is the plain C one.
    Language::Current = Language::kDefault;
    Language::ForThisRun.clear();
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "C.UTF-8", 1);

    world = &engine.Add(std::make_unique<tt::PhysicsWorld>());
    auto backend = std::make_unique<tt::ScriptedInputBackend>();
    input = backend.get();
    engine.Add(std::make_unique<tt::InputSystem>(std::move(backend)));
    engine.Add(std::make_unique<tt::AudioSystem>(tt::AudioSystemDef{.useDevice = false}));
  }
  ~PlayFixture() override {
    tt::Log::SetSink({});
    tt::Log::SetQuiet(false);
  }

  /// Builds the scene of `def` through the scene registry (the components wake after the whole
  /// scene exists, as in the app). The first frame has not run yet.
  void Build() {
    tt::SceneRegistry::Register("PlayTest", [this](tt::Scene& inScene) { BuildScene(inScene); });
    ASSERT_TRUE(engine.LoadScene("PlayTest"));
  }
  /// Build() and one frame, so every Start has run.
  void BuildAndStart() {
    Build();
    RunFrames(1);
  }

  tt::Scene& scene() { return engine.GetScene(); }
  GameManager& gm() { return *GameManager::Instance; }
  ScreenManager& sm() { return *ScreenManager::Instance; }
  ScreenModule& screen(int inIndex) {
    return *sm().Screens[static_cast<size_t>(inIndex)]->GetComponent<ScreenModule>();
  }
  SpawnZone& zone(int inIndex) { return *zones[static_cast<size_t>(inIndex)]; }

  void RunFrames(int inCount) {
    for (int i = 0; i < inCount; ++i) engine.Frame(kFrame);
  }
  void RunSeconds(float inSeconds) { RunFrames(static_cast<int>(std::lround(inSeconds / kFrame))); }

  /// Display pixels of a world point, through the main camera.
  tt::Vec3 Pixels(const tt::Vec3& inWorld) const { return tt::Camera::Main()->WorldToScreenPoint(inWorld); }
  void FingerDown(int inId, const tt::Vec3& inWorld) {
    const tt::Vec3 p = Pixels(inWorld);
    input->TouchDown(inId, p.x, p.y);
  }
  void FingerMove(int inId, const tt::Vec3& inWorld) {
    const tt::Vec3 p = Pixels(inWorld);
    input->TouchMove(inId, p.x, p.y);
  }
  void FingerUp(int inId) { input->TouchUp(inId); }
  void Tilt(const tt::Vec3& inG) { input->SetTilt(inG); }

  /// World points of screen i: the middle of its spawn zone, and on its wall.
  tt::Vec3 ZonePoint(int inScreen, float inDx = 0.f) const {
    return {80.f * inScreen + inDx, -20.f, kScreenZ};
  }
  tt::Vec3 WallPoint(int inScreen) const { return {80.f * inScreen, 20.f, kScreenZ}; }
  /// A free point of screen i (nothing there), for balls placed by hand.
  tt::Vec3 FreePoint(int inScreen, float inDx = 0.f) const { return {80.f * inScreen + inDx, 5.f, kScreenZ}; }

  /// Counted objects of the game manager whose object still exists.
  int LiveCounted() const {
    int n = 0;
    for (const auto& r : GameManager::Instance->_ActiveBalls) n += r ? 1 : 0;
    return n;
  }
  /// Objects under a screen's container that carry a Ball.
  int BallsUnder(int inScreen) {
    int n = 0;
    tt::Transform& c = screen(inScreen).Container->GetTransform();
    for (size_t i = 0; i < c.ChildCount(); ++i) {
      const tt::GameObject& go = c.Child(i).GetGameObject();
      if (!go.IsDestroyed() && go.GetComponent<Ball>() != nullptr) ++n;
    }
    return n;
  }
  bool Logged(std::string_view inText) const {
    for (const auto& l : logLines) {
      if (l == inText) return true;
    }
    return false;
  }

  tt::Engine engine;
  tt::PhysicsWorld* world = nullptr;
  tt::ScriptedInputBackend* input = nullptr;
  PlaySceneDef def;
  std::vector<std::string> logLines;
  std::vector<tt::Ref<SpawnZone>> zones;
  tt::Ref<tt::GameObject> cameraRig, leftButton, rightButton, optionsButton, lightBulb, splashLogo,
      debugPanel;
  tt::Ref<tt::GameObject> destroyOnLoad;

 private:
  static tt::GameObject* Box(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                             const tt::Vec3& inLocal, const tt::Vec3& inSize) {
    tt::GameObject* go = inScene.CreateObject(inName, inParent);
    go->GetTransform().SetLocalPosition(inLocal);
    go->AddComponent<tt::BoxCollider>()->SetSize(inSize);
    return go;
  }

  static tt::Template BallTemplate() {
    return tt::Template("Ball", [](tt::Scene& inScene) {
      tt::GameObject* go = inScene.CreateObject("Ball");
      go->AddComponent<tt::SphereCollider>()->SetRadius(0.5f);
      go->AddComponent<tt::Rigidbody>();
      go->AddComponent<Ball>();
      go->AddComponent<tt::AudioSource>();
      return go;
    });
  }
  static tt::Template BubbleTemplate() {
    return tt::Template("Bubble", [](tt::Scene& inScene) {
      tt::GameObject* go = inScene.CreateObject("Bubble");
      auto* body = go->AddComponent<tt::Rigidbody>();
      body->SetDrag(1.f);
      auto* bubble = go->AddComponent<Bubble>();
      bubble->ObjectType = ObjectType::Bubble;
      tt::GameObject* shell = inScene.CreateObject("Shell", go);
      shell->SetTag("Bubble");
      shell->AddComponent<tt::SphereCollider>()->SetRadius(0.5f);
      return go;
    });
  }
  static tt::Template CometTemplate(const char* inName) {
    return tt::Template(inName, [inName](tt::Scene& inScene) {
      tt::GameObject* go = inScene.CreateObject(inName);
      go->GetTransform().SetLocalScale({2, 2, 2});
      go->AddComponent<tt::SphereCollider>()->SetRadius(0.5f);
      go->AddComponent<tt::Rigidbody>();
      go->AddComponent<Comet>();
      return go;
    });
  }
  // The music note's own behaviour arrives with the music toys; until then a BallBase stands in.
  static tt::Template NoteTemplate() {
    return tt::Template("MusicNote", [](tt::Scene& inScene) {
      tt::GameObject* go = inScene.CreateObject("MusicNote");
      go->AddComponent<tt::SphereCollider>()->SetRadius(0.5f);
      go->AddComponent<tt::Rigidbody>();
      go->AddComponent<BallBase>()->ObjectType = ObjectType::MusicNote;
      return go;
    });
  }

  void BuildScene(tt::Scene& inScene) {
    zones.clear();
    // Camera.
    tt::GameObject* rig = inScene.CreateObject("Main Camera");
    rig->AddComponent<tt::Camera>();
    cameraRig = rig;

    // Overlay sprites (plain objects stand in for the widgets).
    leftButton = inScene.CreateObject("LeftArrow");
    rightButton = inScene.CreateObject("RightArrow");
    optionsButton = inScene.CreateObject("OptionsButton");
    lightBulb = inScene.CreateObject("LightBulb");
    splashLogo = inScene.CreateObject("SplashLogo");

    // Global sounds with a music source.
    tt::GameObject* soundsGO = inScene.CreateObject("GlobalSounds");
    auto* music = soundsGO->AddComponent<tt::AudioSource>();
    music->clip = TestClip("music", 1.f);
    music->loop = true;
    soundsGO->AddComponent<GlobalSounds>()->Music = music;

    // Overlay UI.
    tt::GameObject* uiGO = inScene.CreateObject("UI");
    auto* ui = uiGO->AddComponent<UI>();
    ui->_LightBulb = lightBulb;
    ui->_SplashLogo = splashLogo;
    ui->_Clips = {TestClip("pop"), TestClip("name"), TestClip("click")};

    tt::GameObject* lightsGO = inScene.CreateObject("Lighting");
    lightsGO->AddComponent<LightingManager>();

    tt::GameObject* dbugGO = inScene.CreateObject("DBug");
    tt::GameObject* panel = inScene.CreateObject("DebugPanel", dbugGO);
    debugPanel = panel;
    dbugGO->AddComponent<DBug>()->_DebugPanelGO = panel;

    // Screens.
    tt::GameObject* smGO = inScene.CreateObject("ScreenManager");
    std::vector<tt::Ref<tt::GameObject>> screens;
    for (size_t i = 0; i < def.screens.size(); ++i) {
      const ScreenDef& s = def.screens[i];
      tt::GameObject* root = inScene.CreateObject("Screen" + std::to_string(i));
      root->GetTransform().SetLocalPosition({80.f * static_cast<float>(i), 0, kScreenZ});
      if (s.hasMusicSource) {
        auto* track = root->AddComponent<tt::AudioSource>();
        track->clip = TestClip("track", 1.f);
        track->loop = true;
      }
      auto* module = root->AddComponent<ScreenModule>();
      module->Name = s.name;
      module->MaxBallsOnScreen = s.maxBalls;
      module->GravityVector = s.gravity;
      module->ShouldDestroyBallsOnExit = s.destroyBallsOnExit;
      module->ShouldShowLightBulb = s.showLightBulb;
      module->HasCustomMusicTrack = s.hasCustomMusicTrack;
      module->Container = inScene.CreateObject("Container", root);
      if (s.hasUprightHint) module->_FingerSwipeAnimUpright = inScene.CreateObject("HintUpright", root);
      if (s.hasInvertedHint) module->_FingerSwipeAnimInverted = inScene.CreateObject("HintInverted", root);

      tt::GameObject* zoneGO =
          Box(inScene, "Zone", root, {0, -20, kZoneZ - kScreenZ - s.zoneZOffset}, {60, 20, 2});
      zoneGO->GetComponent<tt::BoxCollider>()->SetTrigger(true);
      auto* z = zoneGO->AddComponent<SpawnZone>();
      z->SpawnType = s.zoneType;
      z->UprightSpawn = s.zoneUpright;
      z->InvertedSpawn = s.zoneInverted;
      z->zOffset = s.zoneZOffset;
      zones.emplace_back(z);

      Box(inScene, "Wall", root, {0, 20, 0}, {70, 4, 20})->SetTag("Wall");
      Box(inScene, "Floor", root, {0, -40, 0}, {76, 4, 20})->SetTag("Wall");
      screens.emplace_back(root);
    }
    auto* smgr = smGO->AddComponent<ScreenManager>();
    smgr->Screens = screens;
    smgr->_CameraTransform = rig;
    smgr->_LeftButton = leftButton;
    smgr->_RightButton = rightButton;
    smgr->_OptionsButton = optionsButton;

    // Game manager.
    tt::GameObject* gmGO = inScene.CreateObject("GameManager");
    tt::GameObject* pool = inScene.CreateObject("Pool", gmGO);
    destroyOnLoad = inScene.CreateObject("LoadingCover");
    auto* g = gmGO->AddComponent<GameManager>();
    g->_MaxBalls = def.maxBalls;
    g->_MaxBubbles = def.maxBubbles;
    g->_MaxTouches = def.maxTouches;
    g->_DestroyOnLoad = {destroyOnLoad};
    g->_Ball = BallTemplate();
    g->_Bubble = BubbleTemplate();
    g->_Comet = CometTemplate("Comet");
    g->_SunBeam = CometTemplate("SunBeam");
    g->_MusicNote = NoteTemplate();
    g->_PoolContainer = pool;
    g->_Colors = def.palette;
    g->_ScreenManager = smgr;
  }
};

}  // namespace tiltopia::test
