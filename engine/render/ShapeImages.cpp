#include "engine/render/ShapeImages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tt {
namespace {

uint8_t ToByte(float inValue) { return static_cast<uint8_t>(std::clamp(inValue, 0.f, 1.f) * 255.f + 0.5f); }

/// Coverage of a pixel by a disc edge at signed distance inDist (pixels, negative inside).
float EdgeCoverage(float inDist) { return std::clamp(0.5f - inDist, 0.f, 1.f); }

template <class F>
Image PaintSquare(int inSize, F inPixel) {
  const int n = std::max(inSize, 1);
  Image image(n, n);
  const float half = static_cast<float>(n) * 0.5f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Unit coordinates: -1..1 across the picture, y up.
      const float u = (static_cast<float>(x) + 0.5f - half) / half;
      const float v = (half - static_cast<float>(y) - 0.5f) / half;
      image.At(x, y) = inPixel(u, v, half);
    }
  }
  return image;
}

Image Sphere(int inSize) {
  return PaintSquare(inSize, [](float u, float v, float half) {
    const float r = std::sqrt(u * u + v * v);
    const float cover = EdgeCoverage((r - 1.f) * half);
    // Lambert shading from a light up and to the left, plus ambient, so the centre stays near the
    // material's own colour and the far rim darkens.
    const float z = std::sqrt(std::max(0.f, 1.f - std::min(r * r, 1.f)));
    const float lx = -0.45f, ly = 0.55f, lz = 0.70f;
    const float lambert = std::max(0.f, u * lx + v * ly + z * lz);
    const float shade = std::min(1.f, 0.42f + 0.62f * lambert);
    const uint8_t s = ToByte(shade);
    return Rgba8{s, s, s, ToByte(cover)};
  });
}

Image Highlight(int inSize) {
  return PaintSquare(inSize, [](float u, float v, float /*half*/) {
    // A soft spot at the upper left, about a fifth of the diameter across.
    const float du = u + 0.38f, dv = v - 0.42f;
    const float d2 = (du * du + dv * dv) / (0.26f * 0.26f);
    const float a = 0.75f * std::exp(-d2 * 1.6f);
    return Rgba8{255, 255, 255, ToByte(a)};
  });
}

Image Box(int inSize) {
  return PaintSquare(inSize, [](float u, float v, float half) {
    // Distance to the nearest edge in pixels; a bevel band lighter on the top and left, darker on the
    // bottom and right; the face itself is plain white so it shows the material colour exactly.
    const float edge = (1.f - std::max(std::abs(u), std::abs(v))) * half;
    const float band = std::max(2.f, half * 0.12f);
    float shade = 1.f;
    if (edge < band) {
      const float t = 1.f - edge / band;
      const bool lit = (v > 0.f && v >= std::abs(u)) || (u < 0.f && -u >= std::abs(v));
      // The lit sides keep the full colour: a tint can darken a white picture, never brighten it.
      shade = lit ? 1.f : 1.f - 0.28f * t;
    }
    const uint8_t s = ToByte(shade);
    return Rgba8{s, s, s, 255};
  });
}

Image Disc(int inSize) {
  return PaintSquare(inSize, [](float u, float v, float half) {
    const float r = std::sqrt(u * u + v * v);
    return Rgba8{255, 255, 255, ToByte(EdgeCoverage((r - 1.f) * half))};
  });
}

Image SoftDot(int inSize) {
  return PaintSquare(inSize, [](float u, float v, float /*half*/) {
    const float r = std::sqrt(u * u + v * v);
    const float a = r >= 1.f ? 0.f : (1.f - r) * (1.f - r) * (3.f - 2.f * (1.f - r)) * 0.5f + 0.5f * (1.f - r);
    return Rgba8{255, 255, 255, ToByte(a)};
  });
}

}  // namespace

bool IsShapeName(std::string_view inName) { return !inName.empty() && inName.front() == '#'; }

Image PaintShape(std::string_view inName, int inSize) {
  if (inName == shape::kSphere) return Sphere(inSize);
  if (inName == shape::kHighlight) return Highlight(inSize);
  if (inName == shape::kBox) return Box(inSize);
  if (inName == shape::kDisc) return Disc(inSize);
  if (inName == shape::kSoftDot) return SoftDot(inSize);
  if (inName == shape::kFlat) return PaintSquare(inSize, [](float, float, float) { return Rgba8{255, 255, 255, 255}; });
  return {};
}

}  // namespace tt
