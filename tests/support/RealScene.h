#pragma once
// The real play scene, as the app builds it, for tests that play a toy the way a child would: an
// engine with physics, scripted input, widgets and sound (no device), the scene loaded by name, and
// helpers that run frames at 60 fps, put fingers down on display pixels, widgets or scene objects
// by name, tilt and turn the device and pan to a screen with the arrow buttons.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/PlayScene.h"
#include "core/GameManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Prefs.h"
#include "engine/time/Time.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetSystem.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"
#include "ui/GlobalSounds.h"
#include "ui/Language.h"
#include "ui/UI.h"
#include "props/WelcomeDrops.h"

namespace tiltopia::test {

class RealScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  /// Display size in pixels; a test may change it before Load().
  int displayWidth = 1080;
  int displayHeight = 1920;
  /// The system's locale as LANG gives it (LC_ALL and LC_MESSAGES are cleared); a test may change it
  /// before Load(). The plain C locale: a first start speaks English.
  std::string systemLocale = "C.UTF-8";

  void SetUp() override { Load(); }
  void TearDown() override {
    tt::Display::SetSize(1080, 1920);
    // The first launch seeds the store, and a test may change it: the next test in this process
    // starts from an empty store again.
    tt::Prefs::Close();
    Language::ForThisRun.clear();
  }

  void Load() {
    // Every load is a first launch: the settings start at their defaults, whatever an earlier test in
    // this process changed (the settings live in statics, as in the app).
    GameManager::ShouldShowTutorial = true;
    GameManager::ShouldUseAccelerometerGravity = true;
    GlobalSounds::MusicVolume = GlobalSounds::kDefaultMusicVolume;
    GlobalSounds::EffectsVolume = GlobalSounds::kDefaultEffectsVolume;
    UI::ParentLockEnabled = false;
    UI::SecureLockEnabled = false;
    Language::Current = Language::kDefault;
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", systemLocale.c_str(), 1);
    tt::AudioListener::volume = 1.f;
    tt::WidgetSystem::soundVolume = 1.f;
    tt::Time::Reset();
    tt::Physics::ResetSettings();
    tt::Display::SetSize(displayWidth, displayHeight);
    engine = std::make_unique<tt::Engine>();
    engine->Add(std::make_unique<tt::PhysicsWorld>());
    auto backend = std::make_unique<tt::ScriptedInputBackend>();
    input = backend.get();
    auto inputSystem = std::make_unique<tt::InputSystem>(std::move(backend));
    tt::WidgetSystem::ClaimTouchesFrom(*inputSystem);
    engine->Add(std::move(inputSystem));
    engine->Add(std::make_unique<tt::WidgetSystem>());
    tt::AudioSystemDef audio;
    audio.useDevice = false;
    auto audioSystem = std::make_unique<tt::AudioSystem>(audio);
    sound = audioSystem.get();
    engine->Add(std::move(audioSystem));
    content::RegisterScenes();
    ASSERT_TRUE(engine->LoadScene(content::kPlaySceneName));
  }

  void RunFrames(int inCount) {
    for (int i = 0; i < inCount; ++i) engine->Frame(kFrame);
  }
  void RunSeconds(double inSeconds) { RunFrames(static_cast<int>(std::lround(inSeconds / kFrame))); }

  tt::Scene& Scene() { return engine->GetScene(); }
  tt::GameObject* Find(std::string_view inName) { return Scene().FindActive(inName); }

  /// Display pixels of a world point, through the main camera.
  tt::Vec3 Pixels(const tt::Vec3& inWorld) const { return tt::Camera::Main()->WorldToScreenPoint(inWorld); }
  /// Display pixels of the centre of an active widget, else of an active scene object, by name.
  bool PixelsOf(std::string_view inName, float& outX, float& outY) {
    if (tt::WidgetSystem* widgets = tt::WidgetSystem::Current()) {
      if (const tt::Widget* w = widgets->FindActive(inName)) {
        const tt::PixelRect r = w->ComputedRect();
        outX = r.x + r.w * 0.5f;
        outY = r.y + r.h * 0.5f;
        return true;
      }
    }
    if (const tt::GameObject* o = Find(inName)) {
      const tt::Vec3 p = Pixels(o->GetTransform().Position());
      outX = p.x;
      outY = p.y;
      return true;
    }
    return false;
  }

  void FingerDownPx(int inId, float inX, float inY) { input->TouchDown(inId, inX, inY); }
  void FingerMovePx(int inId, float inX, float inY) { input->TouchMove(inId, inX, inY); }
  void FingerDown(int inId, const tt::Vec3& inWorld) {
    const tt::Vec3 p = Pixels(inWorld);
    input->TouchDown(inId, p.x, p.y);
  }
  void FingerMove(int inId, const tt::Vec3& inWorld) {
    const tt::Vec3 p = Pixels(inWorld);
    input->TouchMove(inId, p.x, p.y);
  }
  /// Finger inId goes down on the named widget or scene object; false when nothing of that name is active.
  bool FingerDownOn(int inId, std::string_view inName) {
    float x = 0, y = 0;
    if (!PixelsOf(inName, x, y)) return false;
    input->TouchDown(inId, x, y);
    return true;
  }
  void FingerUp(int inId) { input->TouchUp(inId); }
  /// Finger inId, already down, moves in a straight line from inFrom to inTo (world points) in
  /// inSteps even steps, a frame each.
  void CarryFinger(int inId, const tt::Vec3& inFrom, const tt::Vec3& inTo, int inSteps) {
    for (int i = 1; i <= inSteps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(inSteps);
      FingerMove(inId, inFrom + (inTo - inFrom) * f);
      RunFrames(1);
    }
  }
  /// A finger goes down on the named thing, stays two frames and lifts; false when nothing is there.
  bool Tap(std::string_view inName, int inId = 99) {
    if (!FingerDownOn(inId, inName)) return false;
    RunFrames(2);
    FingerUp(inId);
    RunFrames(1);
    return true;
  }

  /// Finger inId takes the handle of the named active slider, carries it in a few frames to where
  /// the slider reads inFraction of its range, and lets go; false when no such slider is shown.
  bool DragSlider(std::string_view inName, float inFraction, int inId = 98) {
    tt::WidgetSystem* widgets = tt::WidgetSystem::Current();
    auto* slider = widgets != nullptr ? dynamic_cast<tt::Slider*>(widgets->FindActive(inName)) : nullptr;
    tt::WidgetDrawState state;
    if (slider == nullptr || !slider->ComputeDrawState(state)) return false;
    // The handle is a square as high as the track; its centre travels between half a handle in from
    // either end.
    const tt::PixelRect& r = state.rect;
    const float handle = std::min(r.h, r.w);
    const auto xAt = [&](float inT) { return r.x + handle * 0.5f + inT * (r.w - handle); };
    const float y = r.y + r.h * 0.5f;
    const float from = xAt(slider->NormalizedValue());
    const float to = xAt(inFraction);
    input->TouchDown(inId, from, y);
    RunFrames(1);
    for (int step = 1; step <= 4; ++step) {
      input->TouchMove(inId, from + (to - from) * static_cast<float>(step) / 4.f, y);
      RunFrames(1);
    }
    input->TouchUp(inId);
    RunFrames(1);
    return true;
  }

  void Tilt(const tt::Vec3& inG) { input->SetTilt(inG); }
  void Upright() { Tilt({0, -1, 0}); }
  void UpsideDown() { Tilt({0, 1, 0}); }

  ScreenManager& Screens() { return *ScreenManager::Instance.Get(); }
  ScreenModule* Screen(int inIndex) { return Screens().Screens[static_cast<size_t>(inIndex)]->GetComponent<ScreenModule>(); }
  /// Pans right with the arrow button until screen inIndex is current (each pan is waited out).
  void GoToScreen(int inIndex) {
    for (int guard = 0; guard < 20 && Screens().CurrentScreenID != inIndex; ++guard) {
      ASSERT_TRUE(Tap(Screens().CurrentScreenID < inIndex ? "RightArrow" : "LeftArrow"));
      RunSeconds(0.7);
    }
    ASSERT_EQ(Screens().CurrentScreenID, inIndex);
  }

  /// Turns off the balls the machine drops to welcome a child, for tests that count or follow only
  /// the balls they make themselves.
  void StopWelcomeDrops() {
    for (size_t i = 0; i < Screens().Screens.size(); ++i) {
      if (auto* welcome = Screen(static_cast<int>(i))->GetGameObject().GetComponent<WelcomeDrops>()) welcome->_Count = 0;
    }
  }

  /// World centre of screen inIndex.
  tt::Vec3 ScreenCentre(int inIndex) { return Screens().Screens[static_cast<size_t>(inIndex)]->GetTransform().Position(); }
  /// A world point in the play plane of the current screen, inDx and inDy from its centre.
  tt::Vec3 OnScreen(float inDx, float inDy) { return ScreenCentre(Screens().CurrentScreenID) + tt::Vec3{inDx, inDy, 0.f}; }
  /// The current screen's module (also before the first frame, when the manager has not woken it yet).
  ScreenModule& CurrentScreen() { return *Screen(Screens().CurrentScreenID); }
  /// Finger inId goes down on a world point, stays inSeconds and lifts.
  void Hold(int inId, const tt::Vec3& inWorld, double inSeconds) {
    FingerDown(inId, inWorld);
    RunSeconds(inSeconds);
    FingerUp(inId);
    RunFrames(1);
  }

  /// The counted objects (balls, comets, sun beams, notes) that still exist, oldest first.
  std::vector<tt::GameObject*> Counted() {
    std::vector<tt::GameObject*> out;
    for (const auto& ref : GameManager::Instance->_ActiveBalls) {
      if (tt::GameObject* o = ref.Get()) out.push_back(o);
    }
    return out;
  }
  /// A counted object as it was first seen, in the frame it was made.
  struct Spawned {
    tt::Ref<tt::GameObject> object;
    tt::Vec3 at;
    double time = 0.0;
  };
  /// Runs inSeconds of frames and returns the counted objects made meanwhile, in order, each with
  /// where and when it was first seen (its spawn point, the physics not having moved it yet).
  /// inEachFrame, when given, runs before every frame (to move a finger, say).
  std::vector<Spawned> WatchSpawns(double inSeconds, const std::function<void(int)>& inEachFrame = {}) {
    std::vector<Spawned> out;
    std::vector<const tt::GameObject*> known;
    for (tt::GameObject* o : Counted()) known.push_back(o);
    const int frames = static_cast<int>(std::lround(inSeconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      if (inEachFrame) inEachFrame(i);
      RunFrames(1);
      for (tt::GameObject* o : Counted()) {
        if (std::find(known.begin(), known.end(), o) != known.end()) continue;
        known.push_back(o);
        out.push_back({tt::Ref<tt::GameObject>(o), o->GetTransform().Position(), tt::Time::NowPrecise()});
      }
    }
    return out;
  }

  /// Finger inId goes down at inWorld and stays until a counted object has been made (at most
  /// inSeconds), then lifts: what it made. A place in the touch list keeps its repeat interval from
  /// one touch to the next, so the first spawn may come in the very first frame or after a fresh
  /// interval; either way a finger lifted then has made exactly one.
  std::vector<Spawned> SpawnOne(int inId, const tt::Vec3& inWorld, double inSeconds = 0.5) {
    FingerDown(inId, inWorld);
    std::vector<Spawned> made;
    for (int i = 0; i < static_cast<int>(std::lround(inSeconds / kFrame)) && made.empty(); ++i) made = WatchSpawns(kFrame);
    FingerUp(inId);
    RunFrames(1);
    return made;
  }

  /// The bubbles in play (taken from the pool and active).
  std::vector<tt::GameObject*> BubblesInPlay() {
    std::vector<tt::GameObject*> out;
    for (const auto& ref : GameManager::Instance->_ActiveBubbles) {
      if (tt::GameObject* o = ref.Get(); o != nullptr && o->ActiveInHierarchy()) out.push_back(o);
    }
    return out;
  }

  /// Adds a headless renderer (nothing is drawn until asked: Render, ReadFrame), so that particles
  /// and trails run as in the app; null when it cannot start.
  tt::RenderSystem* AddRenderer() {
    auto render = tt::RenderSystem::CreateHeadless();
    if (!render->IsReady()) return nullptr;
    render->SetDrawOnDemand(true);
    tt::RenderSystem* renderer = render.get();
    engine->Add(std::move(render));
    return renderer;
  }

  /// The loudness (root mean square of both channels) of what the mixer makes over inSeconds.
  float Loudness(double inSeconds) {
    sound->Mixer().ClearCapture();
    sound->Mixer().SetCapture(true);
    RunSeconds(inSeconds);
    sound->Mixer().SetCapture(false);
    double sum = 0.0;
    const auto samples = sound->Mixer().Captured();
    for (float v : samples) sum += static_cast<double>(v) * v;
    return samples.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
  }

  std::unique_ptr<tt::Engine> engine;
  tt::ScriptedInputBackend* input = nullptr;
  tt::AudioSystem* sound = nullptr;
};

}  // namespace tiltopia::test
