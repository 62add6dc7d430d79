#pragma once
// Refits the view when the display changes size (a resized or fullscreen window): the camera's
// height and the shown screen's top and bottom edges follow the new shape at once, instead of at
// the next pan. It also keeps every screen's backdrop picture exactly as tall as the view, from the
// first frame on, so that the picture is painted at the display's height and copied unscaled. On a
// shorter view the shown screen's play closes up with it, so no ball is left beyond the new edges.
#include "engine/core/Behaviour.h"

namespace tiltopia {
class ScreenManager;
}

namespace tiltopia::content {

class DisplayWatcher : public tt::Behaviour {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  void RefitBackdrops() const;
  static void KeepPlayInView(const ScreenManager& inScreens, float inOldHalf, float inNewHalf);
  int m_Width = 0;
  int m_Height = 0;
};

}  // namespace tiltopia::content
