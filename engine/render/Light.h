#pragma once
// A light over the flat world. The world is lit as a whole: every active, enabled light adds its
// colour times its intensity, and the world (background included, overlay not) is multiplied by the
// sum, clamped to 1 per channel. No light at all leaves the world unlit and unchanged. So the main
// light at intensity 1 shows the world as painted, dimming it to 0.3 darkens everything, and a second
// light switched on at night brightens it again.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace tt {

class Scene;

class Light : public Component {
 public:
  float intensity = 1.f;
  Color color = Color::White();

  Light() = default;
  explicit Light(float inIntensity) : intensity(inIntensity) {}

  /// The multiplier the scene's lights give the world this frame (white when there is no light).
  static Color WorldModulation(const Scene& inScene);
};

}  // namespace tt
