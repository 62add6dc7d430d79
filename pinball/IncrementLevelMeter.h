#pragma once
// A piece that lights the next bar of the shown screen's level meter whenever anything strikes it.
#include "engine/core/Behaviour.h"

namespace tiltopia {

class IncrementLevelMeter : public tt::Behaviour {
 public:
  void OnCollisionEnter(const tt::Collision& inCollision) override;
};

}  // namespace tiltopia
