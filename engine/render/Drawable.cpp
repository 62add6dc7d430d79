#include "engine/render/Drawable.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"
#include "engine/memory/BlockPool.h"

namespace tt {
namespace {
uint64_t gNextCreationIndex = 1;
}  // namespace

Drawable::Drawable() : m_CreationIndex(gNextCreationIndex++) { MarkDrawable(); }

float Drawable::Depth() const { return GetTransform().Position().z; }

const std::shared_ptr<Material>& MaterialSlot::SharedMaterial() const {
  if (!m_Material) m_Material = std::allocate_shared<Material>(PoolAllocator<Material>(), "Default");
  return m_Material;
}

void MaterialSlot::SetSharedMaterial(std::shared_ptr<Material> inMaterial) {
  m_Material = std::move(inMaterial);
  m_Owned = false;
}

Material& MaterialSlot::GetMaterial() {
  if (!m_Owned) {
    m_Material = std::allocate_shared<Material>(PoolAllocator<Material>(), *SharedMaterial());
    m_Owned = true;
  }
  return *m_Material;
}

// Own materials come and go with every spawned object: their memory is recycled.
void MaterialSlot::SetMaterial(const Material& inMaterial) {
  m_Material = std::allocate_shared<Material>(PoolAllocator<Material>(), inMaterial);
  m_Owned = true;
}

ScreenAxes ScreenAxesOf(const Transform& inTransform, bool inFacesCamera) {
  const Transform& transform = inTransform;
  if (inFacesCamera) {
    // The part of the rotation about z (the twist of a swing-twist split).
    const Quat q = transform.Rotation();
    const float angle = (q.z == 0.f && q.w == 0.f) ? 0.f : 2.f * std::atan2(q.z, q.w);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {{c, -s}, {s, c}};
  }
  const Vec3 right = transform.Right();
  const Vec3 up = transform.Up();
  // Dropping z projects onto the screen plane; world y points up and screen y down.
  return {{right.x, -right.y}, {-up.x, up.y}};
}

void DrawContext::DrawTexture(const TextureInfo& inTexture, Vec2 inCentre, float inWidth, float inHeight,
                              float inDegrees, bool inFlipX, bool inFlipY, const Color& inTint) const {
  const float radians = inDegrees * kDeg2Rad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const float w = inFlipX ? -inWidth : inWidth;
  const float h = inFlipY ? -inHeight : inHeight;
  DrawTexture(inTexture, inCentre, Vec2{c, s} * w, Vec2{-s, c} * h, inTint);
}

void DrawContext::DrawTexture(const TextureInfo& inTexture, Vec2 inCentre, Vec2 inAcross, Vec2 inDown,
                              const Color& inTint) const {
  if (!inTexture.Ready() || inTint.a <= 0.f) return;
  // A quad with a coordinate that is not a number cannot be placed (nor seen); one sum catches every
  // NaN and infinity.
  if (!std::isfinite(inCentre.x + inCentre.y + inAcross.x + inAcross.y + inDown.x + inDown.y)) return;
  // Thinner than half a pixel either way (edge on) shows nothing.
  const float w = std::sqrt(inAcross.x * inAcross.x + inAcross.y * inAcross.y);
  const float h = std::sqrt(inDown.x * inDown.x + inDown.y * inDown.y);
  if (w < 0.5f || h < 0.5f) return;
  if (std::abs(inAcross.x * inDown.y - inAcross.y * inDown.x) < 0.5f * std::max(w, h)) return;
  if (IsOffScreen(inCentre, (w + h) * 0.75f)) return;
  m_Draws.Draw(inTexture.picture, inCentre, inAcross, inDown, inTint);
}

}  // namespace tt
