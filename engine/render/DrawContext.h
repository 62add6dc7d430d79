#pragma once
// What a drawable needs to put itself on screen for one frame: the compositor, the texture cache,
// and the camera's mapping from world units to display pixels (from the top-left, y down). Lives for
// one frame; drawables must not keep it.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Compositor.h"
#include "engine/render/TextureCache.h"

namespace tt {

class DrawContext {
 public:
  DrawContext(Compositor& inDraws, TextureCache& inTextures, const Vec3& inCameraPosition, float inPixelsPerUnit,
              float inDisplayWidth, float inDisplayHeight, std::vector<ColorVertex>& inVertices,
              std::vector<int>& inIndices)
      : m_Draws(inDraws),
        m_Textures(inTextures),
        m_Camera(inCameraPosition),
        m_PixelsPerUnit(inPixelsPerUnit),
        m_Width(inDisplayWidth),
        m_Height(inDisplayHeight),
        m_Vertices(inVertices),
        m_Indices(inIndices) {}

  Compositor& Draws() const { return m_Draws; }
  TextureCache& Textures() const { return m_Textures; }
  /// Display pixels per world unit.
  float PixelsPerUnit() const { return m_PixelsPerUnit; }
  /// Display point (pixels from the top-left, y down) of a world point.
  Vec2 ToScreen(const Vec3& inWorld) const {
    return {(inWorld.x - m_Camera.x) * m_PixelsPerUnit + m_Width * 0.5f,
            m_Height * 0.5f - (inWorld.y - m_Camera.y) * m_PixelsPerUnit};
  }
  /// True when a box of inExtent pixels (half its diagonal or more) about inCentre misses the display.
  bool IsOffScreen(Vec2 inCentre, float inExtent) const {
    return inCentre.x + inExtent < 0.f || inCentre.y + inExtent < 0.f || inCentre.x - inExtent > m_Width ||
           inCentre.y - inExtent > m_Height;
  }

  /// Draws a texture centred on inCentre, inWidth x inHeight display pixels, turned inDegrees clockwise
  /// on screen, mirrored as asked and multiplied by inTint (alpha included). Off-screen or fully
  /// transparent draws are skipped.
  void DrawTexture(const TextureInfo& inTexture, Vec2 inCentre, float inWidth, float inHeight, float inDegrees,
                   bool inFlipX, bool inFlipY, const Color& inTint) const;
  /// Draws a texture centred on inCentre along two screen vectors (display pixels): inAcross runs
  /// from its left edge to its right edge, inDown from its top edge to its bottom edge. Their lengths
  /// are its drawn width and height; pointing backwards mirrors it.
  void DrawTexture(const TextureInfo& inTexture, Vec2 inCentre, Vec2 inAcross, Vec2 inDown, const Color& inTint) const;
  /// Scratch buffers for geometry, reserved by the render system; cleared by each user before use.
  std::vector<ColorVertex>& Vertices() const { return m_Vertices; }
  std::vector<int>& Indices() const { return m_Indices; }

 private:
  Compositor& m_Draws;
  TextureCache& m_Textures;
  Vec3 m_Camera;
  float m_PixelsPerUnit;
  float m_Width;
  float m_Height;
  std::vector<ColorVertex>& m_Vertices;
  std::vector<int>& m_Indices;
};

/// A colour channel (0 to 1) as a byte, rounded and clamped.
inline uint8_t ChannelByte(float inValue) {
  return static_cast<uint8_t>((inValue <= 0.f ? 0.f : (inValue >= 1.f ? 1.f : inValue)) * 255.f + 0.5f);
}

}  // namespace tt
