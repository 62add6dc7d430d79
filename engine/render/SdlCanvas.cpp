#include "engine/render/SdlCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/log/Log.h"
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
    : m_Renderer(inRenderer), m_Textures(inTextures), m_Generation(inRenderer.Generation()) {}

SdlCanvas::~SdlCanvas() {
  Flush();
  if (m_OwnsTtf) TTF_Quit();
}

void SdlCanvas::Flush() {
  const bool alive = m_Generation == m_Renderer.Generation();
  for (TextEntry& line : m_Lines) {
    // Textures of a replaced renderer died with it.
    if (line.texture != nullptr && alive) SDL_DestroyTexture(line.texture);
    line = TextEntry{};
  }
  for (FontEntry& font : m_Fonts) {
    if (font.font != nullptr) TTF_CloseFont(font.font);
    font = FontEntry{};
  }
}

void SdlCanvas::SyncWithRenderer() {
  if (m_Generation == m_Renderer.Generation()) return;
  for (TextEntry& line : m_Lines) line = TextEntry{};
  m_Generation = m_Renderer.Generation();
}

bool SdlCanvas::HasFont() {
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
  if (slot->font != nullptr) TTF_CloseFont(slot->font);
  slot->font = TTF_OpenFont(m_FontPath.c_str(), inSize);
  slot->size = inSize;
  if (slot->font == nullptr) {
    Log::Error("Text: cannot open font " + m_FontPath + ": " + TTF_GetError());
    m_FontPath.clear();
  }
  return slot->font;
}

const SdlCanvas::TextEntry* SdlCanvas::Line(std::string_view inText, int inSize) {
  SyncWithRenderer();
  ++m_Tick;
  TextEntry* oldest = &m_Lines[0];
  for (TextEntry& line : m_Lines) {
    if (line.size == inSize && line.text == inText && (line.texture != nullptr || line.width == 0)) {
      line.lastUse = m_Tick;
      return &line;
    }
    if (line.lastUse < oldest->lastUse) oldest = &line;
  }
  TTF_Font* font = FontFor(inSize);
  if (font == nullptr) return nullptr;
  if (oldest->texture != nullptr) SDL_DestroyTexture(oldest->texture);
  *oldest = TextEntry{};
  oldest->text.assign(inText);
  oldest->size = inSize;
  oldest->lastUse = m_Tick;
  ++m_TextRenders;
  // White text, tinted when drawn, so one entry serves every colour.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, oldest->text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return oldest;  // empty or unrenderable text: remembered as nothing to draw
  oldest->texture = SDL_CreateTextureFromSurface(m_Renderer.Sdl(), surface);
  oldest->width = surface->w;
  oldest->height = surface->h;
  SDL_FreeSurface(surface);
  if (oldest->texture != nullptr) {
    SDL_SetTextureBlendMode(oldest->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(oldest->texture, SDL_ScaleModeLinear);
  } else {
    oldest->width = 0;
  }
  return oldest;
}

void SdlCanvas::DrawSprite(std::string_view inSprite, const PixelRect& inRect, const Color& inTint, float inDegrees) {
  if (inTint.a <= 0.f || inRect.w <= 0.f || inRect.h <= 0.f) return;
  m_Textures.SyncWithRenderer();
  const TextureInfo& info = m_Textures.Get(inSprite, inRect.h);
  if (info.texture == nullptr) return;
  SDL_SetTextureColorMod(info.texture, ChannelByte(inTint.r), ChannelByte(inTint.g), ChannelByte(inTint.b));
  SDL_SetTextureAlphaMod(info.texture, ChannelByte(inTint.a));
  const SDL_FRect dst{inRect.x, inRect.y, inRect.w, inRect.h};
  if (std::abs(inDegrees) < 0.01f) {
    SDL_RenderCopyF(m_Renderer.Sdl(), info.texture, nullptr, &dst);
  } else {
    SDL_RenderCopyExF(m_Renderer.Sdl(), info.texture, nullptr, &dst, static_cast<double>(inDegrees), nullptr, SDL_FLIP_NONE);
  }
}

void SdlCanvas::DrawLines(std::span<const Vec2> inPoints, const Color& inColor, bool inClosed) {
  if (inColor.a <= 0.f || inPoints.size() < 2) return;
  SDL_Renderer* sdl = m_Renderer.Sdl();
  const SDL_Color c = ToSdlColor(inColor);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
  // One-pixel lines drawn twice, a pixel apart, so they stay visible on a large display.
  const size_t segments = inClosed ? inPoints.size() : inPoints.size() - 1;
  for (const float shift : {0.f, 1.f}) {
    for (size_t i = 0; i < segments; ++i) {
      const Vec2& a = inPoints[i];
      const Vec2& b = inPoints[(i + 1) % inPoints.size()];
      SDL_RenderDrawLineF(sdl, a.x + shift, a.y + shift, b.x + shift, b.y + shift);
    }
  }
}

void SdlCanvas::FillRect(const PixelRect& inRect, const Color& inColor, float inRadius) {
  if (inColor.a <= 0.f || inRect.w <= 0.f || inRect.h <= 0.f) return;
  SDL_Renderer* sdl = m_Renderer.Sdl();
  const SDL_Color c = ToSdlColor(inColor);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
  const float r = std::floor(std::clamp(inRadius, 0.f, std::min(inRect.w, inRect.h) * 0.5f));
  if (r < 1.f) {
    const SDL_FRect all{inRect.x, inRect.y, inRect.w, inRect.h};
    SDL_RenderFillRectF(sdl, &all);
    return;
  }
  // A cross of two rectangles that do not overlap (so translucent fills stay even), and the corners.
  const SDL_FRect middle{inRect.x, inRect.y + r, inRect.w, inRect.h - 2.f * r};
  const SDL_FRect top{inRect.x + r, inRect.y, inRect.w - 2.f * r, r};
  const SDL_FRect bottom{inRect.x + r, inRect.y + inRect.h - r, inRect.w - 2.f * r, r};
  SDL_RenderFillRectF(sdl, &middle);
  SDL_RenderFillRectF(sdl, &top);
  SDL_RenderFillRectF(sdl, &bottom);
  m_Textures.SyncWithRenderer();
  const TextureInfo& disc = m_Textures.Get(shape::kDisc, 2.f * r);
  if (disc.texture == nullptr) return;
  SDL_SetTextureColorMod(disc.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(disc.texture, c.a);
  const int hw = disc.width / 2;
  const int hh = disc.height / 2;
  const SDL_Rect quarters[4] = {{0, 0, hw, hh}, {hw, 0, disc.width - hw, hh}, {0, hh, hw, disc.height - hh},
                                {hw, hh, disc.width - hw, disc.height - hh}};
  const SDL_FRect corners[4] = {{inRect.x, inRect.y, r, r},
                                {inRect.x + inRect.w - r, inRect.y, r, r},
                                {inRect.x, inRect.y + inRect.h - r, r, r},
                                {inRect.x + inRect.w - r, inRect.y + inRect.h - r, r, r}};
  for (int i = 0; i < 4; ++i) SDL_RenderCopyF(sdl, disc.texture, &quarters[i], &corners[i]);
}

void SdlCanvas::DrawText(std::string_view inText, const PixelRect& inRect, float inPixelHeight, const Color& inColor,
                         TextAlign inAlign) {
  if (inText.empty() || inColor.a <= 0.f) return;
  const TextEntry* line = Line(inText, TextSize(inPixelHeight));
  if (line == nullptr || line->texture == nullptr) return;
  const SDL_Color c = ToSdlColor(inColor);
  SDL_SetTextureColorMod(line->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(line->texture, c.a);
  const float w = static_cast<float>(line->width);
  const float h = static_cast<float>(line->height);
  float x = inRect.x;
  if (inAlign == TextAlign::Center) x = inRect.x + (inRect.w - w) * 0.5f;
  if (inAlign == TextAlign::Right) x = inRect.x + inRect.w - w;
  const SDL_FRect dst{std::round(x), std::round(inRect.y + (inRect.h - h) * 0.5f), w, h};
  SDL_RenderCopyF(m_Renderer.Sdl(), line->texture, nullptr, &dst);
}

float SdlCanvas::MeasureText(std::string_view inText, float inPixelHeight) {
  if (inText.empty()) return 0.f;
  const TextEntry* line = Line(inText, TextSize(inPixelHeight));
  return line != nullptr ? static_cast<float>(line->width) : 0.f;
}

}  // namespace tt
