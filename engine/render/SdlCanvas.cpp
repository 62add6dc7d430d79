/*
 * Turns overlay calls into draws on the renderer's compositor, taking sprites and corner discs
 * from the shared texture cache and text from a cache of its own. Drawing calls first ask the
 * renderer for its compositor and do nothing when there is none. Text passes from a rounded pixel
 * size to a cached line, and on a miss to a font opened at that size and a new white picture. The
 * font is searched for on first need, and the outcome, found or not, is kept for the canvas's
 * lifetime.
 */
#include "engine/render/SdlCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeImages.h"
#include "engine/render/TextureCache.h"

namespace tt {
namespace {

/// Where the font may be, best first. Debian's fonts-dejavu-core installs the first two.
constexpr const char* kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
    "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
};

// The override counts only when it names a regular file; otherwise the search goes on through the
// list. The error_code overload makes an unreadable path count as absent instead of throwing.
std::string FindFont() {
  std::error_code error;
  if (const char* overridden = std::getenv("TILTOPIA_FONT"); overridden != nullptr && *overridden != '\0') {
    if (std::filesystem::is_regular_file(overridden, error)) return overridden;
  }
  for (const char* candidate : kFontCandidates) {
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

int TextSize(float inPixelHeight) { return std::clamp(static_cast<int>(std::lround(inPixelHeight)), 4, 512); }

}  // namespace

SdlCanvas::SdlCanvas(Renderer& inRenderer, TextureCache& inTextures)
    : m_Renderer(inRenderer), m_Textures(inTextures) {}

// Fonts must be closed while SDL_ttf is still running, so Flush comes before TTF_Quit.
SdlCanvas::~SdlCanvas() {
  Flush();
  if (m_OwnsTtf) TTF_Quit();
}

// Invalidates every entry pointer Line has returned. The font path and the search result stay, so
// the next text reopens its font from the same file.
void SdlCanvas::Flush() {
  for (TextEntry& line : m_Lines) {
    FreePicture(line.picture);
    line = TextEntry{};
  }
  for (FontEntry& font : m_Fonts) {
    if (font.font != nullptr) TTF_CloseFont(font.font);
    font = FontEntry{};
  }
}

bool SdlCanvas::HasFont() {
  // Set before the search so that a failure is not retried or logged on every call; an empty path
  // then stands for "no text".
  if (!m_FontSearched) {
    m_FontSearched = true;
    m_FontPath = FindFont();
    if (m_FontPath.empty()) {
      Log::Error("Text: no font found (install fonts-dejavu-core or set TILTOPIA_FONT); text is not drawn");
    } else {
      // SDL_ttf counts its users, so every canvas starts and ends it for itself.
      if (TTF_Init() != 0) {
        Log::Error(std::string("Text: cannot start SDL_ttf: ") + TTF_GetError());
        m_FontPath.clear();
      } else {
        m_OwnsTtf = true;
      }
    }
  }
  return !m_FontPath.empty();
}

TTF_Font* SdlCanvas::FontFor(int inSize) {
  if (!HasFont()) return nullptr;
  for (const FontEntry& entry : m_Fonts) {
    if (entry.font != nullptr && entry.size == inSize) return entry.font;
  }
  // A new size: take a free slot, or replace the first (sizes are few in practice).
  FontEntry* slot = &m_Fonts[0];
  for (FontEntry& entry : m_Fonts) {
    if (entry.font == nullptr) {
      slot = &entry;
      break;
    }
  }
  // Reached with an open font only when all 16 slots are taken; otherwise the slot is a free one.
  if (slot->font != nullptr) TTF_CloseFont(slot->font);
  slot->font = TTF_OpenFont(m_FontPath.c_str(), inSize);
  slot->size = inSize;
  if (slot->font == nullptr) {
    Log::Error("Text: cannot open font " + m_FontPath + ": " + TTF_GetError());
    // Makes HasFont false from here on, so the error is not repeated for other sizes. Lines
    // already cached can still be drawn.
    m_FontPath.clear();
  }
  return slot->font;
}

// Finds or renders one line. The returned entry belongs to the cache and may be overwritten by a
// later call, so use it before asking for another. Null means no font.
const SdlCanvas::TextEntry* SdlCanvas::Line(std::string_view inText, int inSize) {
  ++m_Tick;
  TextEntry* oldest = &m_Lines[0];
  for (TextEntry& line : m_Lines) {
    // A width of zero marks text that gave no picture, and it counts as a hit so it is not
    // rendered again. Unused entries have size 0, which TextSize cannot produce, so they do not
    // match.
    if (line.size == inSize && line.text == inText && (line.picture.image != nullptr || line.width == 0)) {
      line.lastUse = m_Tick;
      return &line;
    }
    // Unused entries have lastUse 0 while ticks start at 1, so free entries are filled before any
    // line is evicted.
    if (line.lastUse < oldest->lastUse) oldest = &line;
  }
  // Taken before the eviction, so a missing font costs no cached line.
  TTF_Font* font = FontFor(inSize);
  if (font == nullptr) return nullptr;
  FreePicture(oldest->picture);
  *oldest = TextEntry{};
  oldest->text.assign(inText);
  oldest->size = inSize;
  oldest->lastUse = m_Tick;
  ++m_TextRenders;
  // White text, tinted when drawn, so one entry serves every colour.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, oldest->text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return oldest;  // empty or unrenderable text: remembered as nothing to draw
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (argb != nullptr && SDL_LockSurface(argb) == 0) {
    oldest->picture = MakePictureFromArgb(static_cast<const uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch, true);
    SDL_UnlockSurface(argb);
  }
  if (argb != nullptr) {
    oldest->width = argb->w;
    oldest->height = argb->h;
    SDL_FreeSurface(argb);
  }
  // Turns a failed conversion into the same "nothing to draw" entry as empty text.
  if (oldest->picture.image == nullptr) oldest->width = 0;
  return oldest;
}

void SdlCanvas::DrawSprite(std::string_view inSprite, const PixelRect& inRect, const Color& inTint, float inDegrees) {
  Compositor* draws = m_Renderer.Draws();
  if (draws == nullptr || inTint.a <= 0.f || inRect.w <= 0.f || inRect.h <= 0.f) return;
  const TextureInfo& info = m_Textures.Get(inSprite, inRect.h);
  if (!info.Ready()) return;
  const float radians = inDegrees * kDeg2Rad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const Vec2 centre{inRect.x + inRect.w * 0.5f, inRect.y + inRect.h * 0.5f};
  // The two vectors are the picture's full width and height after rotation. A 100 by 40 rectangle
  // at 90 degrees gives (0, 100) and (-40, 0), a clockwise turn on screen about its centre.
  draws->Draw(info.picture, centre, Vec2{c, s} * inRect.w, Vec2{-s, c} * inRect.h, inTint);
}

void SdlCanvas::DrawLines(std::span<const Vec2> inPoints, const Color& inColor, bool inClosed) {
  Compositor* draws = m_Renderer.Draws();
  if (draws == nullptr || inColor.a <= 0.f || inPoints.size() < 2) return;
  // Each segment is a quad two pixels wide, so lines stay visible on a large display.
  constexpr float kHalfWidth = 1.f;
  // Four points make three segments when open and four when closed; the modulo below joins the
  // last point to the first.
  const size_t segments = inClosed ? inPoints.size() : inPoints.size() - 1;
  static constexpr int kQuad[6] = {0, 1, 2, 1, 3, 2};
  for (size_t i = 0; i < segments; ++i) {
    const Vec2& a = inPoints[i];
    const Vec2& b = inPoints[(i + 1) % inPoints.size()];
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Skips repeated points, which have no direction and would divide by zero; the negated test
    // also rejects NaN.
    if (!(length > 1e-4f)) continue;
    // Perpendicular to the segment: from (0, 0) to (10, 0) it is (0, 1), so the quad spans y from
    // -1 to 1.
    const Vec2 side{-d.y / length * kHalfWidth, d.x / length * kHalfWidth};
    const ColorVertex corners[4] = {{a.x + side.x, a.y + side.y, inColor}, {a.x - side.x, a.y - side.y, inColor},
                                    {b.x + side.x, b.y + side.y, inColor}, {b.x - side.x, b.y - side.y, inColor}};
    draws->FillTriangles(corners, kQuad, 6);
  }
}

void SdlCanvas::FillRect(const PixelRect& inRect, const Color& inColor, float inRadius) {
  Compositor* draws = m_Renderer.Draws();
  if (draws == nullptr || inColor.a <= 0.f || inRect.w <= 0.f || inRect.h <= 0.f) return;
  // Capped at half the shorter side so opposite corners cannot overlap: a 40 by 20 rectangle asked
  // for radius 15 gets 10. Whole pixels keep the corner squares and strips the same size.
  const float r = std::floor(std::clamp(inRadius, 0.f, std::min(inRect.w, inRect.h) * 0.5f));
  if (r < 1.f) {
    draws->Fill(inRect.x, inRect.y, inRect.w, inRect.h, inColor);
    return;
  }
  // A cross of two rectangles that do not overlap (so translucent fills stay even), and the corners.
  draws->Fill(inRect.x, inRect.y + r, inRect.w, inRect.h - 2.f * r, inColor);
  draws->Fill(inRect.x + r, inRect.y, inRect.w - 2.f * r, r, inColor);
  draws->Fill(inRect.x + r, inRect.y + inRect.h - r, inRect.w - 2.f * r, r, inColor);
  const TextureInfo& disc = m_Textures.Get(shape::kDisc, 2.f * r);
  if (!disc.Ready()) return;
  // An odd-sized disc gives its extra column and row to the right and bottom quarters, so no pixel
  // is dropped. Each quarter is scaled to r by r.
  const int hw = disc.width / 2;
  const int hh = disc.height / 2;
  draws->DrawPart(disc.picture, 0, 0, hw, hh, inRect.x, inRect.y, r, r, inColor);
  draws->DrawPart(disc.picture, hw, 0, disc.width - hw, hh, inRect.x + inRect.w - r, inRect.y, r, r, inColor);
  draws->DrawPart(disc.picture, 0, hh, hw, disc.height - hh, inRect.x, inRect.y + inRect.h - r, r, r, inColor);
  draws->DrawPart(disc.picture, hw, hh, disc.width - hw, disc.height - hh, inRect.x + inRect.w - r,
                  inRect.y + inRect.h - r, r, r, inColor);
}

// The rectangle only positions the line: longer text is neither wrapped nor clipped, and when
// centred it overhangs both sides equally. A 50 pixel line centred in x 10, width 101 starts at
// 35.5, rounded to 36.
void SdlCanvas::DrawText(std::string_view inText, const PixelRect& inRect, float inPixelHeight, const Color& inColor,
                         TextAlign inAlign) {
  Compositor* draws = m_Renderer.Draws();
  if (draws == nullptr || inText.empty() || inColor.a <= 0.f) return;
  const TextEntry* line = Line(inText, TextSize(inPixelHeight));
  if (line == nullptr || line->picture.image == nullptr) return;
  const float w = static_cast<float>(line->width);
  const float h = static_cast<float>(line->height);
  float x = inRect.x;
  if (inAlign == TextAlign::Center) x = inRect.x + (inRect.w - w) * 0.5f;
  if (inAlign == TextAlign::Right) x = inRect.x + inRect.w - w;
  // Whole pixels: the line is drawn as rendered, without resampling.
  const Vec2 centre{std::round(x) + w * 0.5f, std::round(inRect.y + (inRect.h - h) * 0.5f) + h * 0.5f};
  draws->Draw(line->picture, centre, Vec2{w, 0}, Vec2{0, h}, inColor);
}

bool SdlCanvas::HasGlyphs(std::string_view inText) {
  TTF_Font* font = FontFor(32);
  if (font == nullptr) return false;
  size_t i = 0;
  while (i < inText.size()) {
    const auto lead = static_cast<unsigned char>(inText[i]);
    // Continuation bytes that follow the lead byte, read from its high bits; -1 for a byte that
    // cannot start a character.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= inText.size()) return false;
    // The mask keeps the lead's payload: five, four or three bits for one, two or three extra
    // bytes. For C3 A9 it leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    uint32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(inText[i + static_cast<size_t>(k)]);
      if ((next >> 6) != 0x2) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    if (TTF_GlyphIsProvided32(font, code) == 0) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// Goes through the same rounding and cache as DrawText, so the width matches what is drawn, and
// measuring first leaves the line ready for drawing.
float SdlCanvas::MeasureText(std::string_view inText, float inPixelHeight) {
  if (inText.empty()) return 0.f;
  const TextEntry* line = Line(inText, TextSize(inPixelHeight));
  return line != nullptr ? static_cast<float>(line->width) : 0.f;
}

}  // namespace tt
