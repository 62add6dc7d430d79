/*
 * Finds a picture name by linear search and shows frames by index; a failed search's -1 also fails
 * Show's range check, so nothing changes.
 */
#include "engine/render/SpriteFrames.h"

#include <cstddef>

namespace tt {

int SpriteFrames::IndexOf(std::string_view inName) const {
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i] == inName) return static_cast<int>(i);
  }
  return -1;
}

bool SpriteFrames::Show(SpriteRenderer& inRenderer, int inIndex) const {
  if (inIndex < 0 || inIndex >= Count()) return false;
  inRenderer.SetSprite(frames[static_cast<size_t>(inIndex)]);
  return true;
}

}  // namespace tt
