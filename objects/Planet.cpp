/*
 * Turns _Sphere each frame and leaves the planet's own transform to the glide home. SnapToCenter
 * starts that glide and raises _IsTweening, and the tween's completion lowers it again, so a call
 * made during a glide is ignored. Init hides the trail and schedules EnableTrailRenderer to
 * restore its length. Hard hits play the clip of whatever was hit through the planet's own audio
 * source.
 */
#include "objects/Planet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "objects/TrailReset.h"

namespace tiltopia {
namespace {

constexpr float kHardHitSpeed = 20.f;
constexpr float kVolumeDivisor = 120.f;
constexpr float kSnapBackVolume = 0.4f;

}  // namespace

void Planet::SetTextureID(int inTextureID) {
  _TextureID = inTextureID;
  // An id outside the list is still stored and returned by TextureID(), but the sphere keeps its
  // current texture.
  if (inTextureID < 0 || static_cast<size_t>(inTextureID) >= _Textures.size()) return;
  tt::GameObject* sphere = _Sphere.Get();
  if (sphere == nullptr) return;
  if (tt::MeshRenderer* mesh = sphere->GetComponent<tt::MeshRenderer>()) {
    mesh->GetMaterial().SetMainTexture(_Textures[static_cast<size_t>(inTextureID)]);
  }
}

// A repeated call keeps the first remembered length: _TrailRendererTime is no longer -5 by then,
// so the hidden value -1 is not taken for it.
void Planet::Init() {
  if (tt::TrailRenderer* trail = _TrailRenderer.Get()) {
    HideTrailForStart(*trail, _TrailRendererTime, GetTransform().LocalScale().x);
    Invoke<&Planet::EnableTrailRenderer>("EnableTrailRenderer", kTrailHiddenTime);
  }
}

void Planet::EnableTrailRenderer() {
  if (tt::TrailRenderer* trail = _TrailRenderer.Get()) trail->time = _TrailRendererTime;
}

void Planet::Update() {
  if (tt::GameObject* sphere = _Sphere.Get()) {
    tt::Transform& t = sphere->GetTransform();
    t.SetLocalRotation(t.LocalRotation() * tt::Quat::AngleAxis(RotationSpeed, tt::Vec3::Up()));
  }
}

void Planet::SnapToCenter() {
  if (!IsDraggable || !ShouldSnapToCenterAfterDrag || _IsTweening) return;
  _IsTweening = true;
  _SnapToCenterTween.Kill();
  // Home is the parent's origin; the elastic ease overshoots and settles like a spring.
  _SnapToCenterTween = GetScene()
                           .GetTweens()
                           .LocalMove(GetTransform(), tt::Vec3{}, _SnapToCenterTweenTime)
                           .SetEase(tt::Ease::OutElastic)
                           .OnComplete([self = tt::Ref<Planet>(this)] {
                             if (Planet* p = self.Get()) p->TweenComplete();
                           });
  if (_SnapBackClip) {
    if (tt::AudioSource* own = GetGameObject().GetComponent<tt::AudioSource>()) {
      // Hits leave the pitch changed by the planet's size, so it is set back before this clip.
      own->pitch = 1.f;
      own->PlayOneShot(_SnapBackClip, kSnapBackVolume);
    }
  }
}

void Planet::TweenComplete() { _IsTweening = false; }

void Planet::OnCollisionEnter(const tt::Collision& inCollision) {
  const float speed = inCollision.relativeVelocity.Magnitude();
  if (speed <= kHardHitSpeed) return;
  tt::AudioSource* own = GetGameObject().GetComponent<tt::AudioSource>();
  if (own == nullptr) return;
  // Larger planets sound lower: scale 5 gives pitch 1, scale 10 gives 0.75.
  own->pitch = 0.5f + 0.5f * 5.f / GetTransform().LocalScale().x;
  const tt::AudioSource* lender =
      inCollision.gameObject != nullptr ? inCollision.gameObject->GetComponent<tt::AudioSource>() : nullptr;
  if (lender != nullptr) own->PlayOneShot(lender->clip, speed / kVolumeDivisor);
}

void Planet::OnDestroy() { _SnapToCenterTween.Kill(); }

}  // namespace tiltopia
