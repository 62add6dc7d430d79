#pragma once
// A side wall that stretches to the play area's aspect ratio, so the screen is closed top to bottom
// on any device.
#include "engine/core/Behaviour.h"

namespace tiltopia {

class WallResizer : public tt::Behaviour {
 public:
  float _Padding = 0.f;  // world units

  void Start() override { FitToView(); }
  /// Stretches the wall to the view as it is now (the window may have been resized since).
  void FitToView();
};

}  // namespace tiltopia
