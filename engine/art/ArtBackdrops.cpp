// Backdrops: one picture behind each screen, as wide as the screen's slot and as tall as a phone
// held upright (kBackdropWidthRatio : 1). They are soft and low in contrast so that the toys in
// front stay the brightest things on screen. Few, large fills: a backdrop is painted at the
// display's full size.
#include <array>
#include <cmath>
#include <vector>

#include "engine/art/ArtPieces.h"
#include "engine/math/Mathf.h"

namespace tt::art {
namespace {

constexpr float kW = 100.f * kBackdropWidthRatio;

void Sky(Painter& inOutP, const Color& inTop, const Color& inBottom) {
  inOutP.Fill(Shape::RoundRect({kW * 0.5f, 50}, kW * 0.5f + 1.f, 51.f, 0.f), Paint::Linear({0, 0}, {0, 100}, inTop, inBottom));
}

/// A hill: a wide ellipse whose top shows over the bottom edge.
void Hill(Painter& inOutP, float inX, float inTop, float inRx, const Color& inLight, const Color& inDark) {
  const float ry = inRx * 0.55f;
  inOutP.Fill(Shape::Ellipse({inX, inTop + ry}, inRx, ry), Paint::Linear({0, inTop}, {0, inTop + 18.f}, inLight, inDark),
              0.3f);
}

void SoftCloud(Painter& inOutP, float inX, float inY, float inSize, float inOpacity) {
  const Color white = Hex(0xFFFFFF);
  for (const auto& [dx, dy, r] : {std::array<float, 3>{0, 0, 1.f}, {1.1f, 0.3f, 0.8f}, {-1.1f, 0.35f, 0.75f}}) {
    inOutP.Fill(Shape::Circle({inX + dx * inSize, inY + dy * inSize}, r * inSize), white, inSize * 0.5f, Blend::Over,
                inOpacity);
  }
}

}  // namespace

void PaintBackdropBalls(Painter& inOutP) {
  Sky(inOutP, Hex(0x7CC8F5), Hex(0xCDEBFF));
  SoftCloud(inOutP, 12.f, 22.f, 5.f, 0.35f);
  SoftCloud(inOutP, 46.f, 40.f, 4.f, 0.3f);
  SoftCloud(inOutP, 24.f, 62.f, 3.5f, 0.25f);
  Hill(inOutP, 8.f, 86.f, 30.f, Hex(0xA8E59A), Hex(0x7CCB74));
  Hill(inOutP, 52.f, 89.f, 32.f, Hex(0x96DB8A), Hex(0x6BBF66));
}

void PaintBackdropBubbles(Painter& inOutP) {
  Sky(inOutP, Hex(0x8FE3E8), Hex(0x3FA9C9));
  // Light falling through the water in slanted bands.
  for (int i = 0; i < 4; ++i) {
    const float x = 6.f + 15.f * static_cast<float>(i);
    inOutP.Fill(Shape::Polygon({{x, -2}, {x + 6.f, -2}, {x + 16.f, 70}, {x + 8.f, 70}}), Hex(0xFFFFFF), 3.f, Blend::Over,
                0.12f);
  }
  // Faint bubbles rising.
  for (int i = 0; i < 14; ++i) {
    const float x = 4.f + static_cast<float>((i * 23) % 53);
    const float y = 10.f + static_cast<float>((i * 37) % 80);
    const float r = 0.8f + static_cast<float>(i % 3) * 0.6f;
    inOutP.Fill(Shape::Ring({x, y}, r, 0.35f), Hex(0xFFFFFF), 0.2f, Blend::Over, 0.35f);
  }
  // Sand and weed at the bottom.
  Hill(inOutP, 29.f, 92.f, 40.f, Hex(0xF6E3A8), Hex(0xE0C27A));
  for (float x : {6.f, 14.f, 44.f, 52.f}) {
    inOutP.Fill(Shape::Taper({x, 100}, 1.6f, {x + 2.f, 80}, 0.5f), Hex(0x3E9E7A), 0.3f, Blend::Over, 0.6f);
  }
}

void PaintBackdropSpace(Painter& inOutP) {
  Sky(inOutP, Hex(0x141640), Hex(0x2A2266));
  inOutP.Fill(Shape::Circle({14, 30}, 22.f), Paint::Radial({14, 30}, 22.f, Hex(0x7A4DD9, 0.35f), Hex(0x7A4DD9, 0.f)));
  inOutP.Fill(Shape::Circle({48, 70}, 26.f), Paint::Radial({48, 70}, 26.f, Hex(0x2FA7D9, 0.3f), Hex(0x2FA7D9, 0.f)));
  inOutP.Fill(Shape::Circle({40, 18}, 12.f), Paint::Radial({40, 18}, 12.f, Hex(0xFF6BC8, 0.22f), Hex(0xFF6BC8, 0.f)));
  for (int i = 0; i < 40; ++i) {
    const float x = static_cast<float>((i * 41) % 59);
    const float y = static_cast<float>((i * 67) % 100);
    inOutP.Fill(Shape::Circle({x, y}, 0.18f + static_cast<float>(i % 3) * 0.08f), Hex(0xFFFFFF), 0.1f, Blend::Over,
                0.6f);
  }
}

void PaintBackdropNumbers(Painter& inOutP) {
  Sky(inOutP, Hex(0xBDEBB0), Hex(0x94D98A));
  // Polka dots of many colours, like a child's counting mat.
  const uint32_t dots[] = {0xFF8A8A, 0xFFC26B, 0xFFE46B, 0x8FD8FF, 0xC9A0FF};
  for (int row = 0; row < 12; ++row) {
    for (int col = 0; col < 6; ++col) {
      const float x = 5.f + 10.f * static_cast<float>(col) + (row % 2 == 0 ? 0.f : 5.f);
      const float y = 4.f + 8.5f * static_cast<float>(row);
      inOutP.Fill(Shape::Circle({x, y}, 1.3f), Hex(dots[(row + col) % 5]), 0.3f, Blend::Over, 0.35f);
    }
  }
  Hill(inOutP, 29.f, 90.f, 40.f, Hex(0x7CCB74), Hex(0x5AB05A));
}

void PaintBackdropMusic(Painter& inOutP) {
  Sky(inOutP, Hex(0xFFD9B8), Hex(0xF7B7A3));
  inOutP.Fill(Shape::Circle({44, 20}, 14.f), Paint::Radial({44, 20}, 14.f, Hex(0xFFF3C8, 0.8f), Hex(0xFFE0A0, 0.f)));
  // Soft waves of sound across the screen.
  for (int i = 0; i < 5; ++i) {
    std::vector<StrokePiece> pieces;
    const float y = 58.f + 7.f * static_cast<float>(i);
    for (int k = 0; k < 4; ++k) {
      const float x = -6.f + 18.f * static_cast<float>(k);
      pieces.push_back(StrokePiece::ArcOf({x + 4.5f, y}, 4.5f, 180.f, 360.f));
      pieces.push_back(StrokePiece::ArcOf({x + 13.5f, y}, 4.5f, 0.f, 180.f));
    }
    inOutP.Fill(Shape::Strokes(pieces, 0.7f), Hex(0xFFFFFF), 0.3f, Blend::Over, 0.3f);
  }
}

void PaintBackdropMachine(Painter& inOutP) {
  Sky(inOutP, Hex(0xFBEBC4), Hex(0xF0D7A0));
  // A blueprint grid, and big faint gears behind the run.
  for (float x = 0.f; x < kW; x += 4.f) inOutP.Fill(Shape::Line({x, 0}, {x, 100}, 0.15f), Hex(0xC9A867), 0.f, Blend::Over, 0.35f);
  for (float y = 0.f; y < 100.f; y += 4.f) inOutP.Fill(Shape::Line({0, y}, {kW, y}, 0.15f), Hex(0xC9A867), 0.f, Blend::Over, 0.35f);
  for (const auto& [x, y, r] : {std::array<float, 3>{50, 20, 12}, {6, 58, 15}, {54, 82, 10}}) {
    std::vector<Point> teeth;
    for (int i = 0; i < 48; ++i) {
      const bool tip = (i % 4) == 1 || (i % 4) == 2;
      const float a = 7.5f * static_cast<float>(i) * kDeg2Rad;
      const float rr = tip ? r : r * 0.82f;
      teeth.push_back({x + rr * std::cos(a), y + rr * std::sin(a)});
    }
    Painter gear = inOutP.Layer();
    gear.Fill(Shape::Polygon(teeth), Hex(0xD9B36A));
    gear.Fill(Shape::Circle({x, y}, r * 0.35f), Hex(0x000000), 0.f, Blend::Erase);
    inOutP.Draw(gear, 0.35f);
  }
}

void PaintBackdropGarden(Painter& inOutP) {
  Sky(inOutP, Hex(0x8FD3FA), Hex(0xE3F6FF));
  SoftCloud(inOutP, 44.f, 16.f, 4.f, 0.3f);
  // Far hills with a row of small round trees, then the near meadow.
  Hill(inOutP, 10.f, 68.f, 34.f, Hex(0xB8E6A8), Hex(0x9BD88E));
  Hill(inOutP, 50.f, 72.f, 30.f, Hex(0xA8E09A), Hex(0x8ACF80));
  for (const auto& [x, y] : {std::array<float, 2>{8, 69}, {17, 68}, {42, 71}, {50, 71.5f}}) {
    inOutP.Fill(Shape::Circle({x, y - 2.f}, 2.4f), Hex(0x6BBF66), 0.3f, Blend::Over, 0.7f);
    inOutP.Fill(Shape::Line({x, y - 0.5f}, {x, y + 1.5f}, 0.6f), Hex(0x9A6A3A), 0.f, Blend::Over, 0.7f);
  }
  Hill(inOutP, 29.f, 84.f, 46.f, Hex(0x8ED37E), Hex(0x5FB55A));
}

void PaintBackdropPinball(Painter& inOutP) {
  Sky(inOutP, Hex(0xFFFFFF), Hex(0xF1ECFA));
  // A faint starburst from the middle of the table, like the light of a lit playfield.
  const Point c{kW * 0.5f, 46.f};
  for (int i = 0; i < 16; ++i) {
    const float a0 = (22.5f * static_cast<float>(i)) * kDeg2Rad;
    const float a1 = a0 + 9.f * kDeg2Rad;
    inOutP.Fill(Shape::Polygon({c, {c.x + 90.f * std::cos(a0), c.y + 90.f * std::sin(a0)},
                                {c.x + 90.f * std::cos(a1), c.y + 90.f * std::sin(a1)}}),
                Hex(0xE4DAF5), 0.5f, Blend::Over, 0.5f);
  }
  inOutP.Fill(Shape::Circle(c, 20.f), Paint::Radial(c, 20.f, Hex(0xFFFFFF, 0.9f), Hex(0xFFFFFF, 0.f)));
}

}  // namespace tt::art
