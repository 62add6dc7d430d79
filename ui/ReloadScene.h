#pragma once
// Loads the play scene ("Scene") when it is created, replacing the current one.
#include "engine/core/Behaviour.h"

namespace tiltopia {

class ReloadScene : public tt::Behaviour {
 public:
  void Awake() override;
};

}  // namespace tiltopia
