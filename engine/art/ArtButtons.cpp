// The overlay's buttons and hints: round arrow buttons, the options button, the light bulb and the
// finger that shows how to swipe. Buttons are round, glossy and ringed in white so they read on any
// screen colour.
#include <cmath>

#include "engine/art/ArtPieces.h"
#include "engine/math/Mathf.h"

namespace tt::art {
namespace {

// Paints the overlay's controls as stacked fills on a canvas 100 units wide and high, with y
// growing downwards. Later fills cover earlier ones, so each picture is built back to front:
// shadow, rim or ink, body, then highlights. The arrows and the options button start from the same
// glossy disc and put their own symbol on it. The bulb and the hand get their outlines by filling
// a grown copy of a shape in ink before the shape itself, so moving a fill changes what is hidden.
constexpr Point kMid{50, 50};

// The rim of radius 45 under a face of radius 39 leaves a white ring 6 units wide. The gradient
// ends are the circles' own top and bottom, 50 - 45 = 5 to 95 and 50 - 39 = 11 to 89, so they must
// change together with the radii.
void RoundButton(Painter& inOutP, Color inTop, Color inBottom) {
  const Shape rim = Shape::Circle(kMid, 45.f);
  DropShadow(inOutP, rim, 3.f, 4.f, 0.3f);
  inOutP.Fill(rim, Paint::Linear({0, 5}, {0, 95}, Hex(0xFFFFFF), Hex(0xE6E2F0)));
  const Shape face = Shape::Circle(kMid, 39.f);
  inOutP.Fill(face, Paint::Linear({0, 11}, {0, 89}, inTop, inBottom));
  // Gloss over the upper half.
  inOutP.Fill(Shape::Ellipse({50, 30}, 30.f, 17.f),
              Paint::Linear({0, 13}, {0, 47}, Hex(0xFFFFFF, 0.55f), Hex(0xFFFFFF, 0.f)), 0.f, Blend::Atop);
}

void Arrow(Painter& inOutP, float inDir) {
  RoundButton(inOutP, Hex(0xFFC233), Hex(0xFF7A1A));
  // Mirrors x about the centre line: with inDir 1, x stays as given; with -1, 29 becomes 71 and 70
  // becomes 30. Only the symbol is flipped, so gloss and shadow fall the same way on both arrows.
  auto at = [inDir](float inX, float inY) { return Point{50 + inDir * (inX - 50), inY}; };
  const Shape arrow =
      Shape::Strokes({StrokePiece::Line(at(29, 50), at(70, 50)), StrokePiece::Line(at(70, 50), at(54, 34)),
                      StrokePiece::Line(at(70, 50), at(54, 66))},
                     12.f);
  // The dark orange copy sits 2.5 units lower and must come before the white arrow, which leaves
  // just its lower edge showing.
  inOutP.Fill(arrow.Moved(0, 2.5f), Hex(0xC2410C), 1.5f, Blend::Over, 0.6f);
  inOutP.Fill(arrow, Hex(0xFFFFFF));
}

}  // namespace

void PaintArrowLeft(Painter& inOutP) { Arrow(inOutP, -1.f); }
void PaintArrowRight(Painter& inOutP) { Arrow(inOutP, 1.f); }

void PaintOptionsButton(Painter& inOutP) {
  RoundButton(inOutP, Hex(0x9D7BFF), Hex(0x5B3FD9));
  Painter gear = inOutP.Layer();
  const Color white = Hex(0xFFFFFF);
  for (int i = 0; i < 8; ++i) {
    const float deg = 45.f * static_cast<float>(i);
    const float a = deg * kDeg2Rad;
    gear.Fill(Shape::RoundRect({50 + 21.f * std::cos(a), 50 + 21.f * std::sin(a)}, 6.5f, 5.5f, 2.f, deg),
              white);
  }
  gear.Fill(Shape::Circle(kMid, 19.f), white);
  gear.Fill(Shape::Circle(kMid, 8.f), white, 0.f, Blend::Erase);
  // A shadow of the gear in the button's own deep shade, a little lower.
  Painter shadow = gear;
  shadow.Fill(Shape::Circle(kMid, 39.f), Hex(0x2E1A80), 0.f, Blend::Atop);
  inOutP.Draw(shadow, 0.55f, Blend::Over, 0, static_cast<int>(std::lround(2.5f * inOutP.Unit())));
  inOutP.Draw(gear);
}

// Both states use the same glass, base and coil shapes, so switching between them moves nothing.
// Being lit adds the halo and rays behind the bulb, warmer colours and a glow around the coil.
void PaintBulb(Painter& inOutP, bool inIsLit) {
  const Point c{50, 40};
  if (inIsLit) {
    Paint halo = Paint::Radial(c, 50.f, Hex(0xFFF3A0, 0.9f), Hex(0xFFD84A, 0.f));
    halo.Stop(0.4f, Hex(0xFFE98A, 0.45f));
    inOutP.Fill(Shape::Circle(c, 50.f), halo);
    for (int i = 0; i < 9; ++i) {
      // Nine rays 40 degrees apart fill the circle. Ray 4 points straight up at -90; rays 0 and 8
      // land at 110 and 70 degrees, one on each side of the neck, which points down at 90.
      const float a = (-90.f + 40.f * static_cast<float>(i - 4)) * kDeg2Rad;
      const Point from{c.x + 36.f * std::cos(a), c.y + 36.f * std::sin(a)};
      const Point to{c.x + 45.f * std::cos(a), c.y + 45.f * std::sin(a)};
      inOutP.Fill(Shape::Line(from, to, 4.5f), Hex(0xFFB81C));
    }
  }
  const Shape glass = Shape::Taper(c, 27.f, {50, 68}, 11.f);
  const Shape base = Shape::RoundRect({50, 78}, 12.f, 9.f, 3.f);
  const Shape tip = Shape::RoundRect({50, 89}, 6.f, 3.5f, 2.5f);
  DropShadow(inOutP, glass, 2.f, 3.f, 0.2f);
  // All three outlines go down before any body is filled, so no ink line cuts across a
  // neighbouring part.
  inOutP.Fill(glass.Grown(2.5f), kInk);
  inOutP.Fill(base.Grown(2.5f), kInk);
  inOutP.Fill(tip.Grown(2.5f), kInk);
  if (inIsLit) {
    Paint warm = Paint::Radial({50, 44}, 34.f, Hex(0xFFFFF0), Hex(0xFFC92E));
    warm.Stop(0.45f, Hex(0xFFF3A6));
    inOutP.Fill(glass, warm);
  } else {
    inOutP.Fill(glass, Paint::Radial({42, 32}, 40.f, Hex(0xF4F7FC), Hex(0xB9C3D6)));
  }
  // The filament on its two wires.
  const Color wire = inIsLit ? Hex(0xFF8A00) : Hex(0x7A7F93);
  inOutP.Fill(
      Shape::Strokes({StrokePiece::Line({44, 70}, {44, 50}), StrokePiece::Line({56, 70}, {56, 50})}, 1.8f),
      wire);
  const Shape coil =
      Shape::Strokes({StrokePiece::Line({44, 50}, {47, 42}), StrokePiece::Line({47, 42}, {50, 50}),
                      StrokePiece::Line({50, 50}, {53, 42}), StrokePiece::Line({53, 42}, {56, 50})},
                     2.6f);
  if (inIsLit) inOutP.Fill(coil.Grown(3.f), Hex(0xFFFFFF), 2.5f, Blend::Over, 0.9f);
  inOutP.Fill(coil, inIsLit ? Hex(0xFF6A00) : Hex(0x5D6275));
  Shine(inOutP, {38, 28}, 7.f, 11.f, 30.f, 0.9f);
  // The screw base: metal with grooves.
  inOutP.Fill(base, Paint::Linear({38, 0}, {62, 0}, Hex(0xC9CEDB), Hex(0x7D8499)).Stop(0.35f, Hex(0xF2F4F8)));
  for (float y : {73.f, 78.f, 83.f})
    inOutP.Fill(Shape::Line({39, y}, {61, y}, 1.6f), Hex(0x5C6378), 0.f, Blend::Atop);
  inOutP.Fill(tip, Hex(0x4B4F63));
}

void PaintFingerHint(Painter& inOutP) {
  // A press: a bright spot under the fingertip and the ripples of a touch held down.
  const Point tip{50, 41};
  inOutP.Fill(Shape::Circle(tip, 20.f), Hex(0xFFF6C8), 0.f, Blend::Over, 0.35f);
  inOutP.Fill(Shape::Ring(tip, 20.f, 2.4f), kInk, 0.f, Blend::Over, 0.35f);
  inOutP.Fill(Shape::Ring(tip, 20.f, 1.6f), Hex(0xFFFFFF), 0.f, Blend::Over, 0.7f);

  // Touch ripples around the fingertip.
  const Point fingertip{50, 41};
  inOutP.Fill(Shape::Ring(fingertip, 9.f, 2.f), Hex(0xFFFFFF), 0.f, Blend::Over, 0.8f);
  inOutP.Fill(Shape::Ring(fingertip, 14.f, 1.6f), Hex(0xFFFFFF), 0.f, Blend::Over, 0.45f);

  // The hand: a pointing finger on a round fist, thumb folded across the front, in a sleeve cuff.
  const Shape finger = Shape::Taper({50, 46}, 6.6f, {50, 66}, 7.f);
  const Shape fist = Shape::RoundRect({57, 76}, 17.f, 13.f, 10.f);
  const Shape thumb = Shape::Taper({43, 79}, 6.f, {56, 82}, 5.f);
  const Shape cuff = Shape::RoundRect({58, 92}, 14.f, 5.f, 3.f);
  for (const Shape* s : {&finger, &fist, &cuff}) inOutP.Fill(s->Grown(2.4f), kInk);
  const Paint skin = Paint::Linear({38, 0}, {76, 0}, Hex(0xFFE2C8), Hex(0xF2B08A));
  inOutP.Fill(cuff, Paint::Linear({0, 87}, {0, 97}, Hex(0x7FD3FF), Hex(0x3B9BEF)));
  inOutP.Fill(fist, skin);
  inOutP.Fill(finger, skin);
  // The folded fingers' gaps, then the thumb across the front.
  for (float x : {62.f, 68.f})
    inOutP.Fill(Shape::Line({x, 64.5f}, {x, 69.f}, 1.6f), kInk, 0.f, Blend::Over, 0.6f);
  inOutP.Fill(thumb.Grown(2.2f), kInk);
  inOutP.Fill(thumb, skin);
  inOutP.Fill(Shape::RoundRect({50, 44.f}, 3.2f, 3.6f, 2.5f), Hex(0xFFF1E6), 0.f, Blend::Over, 0.9f);
  Shine(inOutP, {47, 55}, 1.6f, 6.f, 0.f, 0.55f);
}

}  // namespace tt::art
