#pragma once
// The orthographic camera. It looks along +z (into the screen) from its object's position; "size" is
// half the visible height in world units, the visible width follows the display's aspect ratio.
// Display points are pixels from the top-left corner (y down); world y points up.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace tt {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};  // unit length
};

class Camera : public Component {
 public:
  /// Half the visible height, world units.
  float orthographicSize = 5.f;
  Color backgroundColor{0.55f, 0.8f, 0.95f, 1.f};

  /// The main camera: the most recently enabled camera that is still active, or null.
  static Camera* Main();

  /// Visible width over height (the display's aspect ratio).
  float Aspect() const;
  /// World point at world depth inDepthZ under the display point (pixels from the top-left).
  Vec3 ScreenToWorldPoint(float inPixelX, float inPixelY, float inDepthZ) const;
  /// Display point (pixels from the top-left) of a world point; z of the result is the world z.
  Vec3 WorldToScreenPoint(const Vec3& inWorld) const;
  /// A ray through the display point, starting at the camera's depth and pointing along +z.
  Ray ScreenPointToRay(float inPixelX, float inPixelY) const;
  /// World units per display pixel.
  float WorldPerPixel() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tt
