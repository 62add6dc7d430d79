// The garden: flowers to collect, grass and tulips, a fruit tree, signposts, a bird, hedges and petals.
#include <cmath>
#include <vector>

#include "engine/art/ArtPieces.h"
#include "engine/math/Mathf.h"

namespace tt::art {
namespace {

// Angles are in degrees and y grows downwards, so -90 points straight up and rising angles turn
// clockwise. With centre (50, 50) and radius 38, -90 gives (50, 12).
Point OnCircle(Point inCentre, float inRadius, float inDeg) {
  return {inCentre.x + inRadius * std::cos(inDeg * kDeg2Rad), inCentre.y + inRadius * std::sin(inDeg * kDeg2Rad)};
}

/// A ring of inCount rounded petals around inCentre, each from inInner to inOuter units out.
void PetalRing(Painter& inOutP, Point inCentre, int inCount, float inInner, float inOuter, float inWidth,
               const Color& inEdge, const Paint& inFill, float inStartDeg = -90.f) {
  // The petals are kept in a list because they are painted in two passes: every edge first, then
  // every fill. Painting petal by petal would lay each edge over the neighbour's fill.
  std::vector<Shape> petals;
  for (int i = 0; i < inCount; ++i) {
    // Even steps round the ring: 12 petals stand 30 degrees apart, the first at inStartDeg. A
    // count of zero skips the loop, so the division is never reached.
    const float deg = inStartDeg + 360.f * static_cast<float>(i) / static_cast<float>(inCount);
    // inInner and inOuter place the centres of the petal's round ends, so a petal reaches inWidth
    // beyond inOuter, plus 2 for its edge. The daisy's end at 38 + 9 + 2 = 49, just inside the
    // picture's 50.
    petals.push_back(Shape::Taper(OnCircle(inCentre, inInner, deg), inWidth * 0.55f, OnCircle(inCentre, inOuter, deg),
                                  inWidth));
  }
  for (const Shape& s : petals) inOutP.Fill(s.Grown(2.f), inEdge);
  for (const Shape& s : petals) inOutP.Fill(s, inFill);
}

/// A small smiling face, as on the sun and the balls.
void SmallFace(Painter& inOutP, Point inCentre, float inScale) {
  // Offsets, radii and line width all take the same scale, so the face keeps its proportions and
  // grows about inCentre.
  const float s = inScale;
  inOutP.Fill(Shape::Circle({inCentre.x - 6.f * s, inCentre.y - 2.f * s}, 2.6f * s), kInk);
  inOutP.Fill(Shape::Circle({inCentre.x + 6.f * s, inCentre.y - 2.f * s}, 2.6f * s), kInk);
  // With y downwards, 30 to 150 degrees is the lower part of the circle, which makes a smile.
  inOutP.Fill(Shape::Arc({inCentre.x, inCentre.y + 1.f * s}, 6.f * s, 30.f, 150.f, 2.2f * s), kInk);
}

}  // namespace

void PaintDaisy(Painter& inOutP) {
  const Point c{50, 50};
  DropShadow(inOutP, Shape::Circle(c, 44.f), 3.f, 4.f, 0.18f);
  PetalRing(inOutP, c, 12, 14.f, 38.f, 9.f, Hex(0xB9B2D9), Paint::Radial(c, 46.f, Hex(0xF3EEFF), Hex(0xFFFFFF)));
  // The heart goes on after the petals and hides their inner ends, whose centres lie 14 out, under
  // its radius of 17.
  const Shape heart = Shape::Circle(c, 17.f);
  inOutP.Fill(heart.Grown(2.f), Hex(0xD08A00));
  inOutP.Fill(heart, Paint::Radial({45, 44}, 20.f, Hex(0xFFF08A), Hex(0xFFB81F)));
  SmallFace(inOutP, {50, 51}, 1.f);
  Shine(inOutP, {43, 40}, 6.f, 3.f, -30.f, 0.6f);
}

void PaintSunflower(Painter& inOutP) {
  const Point c{50, 50};
  DropShadow(inOutP, Shape::Circle(c, 45.f), 3.f, 4.f, 0.18f);
  // The back ring is painted first and turned 12 degrees from the front one, about half of the
  // 22.5 degree step, so its longer petals show in the gaps.
  PetalRing(inOutP, c, 16, 18.f, 44.f, 8.f, Hex(0xD67A00), Paint::Radial(c, 46.f, Hex(0xFFD23A), Hex(0xFFB000)),
            -78.f);
  PetalRing(inOutP, c, 16, 16.f, 36.f, 7.f, Hex(0xD67A00), Paint::Radial(c, 40.f, Hex(0xFFE36A), Hex(0xFFC21F)));
  const Shape heart = Shape::Circle(c, 20.f);
  inOutP.Fill(heart.Grown(2.f), Hex(0x4A2A12));
  inOutP.Fill(heart, Paint::Radial({46, 44}, 24.f, Hex(0xA0642C), Hex(0x5C3414)));
  // Seeds as dots on the heart.
  for (int i = 0; i < 18; ++i) {
    // The radius cycles through 5, 10.5 and 16, so the outermost seeds end at 17.4, inside the
    // heart's 20. Seed 4 sits at radius 10.5 and 160 degrees.
    const float r = 5.f + 11.f * static_cast<float>(i % 3) / 2.f;
    inOutP.Fill(Shape::Circle(OnCircle(c, r, 40.f * static_cast<float>(i)), 1.4f), Hex(0x3A200C), 0.f, Blend::Atop,
                0.6f);
  }
  Shine(inOutP, {43, 40}, 7.f, 3.f, -30.f, 0.45f);
}

void PaintTulip(Painter& inOutP) {
  // 50 × 100 units: a stem with two leaves and a red cup on top.
  const Color stemEdge = Hex(0x2E7A2E);
  const Shape stem = Shape::Line({25, 98}, {25, 36}, 5.f);
  inOutP.Fill(stem.Grown(1.5f), stemEdge);
  inOutP.Fill(stem, Hex(0x5CC24A));
  // The leaves mirror each other about the stem at x = 25, with tips at 7 and 43. Rounding, growth
  // and edge add 5, which leaves 2 units free on each side.
  for (float side : {-1.f, 1.f}) {
    const Shape leaf = Shape::Taper({25, 96}, 4.f, {25 + side * 18.f, 62}, 1.5f).Grown(2.f);
    inOutP.Fill(leaf.Grown(1.5f), stemEdge);
    inOutP.Fill(leaf, Paint::Linear({0, 96}, {0, 60}, Hex(0x3FA53A), Hex(0x8EE06A)));
  }
  // Painted last so that it covers the stem's upper end at y = 36.
  const Shape cup = Shape::Polygon({{8, 10}, {16, 20}, {25, 8}, {34, 20}, {42, 10}, {42, 28}, {25, 42}, {8, 28}})
                        .Grown(3.f);
  inOutP.Fill(cup.Grown(2.f), Hex(0x9E1B3A));
  inOutP.Fill(cup, Paint::Linear({0, 6}, {0, 44}, Hex(0xFF7A9A), Hex(0xE0284E)));
  Shine(inOutP, {18, 20}, 3.f, 7.f, 10.f, 0.55f);
}

void PaintGrass(Painter& inOutP) {
  // 120 × 100 units: a tuft of blades, darker at the foot.
  const Color edge = Hex(0x2E7A2E);
  // Each row is the tip's x, the tip's y and the foot's offset from the middle at 60. The first
  // blade runs from (38, 100) up to (20, 40).
  const float blades[][3] = {{20, 40, -22}, {38, 18, -8}, {60, 6, 2}, {80, 20, 12}, {100, 44, 24}, {50, 30, -4},
                             {72, 34, 8}};
  std::vector<Shape> shapes;
  for (const auto& b : blades) shapes.push_back(Shape::Taper({60 + b[2], 100}, 7.f, {b[0], b[1]}, 1.2f));
  for (const Shape& s : shapes) inOutP.Fill(s.Grown(1.8f), edge);
  // The gradient belongs to the picture, not the blade: a blade ending at y = 44 gets only about
  // 62% of the way to the light green.
  for (const Shape& s : shapes) inOutP.Fill(s, Paint::Linear({0, 100}, {0, 10}, Hex(0x3A9A38), Hex(0x9BEA6E)));
}

void PaintTree(Painter& inOutP) {
  // 85 × 100 units: a round crown of leaves on a short trunk.
  const Shape trunk = Shape::Polygon({{36, 100}, {40, 56}, {45, 56}, {49, 100}}).Grown(2.f);
  inOutP.Fill(trunk.Grown(2.f), Hex(0x5A3414));
  inOutP.Fill(trunk, Paint::Linear({36, 0}, {50, 0}, Hex(0xB9773A), Hex(0x7E4A1E)));
  // The large middle circle reaches down to y = 64, over the trunk's top at 56, so the crown has
  // to follow the trunk.
  const std::vector<Shape> crown = {Shape::Circle({42.5f, 34}, 30.f), Shape::Circle({20, 44}, 17.f),
                                    Shape::Circle({65, 44}, 17.f), Shape::Circle({28, 20}, 16.f),
                                    Shape::Circle({57, 20}, 16.f)};
  for (const Shape& s : crown) DropShadow(inOutP, s, 3.f, 4.f, 0.12f);
  // All edges come before any leaves, so the five circles share one outline with no lines inside
  // the crown.
  for (const Shape& s : crown) inOutP.Fill(s.Grown(2.2f), Hex(0x2E7A2E));
  // A layer of its own lets Atop confine the light clumps to the leaves. Painted straight onto the
  // picture, they could also cover the edge and the trunk.
  Painter leaves = inOutP.Layer();
  for (const Shape& s : crown) leaves.Fill(s, Paint::Radial({34, 20}, 52.f, Hex(0x9BEA6E), Hex(0x3FA53A)));
  // Clumps of lighter leaves.
  for (int i = 0; i < 9; ++i) {
    // Multiplying by 5 and 3 modulo 8 scatters the clumps without random numbers, so each painting
    // is identical. Clump 3 lands at (67, 19).
    const Point p{18.f + 7.f * static_cast<float>((i * 5) % 8), 14.f + 5.f * static_cast<float>((i * 3) % 8)};
    leaves.Fill(Shape::Ellipse(p, 6.f, 3.5f, -25.f), Hex(0xC8F59A), 0.5f, Blend::Atop, 0.5f);
  }
  inOutP.Draw(leaves);
}

void PaintPost(Painter& inOutP) {
  // 17 × 100 units: a wooden post.
  const Shape post = Shape::RoundRect({8.5f, 52}, 5.f, 46.f, 3.f);
  inOutP.Fill(post.Grown(2.f), Hex(0x5A3414));
  inOutP.Fill(post, Paint::Linear({3, 0}, {14, 0}, Hex(0xD9964E), Hex(0x9A5A26)));
}

namespace {
void SignBoard(Painter& inOutP) {
  // Both signs call this first, since the board covers nearly the whole picture. A motif has the
  // pale panel to itself: x from 15 to 135, y from 16 to 84.
  const Shape board = Shape::RoundRect({75, 50}, 70.f, 44.f, 10.f);
  DropShadow(inOutP, board, 4.f, 4.f, 0.2f);
  inOutP.Fill(board.Grown(3.f), Hex(0x5A3414));
  inOutP.Fill(board, Paint::Linear({0, 6}, {0, 94}, Hex(0xF7C27A), Hex(0xC97F3A)));
  inOutP.Fill(Shape::RoundRect({75, 50}, 60.f, 34.f, 7.f), Hex(0xFFF4DC));
  for (float x : {14.f, 136.f}) inOutP.Fill(Shape::Circle({x, 50}, 3.f), Hex(0x7A4A22));
}
}  // namespace

void PaintSignFlower(Painter& inOutP) {
  // 150 × 100 units: a board with a flower on it.
  SignBoard(inOutP);
  // The petals reach 22 + 7 + 2 = 31 from the centre, within the panel's half height of 34.
  PetalRing(inOutP, {75, 50}, 8, 8.f, 22.f, 7.f, Hex(0xC23372), Hex(0xFF8FC0));
  inOutP.Fill(Shape::Circle({75, 50}, 9.f), Hex(0xFFC21F));
}

void PaintSignApple(Painter& inOutP) {
  SignBoard(inOutP);
  const Shape apple = Shape::Circle({75, 54}, 22.f);
  inOutP.Fill(apple.Grown(2.f), Hex(0x8E1B2A));
  inOutP.Fill(apple, Paint::Radial({68, 46}, 28.f, Hex(0xFF8A7A), Hex(0xE03A3A)));
  // The stalk starts at y = 34, just inside the apple's top at 32, so no gap shows between them.
  inOutP.Fill(Shape::Line({75, 34}, {78, 24}, 3.f), Hex(0x5A3414));
  inOutP.Fill(Shape::Ellipse({86, 28}, 8.f, 4.f, -25.f), Hex(0x5CC24A));
  Shine(inOutP, {67, 46}, 6.f, 3.f, -30.f, 0.6f);
}

void PaintBird(Painter& inOutP) {
  const Shape body = Shape::Ellipse({50, 56}, 32.f, 26.f);
  DropShadow(inOutP, body, 3.f, 3.f, 0.18f);
  // The tail precedes the body, which then covers the place where they join.
  const Shape tail = Shape::Polygon({{20, 50}, {4, 40}, {6, 62}}).Grown(2.f);
  inOutP.Fill(tail.Grown(2.f), Hex(0x1F5FBF));
  inOutP.Fill(tail, Hex(0x5AB8FF));
  inOutP.Fill(body.Grown(2.2f), Hex(0x1F5FBF));
  inOutP.Fill(body, Paint::Radial({44, 44}, 40.f, Hex(0xA8E4FF), Hex(0x3C9CF0)));
  inOutP.Fill(Shape::Ellipse({54, 66}, 18.f, 12.f), Hex(0xFFF2C8), 0.f, Blend::Atop);   // belly
  inOutP.Fill(Shape::Ellipse({40, 56}, 13.f, 8.f, -20.f), Hex(0x2F7FD9), 0.f, Blend::Atop);  // wing
  const Shape beak = Shape::Polygon({{80, 46}, {96, 52}, {80, 58}});
  inOutP.Fill(beak.Grown(1.5f), Hex(0xC26A00));
  inOutP.Fill(beak, Hex(0xFFB21F));
  inOutP.Fill(Shape::Circle({68, 46}, 6.f), Hex(0xFFFFFF));
  inOutP.Fill(Shape::Circle({69.5f, 46.5f}, 3.5f), kInk);
  inOutP.Fill(Shape::Ellipse({66, 58}, 4.f, 2.5f), Hex(0xFF7A99), 1.f, Blend::Over, 0.6f);
  // The legs start at y = 80, slightly inside the body, so they look attached.
  for (float x : {44.f, 56.f}) inOutP.Fill(Shape::Line({x, 80}, {x, 92}, 2.5f), Hex(0xC26A00));
}

void PaintHedge(Painter& inOutP) {
  // A narrow column of round leaf clumps, 1 : 28.
  const float w = 100.f * kHedgeWidthRatio;
  // A dark column behind the clumps fills the spaces between them.
  inOutP.Fill(Shape::RoundRect({w * 0.5f, 50}, w * 0.5f - 0.2f, 49.6f, w * 0.4f), Hex(0x2E7A2E));
  for (int i = 0; i < 40; ++i) {
    const float y = 1.3f + 2.5f * static_cast<float>(i);
    // Clumps alternate between 0.3 and 0.7 of the width while y steps by 2.5, from 1.3 to 98.8, so
    // they cover the full height.
    const float x = w * (0.3f + 0.4f * static_cast<float>(i % 2));
    inOutP.Fill(Shape::Circle({x, y}, w * 0.33f), Paint::Radial({x - 0.3f, y - 0.4f}, w * 0.4f, Hex(0x9BEA6E),
                                                               Hex(0x3FA53A)));
  }
}

void PaintPetal(Painter& inOutP) {
  const Shape petal = Shape::Taper({30, 70}, 14.f, {70, 30}, 24.f);
  inOutP.Fill(petal, Paint::Linear({30, 70}, {70, 30}, Hex(0xFF8FC0), Hex(0xFFD6E8)));
  // The crease follows the petal's own diagonal, where x + y = 100, and Atop keeps its soft edge
  // on the petal.
  inOutP.Fill(Shape::Line({34, 66}, {62, 38}, 2.f), Hex(0xFF6BA8), 0.6f, Blend::Atop, 0.5f);
}

}  // namespace tt::art
