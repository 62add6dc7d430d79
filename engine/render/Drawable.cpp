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

float ScreenDegrees(const Component& inComponent) {
  const Vec3 right = inComponent.GetTransform().Right();
  // World y points up and screen y down, so a counter-clockwise world turn is clockwise on screen
  // with the sign flipped.
  return -std::atan2(right.y, right.x) * kRad2Deg;
}

void DrawContext::DrawTexture(const TextureInfo& inTexture, Vec2 inCentre, float inWidth, float inHeight,
                              float inDegrees, bool inFlipX, bool inFlipY, const Color& inTint) const {
  if (inTexture.texture == nullptr || inTint.a <= 0.f) return;
  // A quad with a coordinate that is not a number would crash the SDL rasteriser; one sum catches
  // every NaN and infinity, and such a quad could not be seen anyway.
  if (!std::isfinite(inCentre.x + inCentre.y + inWidth + inHeight + inDegrees)) return;
  const float w = std::abs(inWidth);
  const float h = std::abs(inHeight);
  if (w < 0.5f || h < 0.5f) return;
  if (IsOffScreen(inCentre, (w + h) * 0.75f)) return;
  SDL_SetTextureColorMod(inTexture.texture, ChannelByte(inTint.r), ChannelByte(inTint.g), ChannelByte(inTint.b));
  SDL_SetTextureAlphaMod(inTexture.texture, ChannelByte(inTint.a));
  const SDL_FRect dst{inCentre.x - w * 0.5f, inCentre.y - h * 0.5f, w, h};
  const bool flipX = inFlipX != (inWidth < 0.f);
  const bool flipY = inFlipY != (inHeight < 0.f);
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
