#pragma once
// A flipper bat on a hinge whose spring pulls it towards a target angle. A press switches the
// target to the pressed angle and a release back to the released angle; the hinge's spring and the
// physics move the bat, never this class.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/HingeJoint.h"

namespace tiltopia {

class Flipper : public tt::Behaviour {
 public:
  float _PressedAngle = 0.f;   // degrees
  float _ReleasedAngle = 0.f;  // degrees
  tt::JointSpring _Spring;     // a copy of the hinge's spring, written back on each press and release
  /// Heard as the bat swings up on a press (none: silent), whether or not it strikes a ball.
  tt::AudioClipPtr _SwingClip;
  float _SwingVolume = 0.35f;

  void DoTouched();
  void DoReleased();
  /// Pressed since the last release (the spring's target is the pressed angle).
  bool IsPressed() const { return m_Pressed; }

  void Start() override;

 private:
  void SetTarget(float inAngle);
  bool m_Pressed = false;
};

}  // namespace tiltopia
