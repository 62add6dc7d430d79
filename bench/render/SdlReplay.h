/*
 * Replays a logged frame into a 1080 x 1920 surface that the object owns, through an SDL software
 * renderer bound to it. Prepare must see a log before Draw replays it: it turns the pictures into
 * textures and converts the vertices, which Draw then indexes by each call's own offsets. Calls
 * are drawn in log order, since later ones blend over earlier ones. Textures stay cached across
 * logs until destruction, while the vertices belong to the last log prepared.
 */
#pragma once
// SDL's own software drawing of a frame the compositor logged: the same calls, replayed through
// SDL_RenderCopyEx, fills and geometry. The way this program drew before it had a compositor; kept
// as the baseline to time against and to compare pictures with.
#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Compositor.h"
#include "engine/render/DrawContext.h"

namespace bench {

/// SDL's software renderer over a surface of its own, drawing a logged frame with SDL calls.
class SdlReplay {
 public:
  SdlReplay() {
    m_Surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    m_Sdl = SDL_CreateSoftwareRenderer(m_Surface);
  }
  // Textures belong to the renderer and the renderer draws into the surface, so they are released
  // in that order.
  ~SdlReplay() {
    for (auto& [image, texture] : m_Textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(m_Sdl);
    SDL_FreeSurface(m_Surface);
  }
  // A copy would hold the same raw SDL pointers and destroy them a second time.
  SdlReplay(const SdlReplay&) = delete;
  SdlReplay& operator=(const SdlReplay&) = delete;

  // Still owned by this object: callers must not free it or use it after the replay is gone.
  SDL_Surface* Surface() const { return m_Surface; }

  void Prepare(const tt::DrawLog& inLog) {
    for (const tt::DrawCall& call : inLog.calls) {
      if (call.picture.image != nullptr) Texture(call.picture);
    }
    // Replaced rather than appended to, so that firstVertex in the log's calls indexes this array
    // directly.
    m_Vertices.clear();
    for (const tt::ColorVertex& v : inLog.vertices) {
      m_Vertices.push_back({{v.x, v.y}, ToSdl(v.color), {0, 0}});
    }
  }

  void Draw(const tt::DrawLog& inLog) {
    SDL_SetRenderDrawBlendMode(m_Sdl, SDL_BLENDMODE_BLEND);
    for (const tt::DrawCall& call : inLog.calls) {
      const SDL_Color c = ToSdl(call.color);
      switch (call.kind) {
        case tt::DrawCall::Kind::Clear:
          SDL_SetRenderDrawColor(m_Sdl, c.r, c.g, c.b, 255);
          SDL_RenderClear(m_Sdl);
          break;
        case tt::DrawCall::Kind::Draw: {
          SDL_Texture* texture = Texture(call.picture);
          // Calls that share a picture share its texture, so tint and alpha are set again before
          // every copy.
          SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
          SDL_SetTextureAlphaMod(texture, c.a);
          const float w = std::sqrt(call.across.x * call.across.x + call.across.y * call.across.y);
          // The cross product over the width gives the height at right angles to across, negative
          // for a mirrored picture. Across (0, 100) and down (-50, 0) give 5000 / 100 = 50, turned
          // 90 degrees; across (100, 0) and down (0, -50) give -50, so height 50 and a vertical
          // flip. The floor on w avoids dividing by zero.
          const float signedH = (call.across.x * call.down.y - call.across.y * call.down.x) / std::max(w, 1e-6f);
          const float h = std::abs(signedH);
          const SDL_FRect dst{call.centre.x - w * 0.5f, call.centre.y - h * 0.5f, w, h};
          const double degrees = std::atan2(call.across.y, call.across.x) * tt::kRad2Deg;
          if (std::abs(degrees) < 0.01 && signedH > 0.f) {
            SDL_RenderCopyF(m_Sdl, texture, nullptr, &dst);
          } else {
            SDL_RenderCopyExF(m_Sdl, texture, nullptr, &dst, degrees, nullptr,
                              signedH < 0.f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
          }
          break;
        }
        case tt::DrawCall::Kind::DrawPart: {
          SDL_Texture* texture = Texture(call.picture);
          SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
          SDL_SetTextureAlphaMod(texture, c.a);
          // The texture holds only the cropped part, so source positions shift by the crop: srcX
          // 40 with cropX 30 reads from column 10.
          const SDL_Rect src{call.srcX - call.picture.cropX, call.srcY - call.picture.cropY, call.srcW, call.srcH};
          const SDL_FRect dst{call.x, call.y, call.w, call.h};
          SDL_RenderCopyF(m_Sdl, texture, &src, &dst);
          break;
        }
        case tt::DrawCall::Kind::Fill: {
          SDL_SetRenderDrawColor(m_Sdl, c.r, c.g, c.b, c.a);
          const SDL_FRect rect{call.x, call.y, call.w, call.h};
          SDL_RenderFillRectF(m_Sdl, &rect);
          break;
        }
        case tt::DrawCall::Kind::Triangles:
          // Without indices, every three vertices in a row form one triangle.
          SDL_RenderGeometry(m_Sdl, nullptr, m_Vertices.data() + call.firstVertex, call.vertexCount, nullptr, 0);
          break;
        case tt::DrawCall::Kind::Multiply:
          // Multiplies the whole surface by the colour; blending is then restored for the fills
          // and triangles that follow.
          SDL_SetRenderDrawBlendMode(m_Sdl, SDL_BLENDMODE_MOD);
          SDL_SetRenderDrawColor(m_Sdl, c.r, c.g, c.b, 255);
          SDL_RenderFillRect(m_Sdl, nullptr);
          SDL_SetRenderDrawBlendMode(m_Sdl, SDL_BLENDMODE_BLEND);
          break;
      }
    }
    // SDL may queue draw calls, so the surface's pixels are complete only after this flush.
    SDL_RenderFlush(m_Sdl);
  }

 private:
  static SDL_Color ToSdl(const tt::Color& inColor) {
    return {tt::ChannelByte(inColor.r), tt::ChannelByte(inColor.g), tt::ChannelByte(inColor.b), tt::ChannelByte(inColor.a)};
  }
  /// An SDL texture of the picture's straight colours, made once.
  SDL_Texture* Texture(const tt::Picture& inPicture) {
    if (auto it = m_Textures.find(inPicture.image); it != m_Textures.end()) return it->second;
    const int w = inPicture.width;
    const int h = inPicture.height;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    const auto* data = reinterpret_cast<const uint8_t*>(pixman_image_get_data(inPicture.image));
    const int stride = pixman_image_get_stride(inPicture.image);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint32_t out = 0;
        if (inPicture.white) {
          // A white picture stores one byte per pixel, used as alpha over white, so the colour
          // modulation alone decides its colour.
          out = static_cast<uint32_t>(data[y * stride + x]) << 24 | 0xFFFFFFu;
        } else {
          const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
          const uint32_t a = p >> 24;
          // Undoes premultiplied alpha with rounding: c 64 at a 128 gives (16320 + 64) / 128 =
          // 128. Alpha 0 gives 0 instead of dividing by zero, and the cap keeps a channel larger
          // than its alpha within a byte.
          auto un = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
          out = a << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
        }
        pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = out;
      }
    }
    SDL_Texture* texture = SDL_CreateTexture(m_Sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m_Textures.emplace(inPicture.image, texture);
    return texture;
  }

  SDL_Surface* m_Surface = nullptr;
  SDL_Renderer* m_Sdl = nullptr;
  // Keyed by image address alone: pixels changed after the first use do not reach the texture.
  std::map<const void*, SDL_Texture*> m_Textures;
  std::vector<SDL_Vertex> m_Vertices;
};

}  // namespace bench
