#include "field/Propel.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace tiltopia {

float Propel::PushSign() const {
  const bool inverted = IsDeviceInverted();
  switch (ActivityMode) {
    case PropelActiveMode::AlwaysOn:
    case PropelActiveMode::KillWhenInverted:
      return inverted ? 0.f : 1.f;
    case PropelActiveMode::ReverseWhenInverted:
      return inverted ? -1.f : 1.f;
    case PropelActiveMode::KillWhenUpright:
      // Off while upright; upside down it pushes forward, the mirror of KillWhenInverted.
      return inverted ? 1.f : 0.f;
  }
  return 0.f;
}

void Propel::OnTriggerEnter(tt::Collider& inOther) { Push(inOther); }
void Propel::OnTriggerStay(tt::Collider& inOther) { Push(inOther); }

void Propel::Push(tt::Collider& inOther) {
  tt::GameObject& other = inOther.GetGameObject();
  // Only a collider on the body's own object is pushed: a bubble's shell sits on a child.
  tt::Rigidbody* body = other.GetComponent<tt::Rigidbody>();
  if (body == nullptr) return;
  other.SetTag("Propel");
  const float sign = PushSign();
  if (sign == 0.f) return;
  body->AddForce(GetTransform().Forward() * (sign * PropelForce), _ForceMode);
}

}  // namespace tiltopia
