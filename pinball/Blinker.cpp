/*
 * A hit steps _Counter through _Textures twice: at once, and again 0.2 seconds later through
 * ChangeTextureAgain. _IsChangingTexture is raised between the two steps, so further hits still
 * sound, sparkle and run the spinner but leave the texture alone. The spinner's stop is scheduled
 * on the spinner itself.
 */
#include "pinball/Blinker.h"

#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "pinball/ParticleSpinner.h"

namespace tiltopia {
namespace {

constexpr float kMinHitSpeed = 5.f;
constexpr float kVolumePerSpeed = 1.f / 150.f;
constexpr float kSecondStepDelay = 0.2f;

}  // namespace

void Blinker::Start() {
  tt::MeshRenderer* mesh = _Mesh.Get();
  if (mesh == nullptr || _Textures.empty()) return;
  // Makes the mesh's own look entry 0, matching _Counter's start at 0, so wrapping round brings it
  // back.
  _Textures[0] = mesh->GetMaterial().MainTexture();
}

void Blinker::OnCollisionEnter(const tt::Collision& inCollision) {
  const float speed = inCollision.relativeVelocity.Magnitude();
  tt::GameObject* other = inCollision.gameObject;
  if (speed <= kMinHitSpeed || other == nullptr || other->CompareTag("Bubble")) return;
  if (auto* source = GetGameObject().GetComponent<tt::AudioSource>()) {
    source->pitch = AudioPitch;
    source->PlayOneShot(source->clip, speed * kVolumePerSpeed);
  }
  if (tt::ParticleSystem* particle = _Particle.Get()) particle->Play();
  if (!_IsChangingTexture) {
    _IsChangingTexture = true;
    ChangeTexture();
    CancelInvoke("ChangeTextureAgain");
    Invoke<&Blinker::ChangeTextureAgain>("ChangeTextureAgain", kSecondStepDelay);
  }
  if (ParticleSpinner* spinner = _Spinner.Get(); spinner != nullptr && _SpinnerDuration > 0.f) {
    spinner->PlayAllParticles();
    spinner->StartSpinning();
    spinner->Invoke<&ParticleSpinner::StopSpinning>("StopSpinning", _SpinnerDuration);
  }
  // The object removed is the one that hit, not this one.
  if (ShouldDestroyObject) {
    if (GameManager* game = GameManager::Instance.Get()) game->DestroyBall(other);
  }
}

void Blinker::ChangeTexture() {
  if (_Textures.empty()) return;
  ++_Counter;
  // With two textures a hit shows entry 1 and the second step wraps to 0.
  if (_Counter > static_cast<int>(_Textures.size()) - 1) _Counter = 0;
  if (tt::MeshRenderer* mesh = _Mesh.Get()) mesh->GetMaterial().SetMainTexture(_Textures[static_cast<size_t>(_Counter)]);
}

void Blinker::ChangeTextureAgain() {
  _IsChangingTexture = false;
  ChangeTexture();
}

}  // namespace tiltopia
