#pragma once
// What the art painter fills a shape with: a flat colour or a gradient (linear, radial or conic)
// through any number of colour stops. Colours are straight RGBA floats; the gradient is baked once
// into a small premultiplied table so that a fill costs one lookup per pixel.
#include <array>

#include "engine/art/Shape.h"
#include "engine/math/Color.h"

namespace tt {

/// A premultiplied colour (rgb already multiplied by a), the painter's working form.
struct Premul {
  float r = 0, g = 0, b = 0, a = 0;
};

class Paint {
 public:
  Paint(const Color& inColor);  // NOLINT: a colour is the common case, so it converts implicitly
  /// From inColor0 at inFrom to inColor1 at inTo, constant beyond both ends.
  static Paint Linear(Point inFrom, Point inTo, const Color& inColor0, const Color& inColor1);
  /// From inColor0 at inCentre to inColor1 at distance inRadius.
  static Paint Radial(Point inCentre, float inRadius, const Color& inColor0, const Color& inColor1);
  /// Around inCentre, starting at inStartDegrees (clockwise on the screen) with inColor0 and ending a
  /// full turn later with inColor1; add stops for a colour wheel.
  static Paint Conic(Point inCentre, float inStartDegrees, const Color& inColor0, const Color& inColor1);
  /// Adds a colour stop at inT (0..1 along the gradient); stops between the two ends may be added in
  /// any order.
  Paint& Stop(float inT, const Color& inColor);

  /// The premultiplied colour at a point (in units).
  Premul At(Point inP) const;

 private:
  enum class Kind { Solid, Linear, Radial, Conic };
  struct ColorStop {
    float t;
    Color color;
  };
  static constexpr int kTable = 256;

  void Bake();

  Kind m_Kind = Kind::Solid;
  Point m_A, m_B;
  float m_Scale = 1;  // 1 / length for linear, 1 / radius for radial
  std::array<ColorStop, 12> m_Stops{};
  int m_StopCount = 0;
  std::array<Premul, kTable> m_Table{};
};

}  // namespace tt
