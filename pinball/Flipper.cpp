/*
 * Copies the hinge's spring once at the start, so that later writes change only the target angle
 * and keep the other settings read then; without a hinge nothing moves.
 */
#include "pinball/Flipper.h"

#include "engine/core/GameObject.h"

namespace tiltopia {

void Flipper::Start() {
  if (auto* hinge = GetGameObject().GetComponent<tt::HingeJoint>()) _Spring = hinge->Spring();
}

void Flipper::SetTarget(float inAngle) {
  _Spring.targetPosition = inAngle;
  if (auto* hinge = GetGameObject().GetComponent<tt::HingeJoint>()) hinge->SetSpring(_Spring);
}

void Flipper::DoTouched() {
  m_Pressed = true;
  SetTarget(_PressedAngle);
}

void Flipper::DoReleased() {
  m_Pressed = false;
  SetTarget(_ReleasedAngle);
}

}  // namespace tiltopia
