#pragma once
// One-axis setters used across the game: each changes one component of a transform's position,
// scale or rotation and keeps the other two. Rotations are rebuilt from their Euler angles in
// degrees with the one angle replaced.
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace tiltopia {

class Utils {
 public:
  static void SetPositionX(tt::Transform& inTransform, float inValue);
  static void SetPositionY(tt::Transform& inTransform, float inValue);
  static void SetPositionZ(tt::Transform& inTransform, float inValue);
  static void SetLocalPositionX(tt::Transform& inTransform, float inValue);
  static void SetLocalPositionY(tt::Transform& inTransform, float inValue);
  static void SetLocalPositionZ(tt::Transform& inTransform, float inValue);
  static void SetLocalScaleX(tt::Transform& inTransform, float inValue);
  static void SetLocalScaleY(tt::Transform& inTransform, float inValue);
  static void SetLocalScaleZ(tt::Transform& inTransform, float inValue);
  static void SetRotationX(tt::Transform& inTransform, float inDegrees);
  static void SetRotationY(tt::Transform& inTransform, float inDegrees);
  static void SetRotationZ(tt::Transform& inTransform, float inDegrees);
  static void SetLocalRotationX(tt::Transform& inTransform, float inDegrees);
  static void SetLocalRotationY(tt::Transform& inTransform, float inDegrees);
  static void SetLocalRotationZ(tt::Transform& inTransform, float inDegrees);
  /// The colour with its alpha replaced.
  static tt::Color SetAlphaColor(const tt::Color& inColor, float inAlpha);
};

}  // namespace tiltopia
