#include "engine/math/Quat.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace tt {

Quat Quat::AngleAxis(float inDegrees, const Vec3& inAxis) {
  const Vec3 n = inAxis.Normalized();
  const float h = inDegrees * kDeg2Rad * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(const Vec3& inDegrees) {
  // q = qy * qx * qz: z is applied first, then x, then y.
  const Quat qx = AngleAxis(inDegrees.x, Vec3::Right());
  const Quat qy = AngleAxis(inDegrees.y, Vec3::Up());
  const Quat qz = AngleAxis(inDegrees.z, Vec3::Forward());
  return (qy * qx * qz).Normalized();
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler() above, from the rotation matrix of q = qy * qx * qz.
  const Quat q = Normalized();
  const float sinX = 2.f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  if (std::fabs(sinX) >= 0.99999f) {
    // Gimbal lock: x is ±90, fold the whole turn into y and keep z at zero.
    ex = std::copysign(90.f, sinX);
    ey = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    ez = 0.f;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  auto wrap360 = [](float a) {
    float r = std::fmod(a, 360.f);
    if (r < 0.f) r += 360.f;
    if (r >= 360.f) r -= 360.f;
    return r;
  };
  return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

float Angle(const Quat& a, const Quat& b) {
  const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.f * std::acos(std::min(d, 1.f)) * kRad2Deg;
}

Quat Slerp(const Quat& a, const Quat& inB, float t) {
  Quat b = inB;
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0.f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(d);
  const float sa = std::sin((1.f - t) * theta) / std::sin(theta);
  const float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

}  // namespace tt
