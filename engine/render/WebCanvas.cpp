#include "engine/render/WebCanvas.h"

#include <emscripten/emscripten.h>

#include <vector>

// EM_ASM's JavaScript names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace tt {
namespace {

std::vector<uint32_t> gRgba;  // the page has one canvas

}  // namespace

void PresentOnWebCanvas(const uint32_t* inArgb, int inWidth, int inHeight, size_t inStrideBytes) {
  if (inArgb == nullptr || inWidth <= 0 || inHeight <= 0) return;
  const size_t count = static_cast<size_t>(inWidth) * static_cast<size_t>(inHeight);
  if (gRgba.size() != count) gRgba.assign(count, 0);
  // 0xAARRGGBB words (bytes B, G, R, A in memory) to bytes R, G, B, A: red and blue change places.
  const auto* row = reinterpret_cast<const unsigned char*>(inArgb);
  uint32_t* out = gRgba.data();
  for (int y = 0; y < inHeight; ++y, row += inStrideBytes) {
    const auto* in = reinterpret_cast<const uint32_t*>(row);
    for (int x = 0; x < inWidth; ++x) {
      const uint32_t p = in[x];
      *out++ = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
  }
  // (No commas outside parentheses in the script: the macro would split it there.)
  EM_ASM({
    var canvas = Module['canvas'];
    var w = $1;
    var h = $2;
    if (!Module.ttFrameCtx || Module.ttFrameCanvas !== canvas) {
      Module.ttFrameCanvas = canvas;
      Module.ttFrameCtx = canvas.getContext('2d');
      Module.ttFrameImage = null;
    }
    var ctx = Module.ttFrameCtx;
    if (!ctx) return;
    var image = Module.ttFrameImage;
    if (!image || image.width !== w || image.height !== h) {
      image = ctx.createImageData(w, h);
      Module.ttFrameImage = image;
    }
    image.data.set(HEAPU8.subarray($0, $0 + w * h * 4));
    ctx.putImageData(image, 0, 0);
  }, gRgba.data(), inWidth, inHeight);
}

}  // namespace tt
