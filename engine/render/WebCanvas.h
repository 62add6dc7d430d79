#pragma once
// Showing a finished frame on a browser page's canvas. The page's canvas has the window's pixels,
// high-density screens included (three canvas pixels to a CSS pixel on many phones); SDL's own
// window surface in a browser has the CSS size only, and would show a high-density frame shrunk into
// a corner. The frame is copied into the canvas's own pixel format (RGBA bytes, opaque) and put on
// it whole.
#include <cstddef>
#include <cstdint>

namespace tt {

/// Puts an opaque ARGB8888 frame (inStrideBytes apart, row by row) on the page's canvas at its
/// top-left corner. The copy's buffer is kept from frame to frame (made again only for a new size).
void PresentOnWebCanvas(const uint32_t* inArgb, int inWidth, int inHeight, size_t inStrideBytes);

}  // namespace tt
