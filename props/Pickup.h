#pragma once
// A collectable picture placed in a screen. A ball that rolls into it, or a touch on it, collects
// it: it bursts into particles, plays its sound, swells and fades away, and is counted off with its
// group's manager, which brings the group back later with the next picture.
#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/tween/TweenManager.h"

namespace tt {
class ParticleSystem;
class SpriteWidget;
}  // namespace tt

namespace tiltopia {

class PickupManager;

/// The device attitude in which a rolling object can collect a pickup.
enum class PickupActiveState : int32_t { Upright = 0, Inverted = 1, Always = 2 };

class Pickup : public tt::Behaviour {
 public:
  bool ShouldFadeOut = true;  // swell and fade when collected; otherwise vanish at once
  float TweenSpeed = 0.5f;    // seconds of the collect and return animations
  // Qualified, as the field bears the name of its type.
  tiltopia::PickupActiveState PickupActiveState = tiltopia::PickupActiveState::Always;
  bool CanBeTouchActivated = true;
  float _LowPitch = 1.f;
  float _HighPitch = 1.f;
  tt::Ref<tt::SpriteWidget> _Sprite;
  tt::Ref<PickupManager> _PickupManager;  // required
  tt::Ref<tt::ParticleSystem> _Particle;
  bool _HasBeenHit = false;
  tt::Vec3 _InitScale{1, 1, 1};
  tt::Tween _ScaleTween;
  tt::Tween _AlphaTween;

  PickupManager* GetPickupManager() const;
  void SetPickupManager(PickupManager* inManager);

  /// A touch on the pickup: collects it when touches may and it is not already collected.
  void DoTouched();
  /// Counts the pickup off and puts it away at its resting size and full alpha.
  void Hide();
  /// Shows the pickup at once (for scene bindings).
  void Show();
  /// Brings the pickup back with a pop.
  void FadeIn();
  void SetSpriteTexture(std::string_view inSpriteName);
  void SetParticleColor(const tt::Color& inParticleColor);
  /// Brings running collect and return animations to their end at once and stops them.
  void CancelTweens();

  void Start() override;
  void OnTriggerEnter(tt::Collider& inOther) override;

 private:
  void TriggerPickup();
  void KillTweens();
  void SetSpriteAlpha(float inAlpha);
};

}  // namespace tiltopia
