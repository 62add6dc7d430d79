/*
 * Turns presses and releases into new spring targets for the hinge, with a sound on the first
 * press.
 */
#include "pinball/Flipper.h"

#include "engine/core/GameObject.h"
#include "ui/GlobalSounds.h"

namespace tiltopia {

void Flipper::Start() {
  // Copied so that later writes change only the target and keep the hinge's other spring settings.
  if (auto* hinge = GetGameObject().GetComponent<tt::HingeJoint>()) _Spring = hinge->Spring();
}

void Flipper::SetTarget(float inAngle) {
  _Spring.targetPosition = inAngle;
  if (auto* hinge = GetGameObject().GetComponent<tt::HingeJoint>()) hinge->SetSpring(_Spring);
}

void Flipper::DoTouched() {
  if (!m_Pressed && _SwingClip) {
    if (GlobalSounds* sounds = GlobalSounds::Instance.Get()) sounds->PlayClip(_SwingClip, _SwingVolume);
  }
  m_Pressed = true;
  SetTarget(_PressedAngle);
}

void Flipper::DoReleased() {
  m_Pressed = false;
  SetTarget(_ReleasedAngle);
}

}  // namespace tiltopia
