/*
 * Two- and three-float vectors passed around as plain values, with operators that return new
 * vectors and helpers built on them: Distance and Normalized both go through Magnitude. Most of it
 * is constexpr, but whatever needs std::sqrt is only inline.
 */
#pragma once
// Small value types of the world: three-float vectors in world units (x right, y up, z into the screen).
#include <cmath>

namespace tt {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float inX, float inY) : x(inX), y(inY) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // Exact float comparison: two vectors that differ only by rounding are unequal, so compare a
  // Distance with a tolerance for computed positions.
  constexpr bool operator==(const Vec3&) const = default;
  // Read-only, and unchecked: 0 is x, 1 is y and every other index, even a negative one, gives z.
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  // Saves the square root when lengths are only compared; compare it with a squared limit, such as
  // 25 for a length of 5.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  /// Unit vector in the same direction; the zero vector when the length is at most 1e-5.
  Vec3 Normalized() const {
    // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). A NaN length fails the comparison too and
    // gives the zero vector.
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : Vec3{};
  }

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
};

constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, as swapping a and b flips the sign: Cross(Right, Up) is (0, 0, 1), which is
// Forward.
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Component-wise product (scales).
constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// t is not clamped: from 0 to 10, t = 1.5 gives 15.
constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline float Distance(const Vec3& a, const Vec3& b) { return (a - b).Magnitude(); }

}  // namespace tt
