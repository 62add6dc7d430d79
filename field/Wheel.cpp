#include "field/Wheel.h"

#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "ui/GlobalSounds.h"

namespace tiltopia {
namespace {

// A finger flick is this many times Torque, as an angular impulse about z.
constexpr float kFlickPerTorque = 100.f;

// Turns a transform about its own z axis.
void TurnAboutOwnZ(tt::Transform& inTransform, float inDegrees) {
  inTransform.SetLocalRotation(inTransform.LocalRotation() * tt::Quat::Euler(0.f, 0.f, inDegrees));
}

}  // namespace

void Wheel::DoSpin() {
  if (_SpinClip) {
    const double now = tt::Time::NowPrecise();
    if (now - m_SpinHeardAt >= static_cast<double>(_SpinClip->Length())) {
      if (GlobalSounds* sounds = GlobalSounds::Instance.Get()) sounds->PlayClip(_SpinClip, _SpinVolume);
      m_SpinHeardAt = now;
    }
  }
  if (tt::Rigidbody* body = GetGameObject().GetComponent<tt::Rigidbody>()) {
    body->AddTorque({0.f, 0.f, Torque * kFlickPerTorque}, tt::ForceMode::Impulse);
  }
}

void Wheel::Update() {
  if (ShouldPlay) {
    TurnAboutOwnZ(GetTransform(), Torque);
    for (size_t i = 0; i < _Spinners.size(); ++i) {
      tt::GameObject* spinner = _Spinners[i].Get();
      if (spinner == nullptr) continue;
      TurnAboutOwnZ(spinner->GetTransform(), Torque * SpinnerMultiplier * static_cast<float>(i + 1));
    }
    return;
  }
  if (!PassiveSpinners) return;
  // Spinners follow the wheel's angle through the z part of its rotation: about SpinnerMultiplier x k
  // times the wheel's angle for small turns.
  const tt::Quat q = GetTransform().LocalRotation();
  for (size_t i = 0; i < _Spinners.size(); ++i) {
    tt::GameObject* spinner = _Spinners[i].Get();
    if (spinner == nullptr) continue;
    const float k = static_cast<float>(i + 1);
    spinner->GetTransform().SetLocalRotation(
        tt::Quat(0.f, 0.f, q.z * SpinnerMultiplier * k, 1.f).Normalized());
  }
}

}  // namespace tiltopia
