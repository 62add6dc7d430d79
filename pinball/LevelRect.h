#pragma once
// One bar of the level meter: its lit look (the children of _ActiveGO, the second of them the
// coloured fill) pops in with a fade and a sparkle; unlit it shows only what lies outside _ActiveGO.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace tt {
class ParticleSystem;
class SpriteRenderer;
}  // namespace tt

namespace tiltopia {

class LevelRect : public tt::Behaviour {
 public:
  std::vector<tt::Ref<tt::SpriteRenderer>> _ActiveSprites;  // filled at creation
  tt::Ref<tt::GameObject> _ActiveGO;
  tt::Ref<tt::ParticleSystem> _Particle;

  void Activate();
  void Deactivate();
  void SetColorTheme(const tt::Color& inMainColor, const tt::Color& inDarkColor);
  void PlayParticle();

  void Awake() override;
};

}  // namespace tiltopia
