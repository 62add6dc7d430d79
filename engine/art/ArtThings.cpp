// Sports balls and fruit: round, glossy and outlined, so they sit with the balls in the same screens.
// Patterns are painted "atop" the body, so they never spill past its edge.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/art/ArtPieces.h"
#include "engine/math/Mathf.h"

namespace tt::art {
namespace {

// Paints five balls and five pieces of fruit in a 100 by 100 unit square, through a Painter the
// caller passes in. A ball goes down in a fixed order: BallBody lays an opaque disc, the pattern
// is blended Atop it, and BallFinish shades and glosses the result. Fruit starts with a drop
// shadow, then stacks darker, slightly grown outlines under the fills. Later fills cover earlier
// ones and Atop marks only what is already painted, so the order of calls is part of each picture.
constexpr Point kMid{50, 50};
constexpr float kBallR = 47.f;

// Must come first for a ball: Atop leaves the canvas's alpha unchanged, so on an empty canvas the
// pattern would not appear at all.
void BallBody(Painter& inOutP, Color inLight, Color inDark) {
  inOutP.Fill(Shape::Circle(kMid, kBallR),
              Paint::Radial({38, 34}, 68.f, inLight, inDark).Stop(0.4f, inLight));
}

// Runs after the pattern, so that the rim ring and the shine lie over the patches and seams too.
void BallFinish(Painter& inOutP, Color inRim) {
  RimShade(inOutP, kMid, kBallR, 0.2f);
  inOutP.Fill(Shape::Ring(kMid, kBallR - 1.2f, 2.6f), inRim, 0.f, Blend::Atop, 0.9f);
  Shine(inOutP, {33, 25}, 12.f, 6.5f, -35.f, 0.75f);
}

// Corners start at inStartDeg and are spaced evenly. Since y grows downwards, -90 is straight up
// and rising angles run clockwise: centre (50, 50), radius 14 and -90 give a first corner at (50,
// 36). With zero sides the result is empty.
std::vector<Point> RegularPolygon(Point inCentre, float inRadius, int inSides, float inStartDeg) {
  std::vector<Point> pts;
  for (int i = 0; i < inSides; ++i) {
    const float a = (inStartDeg + 360.f * static_cast<float>(i) / static_cast<float>(inSides)) * kDeg2Rad;
    pts.push_back({inCentre.x + inRadius * std::cos(a), inCentre.y + inRadius * std::sin(a)});
  }
  return pts;
}

Point OnCircle(Point inCentre, float inRadius, float inDeg) {
  return {inCentre.x + inRadius * std::cos(inDeg * kDeg2Rad),
          inCentre.y + inRadius * std::sin(inDeg * kDeg2Rad)};
}

}  // namespace

void PaintSoccerball(Painter& inOutP) {
  BallBody(inOutP, Hex(0xFFFFFF), Hex(0xC4C6D4));
  const Color patch = Hex(0x2E2F45);
  const Color seam = Hex(0x6B6E85);
  // Corner i lies at -90 + 72 * i degrees. The seams below rely on that same start and step to
  // leave from the corners.
  const std::vector<Point> inner = RegularPolygon(kMid, 14.f, 5, -90.f);
  for (int i = 0; i < 5; ++i) {
    // Half a step (36 degrees) past corner i, so the outer patches face the sides of the middle
    // pentagon: -54, 18, 90, 162 and 234 degrees.
    const float deg = -90.f + 36.f + 72.f * static_cast<float>(i);
    const Point outerCentre = OnCircle(kMid, 42.f, deg);
    // The added 180 degrees turns the first corner back towards the middle, at radius 42 - 15 =
    // 27. The far side reaches beyond radius 47, where Atop cuts it off at the ball's edge.
    inOutP.Fill(Shape::Polygon(RegularPolygon(outerCentre, 15.f, 5, deg + 180.f)).Grown(1.5f), patch, 0.f,
                Blend::Atop);
    inOutP.Fill(Shape::Line(inner[static_cast<size_t>(i)],
                            OnCircle(kMid, 27.f, -90.f + 72.f * static_cast<float>(i)), 1.8f),
                seam, 0.f, Blend::Atop);
  }
  // Painted after the seams, to cover their inner ends.
  inOutP.Fill(Shape::Polygon(inner).Grown(1.5f), patch, 0.f, Blend::Atop);
  BallFinish(inOutP, Hex(0x8E90A6));
}

void PaintBasketball(Painter& inOutP) {
  BallBody(inOutP, Hex(0xFFA552), Hex(0xD2551A));
  const Color line = Hex(0x4A1E0C);
  // The side curves belong to circles centred outside the ball: -14 + 50 puts the left one's
  // innermost point at x = 36, and 114 - 50 the right one's at x = 64. All strokes run past the
  // edge and are trimmed by Atop.
  const Shape lines = Shape::Strokes(
      {StrokePiece::Line({50, 0}, {50, 100}), StrokePiece::Line({0, 50}, {100, 50}),
       StrokePiece::ArcOf({-14, 50}, 50.f, -60.f, 60.f), StrokePiece::ArcOf({114, 50}, 50.f, 120.f, 240.f)},
      2.8f);
  inOutP.Fill(lines, line, 0.f, Blend::Atop);
  BallFinish(inOutP, Hex(0xA8410F));
}

void PaintTennisball(Painter& inOutP) {
  BallBody(inOutP, Hex(0xE8FF6A), Hex(0x98C21A));
  // Same construction as the basketball's side curves, bending in to x = 30 and x = 70. The arcs
  // end outside the ball, so no stroke end shows.
  const Shape seams = Shape::Strokes(
      {StrokePiece::ArcOf({-22, 50}, 52.f, -70.f, 70.f), StrokePiece::ArcOf({122, 50}, 52.f, 110.f, 250.f)},
      4.5f);
  inOutP.Fill(seams, Hex(0xFFFFFF), 0.f, Blend::Atop);
  BallFinish(inOutP, Hex(0x86A814));
}

void PaintBaseball(Painter& inOutP) {
  BallBody(inOutP, Hex(0xFFFFFF), Hex(0xD0CCC4));
  const Color red = Hex(0xE0302E);
  struct Seam {
    Point centre;
    float from, to;
  };
  // Mirrored about x = 50; the angle ranges are centred on 0 and 180 degrees, the directions
  // facing the ball's middle.
  const Seam seams[2] = {{{-30, 50}, -55.f, 55.f}, {{130, 50}, 125.f, 235.f}};
  for (const Seam& s : seams) {
    inOutP.Fill(Shape::Arc(s.centre, 58.f, s.from, s.to, 1.8f), red, 0.f, Blend::Atop);
    // Gives ten stitches a seam: on the left at -49, -38 and so on up to 50, the last below 55 - 3
    // = 52.
    for (float deg = s.from + 6.f; deg < s.to - 3.f; deg += 11.f) {
      const Point on = OnCircle(s.centre, 58.f, deg);
      // Both arms start 3 degrees behind the stitch's tip, 3.5 units to either side of the seam,
      // which makes a V pointing towards rising angles: down on the left seam, up on the right.
      const Point a = OnCircle(s.centre, 54.5f, deg - 3.f);
      const Point b = OnCircle(s.centre, 61.5f, deg - 3.f);
      inOutP.Fill(Shape::Strokes({StrokePiece::Line(a, on), StrokePiece::Line(b, on)}, 2.f), red, 0.f,
                  Blend::Atop);
    }
  }
  BallFinish(inOutP, Hex(0xB2AC9F));
}

void PaintPingPongball(Painter& inOutP) {
  BallBody(inOutP, Hex(0xFFFFFF), Hex(0xD9D6E4));
  // A small printed star, as on a real table-tennis ball.
  std::vector<Point> star;
  // Ten points 36 degrees apart, alternating radius 9 and 4, make five tips; the first is straight
  // up at (60, 53).
  for (int i = 0; i < 10; ++i)
    star.push_back(OnCircle({60, 62}, (i % 2 == 0) ? 9.f : 4.f, -90.f + 36.f * static_cast<float>(i)));
  inOutP.Fill(Shape::Polygon(star).Grown(0.6f), Hex(0xFF7A1A), 0.f, Blend::Atop, 0.9f);
  BallFinish(inOutP, Hex(0xB9B4C8));
}

void PaintApple(Painter& inOutP) {
  const std::vector<Shape> lobes = {Shape::Circle({36, 56}, 31.f), Shape::Circle({64, 56}, 31.f),
                                    Shape::Ellipse({50, 70}, 30.f, 24.f)};
  for (const Shape& s : lobes) DropShadow(inOutP, s, 2.f, 3.f, 0.18f);
  // Stem and leaf behind the body's outline.
  inOutP.Fill(Shape::Line({50, 32}, {55, 10}, 8.f), kInk);
  // The stem's foot at y = 32 is hidden later by the body, whose top edge at x = 50 is near y =
  // 28.3.
  inOutP.Fill(Shape::Line({50, 32}, {55, 10}, 4.f), Hex(0x8A4B22));
  const Shape leaf = Shape::Ellipse({70, 16}, 13.f, 6.5f, -25.f);
  inOutP.Fill(leaf.Grown(2.f), Hex(0x1E6B2A));
  inOutP.Fill(leaf, Paint::Linear({60, 10}, {82, 22}, Hex(0x8EEB5A), Hex(0x33B14A)));
  inOutP.Fill(Shape::Line({60, 20}, {80, 12}, 1.2f), Hex(0x1E6B2A), 0.f, Blend::Atop, 0.6f);
  // All outlines go down before any lobe is filled, so no dark line remains where the lobes
  // overlap.
  for (const Shape& s : lobes) inOutP.Fill(s.Grown(2.4f), Hex(0x7A0F1E));
  // The lobes are merged in a layer of their own, where Atop is confined to the body. Painted
  // straight on the canvas, the red would also cover the stem, leaf and outline.
  Painter body = inOutP.Layer();
  for (const Shape& s : lobes) body.Fill(s, Hex(0xFFFFFF));
  Paint red = Paint::Radial({36, 44}, 66.f, Hex(0xFF6B6B), Hex(0xB5152B));
  red.Stop(0.4f, Hex(0xF2303F));
  // The rectangle spans the whole 100 unit square; the white lobes act as its mask.
  body.Fill(Shape::RoundRect(kMid, 50, 50, 0), red, 0.f, Blend::Atop);
  body.Fill(Shape::Ellipse({50, 30}, 8.f, 4.f), Hex(0x6B0A18), 2.f, Blend::Atop, 0.5f);
  inOutP.Draw(body);
  Shine(inOutP, {30, 40}, 7.f, 12.f, 20.f, 0.75f);
}

void PaintOrange(Painter& inOutP) {
  const Shape body = Shape::Circle({50, 53}, 43.f);
  DropShadow(inOutP, body, 2.f, 3.f, 0.18f);
  inOutP.Fill(body.Grown(2.4f), Hex(0xA5480A));
  inOutP.Fill(body, Paint::Radial({38, 40}, 66.f, Hex(0xFFC266), Hex(0xE56A0C)).Stop(0.4f, Hex(0xFF9A1F)));
  // Peel dimples, in a fixed scatter.
  for (int i = 0; i < 40; ++i) {
    const float a = static_cast<float>(i) * 2.39996f;  // golden angle spreads them evenly
    // The square root gives each dimple an equal share of area instead of crowding the middle.
    // Radii run from about 4.5 to 39.8, inside the body's 43.
    const float r = 40.f * std::sqrt((static_cast<float>(i) + 0.5f) / 40.f);
    const Point d{50 + r * std::cos(a), 53 + r * std::sin(a)};
    inOutP.Fill(Shape::Circle(d, 1.1f), Hex(0xC85508), 0.f, Blend::Atop, 0.35f);
  }
  RimShade(inOutP, {50, 53}, 43.f, 0.18f);
  const Shape leaf = Shape::Ellipse({62, 12}, 12.f, 6.f, -20.f);
  inOutP.Fill(leaf.Grown(2.f), Hex(0x1E6B2A));
  inOutP.Fill(leaf, Paint::Linear({52, 8}, {74, 16}, Hex(0x8EEB5A), Hex(0x33B14A)));
  inOutP.Fill(Shape::Circle({50, 14}, 3.f), Hex(0x5E7A1A));
  Shine(inOutP, {34, 34}, 11.f, 6.f, -35.f, 0.7f);
}

void PaintStrawberry(Painter& inOutP) {
  const Shape body = Shape::Taper({50, 44}, 36.f, {50, 84}, 11.f);
  DropShadow(inOutP, body, 2.f, 3.f, 0.18f);
  inOutP.Fill(body.Grown(2.4f), Hex(0x7A0F1E));
  inOutP.Fill(body, Paint::Linear({0, 10}, {0, 96}, Hex(0xFF5A6A), Hex(0xC8102E)));
  for (int row = 0; row < 5; ++row) {
    const float y = 34.f + 11.f * static_cast<float>(row);
    // Integer division gives rows of 5, 5, 4, 4 and 3 seeds.
    const int count = 5 - row / 2;
    const float span = 52.f - 9.f * static_cast<float>(row);
    for (int k = 0; k < count; ++k) {
      // Even rows place seeds from end to end of the span, odd rows at the middles of equal cells,
      // which staggers them. Row 0 gives x = 24, 37, 50, 63, 76; row 1 gives 32.8, 41.4, 50, 58.6,
      // 67.2. Even rows hold at least 3 seeds, so count - 1 is never zero.
      const float x = 50.f - span * 0.5f +
                      span * (static_cast<float>(k) + (row % 2 == 0 ? 0.f : 0.5f)) /
                          static_cast<float>(count - (row % 2 == 0 ? 1 : 0));
      inOutP.Fill(Shape::Ellipse({x, y}, 1.5f, 2.4f), Hex(0xFFE680), 0.f, Blend::Atop);
    }
  }
  std::vector<Point> calyx;
  for (int i = 0; i < 10; ++i) {
    const float r = (i % 2 == 0) ? 22.f : 8.f;
    const float a = (90.f + 36.f * static_cast<float>(i)) * kDeg2Rad;
    // Widened and flattened star, with one tip hanging down to about y = 30.
    calyx.push_back({50 + r * std::cos(a) * 1.15f, 18 + r * std::sin(a) * 0.55f});
  }
  const Shape leaves = Shape::Polygon(calyx).Grown(1.5f);
  inOutP.Fill(leaves.Grown(2.f), Hex(0x1E6B2A));
  inOutP.Fill(leaves, Paint::Linear({0, 8}, {0, 30}, Hex(0x8EEB5A), Hex(0x2FA544)));
  inOutP.Fill(Shape::Line({50, 16}, {52, 4}, 4.f), Hex(0x2F8A3A));
  Shine(inOutP, {34, 40}, 6.f, 10.f, 20.f, 0.65f);
}

void PaintBlueBerry(Painter& inOutP) {
  const Shape body = Shape::Circle({50, 52}, 44.f);
  DropShadow(inOutP, body, 2.f, 3.f, 0.18f);
  inOutP.Fill(body.Grown(2.4f), Hex(0x1B1650));
  inOutP.Fill(body, Paint::Radial({38, 38}, 68.f, Hex(0x8DA2FF), Hex(0x2B2C8F)).Stop(0.4f, Hex(0x4F5AD8)));
  // The dusty bloom, and the little crown on top.
  inOutP.Fill(body, Paint::Radial({60, 66}, 40.f, Hex(0xC8D2FF, 0.35f), Hex(0xC8D2FF, 0.f)), 0.f,
              Blend::Atop);
  std::vector<Point> crown;
  for (int i = 0; i < 10; ++i) {
    const float r = (i % 2 == 0) ? 11.f : 4.5f;
    const float a = (-90.f + 36.f * static_cast<float>(i)) * kDeg2Rad;
    // The 0.7 squashes the star vertically, as if seen at a slant.
    crown.push_back({50 + r * std::cos(a), 24 + r * std::sin(a) * 0.7f});
  }
  inOutP.Fill(Shape::Polygon(crown).Grown(1.f), Hex(0x1B1650), 0.f, Blend::Atop);
  inOutP.Fill(Shape::Circle({50, 24}, 3.f), Hex(0x5A4FA8), 0.f, Blend::Atop);
  Shine(inOutP, {34, 38}, 10.f, 6.f, -35.f, 0.7f);
}

void PaintBanana(Painter& inOutP) {
  // A curved body sampled along its middle line: thick in the middle, thin at the tips.
  constexpr int kSteps = 32;
  // The middle line is a sagging curve, turned a little so the banana leans.
  auto middle = [](float inU) {
    const float x = -33.f + 66.f * inU;
    const float y = -14.f + 30.f * std::sin(kPi * inU);
    constexpr float kC = 0.9659f, kS = -0.2588f;  // -15 degrees
    return Point{50.f + x * kC - y * kS, 46.f + x * kS + y * kC};
  };
  // From 2.5 at the tips to 23.5 in the middle. The max matters because the sine at 1 can round to
  // just below zero, and a fractional power of a negative number is NaN.
  auto thickness = [](float inU) { return 2.5f + 21.f * std::pow(std::max(0.f, std::sin(kPi * inU)), 0.7f); };
  std::vector<Point> pts;
  for (int i = 0; i <= kSteps; ++i) {
    const float u = static_cast<float>(i) / kSteps;
    const Point m = middle(u);
    const float t = thickness(u);
    pts.push_back({m.x, m.y - t * 0.62f});  // the inner (upper) curve bows less than the outer one
  }
  // Walks back along the lower edge, so the points form one closed loop that does not cross
  // itself.
  for (int i = kSteps; i >= 0; --i) {
    const float u = static_cast<float>(i) / kSteps;
    const Point m = middle(u);
    pts.push_back({m.x, m.y + thickness(u) * 0.38f});
  }
  const Shape banana = Shape::Polygon(pts).Grown(2.f);
  DropShadow(inOutP, banana, 2.f, 3.f, 0.18f);
  const Point tipA = middle(0.f);
  const Point tipB = middle(1.f);
  const Shape stalk = Shape::Line(tipA, {tipA.x - 4.f, tipA.y - 9.f}, 6.f);
  inOutP.Fill(banana.Grown(2.4f), Hex(0x8A5A06));
  inOutP.Fill(stalk.Grown(2.f), Hex(0x8A5A06));
  // Filled before the banana, which then covers the joint.
  inOutP.Fill(stalk, Hex(0x7D9A2A));
  inOutP.Fill(banana, Paint::Linear({0, 30}, {0, 70}, Hex(0xFFF27A), Hex(0xF2B705)));
  std::vector<StrokePiece> ridge;
  // Skips four steps at either end, where the body thins out. The pieces are filled as one shape,
  // so the 0.6 opacity does not build up at the joints.
  for (int i = 4; i < kSteps - 4; ++i) {
    const float u0 = static_cast<float>(i) / kSteps;
    const float u1 = static_cast<float>(i + 1) / kSteps;
    ridge.push_back(
        StrokePiece::Line({middle(u0).x, middle(u0).y + 2.f}, {middle(u1).x, middle(u1).y + 2.f}));
  }
  inOutP.Fill(Shape::Strokes(ridge, 1.8f), Hex(0xD99A00), 0.f, Blend::Atop, 0.6f);
  inOutP.Fill(Shape::Circle(tipB, 3.2f), Hex(0x5A3A08), 0.f, Blend::Atop);
  Shine(inOutP, {36, 42}, 10.f, 2.5f, 22.f, 0.6f);
}

}  // namespace tt::art
