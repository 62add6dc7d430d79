#pragma once
// The bumper behaviour for a solid piece whose look is a texture on a mesh: a hard enough hit by
// anything but a bubble sounds, sparkles and shows the next texture for 0.2 s. It reports to nobody.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tt {
class MeshRenderer;
class ParticleSystem;
}  // namespace tt

namespace tiltopia {

class ParticleSpinner;

class Blinker : public tt::Behaviour {
 public:
  bool ShouldDestroyObject = false;
  float AudioPitch = 1.f;
  int _Counter = 0;
  bool _IsChangingTexture = false;
  tt::Ref<tt::MeshRenderer> _Mesh;
  /// Texture (picture) names; entry 0 is replaced at start-up by the mesh's own texture.
  std::vector<std::string> _Textures;
  tt::Ref<tt::ParticleSystem> _Particle;
  tt::Ref<ParticleSpinner> _Spinner;
  float _SpinnerDuration = 2.f;

  void ChangeTextureAgain();

  void Start() override;
  void OnCollisionEnter(const tt::Collision& inCollision) override;

 private:
  void ChangeTexture();
};

}  // namespace tiltopia
