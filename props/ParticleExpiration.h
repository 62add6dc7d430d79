#pragma once
// A one-off particle effect that removes its object once its particles are gone. Its systems are
// stopped at creation; whoever makes the effect plays them.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tt {
class ParticleSystem;
}

namespace tiltopia {

class ParticleExpiration : public tt::Behaviour {
 public:
  std::vector<tt::Ref<tt::ParticleSystem>> _ParticleSystems;

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace tiltopia
