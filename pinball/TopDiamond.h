#pragma once
// A diamond of the table's top row: it lights when anything but a bubble passes through it and stays
// lit until the table resets it, reporting each lighting to the table. Its lit inner shape pulses
// all the time, shown or not.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace tt {
class SpriteRenderer;
}

namespace tiltopia {

class PinBallModule;
class TouchTrigger;

class TopDiamond : public tt::Behaviour {
 public:
  bool _IsActive = false;
  bool _PreventTouchTrigger = false;  // declared for the scene, not read
  float _TweenSpeed = 1.f;            // declared for the scene, not read
  tt::Ref<tt::SpriteRenderer> _InnerSprite;
  tt::Ref<tt::SpriteRenderer> _BackgroundSprite;
  tt::Ref<PinBallModule> _PinBallModule;
  tt::Ref<TouchTrigger> _TouchTrigger;

  void Reset();
  void SetColorTheme(const tt::Color& inMainColor, const tt::Color& inLightColor, const tt::Color& inDarkColor);

  void Start() override;
  void OnTriggerEnter(tt::Collider& inOther) override;
};

}  // namespace tiltopia
