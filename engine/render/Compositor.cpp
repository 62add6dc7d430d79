#include "engine/render/Compositor.h"

#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tt {
namespace {

/// Tinted copies kept at most; past that the oldest set is dropped at once (colours in play are few).
constexpr size_t kMaxTinted = 512;
/// A picture stretched over at least this many pixels is worth keeping at its drawn size (resampling
/// costs a few times a plain blend), at most this many at once.
constexpr int kStretchArea = 200000;
constexpr size_t kMaxStretched = 8;

/// Calls and triangle corners of a frame made room for at once (more grow the lists once).
constexpr size_t kReservedItems = 2048;
constexpr size_t kReservedVertices = 8192;
/// Damage over more than this share of the frame is drawn as the whole frame.
struct Share {
  int64_t num, den;
};
constexpr Share kFullShare{3, 5};

/// Mixes a value into a hash (64-bit FNV-1a over whole words).
void Mix(uint64_t& ioHash, uint64_t inValue) {
  ioHash ^= inValue;
  ioHash *= 0x100000001B3ull;
}
void Mix(uint64_t& ioHash, float inValue) { Mix(ioHash, static_cast<uint64_t>(std::bit_cast<uint32_t>(inValue))); }
void Mix(uint64_t& ioHash, const Color& inColor) {
  Mix(ioHash, inColor.r);
  Mix(ioHash, inColor.g);
  Mix(ioHash, inColor.b);
  Mix(ioHash, inColor.a);
}

/// A hash of everything that decides a call's pixels, for finding it again quickly in the next frame.
uint64_t LookOf(const DrawCall& inCall, bool inStretched, const ColorVertex* inVertices) {
  uint64_t h = 0xCBF29CE484222325ull;
  Mix(h, static_cast<uint64_t>(inCall.kind) << 1 | (inStretched ? 1u : 0u));
  Mix(h, inCall.picture.serial);
  Mix(h, inCall.centre.x);
  Mix(h, inCall.centre.y);
  Mix(h, inCall.across.x);
  Mix(h, inCall.across.y);
  Mix(h, inCall.down.x);
  Mix(h, inCall.down.y);
  Mix(h, inCall.x);
  Mix(h, inCall.y);
  Mix(h, inCall.w);
  Mix(h, inCall.h);
  Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(inCall.srcX)) << 32 | static_cast<uint32_t>(inCall.srcY));
  Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(inCall.srcW)) << 32 | static_cast<uint32_t>(inCall.srcH));
  Mix(h, inCall.color);
  for (int i = 0; i < inCall.vertexCount; ++i) {
    const ColorVertex& v = inVertices[inCall.firstVertex + i];
    Mix(h, v.x);
    Mix(h, v.y);
    Mix(h, v.color);
  }
  return h;
}

/// Serials of pictures made (made on the main thread and on workers that paint ahead).
std::atomic<uint64_t> g_PictureSerial{0};

// Clamps to 0..1 and rounds to the nearest step: 0.5 becomes 128.
uint8_t Byte(float inValue) {
  return static_cast<uint8_t>((inValue <= 0.f ? 0.f : (inValue >= 1.f ? 1.f : inValue)) * 255.f + 0.5f);
}

// Packs alpha in the top byte and scales each colour by it, the form pixman blends in. Adding 127
// before the division rounds to nearest: 200 at alpha 128 gives 100.
uint32_t Premultiplied(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) {
  auto mul = [inA](uint8_t c) { return static_cast<uint32_t>((c * inA + 127) / 255); };
  return static_cast<uint32_t>(inA) << 24 | mul(inR) << 16 | mul(inG) << 8 | mul(inB);
}

/// A pixel row's pointer inside a pixman image.
uint32_t* Row(pixman_image_t* inImage, int inY) {
  // The stride is in bytes, so the step is taken on a byte pointer before casting back.
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixman_image_get_data(inImage)) +
                                     static_cast<ptrdiff_t>(inY) * pixman_image_get_stride(inImage));
}

/// Sets the transform that takes display pixels to the picture's pixels, and bilinear sampling.
/// False when the placement is degenerate (edge on).
bool Place(pixman_image_t* inImage, int inWidth, int inHeight, Vec2 inCentre, Vec2 inAcross, Vec2 inDown) {
  // Display point = centre + across * (u / w - 1/2) + down * (v / h - 1/2), inverted.
  const double ax = inAcross.x / inWidth, ay = inAcross.y / inWidth;
  const double bx = inDown.x / inHeight, by = inDown.y / inHeight;
  // Signed display area of one picture pixel. Close to zero the picture is squeezed to a line and
  // the mapping has no inverse.
  const double det = ax * by - bx * ay;
  if (std::abs(det) < 1e-9) return false;
  // Where the picture's top-left corner, u = v = 0, lands on the display.
  const double tx = inCentre.x - 0.5 * (inAcross.x + inDown.x);
  const double ty = inCentre.y - 0.5 * (inAcross.y + inDown.y);
  pixman_f_transform f;
  // Inverse of the 2x2 part, because pixman walks target pixels and asks where each one reads
  // from. A picture 10 wide drawn 20 wide from x = 100 gets the factor 0.5 and, below, the offset
  // -50, so display x 120 reads column 10.
  f.m[0][0] = by / det;
  f.m[0][1] = -bx / det;
  f.m[1][0] = -ay / det;
  f.m[1][1] = ax / det;
  f.m[0][2] = -(f.m[0][0] * tx + f.m[0][1] * ty);
  f.m[1][2] = -(f.m[1][0] * tx + f.m[1][1] * ty);
  f.m[2][0] = 0;
  f.m[2][1] = 0;
  f.m[2][2] = 1;
  pixman_transform t;
  // The conversion to pixman's 16.16 fixed point fails when an entry is too large for it; the
  // picture is then not drawn.
  if (!pixman_transform_from_pixman_f_transform(&t, &f)) return false;
  pixman_image_set_transform(inImage, &t);
  return true;
}

/// A second image over the same pixels, for resampled draws.
pixman_image_t* MakeView(pixman_image_t* inImage) {
  // Transform and filter belong to the image object, not to its pixels, so a separate view can be
  // placed and filtered while the original stays ready for plain copies. The view does not own the
  // pixels: inImage has to outlive it.
  pixman_image_t* view =
      pixman_image_create_bits(pixman_image_get_format(inImage), pixman_image_get_width(inImage),
                               pixman_image_get_height(inImage), pixman_image_get_data(inImage),
                               pixman_image_get_stride(inImage));
  if (view != nullptr) pixman_image_set_filter(view, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  return view;
}

/// Composites a placed picture over the box x0..x1, y0..y1 of the frame. A turned picture covers a
/// small part of its box (half of it at 45 degrees), and every pixel of the box costs a resampled
/// fetch, so a turned one goes in horizontal bands, each as wide as the picture's outline there.
/// inPlacedIsMask: the placed picture is the mask (coordinates follow the mask, not the source).
/// Everything outside inClip is left alone (the bands are cut from the whole box first, so the pixels
/// inside are the same however the frame is clipped).
void CompositePlaced(pixman_image_t* inSource, pixman_image_t* inMask, pixman_image_t* inTarget, bool inPlacedIsMask,
                     Vec2 inCentre, Vec2 inAcross, Vec2 inDown, int x0, int y0, int x1, int y1, const PixelBox& inClip) {
  auto composite = [&](int inX, int inY, int inW, int inH) {
    const PixelBox part = PixelBox{inX, inY, inX + inW, inY + inH}.Intersection(inClip);
    if (part.Empty()) return;
    inX = part.x0;
    inY = part.y0;
    inW = part.x1 - part.x0;
    inH = part.y1 - part.y0;
    if (inPlacedIsMask) {
      pixman_image_composite32(PIXMAN_OP_OVER, inSource, inMask, inTarget, 0, 0, inX, inY, inX, inY, inW, inH);
    } else {
      pixman_image_composite32(PIXMAN_OP_OVER, inSource, inMask, inTarget, inX, inY, 0, 0, inX, inY, inW, inH);
    }
  };
  const int height = y1 - y0;
  const bool upright = std::abs(inAcross.y) < 0.5f && std::abs(inDown.x) < 0.5f;
  if (upright || height < 24) {
    composite(x0, y0, x1 - x0, height);
    return;
  }
  const Vec2 ha = inAcross * 0.5f;
  const Vec2 hd = inDown * 0.5f;
  const Vec2 corners[4] = {inCentre - ha - hd, inCentre + ha - hd, inCentre + ha + hd, inCentre - ha + hd};
  const int bands = std::clamp(height / 12, 2, 12);
  for (int b = 0; b < bands; ++b) {
    const int ya = y0 + height * b / bands;
    const int yb = y0 + height * (b + 1) / bands;
    const float fa = static_cast<float>(ya);
    const float fb = static_cast<float>(yb);
    float lo = 1e30f;
    float hi = -1e30f;
    for (int i = 0; i < 4; ++i) {
      const Vec2 p = corners[i];
      const Vec2 q = corners[(i + 1) % 4];
      if (p.y >= fa && p.y <= fb) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
      }
      for (const float y : {fa, fb}) {
        if ((p.y - y) * (q.y - y) <= 0.f && std::abs(q.y - p.y) > 1e-6f) {
          const float x = p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
    }
    if (lo > hi) continue;
    const int xa = std::max(x0, static_cast<int>(std::floor(lo)) - 1);
    const int xb = std::min(x1, static_cast<int>(std::ceil(hi)) + 1);
    composite(xa, ya, xb - xa, yb - ya);
  }
}

/// The placement of a picture's kept part, from the placement of the whole picture.
void PlaceCrop(const Picture& inPicture, Vec2& ioCentre, Vec2& ioAcross, Vec2& ioDown) {
  // Nothing was trimmed, so the placement already fits.
  if (inPicture.width == inPicture.fullWidth && inPicture.height == inPicture.fullHeight) return;
  const float fw = static_cast<float>(inPicture.fullWidth);
  const float fh = static_cast<float>(inPicture.fullHeight);
  // Centre of the kept part as a fraction of the full picture, measured from the full picture's
  // centre. With 20 columns kept from column 10 of 100, u is (10 + 10) / 100 - 0.5 = -0.3.
  const float u = (static_cast<float>(inPicture.cropX) + 0.5f * static_cast<float>(inPicture.width)) / fw - 0.5f;
  const float v = (static_cast<float>(inPicture.cropY) + 0.5f * static_cast<float>(inPicture.height)) / fh - 0.5f;
  ioCentre = ioCentre + ioAcross * u + ioDown * v;
  ioAcross = ioAcross * (static_cast<float>(inPicture.width) / fw);
  ioDown = ioDown * (static_cast<float>(inPicture.height) / fh);
}

/// True when a placement is the picture at its own size, upright and unmirrored, on whole pixels.
bool IsPlainCopy(int inWidth, int inHeight, Vec2 inCentre, Vec2 inAcross, Vec2 inDown, int& outX, int& outY) {
  constexpr float kEps = 0.01f;
  // A mirrored picture has a negative across.x or down.y and fails here, as does a scaled or
  // turned one.
  if (std::abs(inAcross.x - static_cast<float>(inWidth)) > kEps || std::abs(inAcross.y) > kEps ||
      std::abs(inDown.y - static_cast<float>(inHeight)) > kEps || std::abs(inDown.x) > kEps)
    return false;
  const float left = inCentre.x - 0.5f * static_cast<float>(inWidth);
  const float top = inCentre.y - 0.5f * static_cast<float>(inHeight);
  // At its own size a picture goes to the nearest whole pixel: half a pixel is not seen, and
  // resampling costs several times as much (a backdrop wider than the display sits half a pixel
  // off, and resampling it alone would cost more than a memory copy of the frame).
  const float rx = std::round(left);
  const float ry = std::round(top);
  outX = static_cast<int>(rx);
  outY = static_cast<int>(ry);
  return true;
}

}  // namespace

static Picture MakePictureOf(const Image& inImage, Image* ioTake) {
  Picture picture;
  if (inImage.Empty()) return picture;
  bool white = true;
  bool opaque = true;
  int left = inImage.Width(), top = inImage.Height(), right = -1, bottom = -1;
  for (int y = 0; y < inImage.Height(); ++y) {
    for (int x = 0; x < inImage.Width(); ++x) {
      const Rgba8& p = inImage.At(x, y);
      opaque = opaque && p.a == 255;
      if (p.a == 0) continue;
      white = white && p.r == 255 && p.g == 255 && p.b == 255;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) left = top = right = bottom = 0;  // nothing to see: one transparent pixel
  const int w = right - left + 1;
  const int h = bottom - top + 1;
  const int ox = left;
  const int oy = top;
  picture.width = w;
  picture.height = h;
  picture.fullWidth = inImage.Width();
  picture.fullHeight = inImage.Height();
  picture.cropX = ox;
  picture.cropY = oy;
  picture.white = white;
  picture.opaque = opaque;
  if (white) {
    // Only the coverage matters: tints are drawn as a colour through it.
    picture.image = pixman_image_create_bits(PIXMAN_a8, w, h, nullptr, 0);
    if (picture.image == nullptr) return {};
    auto* data = reinterpret_cast<uint8_t*>(pixman_image_get_data(picture.image));
    const int stride = pixman_image_get_stride(picture.image);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) data[y * stride + x] = inImage.At(ox + x, oy + y).a;
  } else if (ioTake != nullptr && ox == 0 && oy == 0 && w == inImage.Width() && h == inImage.Height()) {
    // The image's own pixels become the picture's, turned to premultiplied ARGB where they lie
    // (both are four bytes a pixel); the picture frees them when it goes.
    auto* kept = new Image(std::move(*ioTake));
    auto* bits = reinterpret_cast<uint32_t*>(static_cast<void*>(kept->Data()));
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (size_t k = 0; k < count; ++k) {
      const Rgba8 p = kept->Data()[k];
      const uint32_t argb = Premultiplied(p.r, p.g, p.b, p.a);
      std::memcpy(&bits[k], &argb, sizeof argb);
    }
    picture.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits, w * 4);
    if (picture.image == nullptr) {
      delete kept;
      return {};
    }
    pixman_image_set_destroy_function(
        picture.image, [](pixman_image_t*, void* inKept) { delete static_cast<Image*>(inKept); }, kept);
  } else {
    picture.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
    if (picture.image == nullptr) return {};
    for (int y = 0; y < h; ++y) {
      uint32_t* row = Row(picture.image, y);
      for (int x = 0; x < w; ++x) {
        const Rgba8& p = inImage.At(ox + x, oy + y);
        row[x] = Premultiplied(p.r, p.g, p.b, p.a);
      }
    }
  }
  picture.view = MakeView(picture.image);
  picture.serial = ++g_PictureSerial;
  return picture;
}

Picture MakePicture(const Image& inImage) { return MakePictureOf(inImage, nullptr); }

Picture MakePicture(Image&& inImage) { return MakePictureOf(inImage, &inImage); }

Picture MakePictureFromArgb(const uint32_t* inPixels, int inWidth, int inHeight, int inPitchBytes, bool inPremultiply) {
  Picture picture;
  if (inPixels == nullptr || inWidth <= 0 || inHeight <= 0) return picture;
  picture.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, inWidth, inHeight, nullptr, 0);
  if (picture.image == nullptr) return picture;
  picture.width = picture.fullWidth = inWidth;
  picture.height = picture.fullHeight = inHeight;
  bool white = true;
  for (int y = 0; y < inHeight; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(inPixels) +
                                                        static_cast<ptrdiff_t>(y) * inPitchBytes);
    uint32_t* row = Row(picture.image, y);
    for (int x = 0; x < inWidth; ++x) {
      const uint32_t p = src[x];
      const auto a = static_cast<uint8_t>(p >> 24);
      const auto r = static_cast<uint8_t>(p >> 16);
      const auto g = static_cast<uint8_t>(p >> 8);
      const auto b = static_cast<uint8_t>(p);
      white = white && (a == 0 || (inPremultiply ? (r == 255 && g == 255 && b == 255) : (r == a && g == a && b == a)));
      row[x] = inPremultiply ? Premultiplied(r, g, b, a) : p;
    }
  }
  if (white) {
    pixman_image_t* alpha = pixman_image_create_bits(PIXMAN_a8, inWidth, inHeight, nullptr, 0);
    if (alpha != nullptr) {
      pixman_image_composite32(PIXMAN_OP_SRC, picture.image, nullptr, alpha, 0, 0, 0, 0, 0, 0, inWidth, inHeight);
      pixman_image_unref(picture.image);
      picture.image = alpha;
      picture.white = true;
    }
  }
  picture.view = MakeView(picture.image);
  picture.serial = ++g_PictureSerial;
  return picture;
}

void FreePicture(Picture& ioPicture) {
  // The view first: it borrows the image's pixels.
  if (ioPicture.view != nullptr) pixman_image_unref(ioPicture.view);
  if (ioPicture.image != nullptr) pixman_image_unref(ioPicture.image);
  ioPicture = Picture{};
}

Compositor::Compositor() {
  m_Mask = pixman_image_create_bits(PIXMAN_a8, 1, 1, nullptr, 0);
  m_MaskPixel = reinterpret_cast<uint8_t*>(pixman_image_get_data(m_Mask));
  pixman_image_set_repeat(m_Mask, PIXMAN_REPEAT_NORMAL);
  m_Solid = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, nullptr, 0);
  m_SolidPixel = pixman_image_get_data(m_Solid);
  pixman_image_set_repeat(m_Solid, PIXMAN_REPEAT_NORMAL);
  m_Tinted.reserve(kMaxTinted * 2);
  m_Items.reserve(kReservedItems);
  m_Shown.reserve(kReservedItems);
  m_ItemVertices.reserve(kReservedVertices);
  m_ShownVertices.reserve(kReservedVertices);
}

Compositor::~Compositor() {
  ReleaseTarget();
  ForgetTints();
  pixman_image_unref(m_Mask);
  pixman_image_unref(m_Solid);
}

void Compositor::ReleaseTarget() {
  ReleaseItems(m_Items);
  m_Items.clear();
  m_ItemVertices.clear();
  m_Shown.clear();
  m_ShownVertices.clear();
  m_Open = false;
  m_ShownValid = false;
  if (m_Target != nullptr) pixman_image_unref(m_Target);
  m_Target = nullptr;
  std::free(m_Owned);
  m_Owned = nullptr;
  m_Pixels = nullptr;
  m_Width = m_Height = m_Stride = 0;
  m_ClearOwed = false;
  m_Damage.Reset(0, 0);
  m_Unshown.Reset(0, 0);
}

void Compositor::Attach(uint32_t* inPixels, int inWidth, int inHeight, int inStride) {
  ReleaseTarget();
  m_Target = pixman_image_create_bits(PIXMAN_a8r8g8b8, inWidth, inHeight, inPixels, inStride);
  m_Pixels = inPixels;
  m_Width = inWidth;
  m_Height = inHeight;
  m_Stride = inStride;
  m_Damage.Reset(inWidth, inHeight);
  m_Unshown.Reset(inWidth, inHeight);
}

void Compositor::Allocate(int inWidth, int inHeight) {
  if (m_Owned != nullptr && m_Width == inWidth && m_Height == inHeight) return;
  ReleaseTarget();
  const int stride = inWidth * 4;
  auto* pixels = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(stride) * static_cast<size_t>(inHeight), 1));
  if (pixels == nullptr) return;
  m_Target = pixman_image_create_bits(PIXMAN_a8r8g8b8, inWidth, inHeight, pixels, stride);
  m_Owned = pixels;
  m_Pixels = pixels;
  m_Width = inWidth;
  m_Height = inHeight;
  m_Stride = stride;
  m_Damage.Reset(inWidth, inHeight);
  m_Unshown.Reset(inWidth, inHeight);
}

// Pays an owed clear first, since the buffer may still hold the previous frame. Alpha is reported
// as 255 whatever the buffer holds.
void Compositor::Read(Image& outImage) const {
  FlushClear();
  Image image(m_Width, m_Height);
  for (int y = 0; y < m_Height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(m_Pixels) +
                                                        static_cast<ptrdiff_t>(y) * m_Stride);
    for (int x = 0; x < m_Width; ++x) {
      const uint32_t p = row[x];
      image.At(x, y) = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
    }
  }
  outImage = std::move(image);
}

void Compositor::Clear(const Color& inColor) {
  if (m_Target == nullptr) return;
  if (m_Mirror != nullptr) {
    m_Mirror->Allocate(m_Width, m_Height);
    m_Mirror->Clear(inColor);
  }
  if (m_Log != nullptr) {
    DrawCall call;
    call.kind = DrawCall::Kind::Clear;
    call.color = inColor;
    m_Log->calls.push_back(call);
  }
  // A frame begun and never looked at is dropped: nothing of it reached the pixels.
  ReleaseItems(m_Items);
  m_Items.clear();
  m_ItemVertices.clear();
  m_Open = true;
  Item item;
  item.call.kind = DrawCall::Kind::Clear;
  item.call.color = inColor;
  item.bounds = WholeFrame();
  Submit(item, nullptr);
  ++m_Frame;
  // A stretched copy is a whole display of pixels: one not drawn for two frames (its screen panned
  // away, the window resized) goes at once rather than when the cache is full.
  if (!m_Stretched.empty()) {
    std::erase_if(m_Stretched, [this](const auto& inEntry) {
      if (inEntry.second.lastFrame + 2 >= m_Frame) return false;
      pixman_image_unref(inEntry.second.image);
      return true;
    });
  }
}

void Compositor::MakeClear(const PixelBox& inClip) {
  if (!m_ClearOwed) return;
  m_ClearOwed = false;
  // Filling a whole frame costs about a quarter of drawing a busy one, and most frames begin with a
  // backdrop that hides it: the fill waits for the first draw that needs it.
  if (m_Pixels != nullptr && !inClip.Empty()) {
    pixman_fill(m_Pixels, m_Stride / 4, 32, inClip.x0, inClip.y0, inClip.x1 - inClip.x0, inClip.y1 - inClip.y0,
                m_ClearValue);
  }
}

void Compositor::Composite(int inOp, pixman_image_t* inSource, pixman_image_t* inMask, int inSrcX, int inSrcY,
                           int inMaskX, int inMaskY, int inX, int inY, int inW, int inH, const PixelBox& inClip) {
  const PixelBox part = PixelBox{inX, inY, inX + inW, inY + inH}.Intersection(inClip);
  if (part.Empty()) return;
  const int dx = part.x0 - inX;
  const int dy = part.y0 - inY;
  pixman_image_composite32(static_cast<pixman_op_t>(inOp), inSource, inMask, m_Target, inSrcX + dx, inSrcY + dy,
                           inMaskX + dx, inMaskY + dy, part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
}

void Compositor::ReleaseItems(std::vector<Item>& ioItems) {
  for (Item& item : ioItems) {
    if (!item.held) continue;
    item.held = false;
    // The view first: it borrows the image's pixels.
    if (item.call.picture.view != nullptr) pixman_image_unref(item.call.picture.view);
    if (item.call.picture.image != nullptr) pixman_image_unref(item.call.picture.image);
    if (item.stretched != nullptr) pixman_image_unref(item.stretched);
  }
}

void Compositor::Submit(Item& ioItem, const ColorVertex* inVertices) {
  ioItem.look = LookOf(ioItem.call, ioItem.stretched != nullptr, inVertices);
  if (m_Open) {
    // Pictures may be freed before the frame is drawn (a cache making room): they are held till then.
    if (ioItem.call.picture.image != nullptr) pixman_image_ref(ioItem.call.picture.image);
    if (ioItem.call.picture.view != nullptr) pixman_image_ref(ioItem.call.picture.view);
    if (ioItem.stretched != nullptr) pixman_image_ref(ioItem.stretched);
    ioItem.held = true;
    m_Items.push_back(ioItem);
    return;
  }
  // No frame open: drawn at once over the pixels as they are, and remembered with the frame they
  // hold so that the next frame compares with what is really there.
  m_ClearOwed = false;
  m_Clean = false;
  Execute(ioItem, inVertices, WholeFrame());
  m_Shown.push_back(ioItem);
  m_Unshown.Add(ioItem.bounds);
}

void Compositor::TakeUnshown(DamageRegion& outRegion) {
  outRegion = m_Unshown;
  m_Unshown.Reset(m_Width, m_Height);
}

bool Compositor::SameLook(const Item& inNew, const Item& inOld) const {
  if (inNew.look != inOld.look || !(inNew.bounds == inOld.bounds)) return false;
  const DrawCall& a = inNew.call;
  const DrawCall& b = inOld.call;
  if (a.kind != b.kind || a.picture.image != b.picture.image || a.picture.serial != b.picture.serial ||
      (inNew.stretched != nullptr) != (inOld.stretched != nullptr))
    return false;
  auto same = [](float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); };
  auto sameVec = [&](Vec2 x, Vec2 y) { return same(x.x, y.x) && same(x.y, y.y); };
  auto sameColor = [&](const Color& x, const Color& y) {
    return same(x.r, y.r) && same(x.g, y.g) && same(x.b, y.b) && same(x.a, y.a);
  };
  if (!sameVec(a.centre, b.centre) || !sameVec(a.across, b.across) || !sameVec(a.down, b.down) ||
      !sameColor(a.color, b.color) || a.srcX != b.srcX || a.srcY != b.srcY || a.srcW != b.srcW || a.srcH != b.srcH ||
      !same(a.x, b.x) || !same(a.y, b.y) || !same(a.w, b.w) || !same(a.h, b.h) || a.vertexCount != b.vertexCount)
    return false;
  for (int i = 0; i < a.vertexCount; ++i) {
    const ColorVertex& p = m_ItemVertices[static_cast<size_t>(a.firstVertex + i)];
    const ColorVertex& q = m_ShownVertices[static_cast<size_t>(b.firstVertex + i)];
    if (!same(p.x, q.x) || !same(p.y, q.y) || !sameColor(p.color, q.color)) return false;
  }
  return true;
}

void Compositor::FindDamage() {
  m_Damage.Reset(m_Width, m_Height);
  if (!m_Tracking || !m_ShownValid) {
    m_Damage.AddAll();
    return;
  }
  // The calls of both frames are matched in order; a call with no match in the other frame damages
  // its box. Matches never cross, so where no box lies the same calls cover each pixel in the same
  // order in both frames, and the pixel stays. A call that is not where the other frame has it is
  // looked for a few calls ahead in both (something added, removed or moved in the drawing order).
  constexpr size_t kLookAhead = 8;
  const size_t n = m_Items.size();
  const size_t m = m_Shown.size();
  size_t i = 0;
  size_t j = 0;
  while (i < n && j < m && !m_Damage.Full()) {
    if (SameLook(m_Items[i], m_Shown[j])) {
      ++i;
      ++j;
      continue;
    }
    size_t inOld = 0;  // m_Items[i] found this far ahead in the old frame
    for (size_t d = 1; d <= kLookAhead && j + d < m; ++d) {
      if (SameLook(m_Items[i], m_Shown[j + d])) {
        inOld = d;
        break;
      }
    }
    size_t inNew = 0;  // m_Shown[j] found this far ahead in the new frame
    for (size_t d = 1; d <= kLookAhead && i + d < n; ++d) {
      if (SameLook(m_Items[i + d], m_Shown[j])) {
        inNew = d;
        break;
      }
    }
    if (inOld > 0 && (inNew == 0 || inOld <= inNew)) {
      for (size_t k = 0; k < inOld; ++k) m_Damage.Add(m_Shown[j + k].bounds);  // gone
      j += inOld;
    } else if (inNew > 0) {
      for (size_t k = 0; k < inNew; ++k) m_Damage.Add(m_Items[i + k].bounds);  // new
      i += inNew;
    } else {
      m_Damage.Add(m_Items[i++].bounds);  // changed
      m_Damage.Add(m_Shown[j++].bounds);
    }
  }
  for (; i < n; ++i) m_Damage.Add(m_Items[i].bounds);
  for (; j < m; ++j) m_Damage.Add(m_Shown[j].bounds);
  // Most of the frame: one pass over it costs less than many pieces.
  const int64_t frame = static_cast<int64_t>(m_Width) * m_Height;
  if (m_Damage.Area() * kFullShare.den > frame * kFullShare.num) m_Damage.AddAll();
}

void Compositor::Finish() {
  if (!m_Open) return;
  m_Open = false;
  FindDamage();
  for (const PixelBox& clip : m_Damage.Rects()) {
    m_ClearOwed = false;
    m_Clean = false;
    for (const Item& item : m_Items) {
      if (item.bounds.Overlaps(clip)) Execute(item, m_ItemVertices.data(), clip);
    }
    MakeClear(clip);
  }
  m_ClearOwed = false;
  m_Unshown.Add(m_Damage);
  // Kept for comparing only: a released copy's address still says the frame drew through one.
  ReleaseItems(m_Items);
  std::swap(m_Items, m_Shown);
  std::swap(m_ItemVertices, m_ShownVertices);
  m_Items.clear();
  m_ItemVertices.clear();
  m_ShownValid = true;
}

void Compositor::Execute(const Item& inItem, const ColorVertex* inVertices, const PixelBox& inClip) {
  switch (inItem.call.kind) {
    case DrawCall::Kind::Clear:
      m_ClearValue =
          Premultiplied(Byte(inItem.call.color.r), Byte(inItem.call.color.g), Byte(inItem.call.color.b), 255);
      m_ClearOwed = true;
      m_Clean = true;
      return;
    case DrawCall::Kind::Draw:
      ExecuteDraw(inItem, inClip);
      return;
    case DrawCall::Kind::DrawPart:
      ExecuteDrawPart(inItem, inClip);
      return;
    case DrawCall::Kind::Fill:
      ExecuteFill(inItem.call, inClip);
      return;
    case DrawCall::Kind::Triangles:
      ExecuteTriangles(inVertices + inItem.call.firstVertex, inItem.call.vertexCount, inClip);
      return;
    case DrawCall::Kind::Multiply:
      ExecuteMultiply(inItem.call.color, inClip);
      return;
  }
}

// Null stands for full opacity, which saves pixman the work of a mask. The image returned is
// shared: the next call changes its value.
pixman_image_t* Compositor::AlphaMask(uint8_t inAlpha) {
  if (inAlpha == 255) return nullptr;
  *m_MaskPixel = inAlpha;
  return m_Mask;
}

// The alpha comes from inAlpha, not from inColor. The one shared pixel is overwritten on each
// call, so the result has to be used before the next.
pixman_image_t* Compositor::SolidSource(const Color& inColor, float inAlpha) {
  *m_SolidPixel = Premultiplied(Byte(inColor.r), Byte(inColor.g), Byte(inColor.b), Byte(inAlpha));
  return m_Solid;
}

// Returns a kept copy of the picture at exactly inW by inH, or null to tell the caller to resample
// directly. The first request for a size only notes it, a request in the next frame makes the
// copy, and later ones find it. The cache owns the copy.
pixman_image_t* Compositor::Stretched(const Tint& inTint, int inWidth, int inHeight, int inW, int inH) {
  const StretchKey key{inTint.image, inW, inH};
  if (auto it = m_Stretched.find(key); it != m_Stretched.end()) {
    it->second.lastFrame = m_Frame;
    return it->second.image;
  }
  // Made only when the same size was asked for in the frame before: a picture that grows or
  // shrinks every frame (a tween) is resampled as it goes instead.
  bool askedBefore = false;
  bool known = false;
  for (StretchAsked& asked : m_StretchAsked) {
    if (asked.key == key) {
      known = true;
      // Only the frame directly before counts: asked for in frame 7 and again in frame 8 makes the
      // copy, while 7 and then 9 starts over.
      askedBefore = asked.frame + 1 == m_Frame;
      asked.frame = m_Frame;
      break;
    }
  }
  if (!askedBefore) {
    if (!known) {
      // The list has a fixed length, so a new size takes the place of the one asked for longest
      // ago.
      auto oldest = std::min_element(m_StretchAsked.begin(), m_StretchAsked.end(),
                                     [](const StretchAsked& a, const StretchAsked& b) { return a.frame < b.frame; });
      *oldest = StretchAsked{key, m_Frame};
    }
    return nullptr;
  }
  if (m_Stretched.size() >= kMaxStretched) {
    std::erase_if(m_Stretched, [this](const auto& inEntry) {
      // Copies used in this frame or the last one stay. If they fill the cache, the new size is
      // turned down instead of pushing out one still in use.
      if (inEntry.second.lastFrame + 1 >= m_Frame) return false;
      pixman_image_unref(inEntry.second.image);
      return true;
    });
    if (m_Stretched.size() >= kMaxStretched) return nullptr;
  }
  pixman_image_t* copy = pixman_image_create_bits(PIXMAN_a8r8g8b8, inW, inH, nullptr, 0);
  if (copy == nullptr) return nullptr;
  const Vec2 centre{0.5f * static_cast<float>(inW), 0.5f * static_cast<float>(inH)};
  // Centred and sized to the copy itself, so the whole picture fills it edge to edge.
  if (!Place(inTint.view, inWidth, inHeight, centre, {static_cast<float>(inW), 0}, {0, static_cast<float>(inH)})) {
    pixman_image_unref(copy);
    return nullptr;
  }
  pixman_image_composite32(PIXMAN_OP_SRC, inTint.view, nullptr, copy, 0, 0, 0, 0, 0, 0, inW, inH);
  m_Stretched.emplace(key, Stretch{copy, m_Frame});
  return copy;
}

// The three tables go together because they are linked by pointers: stretched copies and noted
// sizes are keyed by images that may be tints freed here. A new image at the same address could
// otherwise match an old key.
void Compositor::ForgetTints() {
  for (auto& [key, stretch] : m_Stretched) pixman_image_unref(stretch.image);
  m_Stretched.clear();
  m_StretchAsked.fill(StretchAsked{});
  for (auto& [key, tint] : m_Tinted) {
    pixman_image_unref(tint.view);
    pixman_image_unref(tint.image);
  }
  m_Tinted.clear();
}

void Compositor::ForgetTintsOf(const Picture& inPicture) {
  if (inPicture.image == nullptr) return;
  const auto madeFrom = [&](pixman_image_t* inImage) {
    if (inImage == inPicture.image) return true;
    for (const auto& [key, tint] : m_Tinted) {
      if (key.image == inPicture.image && tint.image == inImage) return true;
    }
    return false;
  };
  std::erase_if(m_Stretched, [&](const auto& inEntry) {
    if (!madeFrom(inEntry.first.image)) return false;
    pixman_image_unref(inEntry.second.image);
    return true;
  });
  for (StretchAsked& asked : m_StretchAsked) {
    if (madeFrom(asked.key.image)) asked = StretchAsked{};
  }
  std::erase_if(m_Tinted, [&](const auto& inEntry) {
    if (inEntry.first.image != inPicture.image) return false;
    pixman_image_unref(inEntry.second.view);
    pixman_image_unref(inEntry.second.image);
    return true;
  });
}

// Gives the images to draw a picture with under a tint. They stay owned by the picture or the
// cache, so the caller must not release them.
Compositor::Tint Compositor::Tinted(const Picture& inPicture, uint32_t inRgb) {
  const Tint own{inPicture.image, inPicture.view};
  // A white tint changes nothing in a coloured picture. A white picture holds coverage only and
  // needs a coloured copy even then.
  if (inRgb == 0xFFFFFFu && !inPicture.white) return own;
  const TintKey key{inPicture.image, inRgb};
  if (auto it = m_Tinted.find(key); it != m_Tinted.end()) return it->second;
  // Empties the stretch cache as well, since its entries may have been made from these tints.
  if (m_Tinted.size() >= kMaxTinted) ForgetTints();
  pixman_image_t* copy = pixman_image_create_bits(PIXMAN_a8r8g8b8, inPicture.width, inPicture.height, nullptr, 0);
  if (copy == nullptr) return own;
  const uint32_t tr = (inRgb >> 16) & 0xFF, tg = (inRgb >> 8) & 0xFF, tb = inRgb & 0xFF;
  for (int y = 0; y < inPicture.height; ++y) {
    uint32_t* dst = Row(copy, y);
    if (inPicture.white) {
      // Coverage only: the colour at that coverage.
      const auto* src = reinterpret_cast<const uint8_t*>(Row(inPicture.image, y));
      for (int x = 0; x < inPicture.width; ++x) {
        dst[x] = Premultiplied(static_cast<uint8_t>(tr), static_cast<uint8_t>(tg), static_cast<uint8_t>(tb), src[x]);
      }
      continue;
    }
    const uint32_t* src = Row(inPicture.image, y);
    for (int x = 0; x < inPicture.width; ++x) {
      const uint32_t p = src[x];
      // Scaling a premultiplied colour by a tint of at most 255 keeps it at or below its alpha, so
      // the pixel stays valid. Alpha is left as it is; the tint's opacity is applied later through
      // a mask.
      const uint32_t r = (((p >> 16) & 0xFF) * tr + 127) / 255;
      const uint32_t g = (((p >> 8) & 0xFF) * tg + 127) / 255;
      const uint32_t b = ((p & 0xFF) * tb + 127) / 255;
      dst[x] = (p & 0xFF000000u) | r << 16 | g << 8 | b;
    }
  }
  pixman_image_set_filter(copy, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  const Tint tint{copy, MakeView(copy)};
  if (tint.view == nullptr) {
    pixman_image_unref(copy);
    return own;
  }
  m_Tinted.emplace(key, tint);
  return tint;
}

void Compositor::Draw(const Picture& inPicture, Vec2 inCentre, Vec2 inAcross, Vec2 inDown, const Color& inTint) {
  if (m_Target == nullptr || inPicture.image == nullptr) return;
  if (m_Mirror != nullptr) m_Mirror->Draw(inPicture, inCentre, inAcross, inDown, inTint);
  PlaceCrop(inPicture, inCentre, inAcross, inDown);
  const uint8_t alpha = Byte(inTint.a);
  if (alpha == 0) return;
  // The display box the placement covers, clipped to the frame.
  const float hx = 0.5f * (std::abs(inAcross.x) + std::abs(inDown.x));
  const float hy = 0.5f * (std::abs(inAcross.y) + std::abs(inDown.y));
  const int x0 = std::max(0, static_cast<int>(std::floor(inCentre.x - hx)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(inCentre.y - hy)) - 1);
  const int x1 = std::min(m_Width, static_cast<int>(std::ceil(inCentre.x + hx)) + 1);
  const int y1 = std::min(m_Height, static_cast<int>(std::ceil(inCentre.y + hy)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  if (m_Log != nullptr) {
    DrawCall call;
    call.kind = DrawCall::Kind::Draw;
    call.picture = inPicture;
    call.centre = inCentre;
    call.across = inAcross;
    call.down = inDown;
    call.color = inTint;
    m_Log->calls.push_back(call);
  }
  Item item;
  item.call.kind = DrawCall::Kind::Draw;
  item.call.picture = inPicture;
  item.call.centre = inCentre;
  item.call.across = inAcross;
  item.call.down = inDown;
  item.call.color = inTint;
  item.bounds = {x0, y0, x1, y1};
  // Whether a kept stretched copy serves is settled here, in the order the calls come, so that it is
  // the same however much of the frame is drawn again.
  int px = 0;
  int py = 0;
  const bool upright = std::abs(inAcross.y) < 0.01f && std::abs(inDown.x) < 0.01f;
  const bool fill = inPicture.white && inPicture.opaque && upright;
  const bool plain = IsPlainCopy(inPicture.width, inPicture.height, inCentre, inAcross, inDown, px, py);
  if (!fill && !plain && upright && inAcross.x > 0.f && inDown.y > 0.f &&
      inAcross.x * inDown.y >= static_cast<float>(kStretchArea)) {
    const uint32_t rgb = static_cast<uint32_t>(Byte(inTint.r)) << 16 | static_cast<uint32_t>(Byte(inTint.g)) << 8 | Byte(inTint.b);
    item.stretched = Stretched(Tinted(inPicture, rgb), inPicture.width, inPicture.height,
                               static_cast<int>(std::lround(inAcross.x)), static_cast<int>(std::lround(inDown.y)));
  }
  Submit(item, nullptr);
}

void Compositor::ExecuteDraw(const Item& inItem, const PixelBox& inClip) {
  const Picture& picture = inItem.call.picture;
  const Vec2 centre = inItem.call.centre;
  const Vec2 across = inItem.call.across;
  const Vec2 down = inItem.call.down;
  const Color& tint = inItem.call.color;
  const uint8_t alpha = Byte(tint.a);
  const PixelBox& box = inItem.bounds;
  int px = 0;
  int py = 0;
  const bool fill = picture.white && picture.opaque && std::abs(across.y) < 0.01f && std::abs(down.x) < 0.01f;
  if (!fill) m_Clean = false;
  const bool plain = IsPlainCopy(picture.width, picture.height, centre, across, down, px, py);
  const bool upright = std::abs(across.y) < 0.01f && std::abs(down.x) < 0.01f;
  // A white picture is its tint through its coverage, except when stretched upright: resampling a
  // coloured copy has a fast path there that resampling the coverage lacks.
  if (fill) {
    // An upright opaque white square is a rectangle of the tint.
    DrawCall rect;
    rect.x = centre.x - 0.5f * std::abs(across.x);
    rect.y = centre.y - 0.5f * std::abs(down.y);
    rect.w = std::abs(across.x);
    rect.h = std::abs(down.y);
    rect.color = tint;
    ExecuteFill(rect, inClip);
    return;
  }
  if (picture.white && (plain || !upright)) {
    MakeClear(inClip);
    pixman_image_t* colour = SolidSource(tint, tint.a);
    if (plain) {
      Composite(PIXMAN_OP_OVER, colour, picture.image, 0, 0, 0, 0, px, py, picture.width, picture.height, inClip);
      return;
    }
    if (!Place(picture.view, picture.width, picture.height, centre, across, down)) return;
    CompositePlaced(colour, picture.view, m_Target, true, centre, across, down, box.x0, box.y0, box.x1, box.y1, inClip);
    return;
  }
  const uint32_t rgb = static_cast<uint32_t>(Byte(tint.r)) << 16 | static_cast<uint32_t>(Byte(tint.g)) << 8 | Byte(tint.b);
  const Tint tinted = Tinted(picture, rgb);
  pixman_image_t* source = tinted.image;
  pixman_image_t* mask = AlphaMask(alpha);
  if (plain) {
    const pixman_op_t op = picture.opaque && mask == nullptr ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    // An opaque copy over all that is drawn leaves nothing of the clear to see.
    if (op == PIXMAN_OP_SRC && Covers(px, py, picture.width, picture.height, inClip)) m_ClearOwed = false;
    MakeClear(inClip);
    Composite(op, source, mask, 0, 0, 0, 0, px, py, picture.width, picture.height, inClip);
    return;
  }
  MakeClear(inClip);
  if (inItem.stretched != nullptr) {
    const int w = static_cast<int>(std::lround(across.x));
    const int h = static_cast<int>(std::lround(down.y));
    const int left = static_cast<int>(std::lround(centre.x - 0.5f * across.x));
    const int top = static_cast<int>(std::lround(centre.y - 0.5f * down.y));
    const pixman_op_t op = picture.opaque && mask == nullptr ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    Composite(op, inItem.stretched, mask, 0, 0, 0, 0, left, top, w, h, inClip);
    return;
  }
  if (!Place(tinted.view, picture.width, picture.height, centre, across, down)) return;
  CompositePlaced(tinted.view, mask, m_Target, false, centre, across, down, box.x0, box.y0, box.x1, box.y1, inClip);
}

void Compositor::DrawPart(const Picture& inPicture, int inSrcX, int inSrcY, int inSrcW, int inSrcH, float inX, float inY,
                          float inW, float inH, const Color& inTint) {
  if (m_Target == nullptr || inPicture.image == nullptr || inSrcW <= 0 || inSrcH <= 0) return;
  if (m_Mirror != nullptr) m_Mirror->DrawPart(inPicture, inSrcX, inSrcY, inSrcW, inSrcH, inX, inY, inW, inH, inTint);
  // The part, placed so that it alone lands on the rectangle; clipping to the rectangle keeps the
  // rest of the picture off the frame.
  const float sx = inW / static_cast<float>(inSrcW);
  const float sy = inH / static_cast<float>(inSrcH);
  Vec2 across{sx * static_cast<float>(inPicture.fullWidth), 0};
  Vec2 down{0, sy * static_cast<float>(inPicture.fullHeight)};
  Vec2 centre{inX - sx * static_cast<float>(inSrcX) + 0.5f * across.x, inY - sy * static_cast<float>(inSrcY) + 0.5f * down.y};
  PlaceCrop(inPicture, centre, across, down);
  const PixelBox bounds = BoxOnFrame(inX, inY, inW, inH);
  if (bounds.Empty()) return;
  const uint8_t alpha = Byte(inTint.a);
  if (alpha == 0) return;
  Item item;
  item.call.kind = DrawCall::Kind::DrawPart;
  item.call.picture = inPicture;
  item.call.srcX = inSrcX;
  item.call.srcY = inSrcY;
  item.call.srcW = inSrcW;
  item.call.srcH = inSrcH;
  item.call.x = inX;
  item.call.y = inY;
  item.call.w = inW;
  item.call.h = inH;
  item.call.color = inTint;
  if (m_Log != nullptr) m_Log->calls.push_back(item.call);
  item.call.centre = centre;
  item.call.across = across;
  item.call.down = down;
  item.bounds = bounds;
  Submit(item, nullptr);
}

void Compositor::ExecuteDrawPart(const Item& inItem, const PixelBox& inClip) {
  const DrawCall& call = inItem.call;
  const Picture& picture = call.picture;
  const PixelBox box = inItem.bounds.Intersection(inClip);
  if (box.Empty()) return;
  m_Clean = false;
  MakeClear(inClip);
  pixman_image_t* source = nullptr;
  pixman_image_t* mask = nullptr;
  pixman_image_t* placed = nullptr;
  if (picture.white) {
    source = SolidSource(call.color, call.color.a);
    mask = picture.view;
    placed = mask;
  } else {
    const uint32_t rgb = static_cast<uint32_t>(Byte(call.color.r)) << 16 | static_cast<uint32_t>(Byte(call.color.g)) << 8 |
                         Byte(call.color.b);
    source = Tinted(picture, rgb).view;
    mask = AlphaMask(Byte(call.color.a));
    placed = source;
  }
  if (!Place(placed, picture.width, picture.height, call.centre, call.across, call.down)) return;
  const int w = box.x1 - box.x0;
  const int h = box.y1 - box.y0;
  if (placed == source) {
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, m_Target, box.x0, box.y0, 0, 0, box.x0, box.y0, w, h);
  } else {
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, m_Target, 0, 0, box.x0, box.y0, box.x0, box.y0, w, h);
  }
}

void Compositor::Fill(float inX, float inY, float inW, float inH, const Color& inColor) {
  if (m_Target == nullptr) return;
  if (m_Mirror != nullptr) m_Mirror->Fill(inX, inY, inW, inH, inColor);
  const uint8_t alpha = Byte(inColor.a);
  if (alpha == 0) return;
  const PixelBox bounds = BoxOnFrame(inX, inY, inW, inH);
  if (bounds.Empty()) return;
  Item item;
  item.call.kind = DrawCall::Kind::Fill;
  item.call.x = inX;
  item.call.y = inY;
  item.call.w = inW;
  item.call.h = inH;
  item.call.color = inColor;
  if (m_Log != nullptr) m_Log->calls.push_back(item.call);
  item.bounds = bounds;
  Submit(item, nullptr);
}

void Compositor::ExecuteFill(const DrawCall& inCall, const PixelBox& inClip) {
  const Color& color = inCall.color;
  const uint8_t alpha = Byte(color.a);
  if (alpha == 0) return;
  const PixelBox box = PixelBox{static_cast<int>(std::round(inCall.x)), static_cast<int>(std::round(inCall.y)),
                                static_cast<int>(std::round(inCall.x + inCall.w)),
                                static_cast<int>(std::round(inCall.y + inCall.h))}
                           .Intersection(WholeFrame())
                           .Intersection(inClip);
  if (box.Empty()) return;
  const int w = box.x1 - box.x0;
  const int h = box.y1 - box.y0;
  if (alpha == 255) {
    const uint32_t value = Premultiplied(Byte(color.r), Byte(color.g), Byte(color.b), 255);
    // A backdrop of the clear colour where nothing else is drawn yet changes no pixel.
    if (m_Clean && value == m_ClearValue) return;
    m_Clean = false;
    // An opaque fill of all that is drawn is a clear of its own.
    if (Covers(box.x0, box.y0, w, h, inClip)) m_ClearOwed = false;
    MakeClear(inClip);
    pixman_fill(m_Pixels, m_Stride / 4, 32, box.x0, box.y0, w, h, value);
    return;
  }
  m_Clean = false;
  MakeClear(inClip);
  pixman_image_composite32(PIXMAN_OP_OVER, SolidSource(color, color.a), nullptr, m_Target, 0, 0, 0, 0, box.x0, box.y0,
                           w, h);
}

void Compositor::FillTriangles(const ColorVertex* inVertices, const int* inIndices, int inIndexCount) {
  if (m_Target == nullptr) return;
  if (m_Mirror != nullptr) m_Mirror->FillTriangles(inVertices, inIndices, inIndexCount);
  std::vector<ColorVertex>& kept = m_Open ? m_ItemVertices : m_ShownVertices;
  Item item;
  item.call.kind = DrawCall::Kind::Triangles;
  item.call.firstVertex = static_cast<int>(kept.size());
  float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
  for (int i = 0; i + 2 < inIndexCount; i += 3) {
    for (int k = 0; k < 3; ++k) {
      const ColorVertex& v = inVertices[inIndices[i + k]];
      kept.push_back(v);
      left = std::min(left, v.x);
      right = std::max(right, v.x);
      top = std::min(top, v.y);
      bottom = std::max(bottom, v.y);
    }
  }
  item.call.vertexCount = static_cast<int>(kept.size()) - item.call.firstVertex;
  if (m_Log != nullptr) {
    DrawCall call = item.call;
    call.firstVertex = static_cast<int>(m_Log->vertices.size());
    m_Log->vertices.insert(m_Log->vertices.end(), kept.begin() + item.call.firstVertex, kept.end());
    m_Log->calls.push_back(call);
  }
  if (item.call.vertexCount == 0 || !(right > -1e29f) || !(bottom > -1e29f)) {
    kept.resize(static_cast<size_t>(item.call.firstVertex));
    return;
  }
  // The pixels a triangle can reach: every centre inside its outline (see ExecuteTriangles).
  const auto whole = [](float v, float bound) { return static_cast<int>(std::clamp(v, -bound, bound)); };
  const float bound = 1e8f;
  item.bounds = PixelBox{whole(std::floor(left), bound), whole(std::floor(top), bound),
                         whole(std::ceil(right), bound) + 1, whole(std::ceil(bottom), bound) + 1}
                    .Intersection(WholeFrame());
  if (item.bounds.Empty()) {
    kept.resize(static_cast<size_t>(item.call.firstVertex));
    return;
  }
  Submit(item, kept.data());
}

void Compositor::ExecuteTriangles(const ColorVertex* inVertices, int inCount, const PixelBox& inClip) {
  m_Clean = false;
  MakeClear(inClip);
  for (int t = 0; t + 2 < inCount; t += 3) {
    const ColorVertex& a = inVertices[t];
    const ColorVertex& b = inVertices[t + 1];
    const ColorVertex& c = inVertices[t + 2];
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-6f) continue;
    const int x0 = std::max(inClip.x0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int y0 = std::max(inClip.y0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int x1 = std::min(inClip.x1 - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y1 = std::min(inClip.y1 - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const float inv = 1.f / area;
    for (int y = y0; y <= y1; ++y) {
      const float py = static_cast<float>(y) + 0.5f;
      auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(m_Pixels) + static_cast<ptrdiff_t>(y) * m_Stride);
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f;
        // Barycentric weights; a pixel centre is inside when all three agree in sign with the area.
        const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) * inv;
        const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) * inv;
        const float wc = 1.f - wa - wb;
        if (wa < 0.f || wb < 0.f || wc < 0.f) continue;
        const float alpha = a.color.a * wa + b.color.a * wb + c.color.a * wc;
        if (alpha <= 0.f) continue;
        const float k = std::min(alpha, 1.f);
        const float r = (a.color.r * wa + b.color.r * wb + c.color.r * wc) * 255.f;
        const float g = (a.color.g * wa + b.color.g * wb + c.color.g * wc) * 255.f;
        const float bl = (a.color.b * wa + b.color.b * wb + c.color.b * wc) * 255.f;
        const uint32_t d = row[x];
        const float keep = 1.f - k;
        const auto mix = [&](float inSrc, uint32_t inShift) {
          return static_cast<uint32_t>(std::clamp(inSrc * k + static_cast<float>((d >> inShift) & 0xFF) * keep, 0.f, 255.f) + 0.5f);
        };
        row[x] = 0xFF000000u | mix(r, 16) << 16 | mix(g, 8) << 8 | mix(bl, 0);
      }
    }
  }
}

void Compositor::Multiply(const Color& inColor) {
  if (m_Target == nullptr) return;
  if (m_Mirror != nullptr) m_Mirror->Multiply(inColor);
  const uint32_t mr = Byte(inColor.r), mg = Byte(inColor.g), mb = Byte(inColor.b);
  if (mr == 255 && mg == 255 && mb == 255) return;
  Item item;
  item.call.kind = DrawCall::Kind::Multiply;
  item.call.color = inColor;
  if (m_Log != nullptr) m_Log->calls.push_back(item.call);
  item.bounds = WholeFrame();
  Submit(item, nullptr);
}

void Compositor::ExecuteMultiply(const Color& inColor, const PixelBox& inClip) {
  MakeClear(inClip);
  const uint32_t mr = Byte(inColor.r), mg = Byte(inColor.g), mb = Byte(inColor.b);
  uint8_t lr[256], lg[256], lb[256];
  for (uint32_t i = 0; i < 256; ++i) {
    lr[i] = static_cast<uint8_t>((i * mr + 127) / 255);
    lg[i] = static_cast<uint8_t>((i * mg + 127) / 255);
    lb[i] = static_cast<uint8_t>((i * mb + 127) / 255);
  }
  for (int y = inClip.y0; y < inClip.y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(m_Pixels) + static_cast<ptrdiff_t>(y) * m_Stride);
    for (int x = inClip.x0; x < inClip.x1; ++x) {
      const uint32_t p = row[x];
      row[x] = (p & 0xFF000000u) | static_cast<uint32_t>(lr[(p >> 16) & 0xFF]) << 16 |
               static_cast<uint32_t>(lg[(p >> 8) & 0xFF]) << 8 | lb[p & 0xFF];
    }
  }
}

}  // namespace tt
