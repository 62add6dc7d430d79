#include "engine/render/Drawable.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"

namespace tt {
namespace {
uint64_t gNextCreationIndex = 1;
}  // namespace

Drawable::Drawable() : m_CreationIndex(gNextCreationIndex++) {}

float Drawable::Depth() const { return GetTransform().Position().z; }

const std::shared_ptr<Material>& MaterialSlot::SharedMaterial() const {
  if (!m_Material) m_Material = std::make_shared<Material>("Default");
  return m_Material;
}

void MaterialSlot::SetSharedMaterial(std::shared_ptr<Material> inMaterial) {
  m_Material = std::move(inMaterial);
  m_Owned = false;
}

Material& MaterialSlot::GetMaterial() {
  if (!m_Owned) {
    m_Material = std::make_shared<Material>(*SharedMaterial());
    m_Owned = true;
  }
  return *m_Material;
}

void MaterialSlot::SetMaterial(const Material& inMaterial) {
  m_Material = std::make_shared<Material>(inMaterial);
  m_Owned = true;
}

ScreenAxes ScreenAxesOf(const Component& inComponent) {
  const Transform& transform = inComponent.GetTransform();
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
  if (inTexture.texture == nullptr || inTint.a <= 0.f) return;
  // A quad with a coordinate that is not a number would crash the SDL rasteriser; one sum catches
  // every NaN and infinity, and such a quad could not be seen anyway.
  if (!std::isfinite(inCentre.x + inCentre.y + inAcross.x + inAcross.y + inDown.x + inDown.y)) return;
  // SDL draws a turned rectangle: its width runs along inAcross, its height is the part of inDown
  // square to that (a slant from turns about two axes at once is dropped), negative when mirrored.
  const float w = std::sqrt(inAcross.x * inAcross.x + inAcross.y * inAcross.y);
  if (w < 0.5f) return;
  const float signedH = (inAcross.x * inDown.y - inAcross.y * inDown.x) / w;
  const float h = std::abs(signedH);
  if (h < 0.5f) return;
  if (IsOffScreen(inCentre, (w + h) * 0.75f)) return;
  SDL_SetTextureColorMod(inTexture.texture, ChannelByte(inTint.r), ChannelByte(inTint.g), ChannelByte(inTint.b));
  SDL_SetTextureAlphaMod(inTexture.texture, ChannelByte(inTint.a));
  const SDL_FRect dst{inCentre.x - w * 0.5f, inCentre.y - h * 0.5f, w, h};
  const float inDegrees = std::atan2(inAcross.y, inAcross.x) * kRad2Deg;
  const bool flipX = false;
  const bool flipY = signedH < 0.f;
  if (!flipX && !flipY && std::abs(inDegrees) < 0.01f) {
    SDL_RenderCopyF(m_Sdl, inTexture.texture, nullptr, &dst);
    return;
  }
  int flip = SDL_FLIP_NONE;
  if (flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyExF(m_Sdl, inTexture.texture, nullptr, &dst, static_cast<double>(inDegrees), nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

}  // namespace tt
