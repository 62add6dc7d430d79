#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/jobs/JobPool.h"
#include "engine/jobs/Task.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeImages.h"

namespace tt {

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
      if (slot.large.Ready()) {
        // Tinted copies made from the old picture go with it.
        if (m_Renderer.Draws() != nullptr) m_Renderer.Draws()->ForgetTints();
        FreePicture(slot.large.picture);
      }
      if (slot.prepared != nullptr && slot.preparedHeight == large) {
        slot.prepared->Wait();
        slot.large = *slot.preparedInfo;
        if (slot.large.Ready()) {
          ++m_Uploads;
        } else {
          slot.large = MakeFrom(inName, large, Image{});  // says once that it could not be painted
        }
        slot.prepared.reset();
        slot.preparedInfo.reset();
        slot.preparedHeight = 0;
      } else {
        CancelPrepared(slot);
        slot.large = Make(inName, large);
      }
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

void TextureCache::Prepare(std::string_view inName, float inPixelHeight) {
  const int large = LargeHeightFor(inPixelHeight);
  if (large <= 0 || !m_Source || IsShapeName(inName)) return;
  auto it = m_Slots.find(inName);
  if (it == m_Slots.end()) it = m_Slots.emplace(std::string(inName), Slot{}).first;
  Slot& slot = it->second;
  if (slot.largeHeight == large || (slot.prepared != nullptr && slot.preparedHeight == large)) return;
  CancelPrepared(slot);
  // The source is pure (the same name and size give the same pixels), so what the worker makes is
  // what the frame would have painted itself.
  auto info = std::make_shared<TextureInfo>();
  slot.prepared = JobPool::Shared().Submit(
      [source = m_Source, name = std::string(inName), large, info, before = m_LastPrepared] {
        if (before != nullptr) before->Wait();
        Image image = source(name, large);
        if (image.Empty()) return;
        info->width = image.Width();
        info->height = image.Height();
        info->picture = MakePicture(std::move(image));
      });
  slot.preparedInfo = std::move(info);
  slot.preparedHeight = large;
  m_LastPrepared = slot.prepared;
}

void TextureCache::ReleaseLarge(std::string_view inName) {
  auto it = m_Slots.find(inName);
  if (it == m_Slots.end()) return;
  Slot& slot = it->second;
  CancelPrepared(slot);
  if (!slot.large.Ready() && slot.largeHeight == 0) return;
  if (slot.large.Ready()) {
    if (m_Renderer.Draws() != nullptr) m_Renderer.Draws()->ForgetTintsOf(slot.large.picture);
    FreePicture(slot.large.picture);
  }
  slot.large = {};
  slot.largeHeight = 0;
  ++m_Epoch;  // a memo of the freed picture must look it up again
}

bool TextureCache::HoldsLarge(std::string_view inName, float inPixelHeight) const {
  const int large = LargeHeightFor(inPixelHeight);
  auto it = m_Slots.find(inName);
  if (large <= 0 || it == m_Slots.end()) return false;
  return it->second.largeHeight == large || (it->second.prepared != nullptr && it->second.preparedHeight == large);
}

void TextureCache::CancelPrepared(Slot& ioSlot) {
  if (ioSlot.prepared != nullptr) {
    ioSlot.prepared->Cancel();  // waits for it when it is being made
    FreePicture(ioSlot.preparedInfo->picture);
  }
  ioSlot.prepared.reset();
  ioSlot.preparedInfo.reset();
  ioSlot.preparedHeight = 0;
}

TextureInfo TextureCache::Make(std::string_view inName, int inSize) {
  Image image;
  if (IsShapeName(inName)) {
    image = PaintShape(inName, inSize);
  } else if (m_Source) {
    image = m_Source(inName, inSize);
  }
  return MakeFrom(inName, inSize, std::move(image));
}

TextureInfo TextureCache::MakeFrom(std::string_view inName, int inSize, Image&& inImage) {
  if (inImage.Empty()) {
    // Logged once per name: the other buckets of a missing picture stay quiet.
    bool seen = false;
    if (auto it = m_Slots.find(inName); it != m_Slots.end()) {
      for (size_t i = 0; i < kBuckets.size(); ++i) seen = seen || (it->second.tried[i] && kBuckets[i] != inSize);
    }
    if (!seen) Log::Error("Drawing: no picture named \"" + std::string(inName) + "\"");
    return {};
  }
  TextureInfo info;
  info.width = inImage.Width();
  info.height = inImage.Height();
  info.picture = MakePicture(std::move(inImage));
  if (info.Ready()) {
    ++m_Uploads;
  } else {
    Log::Error("Drawing: cannot make a picture of \"" + std::string(inName) + "\"");
  }
  return info;
}

void TextureCache::Clear() {
  if (m_Renderer.Draws() != nullptr) m_Renderer.Draws()->ForgetTints();
  for (auto& [name, slot] : m_Slots) {
    CancelPrepared(slot);
    for (TextureInfo& info : slot.sizes) FreePicture(info.picture);
    FreePicture(slot.large.picture);
  }
  m_Slots.clear();
  m_LastPrepared.reset();
  ++m_Epoch;
}

void TextureCache::SyncWithRenderer() {
  // Pictures live in memory of their own and outlive a rebuilt drawing target.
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
