#pragma once
// The finger hint of a screen, shown until the child first touches it: a hand that presses and holds
// on the screen's own toy (the strip, the cube, a cannon...), again and again: it comes down, holds
// while a glow spreads under its fingertip, and lifts. It stands over the toy wherever the toy is
// drawn, whatever the display's shape; the hand's picture has its fingertip at the widget's pivot.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/widgets/SpriteWidget.h"

namespace tiltopia {

class FingerHintPress : public tt::Behaviour {
 public:
  tt::Ref<tt::SpriteWidget> _Finger;  // the hand, an overlay widget anchored at its parent's top-left
  tt::Ref<tt::SpriteWidget> _Glow;    // spreads under the fingertip while the hand holds (optional)
  tt::Ref<tt::GameObject> _Target;    // the toy to press; none: the hand stays where it was placed
  float _Period = 1.8f;               // seconds of one press: down, hold, up

  /// How far into its press the hand is: 0 to 1 while it comes down, 1 while it holds, back to 0
  /// as it lifts.
  float PressDepth() const { return m_Depth; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  double m_Start = 0.0;
  float m_Depth = 0.f;
};

}  // namespace tiltopia
