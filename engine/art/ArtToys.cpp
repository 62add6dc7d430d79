// Pictures for the toys' working parts: the bubble cannon's barrel and body, the jet nozzles along
// the walls, the glossy colour strips of the spawn areas and the lines of the music staff.
#include <cmath>
#include <vector>

#include "engine/art/ArtPieces.h"
#include "engine/math/Mathf.h"

namespace tt::art {

void PaintCannonBarrel(Painter& inOutP) {
  // 60 × 100 units, the muzzle at the top.
  const float w = 100.f * kCannonBarrelWidthRatio;
  const float cx = w * 0.5f;
  const Shape tube = Shape::Polygon({{cx - 20.f, 100}, {cx - 15.f, 14}, {cx + 15.f, 14}, {cx + 20.f, 100}}).Grown(2.f);
  inOutP.Fill(tube.Grown(3.f), Hex(0x1E2A4A));
  Paint metal = Paint::Linear({cx - 22.f, 0}, {cx + 22.f, 0}, Hex(0x3B5BA8), Hex(0x1F3570));
  metal.Stop(0.3f, Hex(0x8FB2FF)).Stop(0.5f, Hex(0x5A7ED6));
  inOutP.Fill(tube, metal);
  // Bands round the tube, and a fat lip at the muzzle.
  for (float y : {40.f, 70.f}) {
    inOutP.Fill(Shape::RoundRect({cx, y}, 21.f, 4.f, 3.f), Paint::Linear({cx - 22.f, 0}, {cx + 22.f, 0}, Hex(0xFFE27A),
                                                                       Hex(0xC98A12)).Stop(0.35f, Hex(0xFFF6C8)));
  }
  const Shape lip = Shape::RoundRect({cx, 12}, 22.f, 8.f, 6.f);
  inOutP.Fill(lip.Grown(2.5f), Hex(0x1E2A4A));
  inOutP.Fill(lip, Paint::Linear({cx - 22.f, 0}, {cx + 22.f, 0}, Hex(0xFFE27A), Hex(0xC98A12)).Stop(0.35f, Hex(0xFFF6C8)));
  inOutP.Fill(Shape::Ellipse({cx, 8}, 14.f, 3.f), Hex(0x1E2A4A), 0.f, Blend::Over, 0.8f);
}

void PaintCannonBase(Painter& inOutP) {
  // Near-white so the scene's tint gives each cannon its colour; the ink and shine stay readable.
  const Point c{50, 50};
  const Shape body = Shape::Circle(c, 45.f);
  DropShadow(inOutP, body, 3.f, 4.f, 0.25f);
  inOutP.Fill(body.Grown(2.5f), Hex(0x3A3550));
  Paint shade = Paint::Radial({40, 36}, 58.f, Hex(0xFFFFFF), Hex(0xA9A6C0));
  shade.Stop(0.5f, Hex(0xE6E4F2));
  inOutP.Fill(body, shade);
  inOutP.Fill(Shape::Ring(c, 34.f, 3.f), Hex(0x3A3550), 0.f, Blend::Over, 0.35f);
  for (int i = 0; i < 8; ++i) {
    const float a = (45.f * static_cast<float>(i) + 22.5f) * kDeg2Rad;
    const Point p{c.x + 39.5f * std::cos(a), c.y + 39.5f * std::sin(a)};
    inOutP.Fill(Shape::Circle(p, 3.2f), Hex(0x3A3550), 0.f, Blend::Over, 0.6f);
    inOutP.Fill(Shape::Circle({p.x - 0.8f, p.y - 0.8f}, 1.4f), Hex(0xFFFFFF), 0.f, Blend::Over, 0.8f);
  }
  // A star on the hub.
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    const float r = (i % 2 == 0) ? 16.f : 7.f;
    const float a = (-90.f + 36.f * static_cast<float>(i)) * kDeg2Rad;
    star.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  inOutP.Fill(Shape::Polygon(star).Grown(1.5f), Hex(0x3A3550), 0.f, Blend::Over, 0.5f);
  inOutP.Fill(Shape::Polygon(star), Hex(0xFFFFFF));
  Shine(inOutP, {34, 26}, 13.f, 6.f, -35.f, 0.7f);
}

void PaintNozzle(Painter& inOutP) {
  // 167 × 100 units: a brass funnel, its wide mouth at the top.
  const float w = 100.f * kNozzleWidthRatio;
  const float cx = w * 0.5f;
  const Shape funnel = Shape::Polygon({{cx - 34.f, 96}, {cx - 70.f, 18}, {cx + 70.f, 18}, {cx + 34.f, 96}}).Grown(4.f);
  DropShadow(inOutP, funnel, 3.f, 3.f, 0.2f);
  inOutP.Fill(funnel.Grown(3.f), Hex(0x6B4A12));
  Paint brass = Paint::Linear({cx - 70.f, 0}, {cx + 70.f, 0}, Hex(0xD9A033), Hex(0x9A6A14));
  brass.Stop(0.3f, Hex(0xFFF0B0)).Stop(0.55f, Hex(0xF2C14E));
  inOutP.Fill(funnel, brass);
  const Shape mouth = Shape::Ellipse({cx, 18}, 72.f, 12.f);
  inOutP.Fill(mouth.Grown(3.f), Hex(0x6B4A12));
  inOutP.Fill(mouth, Paint::Radial({cx, 22}, 70.f, Hex(0x3A2A10), Hex(0x7A5518)));
  for (float x : {-36.f, 0.f, 36.f}) {
    inOutP.Fill(Shape::Circle({cx + x * 0.7f, 66}, 4.f), Hex(0x6B4A12));
    inOutP.Fill(Shape::Circle({cx + x * 0.7f - 1.f, 65}, 1.6f), Hex(0xFFF6C8));
  }
}

void PaintStrip(Painter& inOutP) {
  // 133 × 100 units: a glossy rounded tile, white to be tinted the area's colour.
  const float w = 100.f * kStripWidthRatio;
  const Shape tile = Shape::RoundRect({w * 0.5f, 50}, w * 0.5f - 5.f, 44.f, 18.f);
  DropShadow(inOutP, tile, 3.f, 4.f, 0.22f);
  inOutP.Fill(tile.Grown(2.5f), Hex(0x8A8AA0));
  Paint body = Paint::Linear({0, 6}, {0, 94}, Hex(0xFFFFFF), Hex(0xBDBDCC));
  body.Stop(0.55f, Hex(0xEDEDF5));
  inOutP.Fill(tile, body);
  // A gloss band across the top and a soft dimple in the middle where a finger goes.
  inOutP.Fill(Shape::RoundRect({w * 0.5f, 22}, w * 0.5f - 18.f, 9.f, 9.f), Hex(0xFFFFFF), 2.f, Blend::Over, 0.7f);
  inOutP.Fill(Shape::Circle({w * 0.5f, 56}, 18.f), Paint::Radial({w * 0.5f, 60}, 20.f, Hex(0x9A9AB0, 0.4f),
                                                                   Hex(0xFFFFFF, 0.f)), 2.f);
}

void PaintStaffLine(Painter& inOutP) {
  // 2400 × 100 units: an ink line with soft rounded ends, white to be tinted; the staff stretches it.
  const float w = 100.f * kStaffLineWidthRatio;
  inOutP.Fill(Shape::RoundRect({w * 0.5f, 50}, w * 0.5f - 20.f, 34.f, 34.f), Hex(0xFFFFFF), 8.f);
}

}  // namespace tt::art
