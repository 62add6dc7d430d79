/*
 * Keeps a shared list of enabled cameras and converts between display pixels and world units.
 * OnEnable and OnDisable maintain the list, and Main searches it from the newest end. The
 * conversions put the owner's position at the centre of the display and use one scale,
 * WorldPerPixel, for both axes.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/camera/Display.h"
#include "engine/core/GameObject.h"

namespace tt {
namespace {
// Every enabled camera, in the order it was (last) enabled; the main camera is the newest one.
// Changes only when a camera is enabled or disabled, never per frame.
std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

void Forget(Camera* inCamera) {
  auto& cams = Enabled();
  // Entries whose reference has become null are swept out on the same pass.
  std::erase_if(cams, [inCamera](const Ref<Camera>& r) { return !r || r.Get() == inCamera; });
}
}  // namespace

Camera* Camera::Main() {
  const auto& cams = Enabled();
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    if (Camera* c = it->Get(); c != nullptr && c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

void Camera::OnEnable() {
  // Removing first keeps one entry per camera and moves a camera that is enabled again to the
  // newest place.
  Forget(this);
  Enabled().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

float Camera::Aspect() const { return static_cast<float>(Display::Width()) / static_cast<float>(Display::Height()); }

// With a size of 5 and a height of 1920 pixels this is 10 / 1920, about 0.0052 units.
float Camera::WorldPerPixel() const { return 2.f * orthographicSize / static_cast<float>(Display::Height()); }

Vec3 Camera::ScreenToWorldPoint(float inPixelX, float inPixelY, float inDepthZ) const {
  const Vec3 c = GetTransform().Position();
  const float k = WorldPerPixel();
  // The y offset is subtracted because pixel y grows downwards: at height 1920, pixel y 0 lies 960
  // * k above the centre.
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
