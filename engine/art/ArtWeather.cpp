// Weather pieces: a puffy cloud, a smiling sun, a raindrop, a snowflake and a lightning bolt.
#include <cmath>
#include <vector>

#include "engine/art/ArtPieces.h"
#include "engine/math/Mathf.h"

namespace tt::art {

// Paints five weather pictures, each from fixed coordinates in units on the Painter passed in.
// They build from back to front: a darker grown copy of a shape becomes its outline, the fill
// covers the middle, and highlights or a face come last. The cloud alone uses a separate layer, so
// that one shade can run across all its puffs without touching the outline beneath. Swapping these
// steps would hide or recolour earlier ones.
void PaintCloud(Painter& inOutP) {
  const std::vector<Shape> puffs = {Shape::Circle({42, 62}, 24.f), Shape::Circle({72, 44}, 29.f),
                                    Shape::Circle({106, 42}, 25.f), Shape::Circle({128, 62}, 22.f),
                                    Shape::RoundRect({84, 70}, 58.f, 17.f, 17.f)};
  for (const Shape& s : puffs) DropShadow(inOutP, s, 3.f, 3.f, 0.12f);
  for (const Shape& s : puffs) inOutP.Fill(s.Grown(2.6f), Hex(0x8FA6CF));
  Painter body = inOutP.Layer();
  for (const Shape& s : puffs) body.Fill(s, Hex(0xFFFFFF));
  // Covers every puff, with Atop keeping it to their shapes. The tint is fully clear down to y =
  // 52 and strongest at y = 88, just below the lowest puff, so the tops stay white.
  body.Fill(Shape::RoundRect({80, 50}, 90, 50, 0),
            Paint::Linear({0, 52}, {0, 88}, Hex(0xFFFFFF, 0.f), Hex(0xC9D9F2)), 0.f, Blend::Atop);
  body.Fill(Shape::Ellipse({66, 32}, 13.f, 6.f, -20.f), Hex(0xFFFFFF), 0.f, Blend::Atop);
  inOutP.Draw(body);
}

void PaintSun(Painter& inOutP) {
  const Point c{50, 50};
  for (int i = 0; i < 12; ++i) {
    // The 15 degree offset keeps rays off the axes. A ray pointing straight right would reach 50 +
    // 46 + 2.5 + 1.8 = 100.3; at 15 degrees it ends near x = 98.7.
    const float a = (30.f * static_cast<float>(i) + 15.f) * kDeg2Rad;
    const Point from{c.x + 31.f * std::cos(a), c.y + 31.f * std::sin(a)};
    const Point to{c.x + 46.f * std::cos(a), c.y + 46.f * std::sin(a)};
    const Shape ray = Shape::Taper(from, 6.f, to, 2.5f);
    inOutP.Fill(ray.Grown(1.8f), Hex(0xF08A00));
    inOutP.Fill(ray, (i % 2 == 0) ? Hex(0xFFC21F) : Hex(0xFFE04A));
  }
  const Shape disc = Shape::Circle(c, 31.f);
  // Drawn over the rays, whose round inner ends are centred on the disc's edge, so they seem to
  // come from behind.
  inOutP.Fill(disc.Grown(2.2f), Hex(0xF08A00));
  Paint face = Paint::Radial({44, 42}, 36.f, Hex(0xFFF6A8), Hex(0xFFB51F));
  face.Stop(0.5f, Hex(0xFFD83A));
  inOutP.Fill(disc, face);
  // A sleepy, happy face.
  inOutP.Fill(Shape::Arc({40, 46}, 5.f, 200.f, 340.f, 2.8f), kInk);
  // With y downwards, 270 degrees is up, so 200 to 340 arches upwards like a closed, smiling eye.
  inOutP.Fill(Shape::Arc({60, 46}, 5.f, 200.f, 340.f, 2.8f), kInk);
  // Passes through 90 degrees, which is down, so the mouth curves into a smile with its lowest
  // point at y = 63.
  inOutP.Fill(Shape::Arc({50, 55}, 8.f, 25.f, 155.f, 3.f), kInk);
  inOutP.Fill(Shape::Ellipse({34, 58}, 5.f, 3.f), Hex(0xFF7A59), 1.8f, Blend::Over, 0.5f);
  inOutP.Fill(Shape::Ellipse({66, 58}, 5.f, 3.f), Hex(0xFF7A59), 1.8f, Blend::Over, 0.5f);
  Shine(inOutP, {39, 32}, 9.f, 4.f, -30.f, 0.6f);
}

void PaintRaindrop(Painter& inOutP) {
  // Two circles joined into one outline: a tiny one for the tip and a large one for the belly,
  // spanning y = 10.5 to 94.
  const Shape drop = Shape::Taper({50, 12}, 1.5f, {50, 64}, 30.f);
  inOutP.Fill(drop.Grown(2.4f), Hex(0x1F5FBF));
  inOutP.Fill(drop, Paint::Linear({30, 20}, {70, 92}, Hex(0x9BE2FF), Hex(0x2F86F0)));
  Shine(inOutP, {40, 58}, 5.f, 11.f, 15.f, 0.85f);
  inOutP.Fill(Shape::Circle({41, 75}, 2.2f), Hex(0xFFFFFF), 0.f, Blend::Atop, 0.6f);
}

void PaintSnowflake(Painter& inOutP) {
  const Point c{50, 50};
  std::vector<StrokePiece> pieces;
  for (int i = 0; i < 6; ++i) {
    // Kept in degrees because the side twigs add their own angle to it; the first arm points
    // straight up.
    const float deg = 60.f * static_cast<float>(i) - 90.f;
    const float a = deg * kDeg2Rad;
    const Point dir{std::cos(a), std::sin(a)};
    pieces.push_back(StrokePiece::Line(c, {c.x + dir.x * 42.f, c.y + dir.y * 42.f}));
    for (float along : {22.f, 33.f}) {
      // Twigs at 22 are 11 long and those at 33 only 8, so the flake narrows outwards.
      const float len = along < 30.f ? 11.f : 8.f;
      const Point base{c.x + dir.x * along, c.y + dir.y * along};
      for (float side : {-1.f, 1.f}) {
        // Twigs lean 50 degrees off the arm, one to each side, still pointing outwards.
        const float b = (deg + side * 50.f) * kDeg2Rad;
        pieces.push_back(StrokePiece::Line(base, {base.x + std::cos(b) * len, base.y + std::sin(b) * len}));
      }
    }
  }
  // All 30 strokes become one shape, so the grown outline follows the whole flake and draws no
  // lines across the joints.
  const Shape flake = Shape::Strokes(pieces, 6.f);
  inOutP.Fill(flake.Grown(2.2f), Hex(0x5AA9EE));
  inOutP.Fill(flake, Paint::Radial(c, 44.f, Hex(0xFFFFFF), Hex(0xDDF1FF)));
  inOutP.Fill(Shape::Circle(c, 7.f), Hex(0xFFFFFF));
}

void PaintLightning(Painter& inOutP) {
  const Shape bolt =
      Shape::Polygon({{58, 4}, {24, 54}, {46, 54}, {36, 96}, {76, 40}, {54, 40}, {68, 4}}).Grown(1.f);
  inOutP.Fill(bolt.Grown(2.2f), Hex(0xE06A00));
  // Both gradient points share x = 0, so the colour changes only with height.
  inOutP.Fill(bolt, Paint::Linear({0, 4}, {0, 96}, Hex(0xFFF6A0), Hex(0xFFC21F)));
}

}  // namespace tt::art
