#pragma once
// Textures of named pictures, made once and kept. A picture is painted (by the picture source, or by
// the renderer's built-in shapes for names starting with '#') at a pixel size bucket near the size it
// is drawn at, uploaded once, and reused every frame after; nothing is painted or uploaded in a steady
// frame. A name the source cannot paint is remembered as missing (one log line) and draws nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/art/Image.h"
#include "engine/render/Compositor.h"

namespace tt {

class Renderer;
class Task;

/// Paints the named picture with inSize pixels as its height (an empty image when unknown).
using PictureSource = std::function<Image(std::string_view inName, int inSize)>;

/// A picture ready to draw; its image is null for a picture that could not be painted.
struct TextureInfo {
  Picture picture;
  int width = 0;   // pixels
  int height = 0;  // pixels
  bool Ready() const { return picture.image != nullptr; }
  /// Width over height (1 for a missing picture).
  float Aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f; }
};

class TextureCache {
 public:
  /// Sizes pictures are painted at, in pixels of height: steps of about 1.5 so a picture is never
  /// magnified by more than 1.5 nor shrunk by more than 1.5.
  static constexpr std::array<int, 13> kBuckets{16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024};

  explicit TextureCache(Renderer& inRenderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void SetSource(PictureSource inSource);

  /// The picture's texture for drawing about inPixelHeight tall (display pixels). Never null: a
  /// missing picture gives an info whose texture is null. A picture drawn taller than the largest
  /// bucket (a backdrop as tall as the display) is painted at exactly its drawn height, rounded, so
  /// that it is copied unscaled; it is painted again only when that height changes.
  const TextureInfo& Get(std::string_view inName, float inPixelHeight);
  /// Index into kBuckets of the smallest bucket at least inPixelHeight (the last for larger sizes).
  static size_t BucketFor(float inPixelHeight);
  /// The exact height a picture drawn inPixelHeight tall is painted at, or 0 when a bucket serves.
  static int LargeHeightFor(float inPixelHeight);

  /// Starts making the picture for drawing inPixelHeight tall on a worker, when it is one painted at
  /// its exact height (see LargeHeightFor) and not made yet at that height: the first Get of it then
  /// takes what the worker made (waiting for it if need be) instead of painting it in that frame.
  void Prepare(std::string_view inName, float inPixelHeight);
  /// Frees the picture made at its exact height (a display-sized backdrop of a screen far from the
  /// view) and stops one being prepared; the next Get makes it again. Bucket sizes are kept.
  void ReleaseLarge(std::string_view inName);
  /// Whether the picture is held, or being prepared, at the exact height for inPixelHeight.
  bool HoldsLarge(std::string_view inName, float inPixelHeight) const;

  /// Drops every texture (the renderer was replaced, or the pictures changed).
  void Clear();
  /// Drops the textures when the renderer they were made on is gone.
  void SyncWithRenderer();
  /// Textures made since start (tests check that a steady frame makes none).
  size_t UploadCount() const { return m_Uploads; }
  /// Changes whenever cached textures are dropped (infos handed out before are then stale).
  uint32_t Epoch() const { return m_Epoch; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view inKey) const { return std::hash<std::string_view>{}(inKey); }
  };
  struct Slot {
    std::array<TextureInfo, kBuckets.size()> sizes{};
    std::array<bool, kBuckets.size()> tried{};
    TextureInfo large{};  // painted at largeHeight pixels, beyond the last bucket
    int largeHeight = 0;
    // A large picture being made on a worker, at preparedHeight pixels.
    std::shared_ptr<Task> prepared;
    std::shared_ptr<TextureInfo> preparedInfo;
    int preparedHeight = 0;
  };
  TextureInfo Make(std::string_view inName, int inSize);
  TextureInfo MakeFrom(std::string_view inName, int inSize, Image&& inImage);
  static void CancelPrepared(Slot& ioSlot);

  Renderer& m_Renderer;
  PictureSource m_Source;
  std::unordered_map<std::string, Slot, Hash, std::equal_to<>> m_Slots;
  uint32_t m_Generation = 0;
  uint32_t m_Epoch = 1;
  size_t m_Uploads = 0;
  // The last picture handed to a worker: the next one starts after it, so that only one display-sized
  // picture is being painted (and copied) at a time beside those already kept.
  std::shared_ptr<Task> m_LastPrepared;
};

/// A drawable's memo of the texture it drew last frame, so a steady frame finds it again without a
/// lookup by name: it looks the name up again only when the name, the size bucket or the cache's
/// epoch changed.
class PictureMemo {
 public:
  const TextureInfo& Resolve(TextureCache& inCache, std::string_view inName, float inPixelHeight);

 private:
  const TextureInfo* m_Info = nullptr;
  uint32_t m_Epoch = 0;
  size_t m_Bucket = 0;
  int m_LargeHeight = 0;
  std::string m_Name;
};


}  // namespace tt
