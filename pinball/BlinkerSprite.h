#pragma once
// A flat bumper or target light that blinks, sounds and sparkles when a ball hits it hard enough. In
// colour mode it steps through its colours (each hit that changes the look steps twice: at once and
// 0.2 s later); the table's reward blinkers toggle between unlit and lit and report each lighting,
// the triangle bumpers flash. In name mode it steps through pictures instead.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace tt {
class ParticleSystem;
class SpriteRenderer;
}  // namespace tt

namespace tiltopia {

class ParticleSpinner;
class PinBallModule;
class TouchTrigger;

class BlinkerSprite : public tt::Behaviour {
 public:
  enum class TriggerMode : int32_t { SpriteName = 0, SpriteColor = 1 };

  bool ShouldDestroyObject = false;
  bool ShouldCycleColors = true;
  bool ShouldTriggerOnTouch = false;  // declared for the scene, not read
  float AudioPitch = 1.f;
  bool IsEnabled = true;
  TriggerMode Mode = TriggerMode::SpriteColor;
  tt::Ref<tt::SpriteRenderer> _Sprite;
  std::vector<std::string> _SpriteNames;
  std::vector<tt::Color> _Colors;
  tt::Ref<tt::ParticleSystem> _Particle;
  tt::Ref<ParticleSpinner> _Spinner;
  float _SpinnerDuration = 2.f;
  tt::Ref<PinBallModule> _PinBallModule;
  tt::Ref<TouchTrigger> _TouchTrigger;
  int _Counter = 0;
  bool _IsChanging = false;

  /// The sprite's colour now.
  tt::Color CurrentColor() const;

  void Reset();
  void SetColors(const tt::Color& inColor0, const tt::Color& inColor1);
  void SetColorTheme(const tt::Color& inMainColor, const tt::Color& inLightColor, const tt::Color& inDarkColor);
  void ChangeSpriteAgain();
  void ChangeSpriteColorAgain();

  void Start() override;
  void OnCollisionEnter(const tt::Collision& inCollision) override;

 private:
  void ChangeSprite();
  void ChangeSpriteColor();
};

}  // namespace tiltopia
