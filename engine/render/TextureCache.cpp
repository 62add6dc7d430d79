#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeImages.h"

namespace tt {

SDL_Texture* UploadImage(Renderer& inRenderer, const Image& inImage) {
  if (inImage.Empty() || inRenderer.Sdl() == nullptr) return nullptr;
  const int w = inImage.Width();
  const int h = inImage.Height();
  // ARGB8888 matches the software target, so the blitter needs no format conversion per draw.
  SDL_Texture* texture = SDL_CreateTexture(inRenderer.Sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (texture == nullptr) {
    Log::Error(std::string("Drawing: cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  std::vector<uint32_t> converted(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, inImage.Data(), w * 4, SDL_PIXELFORMAT_ARGB8888, converted.data(), w * 4);
  SDL_UpdateTexture(texture, nullptr, converted.data(), w * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

TextureCache::TextureCache(Renderer& inRenderer) : m_Renderer(inRenderer), m_Generation(inRenderer.Generation()) {
  m_Slots.reserve(64);
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::SetSource(PictureSource inSource) {
  m_Source = std::move(inSource);
  Clear();
}

size_t TextureCache::BucketFor(float inPixelHeight) {
  for (size_t i = 0; i < kBuckets.size(); ++i) {
    if (inPixelHeight <= static_cast<float>(kBuckets[i])) return i;
  }
  return kBuckets.size() - 1;
}

int TextureCache::LargeHeightFor(float inPixelHeight) {
  if (!(inPixelHeight > static_cast<float>(kBuckets.back()))) return 0;
  // A bound on what is painted: a picture drawn absurdly large is painted at 4096 and scaled.
  return static_cast<int>(std::lround(std::min(inPixelHeight, 4096.f)));
}

const TextureInfo& TextureCache::Get(std::string_view inName, float inPixelHeight) {
  auto it = m_Slots.find(inName);
  if (it == m_Slots.end()) it = m_Slots.emplace(std::string(inName), Slot{}).first;
  Slot& slot = it->second;
  if (const int large = LargeHeightFor(inPixelHeight); large > 0) {
    if (slot.largeHeight != large) {
      if (slot.large.texture != nullptr) SDL_DestroyTexture(slot.large.texture);
      slot.large = Make(inName, large);
      slot.largeHeight = large;
    }
    return slot.large;
  }
  const size_t bucket = BucketFor(inPixelHeight);
  if (!slot.tried[bucket]) {
    slot.tried[bucket] = true;
    slot.sizes[bucket] = Make(inName, kBuckets[bucket]);
  }
  return slot.sizes[bucket];
}

TextureInfo TextureCache::Make(std::string_view inName, int inSize) {
  Image image;
  if (IsShapeName(inName)) {
    image = PaintShape(inName, inSize);
  } else if (m_Source) {
    image = m_Source(inName, inSize);
  }
  if (image.Empty()) {
    // Logged once per name: the other buckets of a missing picture stay quiet.
    bool seen = false;
    if (auto it = m_Slots.find(inName); it != m_Slots.end()) {
      for (size_t i = 0; i < kBuckets.size(); ++i) seen = seen || (it->second.tried[i] && kBuckets[i] != inSize);
    }
    if (!seen) Log::Error("Drawing: no picture named \"" + std::string(inName) + "\"");
    return {};
  }
  TextureInfo info;
  info.texture = UploadImage(m_Renderer, image);
  info.width = image.Width();
  info.height = image.Height();
  if (info.texture != nullptr) ++m_Uploads;
  return info;
}

void TextureCache::Clear() {
  SyncWithRenderer();  // textures of a replaced renderer are gone already
  for (auto& [name, slot] : m_Slots) {
    for (TextureInfo& info : slot.sizes) {
      if (info.texture != nullptr) SDL_DestroyTexture(info.texture);
    }
    if (slot.large.texture != nullptr) SDL_DestroyTexture(slot.large.texture);
  }
  m_Slots.clear();
  ++m_Epoch;
}

void TextureCache::SyncWithRenderer() {
  if (m_Generation == m_Renderer.Generation()) return;
  // The old renderer destroyed its textures with itself: forget them without destroying again.
  m_Slots.clear();
  ++m_Epoch;
  m_Generation = m_Renderer.Generation();
}

const TextureInfo& PictureMemo::Resolve(TextureCache& inCache, std::string_view inName, float inPixelHeight) {
  const size_t bucket = TextureCache::BucketFor(inPixelHeight);
  const int large = TextureCache::LargeHeightFor(inPixelHeight);
  if (m_Info != nullptr && m_Epoch == inCache.Epoch() && m_Bucket == bucket && m_LargeHeight == large &&
      m_Name == inName) {
    return *m_Info;
  }
  // Map nodes never move, so the info stays where it is until the cache drops it (a new epoch).
  m_Info = &inCache.Get(inName, inPixelHeight);
  m_Epoch = inCache.Epoch();
  m_Bucket = bucket;
  m_LargeHeight = large;
  m_Name.assign(inName);
  return *m_Info;
}

}  // namespace tt
