#include "emitters/BubbleCannon.h"

#include "core/GameManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "ui/GlobalSounds.h"

namespace tiltopia {
namespace {

// The first bubble of a burst leaves just after the recoil starts.
constexpr float kFirstBubbleDelay = 0.01f;
// Bubble sizes: whole numbers, both ends included.
constexpr int kBubbleMinSize = 3;
constexpr int kBubbleMaxSize = 9;
// The recoil: a quick squeeze with overshoot, then a slower swell back.
constexpr float kRecoilInSeconds = 0.22f;
constexpr float kRecoilOutSeconds = 0.7f;
// A fired ball takes its colour's own size and can be grabbed.
constexpr float kStandardBallSize = -1.f;

void PlaySound(const tt::AudioClipPtr& inClip) {
  if (GlobalSounds* sounds = GlobalSounds::Instance.Get()) sounds->PlayClip(inClip);
}

}  // namespace

void BubbleCannon::ScheduleNextBurst() {
  Invoke<&BubbleCannon::ShootBubbleBurst>("ShootBubbleBurst",
                                          tt::Random::Range(_MinShootFreq, _MaxShootFreq));
}

void BubbleCannon::Resume() {
  CancelInvoke("ShootBubbleBurst");
  ScheduleNextBurst();

  _LeftBarrelPos = tt::Quat::AngleAxis(_BarrelMaxAngle, tt::Vec3{0, 0, 1});
  _RightBarrelPos = tt::Quat::AngleAxis(-_BarrelMaxAngle, tt::Vec3{0, 0, 1});

  if (_TweenRotation.IsActive()) {
    _TweenRotation.Play();  // continues from the held angle
    return;
  }
  tt::Transform& t = GetTransform();
  t.SetLocalRotation(_LeftBarrelPos);
  // Each angle turns the shortest way, so the swing passes through upright.
  _TweenRotation = GetScene()
                       .GetTweens()
                       .LocalRotate(t, _RightBarrelPos.EulerAngles(), _BarrelRotateSpeed)
                       .SetEase(tt::Ease::InOutSine)
                       .SetLoops(-1, tt::LoopType::Yoyo);
}

void BubbleCannon::Pause() {
  _TweenRotation.Pause();
  KillTweens();
  StopBubbleBurst();
  CancelInvoke("ShootBubbleBurst");
}

void BubbleCannon::ShootBubbleBurst() {
  StopBubbleBurst();
  RecoilBarrell();
  InvokeRepeating<&BubbleCannon::ShootBubble>("ShootBubble", kFirstBubbleDelay, _BubbleShootRate);
  // A stop scheduled here also ends a later burst still running when it comes due: the bursts
  // share the one repeating "ShootBubble".
  Invoke<&BubbleCannon::StopBubbleBurst>("StopBubbleBurst",
                                         tt::Random::Range(_MinBubbleShootDuration, _MaxBubbleShootDuration));
  // Counted from the start of this burst, not from its end.
  ScheduleNextBurst();
}

void BubbleCannon::StopBubbleBurst() { CancelInvoke("ShootBubble"); }

void BubbleCannon::ShootBubble() {
  tt::GameObject* tip = _BarrellTip.Get();
  GameManager* game = GameManager::Instance.Get();
  if (tip != nullptr && game != nullptr) {
    const tt::Transform& t = tip->GetTransform();
    const float radius = static_cast<float>(tt::Random::Range(kBubbleMinSize, kBubbleMaxSize));
    game->SpawnBubble(t.Position(), 0, radius, t.Up() * _BubbleVelocity);
  }
  if (!_Clips.empty()) PlaySound(_Clips[0]);
}

void BubbleCannon::RecoilBarrell() {
  KillTweens();
  tt::GameObject* barrel = _Barrell.Get();
  if (barrel == nullptr) return;
  tt::Transform& t = barrel->GetTransform();
  tt::TweenManager& tweens = GetScene().GetTweens();
  _TweenInBarrelX = tweens.ScaleX(t, _BarrelInScale.x, kRecoilInSeconds).SetEase(tt::Ease::OutBack);
  _TweenOutBarrelX = tweens.ScaleX(t, _BarrelOutScale.x, kRecoilOutSeconds)
                         .SetEase(tt::Ease::InOutSine)
                         .SetDelay(kRecoilInSeconds);
  _TweenInBarrelY = tweens.ScaleY(t, _BarrelInScale.y, kRecoilInSeconds).SetEase(tt::Ease::OutBack);
  _TweenOutBarrelY = tweens.ScaleY(t, _BarrelOutScale.y, kRecoilOutSeconds)
                         .SetEase(tt::Ease::InOutSine)
                         .SetDelay(kRecoilInSeconds);
}

void BubbleCannon::KillTweens() {
  // Killed where they stand, without completing: the barrel keeps its current scale.
  _TweenInBarrelX.Kill();
  _TweenOutBarrelX.Kill();
  _TweenInBarrelY.Kill();
  _TweenOutBarrelY.Kill();
}

void BubbleCannon::ShootBall() {
  tt::Log::Debug("ShootBall()");
  CancelInvoke("ShootBubbleBurst");
  StopBubbleBurst();
  RecoilBarrell();

  GameManager* game = GameManager::Instance.Get();
  tt::GameObject* tip = _BarrellTip.Get();
  if (game != nullptr && tip != nullptr) {
    const tt::Transform& t = tip->GetTransform();
    const tt::Vec3 force = t.Up() * _BallVelocity;
    const tt::Vec3 point = t.Position();
    switch (CannonProjectileType) {
      case ObjectType::Ball:
        game->SpawnBall(point, BallColor, force, kStandardBallSize, true);
        break;
      case ObjectType::Comet:
        game->SpawnComet(point, force);
        break;
      case ObjectType::SunBeam:
        game->SpawnSunBeam(point, force);
        break;
      case ObjectType::MusicNote:
        game->SpawnMusicNote(point, force, _NoteColor, _InstrumentType);
        break;
      default:
        // Other kinds are not fired; the cannon still recoils, sounds and restarts its timer.
        break;
    }
  }
  if (_Clips.size() >= 2 && _Clips[1] != nullptr) PlaySound(_Clips[1]);
  ScheduleNextBurst();
}

void BubbleCannon::OnDestroy() {
  KillTweens();
  _TweenRotation.Kill();
}

}  // namespace tiltopia
