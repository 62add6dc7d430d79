/*
 * Gives the body one push of spin per StartSpinning call and plays or stops the particle systems
 * separately; spinning neither starts nor ends them.
 */
#include "pinball/ParticleSpinner.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace tiltopia {
namespace {

// Torque per unit of SpinSpeed, applied as an angular acceleration (independent of mass).
constexpr float kTorquePerSpeed = 300.f;

}  // namespace

void ParticleSpinner::StartSpinning() {
  IsSpinning = true;
  if (auto* body = GetGameObject().GetComponent<tt::Rigidbody>()) {
    // A SpinSpeed of 2 gives an acceleration of 600, and a negative one turns it the other way.
    body->AddRelativeTorque(tt::Vec3{0, 0, SpinSpeed * kTorquePerSpeed}, tt::ForceMode::Acceleration);
  }
}

void ParticleSpinner::StopSpinning() { IsSpinning = false; }

void ParticleSpinner::PlayAllParticles() {
  for (const auto& ref : _Particles) {
    if (tt::ParticleSystem* ps = ref.Get()) ps->Play();
  }
}

void ParticleSpinner::StopAllParticles() {
  for (const auto& ref : _Particles) {
    if (tt::ParticleSystem* ps = ref.Get()) ps->Stop();
  }
}

}  // namespace tiltopia
