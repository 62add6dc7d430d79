#pragma once
// Refits the view when the display changes size (a resized or fullscreen window): the camera's
// height and the shown screen's top and bottom edges follow the new shape at once, instead of at
// the next pan. It also keeps every screen's backdrop picture exactly as tall as the view, from the
// first frame on, so that the picture is painted at the display's height and copied unscaled. On a
// shorter view the shown screen's play closes up with it, so no ball is left beyond the new edges.
// A display-sized backdrop is megabytes of pixels, so only the shown screen's and its neighbours'
// are kept: when a pan has arrived, the neighbours' are made ready on a worker (a pan can only go
// one screen at a time, so the next one seen is always among them) and those further away are let go.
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
  void KeepBackdropsNear(const ScreenManager& inScreens, int inShown) const;
  static void KeepPlayInView(const ScreenManager& inScreens, float inOldHalf, float inNewHalf);
  int m_Width = 0;
  int m_Height = 0;
  // The screen whose neighbourhood of backdrops is kept. The first screen's neighbour is painted
  // when the first pan comes to it, as it always was, so that start-up does no more work.
  int m_KeptNear = 0;
};

}  // namespace tiltopia::content
