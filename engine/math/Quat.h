#pragma once
// Rotations as unit quaternions, with Euler helpers in degrees. The Euler convention is the one
// authoring tools for games commonly use: a rotation of z degrees about z, then x about x, then y
// about y (applied to a vector in that order), so Euler (0, 0, a) is a plain turn in the screen plane.
#include <cmath>

#include "engine/math/Vec3.h"

namespace tt {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  /// Rotation of inDegrees about inAxis (any length above zero).
  static Quat AngleAxis(float inDegrees, const Vec3& inAxis);
  /// Rotation from Euler angles in degrees (z, then x, then y).
  static Quat Euler(const Vec3& inDegrees);
  static Quat Euler(float inX, float inY, float inZ) { return Euler(Vec3{inX, inY, inZ}); }
  /// Euler angles in degrees, each in [0, 360), that rebuild this rotation through Euler().
  Vec3 EulerAngles() const;

  Quat operator*(const Quat& o) const;
  Vec3 operator*(const Vec3& v) const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  bool operator==(const Quat&) const = default;
};

// Inline: these run for every moving object's pose in every physics step.
inline Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Vec3 Quat::operator*(const Vec3& v) const {
  const Vec3 u{x, y, z};
  const Vec3 t = Cross(u, v) * 2.f;
  return v + t * w + Cross(u, t);
}

inline Quat Quat::Normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

/// Angle in degrees between two rotations (0 to 180).
float Angle(const Quat& a, const Quat& b);
/// Spherical interpolation, the short way round.
Quat Slerp(const Quat& a, const Quat& b, float t);

}  // namespace tt
