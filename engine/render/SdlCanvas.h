#pragma once
// The overlay canvas, drawn by the renderer's compositor: named sprites from the texture cache,
// rounded rectangles (three plain rectangles and four anti-aliased quarter discs), and one-line text
// rendered by SDL2_ttf.
//
// Text uses the bold sans font of the system's DejaVu family (TILTOPIA_FONT overrides the path); when
// no font can be found, one line is logged and text draws nothing (MeasureText gives 0). Rendered lines
// are kept in a small least-recently-used cache keyed by (text, pixel height), so a steady frame draws
// text without allocating; colours are applied at draw time and do not make new entries.
#include <array>
#include <cstdint>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/Compositor.h"

typedef struct _TTF_Font TTF_Font;

namespace tt {

class Renderer;
class TextureCache;

class SdlCanvas final : public Canvas {
 public:
  static constexpr size_t kTextCacheSize = 64;

  SdlCanvas(Renderer& inRenderer, TextureCache& inTextures);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  void DrawSprite(std::string_view inSprite, const PixelRect& inRect, const Color& inTint, float inDegrees = 0.f) override;
  void FillRect(const PixelRect& inRect, const Color& inColor, float inRadius = 0.f) override;
  void DrawText(std::string_view inText, const PixelRect& inRect, float inPixelHeight, const Color& inColor,
                TextAlign inAlign = TextAlign::Center) override;
  float MeasureText(std::string_view inText, float inPixelHeight) override;
  void DrawLines(std::span<const Vec2> inPoints, const Color& inColor, bool inClosed) override;

  /// True when a font was found and opened.
  bool HasFont();
  /// True when inText is well-formed UTF-8 and the font draws every character of it (no missing-glyph
  /// boxes); false without a font.
  bool HasGlyphs(std::string_view inText);
  /// Lines rendered to textures since start (tests check that steady frames render none).
  size_t TextRenders() const { return m_TextRenders; }
  /// Drops every cached line and font.
  void Flush();

 private:
  struct TextEntry {
    std::string text;
    int size = 0;
    Picture picture;
    int width = 0;
    int height = 0;
    uint64_t lastUse = 0;
  };
  struct FontEntry {
    int size = 0;
    TTF_Font* font = nullptr;
  };
  TTF_Font* FontFor(int inSize);
  const TextEntry* Line(std::string_view inText, int inSize);

  Renderer& m_Renderer;
  TextureCache& m_Textures;
  std::string m_FontPath;
  bool m_FontSearched = false;
  bool m_OwnsTtf = false;
  std::array<FontEntry, 16> m_Fonts{};
  std::array<TextEntry, kTextCacheSize> m_Lines{};
  uint64_t m_Tick = 0;
  size_t m_TextRenders = 0;
};

}  // namespace tt
