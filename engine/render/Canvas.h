#pragma once
// Two-dimensional drawing in display pixels (from the top-left, y down), for the overlay widgets and
// anything else drawn above the world. The renderer implements it; widgets draw through it, so they
// do not depend on how pictures reach the screen.
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace tt {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float inX, float inY) const { return inX >= x && inX < x + w && inY >= y && inY < y + h; }
};

enum class TextAlign { Left, Center, Right };

class Canvas {
 public:
  virtual ~Canvas() = default;
  /// A named sprite stretched over inRect, tinted by inTint (alpha included), turned by inDegrees
  /// (clockwise on screen) about the rect's centre.
  virtual void DrawSprite(std::string_view inSprite, const PixelRect& inRect, const Color& inTint,
                          float inDegrees = 0.f) = 0;
  /// A filled rectangle with rounded corners (inRadius pixels; 0 = square).
  virtual void FillRect(const PixelRect& inRect, const Color& inColor, float inRadius = 0.f) = 0;
  /// One line of text of inPixelHeight, placed in inRect by inAlign (vertically centred).
  virtual void DrawText(std::string_view inText, const PixelRect& inRect, float inPixelHeight, const Color& inColor,
                        TextAlign inAlign = TextAlign::Center) = 0;
  /// Width in pixels of a line of text at inPixelHeight.
  virtual float MeasureText(std::string_view inText, float inPixelHeight) = 0;
  /// A thin line (about 2 pixels) through inPoints in order, back to the first when inClosed. A
  /// canvas that cannot draw lines draws nothing.
  virtual void DrawLines(std::span<const Vec2> inPoints, const Color& inColor, bool inClosed) {
    (void)inPoints, (void)inColor, (void)inClosed;
  }
};

}  // namespace tt
