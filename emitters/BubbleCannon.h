#pragma once
// A toy that sweeps its barrel back and forth while its screen is shown and, at random intervals,
// fires bursts of bubbles out of the muzzle. A touch on its area makes it recoil and fire one
// projectile of a configured kind (ball, comet, sun beam or music note); the burst timer then starts
// again. Nothing happens until the first Resume; the screen module resumes and pauses it as its
// screen wakes and freezes.
//
// The cannon object itself turns (its local rotation swings about z between +_BarrelMaxAngle and
// -_BarrelMaxAngle degrees); _Barrell is the part that squeezes on a recoil, _BarrellTip the muzzle
// whose world position is the spawn point and whose world up axis is the firing direction.
#include <vector>

#include "core/Enums.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/tween/TweenManager.h"

namespace tiltopia {

class BubbleCannon : public tt::Behaviour {
 public:
  /// What a touch fires: only Ball, Comet, SunBeam and MusicNote fire anything.
  ObjectType CannonProjectileType = ObjectType::Ball;
  /// Colour argument of fired balls (Rnd picks a colour per ball).
  tiltopia::BallColor BallColor = tiltopia::BallColor::Rnd;
  /// Barrel scale at the squeezed start of a recoil, and the scale it returns to (x and y only).
  tt::Vec3 _BarrelInScale{7.3f, 4.5f, 1.f};
  tt::Vec3 _BarrelOutScale{8.f, 8.f, 1.f};
  /// Seconds for one sweep from one end of the swing to the other.
  float _BarrelRotateSpeed = 3.f;
  /// Degrees of swing to each side of upright.
  float _BarrelMaxAngle = 45.f;
  /// Seconds until the next burst begins, drawn from this range (both ends included).
  float _MinShootFreq = 3.f;
  float _MaxShootFreq = 6.f;
  /// Length of the impulse given to each bubble and to a touch-fired projectile.
  float _BubbleVelocity = 60.f;
  float _BallVelocity = 150.f;
  /// Seconds between two bubbles of one burst.
  float _BubbleShootRate = 0.1f;
  /// Seconds a burst lasts, drawn from this range.
  float _MinBubbleShootDuration = 0.5f;
  float _MaxBubbleShootDuration = 1.5f;
  tt::Color _NoteColor = tt::Color::White();
  InstrumentType _InstrumentType = InstrumentType::A;
  tt::Ref<tt::GameObject> _Barrell;
  tt::Ref<tt::GameObject> _BarrellTip;
  /// Element 0: the bubble shot. Element 1 (optional): the projectile shot.
  std::vector<tt::AudioClipPtr> _Clips;
  /// The two ends of the swing, set by Resume.
  tt::Quat _LeftBarrelPos = tt::Quat::Identity();
  tt::Quat _RightBarrelPos = tt::Quat::Identity();
  /// The four tweens of the last recoil, and the endless swing (created once, then paused and
  /// played).
  tt::Tween _TweenInBarrelX, _TweenInBarrelY, _TweenOutBarrelX, _TweenOutBarrelY;
  tt::Tween _TweenRotation;

  /// Starts or continues the swing and draws a new delay until the next burst.
  void Resume();
  /// Holds the swing where it stands and stops every burst and recoil the cannon has running.
  void Pause();
  /// Fires one touch projectile: recoil, projectile, sound, and a fresh burst delay.
  void ShootBall();

  void OnDestroy() override;

 private:
  void ShootBubbleBurst();
  void ShootBubble();
  void StopBubbleBurst();
  void RecoilBarrell();
  void KillTweens();
  /// Schedules "ShootBubbleBurst" after a delay drawn from [_MinShootFreq, _MaxShootFreq].
  void ScheduleNextBurst();
};

}  // namespace tiltopia
