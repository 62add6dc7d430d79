#pragma once
// A holder of particle systems on a free-turning body: a hit sets it spinning about its own z axis
// and its angular drag slows it down again.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tt {
class ParticleSystem;
}

namespace tiltopia {

class ParticleSpinner : public tt::Behaviour {
 public:
  float SpinSpeed = 1.f;
  bool IsSpinning = false;
  std::vector<tt::Ref<tt::ParticleSystem>> _Particles;

  void StartSpinning();
  /// Only clears the flag: the body slows down by its own angular drag.
  void StopSpinning();
  void PlayAllParticles();
  void StopAllParticles();
};

}  // namespace tiltopia
