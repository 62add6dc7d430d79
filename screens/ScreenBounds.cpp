#include "screens/ScreenBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "core/GameManager.h"
#include "objects/BallBase.h"
#include "objects/Bubble.h"

namespace tiltopia {
namespace {

/// inValue brought back inside [inCentre - inHalf, inCentre + inHalf] when it is outside: to the face
/// it crossed, less inInset. ioVelocity loses its outward part. Returns whether it was outside.
bool Contain(float& ioValue, float& ioVelocity, float inCentre, float inHalf, float inInset) {
  const float d = ioValue - inCentre;
  if (std::abs(d) <= inHalf) return false;
  const float side = d > 0.f ? 1.f : -1.f;
  ioValue = inCentre + side * std::max(inHalf - inInset, 0.f);
  if (ioVelocity * side > 0.f) ioVelocity = 0.f;
  return true;
}

/// Spawned objects that count against the limits (balls, comets and sun beams, music notes).
bool IsCounted(const tt::GameObject& inObject) {
  const BallBase* base = inObject.GetComponent<BallBase>();
  if (base == nullptr) return false;
  return base->ObjectType == ObjectType::Ball || base->ObjectType == ObjectType::Comet ||
         base->ObjectType == ObjectType::MusicNote;
}

}  // namespace

tt::Vec3 ScreenBounds::Hold(const tt::Vec3& inPoint, float inInset) const {
  const tt::Camera* camera = tt::Camera::Main();
  const tt::Vec3 centre = GetTransform().Position();
  tt::Vec3 p = inPoint;
  float still = 0.f;
  Contain(p.x, still, centre.x, halfWidth, inInset);
  if (camera != nullptr) Contain(p.y, still, centre.y, camera->orthographicSize, inInset);
  return p;
}

tt::Vec3 ScreenBounds::KeepInside(const tt::Vec3& inPoint, float inRadius) const {
  const tt::Camera* camera = tt::Camera::Main();
  const tt::Vec3 centre = GetTransform().Position();
  const auto keep = [inRadius](float inValue, float inCentre, float inHalf) {
    const float room = std::max(inHalf - inRadius, 0.f);
    return std::clamp(inValue, inCentre - room, inCentre + room);
  };
  tt::Vec3 p = inPoint;
  p.x = keep(p.x, centre.x, halfWidth);
  if (camera != nullptr) p.y = keep(p.y, centre.y, camera->orthographicSize);
  p.z = keep(p.z, centre.z, slabHalfDepth);
  return p;
}

void ScreenBounds::FixedUpdate() {
  tt::GameObject* box = container.Get();
  const tt::Camera* camera = tt::Camera::Main();
  if (box == nullptr || camera == nullptr) return;
  const tt::Vec3 centre = GetTransform().Position();
  const float halfHeight = camera->orthographicSize;
  const tt::Transform& children = box->GetTransform();
  // From the last child down: a bubble that leaves goes back to the pool and out of this list.
  for (size_t i = children.ChildCount(); i-- > 0;) {
    tt::Transform& t = children.Child(i);
    tt::GameObject& go = t.GetGameObject();
    if (!go.ActiveSelf() || go.IsDestroyed()) continue;
    tt::Rigidbody* body = go.GetComponent<tt::Rigidbody>();
    if (body == nullptr) continue;
    tt::Vec3 p = t.Position();
    tt::Vec3 v = body->IsKinematic() ? tt::Vec3{} : body->Velocity();
    // Play objects are unit spheres scaled to their size; the inset keeps a body just clear of the
    // face it crossed.
    const float radius = 0.5f * std::abs(t.LossyScale().x);
    bool moved = Contain(p.x, v.x, centre.x, halfWidth, radius);
    moved = Contain(p.y, v.y, centre.y, halfHeight, radius) || moved;
    moved = Contain(p.z, v.z, centre.z, slabHalfDepth, std::min(radius, slabHalfDepth)) || moved;
    if (!moved) continue;
    // A bubble or a spawned ball squeezed out by the crowd behind it would be squeezed out again
    // at once, so it leaves the game by its usual way: a bubble back to the pool, a counted object
    // through DestroyBall. A toy that stands on the screen (a planet, a fruit) is put back inside.
    if (GameManager* gm = GameManager::Instance.Get()) {
      if (go.GetComponent<Bubble>() != nullptr) {
        gm->ReturnBubbleToCache(&go);
        continue;
      }
      if (IsCounted(go)) {
        gm->DestroyBall(&go);
        continue;
      }
    }
    t.SetPosition(p);
    if (!body->IsKinematic()) body->SetVelocity(v);
  }
}

}  // namespace tiltopia
