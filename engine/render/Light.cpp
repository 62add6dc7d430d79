/*
 * Adds up the lights of a scene into one colour multiplier. Each call walks the objects and their
 * components afresh and caches nothing, so a light that was changed or switched off counts at the
 * next call.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tt {

Color Light::WorldModulation(const Scene& inScene) {
  bool any = false;
  Color sum{0, 0, 0, 1};
  for (const auto& object : inScene.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components()) {
      if (component->IsDestroyed() || !component->IsEnabled()) continue;
      const auto* light = dynamic_cast<const Light*>(component.get());
      if (light == nullptr) continue;
      any = true;
      // A negative intensity counts as zero but still sets any, so such a light alone gives black,
      // not white.
      const float k = std::max(0.f, light->intensity);
      sum.r += light->color.r * k;
      sum.g += light->color.g * k;
      sum.b += light->color.b * k;
    }
  }
  if (!any) return Color::White();
  // Clamped only after summing: white lights of 0.5 and 0.75 make 1.25, cut to 1.
  return {std::min(sum.r, 1.f), std::min(sum.g, 1.f), std::min(sum.b, 1.f), 1.f};
}

}  // namespace tt
