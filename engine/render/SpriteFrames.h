#pragma once
// The frames of a sprite animation: picture names in order. An animation shows frame i on a sprite
// renderer by index or by name; blinking eyes cycle "open, half, closed, half, open".
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteRenderer.h"

namespace tt {

struct SpriteFrames {
  std::vector<std::string> frames;

  int Count() const { return static_cast<int>(frames.size()); }
  /// The index of a frame by picture name, or -1.
  int IndexOf(std::string_view inName) const;
  /// Shows frame inIndex on inRenderer; false (nothing changes) when the index is out of range.
  bool Show(SpriteRenderer& inRenderer, int inIndex) const;
  /// Shows the frame with this picture name; false when the clip has no such frame.
  bool Show(SpriteRenderer& inRenderer, std::string_view inName) const { return Show(inRenderer, IndexOf(inName)); }
};

}  // namespace tt
