#include "field/Suction.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace tiltopia {
namespace {

// The held radius is this share of the length of the object's scale vector.
constexpr float kHoldRadiusPerScale = 0.125f;
// Once held, the velocity keeps this share every physics step.
constexpr float kHoldBrake = 0.1f;

}  // namespace

bool Suction::IsActiveNow() const {
  switch (ActiveMode) {
    case SuctionActiveMode::Always:
      return true;
    case SuctionActiveMode::Upright:
      return !IsDeviceInverted();
    case SuctionActiveMode::Inverted:
      return IsDeviceInverted();
    case SuctionActiveMode::Never:
      return false;
  }
  return false;
}

void Suction::OnTriggerEnter(tt::Collider& inOther) { Pull(inOther); }
void Suction::OnTriggerStay(tt::Collider& inOther) { Pull(inOther); }

void Suction::Pull(tt::Collider& inOther) {
  if (!IsActiveNow()) return;
  tt::GameObject& other = inOther.GetGameObject();
  tt::Rigidbody* body = other.GetComponent<tt::Rigidbody>();
  if (body == nullptr || other.CompareTag("Propel")) return;
  const tt::Transform& t = other.GetTransform();
  const tt::Vec3 d = GetTransform().Position() - t.Position();
  const float held = kHoldRadiusPerScale * t.LocalScale().Magnitude();
  if (d.Magnitude() > held) {
    body->AddForce(d.Normalized() * _SuctionForce, _ForceMode);
  } else {
    body->SetVelocity(body->Velocity() * kHoldBrake);
  }
}

}  // namespace tiltopia
