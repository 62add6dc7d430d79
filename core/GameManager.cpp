// The game manager's start-up and loops: settings load or first-run seeding at creation, touch slots,
// bubble pool and up-angle smoothing before the first frame, tilt every frame, gravity every physics
// step. Touch handling is in GameManagerTouch.cpp, spawning and removal in GameManagerSpawn.cpp.
#include "core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"
#include "engine/settings/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/WidgetSystem.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"
#include "ui/CheatManager.h"
#include "ui/DBug.h"
#include "ui/GlobalSounds.h"
#include "ui/Language.h"
#include "ui/UI.h"

namespace tiltopia {
namespace {

// World gravity is this many units/s^2 along the chosen direction.
constexpr float kGravity = 180.f;
// A reading of the sensor's y axis at or above this (degrees of the x 90 scale) means upside down.
constexpr float kInvertedThreshold = 20.f;
// Smoothing step of UpAngle, seconds; each step's tween lasts as long.
constexpr float kSmoothPeriod = 0.15f;
// A jump of more than this between UpAngle and the raw angle is the wrap at +-180.
constexpr float kWrapJump = 200.f;

// The stored keys; the options panel writes the same.
constexpr const char* kPrefSaved = "PrefSaved";
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kEffectsVolume = "EffectsVolume";
constexpr const char* kShowTutorial = "ShowTutorial";
constexpr const char* kRealGravity = "RealGravity";
constexpr const char* kParentLock = "ParentLock";
constexpr const char* kSecureLock = "SecureLock";
constexpr const char* kLanguage = "Language";

const char* BoolText(bool inValue) { return inValue ? "True" : "False"; }

/// A stored volume: missing reads as 0; one that is not a number from 0 to 1 (NaN, infinite, out of
/// range, or not stored as a number at all) is replaced by inDefault, in the store too, so a damaged
/// value is never played, shown or saved back. The log line names the key.
float LoadVolume(tt::SettingsStore& ioStore, const char* inKey, float inDefault) {
  if (!ioStore.HasKey(inKey)) return 0.f;
  constexpr float kNotAFloat = -1.f;  // GetFloat's answer for a key that holds another type
  const float value = ioStore.GetFloat(inKey, kNotAFloat);
  if (std::isfinite(value) && value >= 0.f && value <= 1.f) return value;
  std::ostringstream line;
  line << "Settings: " << inKey << " holds ";
  if (value == kNotAFloat) {
    line << "no number";
  } else {
    line << value;
  }
  line << ", outside 0 to 1; using the default " << inDefault;
  tt::Log::Message(line.str());
  ioStore.SetFloat(inKey, inDefault);
  return inDefault;
}

}  // namespace

void GameManager::Awake() {
  Instance = this;
  for (const tt::Ref<tt::GameObject>& ref : _DestroyOnLoad) {
    if (tt::GameObject* go = ref.Get()) GetScene().Destroy(go);
  }
  LoadSettings();

  // Every list reaches its limit without growing in play: the counted list overshoots the limit by
  // one between a spawn and its removal.
  _ActiveBalls.reserve(static_cast<size_t>(std::max(_MaxBalls, 0)) + 1);
  _BubblePool.reserve(static_cast<size_t>(std::max(_MaxBubbles, 1)));
  _ActiveBubbles.reserve(static_cast<size_t>(std::max(_MaxBubbles, 1)));
  _LastTouchTimes.reserve(static_cast<size_t>(std::max(_MaxTouches, 0)));
  _DraggingBalls.reserve(static_cast<size_t>(std::max(_MaxTouches, 0)));
  m_SlotFingers.reserve(static_cast<size_t>(std::max(_MaxTouches, 0)));
  m_LastSpawned.reserve(static_cast<size_t>(std::max(_MaxTouches, 0)));
  // Comets and sun beams draw trails: the screen full of them, plus the one spawned before the
  // oldest goes, plus the five fingers' worth in the frame they all spawn.
  tt::TrailRenderer::ReserveTrails(static_cast<size_t>(std::max(_MaxBalls, 0)) + 1 +
                                   static_cast<size_t>(std::max(_MaxTouches, 0)));
  // Every counted object and every bubble is a sphere, and so are the toys' own balls: room for all
  // of them at once, with the screens' standing spheres on top.
  constexpr size_t kStandingSpheres = 64;
  tt::SphereCollider::ReserveShapes(static_cast<size_t>(std::max(_MaxBalls, 0)) +
                                    static_cast<size_t>(std::max(_MaxBubbles, 0)) + kStandingSpheres);
}

void GameManager::LoadSettings() {
  tt::SettingsStore& store = tt::Prefs::Store();
  const int saved = store.GetInt(kPrefSaved, 0);
  if (saved != 0) {
    tt::Log::Debug("PLAYER PREFS EXIST >" + std::to_string(saved) + "<");
    GlobalSounds::MusicVolume = LoadVolume(store, kMusicVolume, GlobalSounds::kDefaultMusicVolume);
    GlobalSounds::EffectsVolume = LoadVolume(store, kEffectsVolume, GlobalSounds::kDefaultEffectsVolume);
    tt::AudioListener::volume = GlobalSounds::EffectsVolume;
    tt::WidgetSystem::soundVolume = GlobalSounds::EffectsVolume;
    // Only the exact text "True" is on; anything else, or nothing, is off.
    ShouldShowTutorial = store.GetString(kShowTutorial) == "True";
    ShouldUseAccelerometerGravity = store.GetString(kRealGravity) == "True";
    UI::ParentLockEnabled = store.GetString(kParentLock) == "True";
    UI::SecureLockEnabled = store.GetString(kSecureLock) == "True";
    // Files from before the toy spoke other languages lack the key: those follow the system until a
    // parent saves the panel.
    Language::Current = Language::Choose(store.HasKey(kLanguage), store.GetString(kLanguage));
    return;
  }
  tt::Log::Debug("FIRST TIME or CLEARED DATA >" + std::to_string(saved) + "<");
  // Seed the store with the current values; the listener and toolkit volumes stay untouched, and the
  // store reaches the disk when the app saves it.
  store.SetInt(kPrefSaved, 1);
  store.SetFloat(kMusicVolume, GlobalSounds::MusicVolume);
  store.SetFloat(kEffectsVolume, GlobalSounds::EffectsVolume);
  store.SetString(kShowTutorial, BoolText(ShouldShowTutorial));
  store.SetString(kRealGravity, BoolText(ShouldUseAccelerometerGravity));
  store.SetString(kParentLock, BoolText(UI::ParentLockEnabled));
  store.SetString(kSecureLock, BoolText(UI::SecureLockEnabled));
  // The system's language is the family's; a --language run speaks its own without keeping it.
  Language::Current = Language::Choose(false, {});
  store.SetString(kLanguage, Language::FromEnvironment());
}

void GameManager::Start() {
  if (DBug* console = DBug::Instance.Get()) console->SetVisible(CheatManager::Instance().ShowDebugger);

  for (int i = 0; i < _MaxTouches; ++i) {
    _LastTouchTimes.push_back(-1.f);
    m_TouchTimes.push_back(-1.0);
    m_SlotFingers.push_back(kNoFinger);
    m_LastSpawned.emplace_back();
    _DraggingBalls.emplace_back();
  }

  tt::GameObject* pool = _PoolContainer.Get();
  for (int i = 0; i < _MaxBubbles; ++i) {
    tt::GameObject* bubble = GetScene().Instantiate(_Bubble);
    if (bubble == nullptr) continue;
    if (pool != nullptr) bubble->GetTransform().SetParent(&pool->GetTransform(), false);
    bubble->SetName("Bubble" + std::to_string(i));
    bubble->SetActive(false);
    _BubblePool.emplace_back(bubble);
  }

  InvokeRepeating<&GameManager::SmoothUpAngle>("SmoothUpAngle", 0.f, kSmoothPeriod);
  SmoothUpAngle();

  ScreenManager* screens = _ScreenManager ? _ScreenManager.Get() : ScreenManager::Instance.Get();
  if (screens != nullptr) {
    // A screen's list holds at most every counted object plus the one being admitted.
    for (const tt::Ref<tt::GameObject>& s : screens->Screens) {
      if (tt::GameObject* go = s.Get()) {
        if (auto* module = go->GetComponent<ScreenModule>()) {
          module->ActiveBalls.reserve(static_cast<size_t>(std::max(_MaxBalls, 0)) + 1);
        }
      }
    }
    screens->PositionModulesByListOrder();
  }
}

void GameManager::Update() {
  if (!ShouldUseAccelerometerGravity) {
    RawUpAngle = 0.f;
    IsInverted = false;
  } else {
    const tt::Vec3 a = tt::Input::acceleration();
    const float x = a.x * 90.f;
    const float y = a.y * 90.f;
    IsInverted = y >= kInvertedThreshold;
    RawUpAngle = IsInverted ? 180.f - x : x;
  }
  HandleTouchInput();
}

void GameManager::SmoothUpAngle() {
  // Only the downward wrap is corrected; the next frame's tilt step overwrites the raw angle anyway.
  if (std::fabs(UpAngle - RawUpAngle) > kWrapJump) RawUpAngle -= 360.f;
  // Earlier tweens run on: each lasts one period, so at most two overlap briefly.
  GetScene()
      .GetTweens()
      .Float(
          this, [this] { return UpAngle; }, [this](float inValue) { UpAngle = inValue; }, RawUpAngle,
          kSmoothPeriod)
      .SetEase(tt::Ease::Linear);
}

void GameManager::FixedUpdate() {
  tt::Vec3 g{1, 1, 1};
  if (ScreenManager* screens = ScreenManager::Instance.Get()) {
    if (ScreenModule* current = screens->CurrentScreen.Get()) g = current->GravityVector;
  }
  // (1, 1, 1) is the marker for "no fixed direction on this screen".
  if ((g - tt::Vec3{1, 1, 1}).SqrMagnitude() >= 1e-10f) {
    tt::Physics::gravity = g * kGravity;
  } else if (ShouldUseAccelerometerGravity) {
    const tt::Vec3 n = tt::Input::acceleration().Normalized();
    // The sensor's z points out of the glass, the world's into the screen.
    tt::Physics::gravity = {kGravity * n.x, kGravity * n.y, -kGravity * n.z};
  } else {
    tt::Physics::gravity = {0.f, -kGravity, 0.f};
  }
}

void GameManager::OnDestroy() {
  if (Instance == this) Instance.Reset();
}

}  // namespace tiltopia
