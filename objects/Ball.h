#pragma once
// The coloured ball (and the silver pinball): shows its colour, blinks at random, can cycle through
// a palette for a while, and sounds on hard hits with the clip of whatever it hits.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "objects/BallBase.h"

namespace tt {
class ParticleSystem;
struct Collision;
}  // namespace tt

namespace tiltopia {

class SpriteAnimation;

class Ball : public BallBase {
 public:
  const tt::Color& Color() const { return _Color; }
  /// Stores the colour and shows it on the material (and the trail's start colour).
  void SetColor(const tt::Color& inColor);
  void StartColorCycle(const std::vector<tt::Color>& inColorCyclePallette, float inCycleRate, float inDuration);
  void SetMaterialToReflective();

  void Start() override;
  void OnCollisionEnter(const tt::Collision& inCollision) override;

  int _ColorCycleIndex = 0;
  tt::Color _Color{0, 0, 0, 0};
  std::vector<tt::Color, tt::PoolAllocator<tt::Color>> _ColorCyclePallette;  // recycled memory: pinballs come and go
  tt::Ref<SpriteAnimation> _BlinkAnim;
  std::string _RefelectiveMaterial;  // name of a mirror-like material
  tt::Ref<tt::ParticleSystem> _TrailParticle;

 private:
  void ShowColor(const tt::Color& inColor);
  void CycleColor();
  void StopColorCycle();
  void BlinkEyes();
};

}  // namespace tiltopia
