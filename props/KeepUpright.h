#pragma once
// Keeps an object standing upright against the device's tilt (its z angle follows the up angle).
#include "engine/core/Behaviour.h"

namespace tiltopia {

class KeepUpright : public tt::Behaviour {
 public:
  bool Enabled = true;
  float OffsetAngle = 0.f;  // degrees added to the up angle

  void Update() override;
};

}  // namespace tiltopia
