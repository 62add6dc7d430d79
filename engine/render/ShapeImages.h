#pragma once
// The renderer's own built-in pictures: the shaded shapes meshes are drawn with and the plain discs
// that particles, trails and rounded rectangles use. All are white or grey (tinted at draw time) and
// anti-aliased; inSize is the side of the square picture in pixels.
#include <string_view>

#include "engine/art/Image.h"

namespace tt {

namespace shape {
/// Names under which the built-in pictures live in the texture cache (the leading '#' keeps them
/// apart from sprite names).
inline constexpr std::string_view kSphere = "#sphere";        // shaded disc, lit from the top left
inline constexpr std::string_view kHighlight = "#highlight";  // soft white highlight, alpha only
inline constexpr std::string_view kBox = "#box";              // square with a subtle bevel
inline constexpr std::string_view kDisc = "#disc";            // flat white disc, anti-aliased edge
inline constexpr std::string_view kSoftDot = "#softdot";      // white dot fading to transparent
inline constexpr std::string_view kFlat = "#flat";            // plain opaque white square
}  // namespace shape

/// Paints a built-in picture; an empty image for a name that is not one.
Image PaintShape(std::string_view inName, int inSize);
bool IsShapeName(std::string_view inName);

}  // namespace tt
