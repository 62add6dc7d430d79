#include "pinball/PinBallModule.h"

#include <algorithm>

#include "core/Enums.h"
#include "core/GameManager.h"
#include "engine/camera/Display.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "field/Propel.h"
#include "objects/Ball.h"
#include "pinball/BlinkerSprite.h"
#include "pinball/LevelMeter.h"
#include "pinball/PinBallRewardParticle.h"
#include "pinball/TopDiamond.h"
#include "pinball/ZoomMeter.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"
#include "ui/GlobalSounds.h"
#include "ui/Utils.h"

namespace tiltopia {
namespace {

// Every ball the table launches: from the launcher, at rest, the pinball size, not for grabbing.
constexpr float kLaunchRadius = 6.5f;
constexpr float kStartBallDelay = 1.f;
constexpr float kMultiballSpacing = 0.3f;
constexpr float kRewardDelay = 1.25f;
// Reward particles lie this far in front of the table (local z).
constexpr float kParticleZ = -40.f;
constexpr float kParticleFlightSeconds = 1.f;
constexpr float kParticleStagger = 0.15f;

void Play(const tt::AudioClipPtr& inClip, float inVolume, float inPitch, float inDelay = 0.f) {
  if (GlobalSounds* sounds = GlobalSounds::Instance.Get()) sounds->PlayClip(inClip, inVolume, inPitch, inDelay);
}

void Paint(const std::vector<tt::Ref<tt::SpriteRenderer>>& inSprites, const tt::Color& inColor) {
  for (const auto& ref : inSprites) {
    if (tt::SpriteRenderer* sprite = ref.Get()) sprite->color = inColor;
  }
}

}  // namespace

void PinBallModule::Awake() {
  m_NextTheme.reserve(3);  // a theme change in the middle of play makes nothing
  FitPushesToView();
}

void PinBallModule::FitPushesToView() {
  // The force zones follow the play area's shape, as the table's height does: a taller table needs
  // harder pushes to carry a ball up it. The play area is never wider than 3:4, so neither is the
  // table, and the pushes never fall below what that shape needs.
  const float r = static_cast<float>(tt::Display::Height()) / ScreenManager::PlayAreaWidth();
  if (Propel* zoomer = _ZoomerPropel.Get()) zoomer->PropelForce = std::min(1000.f * r - 500.f, 1200.f);
  if (Propel* launcher = _LauncherPropel.Get()) launcher->PropelForce = std::min(350.f * r + 50.f, 600.f);
}

void PinBallModule::Start() {
  SelectTheme(0);
  RefreshColorTheme();
  if (ZoomMeter* zoom = _ZoomMeter.Get()) {
    zoom->MainColorPallette = _MainColors;
    zoom->LightColorPallette = _LightColors;
    zoom->DarkColorPallette = _DarkColors;
  }
}

void PinBallModule::SelectTheme(int inIndex) {
  SelectedColorIndex = inIndex;
  const auto i = static_cast<size_t>(inIndex);
  if (i >= _MainColors->size() || i >= _LightColors->size() || i >= _DarkColors->size()) return;
  MainColor = (*_MainColors)[i];
  LightColor = (*_LightColors)[i];
  DarkColor = (*_DarkColors)[i];
}

void PinBallModule::RefreshColorTheme() {
  const int n = ThemeCount();
  if (n == 0) return;
  const auto next = static_cast<size_t>((SelectedColorIndex + 1) % n);
  m_NextTheme.assign({(*_MainColors)[next], (*_LightColors)[next], (*_DarkColors)[next]});
  if (LevelMeter* meter = _LevelMeter.Get()) meter->SetColorTheme(MainColor, LightColor, DarkColor, m_NextTheme);
  if (ZoomMeter* zoom = _ZoomMeter.Get()) zoom->SetColorTheme(MainColor, LightColor, DarkColor);
  for (const auto& ref : _TopDiamonds) {
    if (TopDiamond* diamond = ref.Get()) diamond->SetColorTheme(MainColor, LightColor, DarkColor);
  }
  for (const auto& ref : _Blinkers) {
    if (BlinkerSprite* blinker = ref.Get()) {
      blinker->SetColorTheme(MainColor, LightColor, DarkColor);
      blinker->Reset();
    }
  }
  Paint(_Flippers, MainColor);
  Paint(_Triangles, DarkColor);
  Paint(_Dividers, LightColor);
  for (const auto& ref : _TriangleBumpers) {
    if (BlinkerSprite* bumper = ref.Get()) bumper->SetColors(LightColor, tt::Color::White());
  }
  Paint(_CornerTriangles, MainColor);
  for (const auto& ref : _Walls) {
    if (tt::MeshRenderer* wall = ref.Get()) wall->GetMaterial().SetColor(DarkColor);
  }
}

void PinBallModule::IncrementColorTheme() {
  const int n = ThemeCount();
  if (n == 0) return;
  SelectTheme((SelectedColorIndex + 1) % n);
}

void PinBallModule::PlayColorName(float inDelay) {
  const auto i = static_cast<size_t>(SelectedColorIndex);
  if (i < _ColorNameClips.size()) Play(_ColorNameClips[i], 1.f, 1.f, inDelay);
}

void PinBallModule::Resume() {
  if (ZoomMeter* zoom = _ZoomMeter.Get()) zoom->Resume();
  StartRoutine(SpawnStartball(kStartBallDelay));
  PlayColorName(0.85f);
}

void PinBallModule::Pause() {
  if (ZoomMeter* zoom = _ZoomMeter.Get()) zoom->Pause();
  // Balls still waiting and flights not yet started are called off; delayed calls by name and
  // tweens already running go on.
  StopAllRoutines();
}

bool PinBallModule::IsTableShown() const {
  const ScreenManager* screens = ScreenManager::Instance.Get();
  const ScreenModule* current = screens != nullptr ? screens->CurrentScreen.Get() : nullptr;
  return current != nullptr && current == GetGameObject().GetComponentInParent<ScreenModule>();
}

tt::Routine PinBallModule::SpawnStartball(float inDelay) {
  co_await tt::WaitSeconds(inDelay);
  GameManager* game = GameManager::Instance.Get();
  // A spawn goes into the current screen: once the child has turned to another screen (the table
  // is only paused when the camera gets there) the ball would land in that screen's list while lying
  // on this table, so it is called off as Pause would.
  if (game == nullptr || !_Launcher || !IsTableShown()) co_return;
  game->SpawnBall(_Launcher->GetTransform().Position(), BallColor::Reflective, tt::Vec3{}, kLaunchRadius, false);
  Play(_StartBallLaunchClip, 1.f, 1.f);
}

void PinBallModule::RegisterTopDiamondHit() {
  const int d = static_cast<int>(_TopDiamonds.size());
  if (_NumTopDiamondsActive < d - 1) {
    ++_NumTopDiamondsActive;
    return;
  }
  // This diamond completes the set; the counter stays until the reset.
  _DiamondRewardParticles.clear();
  for (const auto& ref : _TopDiamonds) {
    TopDiamond* diamond = ref.Get();
    if (diamond == nullptr) continue;
    tt::GameObject* particle =
        SpawnParticleAtPosition(_DiamondParticlePrefab, diamond->GetTransform().Position());
    if (particle == nullptr) continue;
    _DiamondRewardParticles.emplace_back(particle);
    if (auto* reward = particle->GetComponent<PinBallRewardParticle>()) reward->Init(MainColor, 0.5f);
  }
  const tt::Vec3 launcher = _Launcher ? _Launcher->GetTransform().Position() : GetTransform().Position();
  StartRoutine(TweenParticlesToPosition(_DiamondRewardParticles, launcher, 0.3f));
  Play(_YayClip, 1.f, tt::Random::Range(0.95f, 1.15f), 0.9f);
  Play(_DiamondsRewardClip, 0.6f, 0.8f, 0.7f);
  CancelInvoke("LaunchMultiballs");
  Invoke<&PinBallModule::LaunchMultiballs>("LaunchMultiballs", kRewardDelay);
  CancelInvoke("ResetTopDiamonds");
  Invoke<&PinBallModule::ResetTopDiamonds>("ResetTopDiamonds", kRewardDelay);
}

void PinBallModule::RegisterBlinkerHit(BlinkerSprite& inBlinker) {
  const tt::Color lit = inBlinker.CurrentColor();
  for (const auto& ref : _Blinkers) {
    if (BlinkerSprite* blinker = ref.Get(); blinker != nullptr && !(blinker->CurrentColor() == lit)) return;
  }
  _BlinkerRewardParticles.clear();
  for (const auto& ref : _Blinkers) {
    BlinkerSprite* blinker = ref.Get();
    if (blinker == nullptr) continue;
    blinker->IsEnabled = false;  // it ignores hits until the reset
    tt::GameObject* particle =
        SpawnParticleAtPosition(_BlinkerParticlePrefab, blinker->GetTransform().Position());
    if (particle == nullptr) continue;
    _BlinkerRewardParticles.emplace_back(particle);
    if (auto* reward = particle->GetComponent<PinBallRewardParticle>()) reward->Init(MainColor, 0.35f);
  }
  LevelMeter* meter = _LevelMeter.Get();
  const tt::Vec3 bar = meter != nullptr ? meter->GetNextBarPosition() : GetTransform().Position();
  StartRoutine(TweenParticlesToPosition(_BlinkerRewardParticles, bar, 0.25f));
  if (meter != nullptr) {
    meter->CancelInvoke("ActivateNextBar");
    meter->Invoke<&LevelMeter::ActivateNextBar>("ActivateNextBar", kRewardDelay);
  }
  CancelInvoke("ResetBlinkers");
  Invoke<&PinBallModule::ResetBlinkers>("ResetBlinkers", kRewardDelay);
}

void PinBallModule::RegisterLevelMeterFull() {
  IncrementColorTheme();
  RefreshColorTheme();  // also empties the level meter
  PlayColorName(1.5f);
  Play(_ChangeColorRewardClip, 0.6f, 1.f);
}

void PinBallModule::LaunchMultiballs() {
  // A reward that comes due while the table's screen is not shown launches nothing.
  if (!GetGameObject().ActiveSelf()) return;
  for (int i = 0; i < _NumMultiBalls; ++i) StartRoutine(SpawnMultiball(kMultiballSpacing * static_cast<float>(i)));
  if (_NumMultiBalls < _MaxMultiBalls) ++_NumMultiBalls;
}

tt::Routine PinBallModule::SpawnMultiball(float inDelay) {
  co_await tt::WaitSeconds(inDelay);
  GameManager* game = GameManager::Instance.Get();
  if (game == nullptr || !_Launcher || !IsTableShown()) co_return;
  // The colour is read now, so a theme change while the balls wait shows in the later ones.
  game->SpawnBall(_Launcher->GetTransform().Position(), static_cast<BallColor>(SelectedColorIndex + 1), tt::Vec3{},
                  kLaunchRadius, false);
  Play(_MultiBallLaunchClip, 1.f, 1.f);
}

void PinBallModule::ResetTopDiamonds() {
  for (const auto& ref : _TopDiamonds) {
    if (TopDiamond* diamond = ref.Get()) diamond->Reset();
  }
  _NumTopDiamondsActive = 0;
}

void PinBallModule::ResetBlinkers() {
  for (const auto& ref : _Blinkers) {
    if (BlinkerSprite* blinker = ref.Get()) blinker->Reset();
  }
}

bool PinBallModule::DestroyMultiball(Ball& inBall) {
  ScreenManager* screens = ScreenManager::Instance.Get();
  ScreenModule* current = screens != nullptr ? screens->CurrentScreen.Get() : nullptr;
  GameManager* game = GameManager::Instance.Get();
  if (current == nullptr || game == nullptr) return false;
  int live = 0;
  for (const auto& ref : current->ActiveBalls) live += ref ? 1 : 0;
  if (live < 2) return false;
  game->DestroyBall(&inBall.GetGameObject());
  return true;
}

tt::GameObject* PinBallModule::SpawnParticleAtPosition(const tt::Template& inPrefab, const tt::Vec3& inPosition) {
  if (!inPrefab) return nullptr;
  tt::GameObject* particle = GetScene().Instantiate(inPrefab, &GetGameObject());
  if (particle == nullptr) return nullptr;
  tt::Transform& t = particle->GetTransform();
  t.SetLocalPosition({});
  t.SetLocalRotation(tt::Quat::Identity());
  t.SetLocalScale({1, 1, 1});
  particle->SetLayer(GetGameObject().Layer());
  particle->SetActive(true);
  t.SetPosition(inPosition);
  Utils::SetLocalPositionZ(t, kParticleZ);
  return particle;
}

tt::Routine PinBallModule::TweenParticlesToPosition(RewardParticleList inParticleList, tt::Vec3 inDestPos,
                                                    float inDelay) {
  co_await tt::WaitSeconds(inDelay);
  tt::TweenManager& tweens = GetScene().GetTweens();
  const tt::Ref<PinBallModule> self(this);
  for (size_t i = 0; i < inParticleList.size(); ++i) {
    tt::GameObject* particle = inParticleList[i].Get();
    if (particle == nullptr) continue;
    const float pitch = 1.3f + 0.1f * static_cast<float>(i);
    tweens.Move(particle->GetTransform(), inDestPos, kParticleFlightSeconds)
        .SetEase(tt::Ease::InBack)
        .SetDelay(kParticleStagger * static_cast<float>(i))
        .OnComplete([self, pitch] {
          if (PinBallModule* table = self.Get()) Play(table->_ParticleHitDestinationClip, 1.f, pitch);
        });
  }
  const LevelMeter* meter = _LevelMeter.Get();
  const int next = meter != nullptr ? meter->SelectedIndex() : 0;
  Play(_AllBlinkersTriggered, 1.f, 1.f + 0.05f * static_cast<float>(next));
}

}  // namespace tiltopia
