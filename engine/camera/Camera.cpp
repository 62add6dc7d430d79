#include "engine/camera/Camera.h"

#include "engine/camera/Display.h"
#include "engine/core/GameObject.h"

namespace tt {
namespace {
Ref<Camera> gMain;
Ref<Camera> gPrevious;  // falls back to it when the main one goes away
}  // namespace

Camera* Camera::Main() {
  if (Camera* c = gMain.Get(); c != nullptr && c->IsActiveAndEnabled()) return c;
  if (Camera* c = gPrevious.Get(); c != nullptr && c->IsActiveAndEnabled()) return c;
  return nullptr;
}

void Camera::OnEnable() {
  if (gMain.Get() != this) gPrevious = gMain;
  gMain = this;
}

void Camera::OnDisable() {
  if (gMain.Get() == this) gMain = gPrevious;
}

float Camera::Aspect() const { return static_cast<float>(Display::Width()) / static_cast<float>(Display::Height()); }

float Camera::WorldPerPixel() const { return 2.f * orthographicSize / static_cast<float>(Display::Height()); }

Vec3 Camera::ScreenToWorldPoint(float inPixelX, float inPixelY, float inDepthZ) const {
  const Vec3 c = GetTransform().Position();
  const float k = WorldPerPixel();
  return {c.x + (inPixelX - Display::Width() * 0.5f) * k, c.y - (inPixelY - Display::Height() * 0.5f) * k,
          inDepthZ};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& inWorld) const {
  const Vec3 c = GetTransform().Position();
  const float k = WorldPerPixel();
  return {(inWorld.x - c.x) / k + Display::Width() * 0.5f, -(inWorld.y - c.y) / k + Display::Height() * 0.5f,
          inWorld.z};
}

Ray Camera::ScreenPointToRay(float inPixelX, float inPixelY) const {
  return {ScreenToWorldPoint(inPixelX, inPixelY, GetTransform().Position().z), Vec3{0, 0, 1}};
}

}  // namespace tt
