/*
 * Sizes a named picture in pixels from its world size and scale, then draws it along the object's
 * screen axes.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"

namespace tt {

void SpriteRenderer::Draw(const DrawContext& inContext) {
  if (m_Sprite.empty() || color.a <= 0.f) return;
  const Transform& transform = GetTransform();
  const Vec3 scale = transform.LossyScale();
  const float ppu = inContext.PixelsPerUnit();
  const float h = size.y * scale.y * ppu;
  // A mirroring scale makes h negative, so its magnitude picks the texture. The width has to wait
  // for the picture's aspect: 200 by 100 pixels gives 2.
  const TextureInfo& info = m_Picture.Resolve(inContext.Textures(), m_Sprite, std::abs(h));
  const float w = size.x * scale.x * ppu * info.Aspect();
  const ScreenAxes axes = ScreenAxesOf(transform, facesCamera);
  inContext.DrawTexture(info, inContext.ToScreen(transform.Position()), axes.across * (flipX ? -w : w),
                        axes.down * (flipY ? -h : h), color);
}

}  // namespace tt
