#pragma once
// Scalar helpers shared by the engine and the game.
#include <algorithm>
#include <cmath>

namespace tt {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float LerpF(float a, float b, float t) { return a + (b - a) * t; }
/// Wraps an angle in degrees into (-180, 180].
inline float WrapAngle(float inDegrees) {
  float a = std::fmod(inDegrees, 360.f);
  if (a > 180.f) a -= 360.f;
  if (a <= -180.f) a += 360.f;
  return a;
}
/// The shortest signed difference in degrees from a to b, in (-180, 180].
inline float DeltaAngle(float a, float b) { return WrapAngle(b - a); }

}  // namespace tt
