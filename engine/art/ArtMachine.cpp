// The machine screen's pieces: wooden rails, gears, a rubber suction cup, a swirling portal, a
// hungry mouth, a slatted one-way floor and a breezy lift lane.
#include <cmath>
#include <vector>

#include "engine/art/ArtPieces.h"
#include "engine/math/Mathf.h"

namespace tt::art {

// Builds each machine piece from back to front, so the order of the fills inside a function is the
// layering, and moving one changes what covers what. Rail, gear, cup and mouth share one recipe: a
// shadow, the body shape grown by a few units in a dark colour as border, the gradient body, then
// details. The functions keep no state and don't call each other. The wide pieces take their
// length from the ratio constants in ArtPieces.h, so a changed ratio also moves their ends, bolts
// and slats.
void PaintRail(Painter& inOutP) {
  const float w = 100.f * kRailWidthRatio;
  // With w at 1600 the half width is 794, so the body runs from x 6 to 1594 and y 12 to 88. The
  // corner radius equals the half height, which makes the ends full half circles. The 5-unit
  // border then still fits, ending 1 unit from each side.
  const Shape body = Shape::RoundRect({w * 0.5f, 50}, w * 0.5f - 6.f, 38.f, 38.f);
  DropShadow(inOutP, body, 6.f, 6.f, 0.22f);
  inOutP.Fill(body.Grown(5.f), Hex(0x7A4A22));
  Paint wood = Paint::Linear({0, 12}, {0, 88}, Hex(0xFFD58A), Hex(0xC9782F));
  wood.Stop(0.45f, Hex(0xF2B45A));
  inOutP.Fill(body, wood);
  // Grain: long soft streaks, and a bright edge along the top where the light falls.
  for (int i = 0; i < 3; ++i) {
    const float y = 38.f + 14.f * static_cast<float>(i);
    // Atop paints only over what is already there, so the grain has to follow the wood fill. The
    // streaks stop 60 units short of each end to stay out of the rounded caps.
    inOutP.Fill(Shape::RoundRect({w * 0.5f, y}, w * 0.5f - 60.f, 1.6f, 1.6f), Hex(0xA8612A), 1.2f, Blend::Atop,
                0.35f);
  }
  inOutP.Fill(Shape::RoundRect({w * 0.5f, 22}, w * 0.5f - 30.f, 5.f, 5.f), Hex(0xFFFFFF), 2.f, Blend::Atop, 0.45f);
  // Brass bolts along the rail.
  for (float x = 60.f; x < w - 40.f; x += 200.f) {
    // Bolts stand at x 60, 260 and so on up to 1460, eight in all, because the next one at 1660
    // fails the limit of 1560. The dark disc is 3 units larger than the brass one and shows as its
    // edge.
    inOutP.Fill(Shape::Circle({x, 50}, 13.f), Hex(0x7A4A22));
    inOutP.Fill(Shape::Circle({x, 50}, 10.f), Paint::Radial({x - 3, 46}, 12.f, Hex(0xFFF3B0), Hex(0xD49A2A)));
    inOutP.Fill(Shape::Line({x - 6, 50}, {x + 6, 50}, 2.6f), Hex(0x8A5A1A));
  }
}

void PaintGear(Painter& inOutP) {
  const Point c{50, 50};
  constexpr int kTeeth = 10;
  std::vector<Point> outline;
  for (int i = 0; i < kTeeth * 4; ++i) {
    // Each tooth: two points on the tip circle, two on the root circle.
    const bool tip = (i % 4) == 1 || (i % 4) == 2;
    // The 40 points lie 9 degrees apart and repeat in fours: root, tip, tip, root. Points 0 to 1
    // climb a flank, 1 to 2 cross the top, 2 to 3 come down and 3 to 4 follow the root to the next
    // tooth, 36 degrees per tooth.
    const float r = tip ? 46.f : 36.f;
    const float a = (360.f * static_cast<float>(i) / static_cast<float>(kTeeth * 4)) * kDeg2Rad;
    outline.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  const Shape gear = Shape::Polygon(outline).Grown(1.5f);
  DropShadow(inOutP, gear, 3.f, 3.f, 0.2f);
  // Tips at 46, grown by 1.5 for round corners and by 2.5 for the border, reach exactly 50, the
  // edge of the picture. Longer teeth or a thicker border would be cut off.
  inOutP.Fill(gear.Grown(2.5f), Hex(0x1F6F73));
  Paint metal = Paint::Radial({42, 40}, 50.f, Hex(0xB8F5E9), Hex(0x2FA79A));
  metal.Stop(0.5f, Hex(0x5FD3C2));
  inOutP.Fill(gear, metal);
  inOutP.Fill(Shape::Ring(c, 24.f, 4.f), Hex(0x1F6F73), 0.f, Blend::Over, 0.6f);
  for (int i = 0; i < 5; ++i) {
    // Starting at -90 degrees puts the first of the five holes at the top. At distance 16 with
    // radius 4.5 they cover radii 11.5 to 20.5, clear of the hub's 8.
    const float a = (72.f * static_cast<float>(i) - 90.f) * kDeg2Rad;
    inOutP.Fill(Shape::Circle({c.x + 16.f * std::cos(a), c.y + 16.f * std::sin(a)}, 4.5f), Hex(0x1F6F73), 0.f,
                Blend::Over, 0.7f);
  }
  inOutP.Fill(Shape::Circle(c, 8.f), Hex(0x1F6F73));
  inOutP.Fill(Shape::Circle(c, 5.f), Paint::Radial({48, 48}, 6.f, Hex(0xFFF6C0), Hex(0xE0A82A)));
  Shine(inOutP, {36, 30}, 10.f, 4.f, -35.f, 0.55f);
}

void PaintSuctionCup(Painter& inOutP) {
  const Point c{50, 50};
  const Shape rim = Shape::Circle(c, 46.f);
  DropShadow(inOutP, rim, 3.f, 4.f, 0.25f);
  inOutP.Fill(rim.Grown(2.f), Hex(0x8A1F4A));
  // The gradient's centre sits up and left of the cup's, so the rubber looks lit from the same
  // side as the shine.
  Paint rubber = Paint::Radial({40, 38}, 52.f, Hex(0xFF9CC4), Hex(0xD63A78));
  rubber.Stop(0.55f, Hex(0xF0609A));
  inOutP.Fill(rim, rubber);
  // The cup's hollow: rings going darker towards the middle.
  inOutP.Fill(Shape::Circle(c, 33.f), Paint::Radial(c, 33.f, Hex(0x7A1440), Hex(0xC23372)));
  inOutP.Fill(Shape::Ring(c, 26.f, 2.5f), Hex(0xFF9CC4), 0.8f, Blend::Over, 0.5f);
  inOutP.Fill(Shape::Ring(c, 17.f, 2.5f), Hex(0xFF9CC4), 0.8f, Blend::Over, 0.4f);
  inOutP.Fill(Shape::Circle(c, 8.f), Hex(0x5A0C2E));
  Shine(inOutP, {34, 26}, 14.f, 5.f, -35.f, 0.7f);
}

void PaintPortal(Painter& inOutP) {
  const Point c{50, 50};
  // The halo's colour reaches alpha 0 at its own radius, so no hard edge shows around the portal.
  inOutP.Fill(Shape::Circle(c, 48.f), Paint::Radial(c, 48.f, Hex(0x9FF3FF, 0.9f), Hex(0x5B3BD9, 0.f)), 4.f);
  // A conic gradient meets itself after a full turn, so the first and last colours must be equal
  // or a seam appears.
  Paint swirl = Paint::Conic(c, 0.f, Hex(0x7B4DFF), Hex(0x7B4DFF));
  swirl.Stop(0.25f, Hex(0x37D5FF)).Stop(0.5f, Hex(0xFF6BE0)).Stop(0.75f, Hex(0x37D5FF));
  inOutP.Fill(Shape::Ring(c, 36.f, 8.f), swirl);
  // Spiral arms, thinner towards the middle.
  for (int arm = 0; arm < 3; ++arm) {
    std::vector<StrokePiece> pieces;
    const float start = 120.f * static_cast<float>(arm);
    pieces.push_back(StrokePiece::ArcOf(c, 26.f, start, start + 110.f));
    // The inner arc begins at the angle where the outer one ends: arm 1 runs from 120 to 230
    // degrees at radius 26, then from 230 to 340 at radius 15.
    pieces.push_back(StrokePiece::ArcOf(c, 15.f, start + 110.f, start + 220.f));
    inOutP.Fill(Shape::Strokes(pieces, 4.f), Hex(0xFFFFFF), 0.6f, Blend::Over, 0.75f);
  }
  inOutP.Fill(Shape::Circle(c, 8.f), Paint::Radial(c, 8.f, Hex(0xFFFFFF), Hex(0xB7F4FF)), 1.5f);
}

void PaintMouth(Painter& inOutP) {
  const float w = 100.f * kMouthWidthRatio;
  const Point c{w * 0.5f, 50};
  const Shape lips = Shape::Ellipse(c, w * 0.5f - 4.f, 44.f);
  DropShadow(inOutP, lips, 4.f, 5.f, 0.25f);
  inOutP.Fill(lips.Grown(3.f), Hex(0x6E1630));
  inOutP.Fill(lips, Paint::Linear({0, 8}, {0, 92}, Hex(0xFF7D8C), Hex(0xD8324E)));
  const Shape hole = Shape::Ellipse(c, w * 0.5f - 22.f, 28.f);
  // The hole must be painted before the tongue and teeth, which lie over it. The tongue reaches
  // down to y 85 while the hole ends at 78, so it also covers a little of the lower lip.
  inOutP.Fill(hole, Paint::Radial({c.x, 62}, 60.f, Hex(0x8E1B3A), Hex(0x3A0717)));
  // A tongue at the bottom, and teeth along the top.
  inOutP.Fill(Shape::Ellipse({c.x, 72}, 44.f, 13.f), Hex(0xFF8FA6), 0.f, Blend::Atop);
  for (int i = -3; i <= 3; ++i) {
    const float x = c.x + 30.f * static_cast<float>(i);
    // The row bends with the upper edge of the hole: the middle tooth has top 24, the outermost
    // ones 28.5. Teeth are 20 wide and 30 apart, leaving gaps of 10.
    const float top = 24.f + std::abs(static_cast<float>(i)) * 1.5f;
    inOutP.Fill(Shape::RoundRect({x, top + 7.f}, 10.f, 8.f, 4.f), Hex(0xFFFFFF));
  }
  Shine(inOutP, {c.x - 60.f, 20}, 30.f, 5.f, -8.f, 0.5f);
}

void PaintGrate(Painter& inOutP) {
  const float w = 100.f * kGrateWidthRatio;
  const Shape frame = Shape::RoundRect({w * 0.5f, 50}, w * 0.5f - 5.f, 42.f, 20.f);
  inOutP.Fill(frame.Grown(4.f), Hex(0x3E4A7A, 0.9f));
  inOutP.Fill(frame, Hex(0xDDE6FF, 0.35f));
  // Slats the balls fall between.
  for (float x = 40.f; x < w - 20.f; x += 48.f) {
    // The gradient is built anew for each slat because it runs across that slat's own width. At a
    // width of 560 the slats go from x 40 to 520, equally far from both ends, with 32 units open
    // between them; a new width or step needs this balance checked again.
    inOutP.Fill(Shape::RoundRect({x, 50}, 8.f, 38.f, 6.f), Paint::Linear({x - 8, 0}, {x + 8, 0}, Hex(0xB9C8FF), Hex(0x5D6FB8)));
  }
}

void PaintWindLane(Painter& inOutP) {
  const float w = 100.f * kWindLaneWidthRatio;
  inOutP.Fill(Shape::RoundRect({w * 0.5f, 50}, w * 0.5f - 8.f, 40.f, 40.f),
              Paint::Linear({0, 10}, {0, 90}, Hex(0xC8FFF0, 0.45f), Hex(0x7FE3C8, 0.35f)), 6.f);
  // Wind streaks with curled ends, blowing to the right.
  for (int i = 0; i < 7; ++i) {
    // Six rows, y 24 to 69, serve seven streaks. The seventh returns to the first row, but starts
    // at x 520, far beyond the first streak's end at 160.
    const float y = 24.f + 9.f * static_cast<float>(i % 6);
    const float x0 = 40.f + 80.f * static_cast<float>(i);
    const float len = 120.f + 20.f * static_cast<float>(i % 3);
    std::vector<StrokePiece> pieces;
    pieces.push_back(StrokePiece::Line({x0, y}, {x0 + len, y}));
    // Angles grow clockwise on screen since y points down, so 90 degrees is the bottom of the
    // circle. With the centre 7 above the line, the arc starts exactly at the line's end and curls
    // up and back over it for 270 degrees.
    pieces.push_back(StrokePiece::ArcOf({x0 + len, y - 7.f}, 7.f, 90.f, -180.f));
    inOutP.Fill(Shape::Strokes(pieces, 3.5f), Hex(0xFFFFFF), 0.8f, Blend::Over, 0.8f);
  }
}

void PaintWheel(Painter& inOutP) {
  const Point c{50, 50};
  const Shape tyre = Shape::Circle(c, 47.f);
  DropShadow(inOutP, tyre, 3.f, 4.f, 0.22f);
  inOutP.Fill(tyre, Paint::Radial({44, 42}, 52.f, Hex(0x5A4A7A), Hex(0x2B2140)));
  // Six coloured segments, the ball colours, so a child sees it turn.
  constexpr uint32_t kSegments[6] = {0xF04646, 0xFF9628, 0xFFD732, 0x5AC85A, 0x3C8CF5, 0xA05AE1};
  for (int i = 0; i < 6; ++i) {
    const float a0 = 60.f * static_cast<float>(i);
    // Each segment gives up 4 degrees on both sides of its 60, leaving 8-degree gaps where the
    // dark tyre shows through. The hub is painted later to hide the inner ends.
    const Shape wedge = Shape::Arc(c, 20.f, a0 + 4.f, a0 + 56.f, 36.f);
    inOutP.Fill(wedge, Hex(kSegments[i]));
  }
  inOutP.Fill(Shape::Ring(c, 38.f, 3.f), Hex(0xFFFFFF), 0.f, Blend::Over, 0.5f);
  inOutP.Fill(Shape::Circle(c, 10.f), Hex(0x2B2140));
  inOutP.Fill(Shape::Circle(c, 7.f), Paint::Radial({48, 47}, 8.f, Hex(0xFFF6C0), Hex(0xE0A82A)));
  Shine(inOutP, {34, 28}, 14.f, 5.f, -35.f, 0.5f);
}

}  // namespace tt::art
