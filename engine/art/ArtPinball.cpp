// The pinball table's pieces. Each is painted near-white with soft grey shading and a deeper rim, so
// the table tints it with its colour theme and it still reads as a glossy, outlined toy piece.
#include <cmath>
#include <vector>

#include "engine/art/ArtPieces.h"
#include "engine/math/Mathf.h"

namespace tt::art {
namespace {

constexpr Color kWhite = Hex(0xFFFFFF);
constexpr Color kShade = Hex(0xC9C6D6);
constexpr Color kRim = Hex(0x8F8AA6);

// A tintable glossy body: the shape in a soft vertical gradient, a rim, a shine near the top.
void Body(Painter& inOutP, const Shape& inShape, Point inTop, Point inBottom, float inRim = 2.4f) {
  DropShadow(inOutP, inShape, 2.5f, 3.f, 0.22f);
  inOutP.Fill(inShape, Paint::Linear(inTop, inBottom, kWhite, kShade).Stop(0.45f, kWhite));
  Painter rim = inOutP.Layer();
  rim.Fill(inShape, kRim);
  rim.Fill(inShape.Grown(-inRim), kRim, 0.f, Blend::Erase);
  inOutP.Draw(rim, 0.9f, Blend::Atop);
}

std::vector<Point> Triangle(Point inCentre, float inRadius, float inStartDeg) {
  std::vector<Point> pts;
  for (int i = 0; i < 3; ++i) {
    const float a = (inStartDeg + 120.f * static_cast<float>(i)) * kDeg2Rad;
    pts.push_back({inCentre.x + inRadius * std::cos(a), inCentre.y + inRadius * std::sin(a)});
  }
  return pts;
}

}  // namespace

// A bat, 4 : 1: a round hub on the left tapering to a rounded tip, with the hinge's bolt.
void PaintPinFlipper(Painter& inOutP) {
  const Shape bat = Shape::Taper({50, 50}, 40.f, {350, 50}, 22.f);
  Body(inOutP, bat, {0, 12}, {0, 92}, 4.f);
  Shine(inOutP, {170, 28}, 110.f, 7.f, -2.f, 0.7f);
  inOutP.Fill(Shape::Circle({50, 50}, 14.f), kRim, 1.f);
  inOutP.Fill(Shape::Circle({50, 50}, 9.f), kWhite, 1.f);
}

// The frame of a top diamond: a rounded diamond ring.
void PaintPinDiamond(Painter& inOutP) {
  const Shape outer = Shape::RoundRect({50, 50}, 32.f, 32.f, 9.f, 45.f);
  Body(inOutP, outer, {50, 4}, {50, 96}, 3.f);
  inOutP.Fill(Shape::RoundRect({50, 50}, 20.f, 20.f, 5.f, 45.f), kWhite, 1.5f, Blend::Erase, 0.85f);
}

// The lit gem inside a diamond: faceted, with a bright glint.
void PaintPinGem(Painter& inOutP) {
  const Shape gem = Shape::RoundRect({50, 50}, 30.f, 30.f, 5.f, 45.f);
  Body(inOutP, gem, {50, 6}, {50, 94}, 2.5f);
  inOutP.Fill(Shape::Polygon({{50, 12}, {88, 50}, {50, 50}}), kWhite, 0.5f, Blend::Atop, 0.45f);
  inOutP.Fill(Shape::Polygon({{50, 50}, {50, 88}, {12, 50}}), kShade, 0.5f, Blend::Atop, 0.5f);
  Shine(inOutP, {40, 32}, 9.f, 4.5f, -45.f, 0.9f);
}

// A triangle bumper with rounded corners and a bright core.
void PaintPinTriangle(Painter& inOutP) {
  const Shape tri = Shape::Polygon(Triangle({50, 56}, 38.f, -90.f)).Grown(8.f);
  Body(inOutP, tri, {50, 6}, {50, 96}, 3.5f);
  inOutP.Fill(Shape::Polygon(Triangle({50, 58}, 16.f, -90.f)).Grown(4.f), kWhite, 2.f, Blend::Over, 0.9f);
  Shine(inOutP, {40, 30}, 10.f, 5.f, -55.f, 0.8f);
}

// A corner piece: a right triangle filling the top-right corner, its long side softly curved.
void PaintPinCorner(Painter& inOutP) {
  const Shape corner = Shape::Polygon({{8, 4}, {96, 4}, {96, 92}, {70, 46}});
  Body(inOutP, corner, {96, 4}, {30, 70}, 3.f);
  Shine(inOutP, {78, 16}, 12.f, 4.f, 40.f, 0.7f);
}

// A round target light: a glass dome in a ring.
void PaintPinLight(Painter& inOutP) {
  const Point c{50, 50};
  Body(inOutP, Shape::Circle(c, 44.f), {50, 6}, {50, 94}, 4.f);
  inOutP.Fill(Shape::Circle(c, 30.f), Paint::Radial({42, 40}, 36.f, kWhite, kShade), 1.f);
  RimShade(inOutP, c, 30.f, 0.25f);
  Shine(inOutP, {38, 34}, 11.f, 6.f, -35.f, 0.9f);
}

// A level bar, 2 : 1: a rounded pill.
void PaintPinBar(Painter& inOutP) {
  const Shape bar = Shape::RoundRect({100, 50}, 92.f, 40.f, 30.f);
  Body(inOutP, bar, {0, 10}, {0, 90}, 4.f);
  Shine(inOutP, {80, 28}, 55.f, 7.f, 0.f, 0.75f);
}

// A chevron pointing up.
void PaintPinArrow(Painter& inOutP) {
  const Shape chevron = Shape::Strokes({StrokePiece::Line({14, 72}, {50, 30}), StrokePiece::Line({50, 30}, {86, 72})}, 20.f);
  Body(inOutP, chevron, {50, 20}, {50, 84}, 3.f);
}

// A rainbow band, 2 : 1: the upper half of a ring.
void PaintPinRainbow(Painter& inOutP) {
  const Shape band = Shape::Arc({100, 96}, 84.f, 180.f, 360.f, 14.f);
  inOutP.Fill(band, Paint::Linear({0, 10}, {0, 96}, kWhite, kShade));
  Shine(inOutP, {100, 14}, 40.f, 2.5f, 0.f, 0.6f);
}

// A divider peg: a tall rounded post, 22 units wide, in the middle of the square.
void PaintPinPeg(Painter& inOutP) {
  const Shape peg = Shape::RoundRect({50, 50}, 11.f, 46.f, 11.f);
  Body(inOutP, peg, {0, 4}, {30, 96}, 3.f);
  Shine(inOutP, {46, 22}, 3.f, 12.f, 0.f, 0.8f);
}

// The zoomer's back: a tall rounded panel, 54 units wide, with a soft inner glow.
void PaintPinZoomer(Painter& inOutP) {
  const Shape panel = Shape::RoundRect({50, 50}, 27.f, 47.f, 20.f);
  Body(inOutP, panel, {50, 3}, {50, 97}, 3.f);
  inOutP.Fill(Shape::RoundRect({50, 50}, 19.f, 39.f, 14.f), Paint::Linear({0, 10}, {0, 90}, kShade, kWhite), 2.f,
              Blend::Atop, 0.6f);
}

}  // namespace tt::art
