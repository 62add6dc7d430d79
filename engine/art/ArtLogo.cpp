// The splash logo: the toy's name in chunky round letters, each its own bright colour, tilted and
// bounced a little so the word looks playful. The letters are drawn with thick round strokes (no
// font), ringed in white and dark ink, over a soft shadow.
#include <cmath>
#include <vector>

#include "engine/art/ArtPieces.h"
#include "engine/math/Mathf.h"

namespace tt::art {
namespace {

constexpr float kStroke = 13.f;  // letter stroke width, in glyph units
constexpr float kXHeight = 30.f;

struct Glyph {
  std::vector<StrokePiece> pieces;  // baseline at y = 0, up is negative y
  float width;                      // from the left stem to the right edge of the skeleton
};

StrokePiece L(float inX0, float inY0, float inX1, float inY1) {
  return StrokePiece::Line({inX0, inY0}, {inX1, inY1});
}
StrokePiece A(float inCx, float inCy, float inR, float inDeg0, float inDeg1) {
  return StrokePiece::ArcOf({inCx, inCy}, inR, inDeg0, inDeg1);
}

Glyph GlyphFor(char inC) {
  const float o = kXHeight * 0.5f;  // bowl radius
  switch (inC) {
    case 'T':
      return {{L(0, -46, 32, -46), L(16, -46, 16, 0)}, 32};
    case 'i':
      return {{L(0, -kXHeight, 0, 0), L(0, -45, 0, -45)}, 0};
    case 'l':
      return {{L(0, -48, 0, -8), A(8, -8, 8, 90, 180)}, 8};
    case 't':
      return {{L(0, -42, 0, -8), A(8, -8, 8, 90, 180), L(-8, -kXHeight, 12, -kXHeight)}, 12};
    case 'o':
      return {{A(o, -o, o, 0, 360)}, 2 * o};
    case 'p':
      return {{A(o, -o, o, 0, 360), L(0, -kXHeight, 0, 17)}, 2 * o};
    case 'a':
      return {{A(o, -o, o, 0, 360), L(2 * o, -kXHeight, 2 * o, 0)}, 2 * o};
    default:
      return {{}, 0};
  }
}

/// Moves a glyph to inX along a baseline at inBaseline, scaled, turned by inDegrees about its middle.
std::vector<StrokePiece> Place(const Glyph& inGlyph, float inLeftInk, float inX, float inBaseline,
                               float inScale, float inDegrees) {
  const float cx = inGlyph.width * 0.5f;
  const float cy = -kXHeight * 0.6f;
  const float ca = std::cos(inDegrees * kDeg2Rad);
  const float sa = std::sin(inDegrees * kDeg2Rad);
  auto map = [&](Point inP) {
    const float dx = inP.x - cx;
    const float dy = inP.y - cy;
    return Point{inX + (cx - inLeftInk + dx * ca - dy * sa) * inScale,
                 inBaseline + (cy + dx * sa + dy * ca) * inScale};
  };
  std::vector<StrokePiece> out;
  for (StrokePiece piece : inGlyph.pieces) {
    if (piece.kind == StrokePiece::Kind::Segment) {
      piece.a = map(piece.a);
      piece.b = map(piece.b);
    } else {
      piece.centre = map(piece.centre);
      piece.radius *= inScale;
      piece.deg0 += inDegrees;
      piece.deg1 += inDegrees;
    }
    out.push_back(piece);
  }
  return out;
}

}  // namespace

void PaintSplashLogo(Painter& inOutP) {
  const char* word = "Tiltopia";
  const Color colors[] = {Hex(0xFF4D5E), Hex(0xFF9F1C), Hex(0xFFD21F), Hex(0x3DD15C),
                          Hex(0x2FA8FF), Hex(0xA66BFF), Hex(0xFF5FB3), Hex(0x1FCFC0)};
  const float tilts[] = {-6.f, 5.f, -4.f, 6.f, -5.f, 4.f, -6.f, 5.f};
  const float bounce[] = {0.f, -3.f, 1.5f, -2.f, 2.f, -1.f, 2.5f, -2.5f};
  const float scale = 0.94f;
  const float gap = 4.5f;  // space between the inks of two letters, glyph units

  // Lay the letters out from left to right, then centre the word.
  std::vector<Glyph> glyphs;
  std::vector<float> lefts;  // where each glyph's ink starts, relative to its own origin
  float width = 0;
  for (const char* c = word; *c != 0; ++c) {
    Glyph g = GlyphFor(*c);
    const float leftInk = (*c == 't') ? -8.f : 0.f;
    if (!glyphs.empty()) width += gap + kStroke;
    lefts.push_back(leftInk);
    width += g.width - leftInk;
    glyphs.push_back(std::move(g));
  }
  float x = (300.f - width * scale) * 0.5f;
  const float baseline = 64.f;
  std::vector<Shape> letters;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    letters.push_back(Shape::Strokes(Place(glyphs[i], lefts[i], x, baseline + bounce[i], scale, tilts[i]),
                                     kStroke * scale));
    x += (glyphs[i].width - lefts[i] + gap + kStroke) * scale;
  }

  // Layer by layer across the whole word, so outlines merge like one sticker.
  for (const Shape& s : letters) DropShadow(inOutP, s.Grown(6.5f), 3.5f, 2.5f, 0.3f);
  for (const Shape& s : letters) inOutP.Fill(s.Grown(6.5f), kInk);
  for (const Shape& s : letters) inOutP.Fill(s.Grown(4.f), Hex(0xFFFFFF));
  Painter letter = inOutP.Layer();
  for (size_t i = 0; i < letters.size(); ++i) {
    const Color base = colors[i % 8];
    const Color light = Lerp(base, Hex(0xFFFFFF), 0.45f);
    const Color dark = Lerp(base, Hex(0x3A1050), 0.25f);
    letter.Clear();
    Paint fill = Paint::Linear({0, baseline - 48.f}, {0, baseline + 8.f}, light, dark);
    fill.Stop(0.45f, base);
    letter.Fill(letters[i], fill);
    // An inner gloss along the upper-left of each stroke.
    letter.Fill(letters[i].Grown(-4.5f).Moved(-1.2f, -2.2f), Hex(0xFFFFFF), 0.8f, Blend::Atop, 0.45f);
    inOutP.Draw(letter);
  }
  // A few sparkles around the word.
  const Point stars[] = {{18, 22}, {286, 70}, {272, 16}};
  const float sizes[] = {7.f, 6.f, 4.5f};
  for (int i = 0; i < 3; ++i) {
    std::vector<Point> pts;
    for (int k = 0; k < 8; ++k) {
      const float r = (k % 2 == 0) ? sizes[i] : sizes[i] * 0.28f;
      const float a = (-90.f + 45.f * static_cast<float>(k)) * kDeg2Rad;
      pts.push_back({stars[i].x + r * std::cos(a), stars[i].y + r * std::sin(a)});
    }
    inOutP.Fill(Shape::Polygon(pts).Grown(1.5f), kInk, 0.f, Blend::Over, 0.8f);
    inOutP.Fill(Shape::Polygon(pts), Hex(0xFFF27A));
  }
}

}  // namespace tt::art
