/*
 * Draws a mesh as one tinted picture stretched along two screen axes, with a highlight laid over
 * it for a sphere. The material gives the tint, the transform gives the centre and axes, and each
 * picture is resolved for the height it is drawn at.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ShapeImages.h"

namespace tt {

void MeshRenderer::Draw(const DrawContext& inContext) {
  const Material& material = *SharedMaterial();
  const Color& base = material.GetColor();
  const Color glow = material.Emission();
  // Emission adds light of its own on top of the surface colour.
  const Color tint{std::min(1.f, base.r + glow.r), std::min(1.f, base.g + glow.g), std::min(1.f, base.b + glow.b), base.a};
  // Emission adds to red, green and blue but not to alpha, so a glowing material with alpha 0
  // draws nothing.
  if (tint.a <= 0.f) return;

  const Transform& transform = GetTransform();
  const Vec3 scale = transform.LossyScale();
  const float ppu = inContext.PixelsPerUnit();
  // A scale of 2 at 50 pixels per unit gives 100 pixels. A negative scale keeps its sign and
  // reverses the axis, which is why Resolve gets the absolute height.
  const float w = scale.x * ppu;
  const float h = scale.y * ppu;
  const Vec2 centre = inContext.ToScreen(transform.Position());
  // A sphere looks round from every side, so it faces the camera whatever its own setting.
  const ScreenAxes axes = ScreenAxesOf(transform, facesCamera || mesh == MeshKind::Sphere);
  const Vec2 across = axes.across * w;
  const Vec2 down = axes.down * h;

  std::string_view picture;
  switch (mesh) {
    case MeshKind::Sphere: picture = shape::kSphere; break;
    case MeshKind::Box: picture = shape::kBox; break;
    case MeshKind::Quad: picture = shape::kFlat; break;
  }
  if (!material.MainTexture().empty()) picture = material.MainTexture();
  TextureCache& textures = inContext.Textures();
  inContext.DrawTexture(m_Body.Resolve(textures, picture, std::abs(h)), centre, across, down, tint);
  if (mesh == MeshKind::Sphere) {
    // Drawn after the body so that it lies on top, untouched by the surface colour but fading with
    // its alpha.
    inContext.DrawTexture(m_Highlight.Resolve(textures, shape::kHighlight, std::abs(h)), centre, across, down,
                          Color{1, 1, 1, tint.a});
  }
}

}  // namespace tt
