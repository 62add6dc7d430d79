/*
 * Plain colour value with component-wise tinting and blending; no operation clamps, so results can
 * leave 0 to 1 when the inputs do.
 */
#pragma once
// RGBA colour, four floats from 0 to 1 per channel.
#include <cstdint>

namespace tt {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float inR, float inG, float inB, float inA = 1.f) : r(inR), g(inG), b(inB), a(inA) {}
  /// From 8-bit channels (0 to 255 each).
  static constexpr Color FromBytes(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA = 255) {
    // Dividing by 255 makes the ends exact: 0 gives 0 and 255 gives 1, while 51 gives about 0.2.
    return {inR / 255.f, inG / 255.f, inB / 255.f, inA / 255.f};
  }
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Alpha blends like the other channels; t = 0.25 from 0 to 1 gives 0.25.
constexpr Color Lerp(const Color& x, const Color& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

}  // namespace tt
