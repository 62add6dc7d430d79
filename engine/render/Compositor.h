#pragma once
// Draws every frame in software into a frame of premultiplied ARGB8888 pixels (pixman does the
// blending and the affine resampling): pictures placed along two screen vectors (so turned, scaled,
// mirrored and foreshortened alike), filled rectangles, triangles with a colour per corner, and a
// multiply over the whole frame. The same pixels serve screenshots, headless runs and the window,
// which only shows the finished frame, so every machine draws the same picture at the same cost.
//
// What makes it cheap, measured at 1080 x 1920 (bench/render):
//  - a picture drawn at its own size, not turned, is a plain blend (or a copy when it is opaque);
//  - a plain white picture (discs, dots, flat squares, text) tinted by a colour is drawn as that
//    colour through the picture's coverage, so tints cost nothing and make no copies;
//  - a coloured picture with a colour tint is tinted once and kept (keyed by picture and colour);
//  - an opaque white square that is not turned is a rectangle fill;
//  - a large picture stretched upright to the same size frame after frame is resampled once and kept;
//  - a tint's alpha goes through a one-pixel mask, set per draw, so no draw allocates;
//  - the clear is made only when something needs it: a first draw that covers the whole frame with
//    opaque pixels (a backdrop at the display's size) replaces it;
//  - only what changed is drawn again. A frame (from Clear to the moment its pixels are wanted) is
//    kept as a list of calls and compared with the list whose pixels the frame holds: the boxes of
//    the calls that differ, old and new, make the damage, and the calls are played again clipped to
//    it. A call's look is everything that decides its pixels (picture and its serial, placement,
//    tint, corners), so a tint, a fade, an animation frame or a new line of text counts as a change
//    wherever it sits. Nothing changed: nothing is drawn. Most of the frame changed (a pan): it is
//    drawn in full. Each pixel is computed alone, so the result is the same as a full redraw.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/art/Image.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/DamageRegion.h"

typedef union pixman_image pixman_image_t;

namespace tt {

/// A picture ready to draw: premultiplied ARGB8888 pixels in a pixman image (null when missing).
/// Only the part that is not fully transparent is kept (every pixel drawn costs the same, seen or
/// not): the image is width x height pixels at (cropX, cropY) of the whole fullWidth x fullHeight.
struct Picture {
  pixman_image_t* image = nullptr;
  // The same pixels, for resampled draws: it keeps a transform set (pixman frees and reallocates a
  // transform each time one is set after being cleared, which would allocate in every frame).
  pixman_image_t* view = nullptr;
  int width = 0;
  int height = 0;
  int fullWidth = 0;
  int fullHeight = 0;
  int cropX = 0;
  int cropY = 0;
  bool white = false;   // every pixel is white at some coverage: tints are drawn as solid colour
  bool opaque = false;  // every pixel is fully opaque
  // Unique to each picture made (0 for none): a picture made where a freed one was is still new.
  uint64_t serial = 0;
};

/// Makes a picture of a straight-RGBA image (an empty picture for an empty image).
Picture MakePicture(const Image& inImage);
/// The same, taking the image's pixels over where they can be used as they are (a picture with
/// nothing to crop away and not all white, such as a backdrop): no second display-sized copy.
Picture MakePicture(Image&& inImage);
/// Makes a picture of premultiplied ARGB8888 pixels, copied (for text rendered by SDL_ttf).
Picture MakePictureFromArgb(const uint32_t* inPixels, int inWidth, int inHeight, int inPitchBytes, bool inPremultiply);
void FreePicture(Picture& ioPicture);

/// A corner of a coloured triangle, in display pixels.
struct ColorVertex {
  float x = 0, y = 0;
  Color color;
};

/// One drawing call as the compositor received it (kept only while a log is attached: benchmarks
/// replay a real frame through other drawing code with it).
struct DrawCall {
  enum class Kind { Clear, Draw, DrawPart, Fill, Triangles, Multiply };
  Kind kind = Kind::Draw;
  Picture picture;
  Vec2 centre, across, down;  // Draw
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // DrawPart
  float x = 0, y = 0, w = 0, h = 0;  // DrawPart, Fill
  Color color;
  int firstVertex = 0, vertexCount = 0;  // Triangles: a range of the log's vertices, three a triangle
};
struct DrawLog {
  std::vector<DrawCall> calls;
  std::vector<ColorVertex> vertices;
};

class Compositor {
 public:
  Compositor();
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  /// Draws into inPixels (ARGB8888, inStride bytes a row), owned by the caller; they must outlive
  /// drawing or the next Attach.
  void Attach(uint32_t* inPixels, int inWidth, int inHeight, int inStride);
  /// Draws into a frame of its own of this size (kept while the size stays).
  void Allocate(int inWidth, int inHeight);
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  /// Draws the frame begun by the last Clear where it differs from the frame the pixels hold.
  /// Pixels() and Read() do so themselves; whoever shows the pixels through memory of their own (a
  /// window surface made over Pixels()) calls it before showing them. Calls made after it, before
  /// the next Clear, are drawn at once over the finished frame.
  void Finish();
  /// The same as Finish (the name the window's present path knows).
  void FlushClear() const { const_cast<Compositor*>(this)->Finish(); }
  /// The frame's pixels, every call so far drawn.
  const uint32_t* Pixels() const {
    FlushClear();
    return m_Pixels;
  }
  int Stride() const { return m_Stride; }
  /// The frame as straight RGBA (it is opaque, so premultiplied and straight agree).
  void Read(Image& outImage) const;

  /// Sets every pixel to the opaque colour.
  void Clear(const Color& inColor);
  /// A picture centred on inCentre; inAcross runs from its left edge to its right edge, inDown from
  /// its top to its bottom (display pixels); negative directions mirror it. Multiplied by inTint.
  void Draw(const Picture& inPicture, Vec2 inCentre, Vec2 inAcross, Vec2 inDown, const Color& inTint);
  /// Part of a picture (source pixels inSrc* ) stretched over a display rectangle, not turned.
  void DrawPart(const Picture& inPicture, int inSrcX, int inSrcY, int inSrcW, int inSrcH, float inX, float inY,
                float inW, float inH, const Color& inTint);
  /// A rectangle blended over the frame (edges at whole pixels).
  void Fill(float inX, float inY, float inW, float inH, const Color& inColor);
  /// Triangles (three indices each into inVertices), colours blended across each, no anti-aliasing.
  void FillTriangles(const ColorVertex* inVertices, const int* inIndices, int inIndexCount);
  /// Multiplies every pixel by an opaque colour (the world's lighting).
  void Multiply(const Color& inColor);

  /// Logs every call into inLog from now on (null stops).
  void SetLog(DrawLog* inLog) { m_Log = inLog; }

  /// Sends every call to inMirror as well, sized like this frame (null stops): tests draw the same
  /// frames through a compositor that draws in full and compare.
  void SetMirror(Compositor* inMirror) { m_Mirror = inMirror; }
  /// Off: every frame is drawn in full (a reference to compare with, and benchmarks of the full cost).
  void SetDamageTracking(bool inOn) { m_Tracking = inOn; }
  /// What the last Finish drew (empty when nothing changed).
  const DamageRegion& LastDamage() const { return m_Damage; }
  /// Everything drawn since the last call (frames finished and calls drawn at once), then forgets it:
  /// what a window has yet to be shown.
  void TakeUnshown(DamageRegion& outRegion);

  /// Coloured copies kept for tints (tests, diagnostics).
  size_t TintedCopies() const { return m_Tinted.size(); }
  /// Large pictures kept at the size they are stretched to (tests, diagnostics).
  size_t StretchedCopies() const { return m_Stretched.size(); }
  /// Drops the tinted copies (their pictures are about to be freed).
  void ForgetTints();
  /// Drops the tinted and stretched copies made from one picture (it is about to be freed), and
  /// keeps those of every other picture.
  void ForgetTintsOf(const Picture& inPicture);

 private:
  struct TintKey {
    pixman_image_t* image;
    uint32_t rgb;
    bool operator==(const TintKey&) const = default;
  };
  struct TintHash {
    size_t operator()(const TintKey& inKey) const {
      return std::hash<const void*>{}(inKey.image) ^ (static_cast<size_t>(inKey.rgb) * 0x9E3779B97F4A7C15ull);
    }
  };
  struct Tint {
    pixman_image_t* image = nullptr;
    pixman_image_t* view = nullptr;
  };
  /// A call of the frame as kept until it is drawn: the call, where it lands, and how it is drawn.
  struct Item {
    DrawCall call;
    PixelBox bounds;        // every pixel the call can change
    uint64_t look = 0;      // hash of what decides its pixels
    // A kept stretched copy to draw instead: held while the frame is open, afterwards only compared.
    pixman_image_t* stretched = nullptr;
    bool held = false;      // the picture's images are referenced until the frame is drawn
  };
  /// Keeps a call: in the open frame, or (no frame open) drawn at once over the finished one.
  void Submit(Item& ioItem, const ColorVertex* inVertices);
  void Execute(const Item& inItem, const ColorVertex* inVertices, const PixelBox& inClip);
  void ExecuteDraw(const Item& inItem, const PixelBox& inClip);
  void ExecuteDrawPart(const Item& inItem, const PixelBox& inClip);
  void ExecuteFill(const DrawCall& inCall, const PixelBox& inClip);
  void ExecuteTriangles(const ColorVertex* inVertices, int inCount, const PixelBox& inClip);
  void ExecuteMultiply(const Color& inColor, const PixelBox& inClip);
  /// The boxes of the calls that differ between the open frame and the one shown.
  void FindDamage();
  bool SameLook(const Item& inNew, const Item& inOld) const;
  void ReleaseItems(std::vector<Item>& ioItems);
  /// Makes the owed clear over the clip.
  void MakeClear(const PixelBox& inClip);
  /// A composite onto the frame clipped to inClip (source and mask coordinates move with it).
  void Composite(int inOp, pixman_image_t* inSource, pixman_image_t* inMask, int inSrcX, int inSrcY, int inMaskX,
                 int inMaskY, int inX, int inY, int inW, int inH, const PixelBox& inClip);
  /// The picture multiplied by a colour (the picture itself for white on a coloured picture).
  Tint Tinted(const Picture& inPicture, uint32_t inRgb);
  /// A large picture stretched upright to inW x inH, kept while it is drawn at that size every frame;
  /// null when it is not worth keeping (yet).
  pixman_image_t* Stretched(const Tint& inTint, int inWidth, int inHeight, int inW, int inH);
  /// The one-pixel alpha mask set to inAlpha, or null when fully opaque.
  pixman_image_t* AlphaMask(uint8_t inAlpha);
  /// The one-pixel solid source set to a premultiplied colour.
  pixman_image_t* SolidSource(const Color& inColor, float inAlpha);
  void ReleaseTarget();
  /// Whether a box of pixels covers the whole of what is being drawn.
  static bool Covers(int inX, int inY, int inW, int inH, const PixelBox& inClip) {
    return inX <= inClip.x0 && inY <= inClip.y0 && inX + inW >= inClip.x1 && inY + inH >= inClip.y1;
  }
  PixelBox WholeFrame() const { return {0, 0, m_Width, m_Height}; }
  /// The frame's pixels a rectangle of the display covers, its edges rounded (empty when it misses).
  PixelBox BoxOnFrame(float inX, float inY, float inW, float inH) const {
    return {std::max(0, static_cast<int>(std::round(inX))), std::max(0, static_cast<int>(std::round(inY))),
            std::min(m_Width, static_cast<int>(std::round(inX + inW))),
            std::min(m_Height, static_cast<int>(std::round(inY + inH)))};
  }

  pixman_image_t* m_Target = nullptr;
  uint32_t* m_Pixels = nullptr;
  uint32_t* m_Owned = nullptr;
  int m_Width = 0;
  int m_Height = 0;
  int m_Stride = 0;
  pixman_image_t* m_Mask = nullptr;
  uint8_t* m_MaskPixel = nullptr;
  pixman_image_t* m_Solid = nullptr;
  uint32_t* m_SolidPixel = nullptr;
  std::unordered_map<TintKey, Tint, TintHash> m_Tinted;
  struct StretchKey {
    pixman_image_t* image = nullptr;
    int w = 0;
    int h = 0;
    bool operator==(const StretchKey&) const = default;
  };
  struct StretchHash {
    size_t operator()(const StretchKey& inKey) const {
      return std::hash<const void*>{}(inKey.image) ^ (static_cast<size_t>(inKey.w) * 73856093u) ^
             (static_cast<size_t>(inKey.h) * 19349663u);
    }
  };
  struct Stretch {
    pixman_image_t* image = nullptr;
    uint64_t lastFrame = 0;
  };
  std::unordered_map<StretchKey, Stretch, StretchHash> m_Stretched;
  struct StretchAsked {
    StretchKey key;
    uint64_t frame = 0;
  };
  std::array<StretchAsked, 8> m_StretchAsked;  // sizes asked for lately, and when
  uint64_t m_Frame = 0;  // counts Clear calls
  DrawLog* m_Log = nullptr;
  Compositor* m_Mirror = nullptr;
  bool m_Clean = false;  // nothing drawn over the clear yet, where being drawn
  bool m_ClearOwed = false;  // the clear's fill not made yet, where being drawn
  uint32_t m_ClearValue = 0;

  std::vector<Item> m_Items;  // the open frame's calls
  std::vector<ColorVertex> m_ItemVertices;
  std::vector<Item> m_Shown;  // the calls whose pixels the frame holds
  std::vector<ColorVertex> m_ShownVertices;
  bool m_Open = false;        // a Clear began a frame not drawn yet
  bool m_ShownValid = false;  // the pixels are exactly m_Shown's (false until a frame is finished)
  bool m_Tracking = true;
  DamageRegion m_Damage;   // drawn by the last Finish
  DamageRegion m_Unshown;  // drawn since the last TakeUnshown
};

}  // namespace tt
