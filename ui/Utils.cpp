/*
 * Each setter reads the whole vector from the transform, overwrites one component in a local copy
 * and writes the whole vector back through the transform's own setter. Nothing is kept between
 * calls, so setting two axes costs two full reads and writes, the second starting from the result
 * of the first.
 */
#include "ui/Utils.h"

namespace tiltopia {
namespace {

using tt::Transform;
using tt::Vec3;

// Small adapters, since the world pose getters return by value and the local ones by reference.
Vec3 WorldPos(const Transform& t) { return t.Position(); }
Vec3 WorldEuler(const Transform& t) { return t.EulerAngles(); }
Vec3 LocalEuler(const Transform& t) { return t.LocalEulerAngles(); }

// Axis 0 is x, 1 is y and every other value falls through to z, with no range check: axis 1 and
// value 9 turn (1, 2, 3) into (1, 9, 3).
void Replace(Vec3& v, int axis, float value) { (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value; }

}  // namespace

void Utils::SetPositionX(Transform& t, float v) { Vec3 p = WorldPos(t); Replace(p, 0, v); t.SetPosition(p); }
void Utils::SetPositionY(Transform& t, float v) { Vec3 p = WorldPos(t); Replace(p, 1, v); t.SetPosition(p); }
void Utils::SetPositionZ(Transform& t, float v) { Vec3 p = WorldPos(t); Replace(p, 2, v); t.SetPosition(p); }
// The local getter returns a reference, so p must stay a copy by value; the transform changes only
// through SetLocalPosition.
void Utils::SetLocalPositionX(Transform& t, float v) { Vec3 p = t.LocalPosition(); Replace(p, 0, v); t.SetLocalPosition(p); }
void Utils::SetLocalPositionY(Transform& t, float v) { Vec3 p = t.LocalPosition(); Replace(p, 1, v); t.SetLocalPosition(p); }
void Utils::SetLocalPositionZ(Transform& t, float v) { Vec3 p = t.LocalPosition(); Replace(p, 2, v); t.SetLocalPosition(p); }
void Utils::SetLocalScaleX(Transform& t, float v) { Vec3 s = t.LocalScale(); Replace(s, 0, v); t.SetLocalScale(s); }
void Utils::SetLocalScaleY(Transform& t, float v) { Vec3 s = t.LocalScale(); Replace(s, 1, v); t.SetLocalScale(s); }
void Utils::SetLocalScaleZ(Transform& t, float v) { Vec3 s = t.LocalScale(); Replace(s, 2, v); t.SetLocalScale(s); }
// All three angles are written back, so the other two end up as whatever the getter reported for
// the current rotation.
void Utils::SetRotationX(Transform& t, float v) { Vec3 e = WorldEuler(t); Replace(e, 0, v); t.SetEulerAngles(e); }
void Utils::SetRotationY(Transform& t, float v) { Vec3 e = WorldEuler(t); Replace(e, 1, v); t.SetEulerAngles(e); }
void Utils::SetRotationZ(Transform& t, float v) { Vec3 e = WorldEuler(t); Replace(e, 2, v); t.SetEulerAngles(e); }
void Utils::SetLocalRotationX(Transform& t, float v) { Vec3 e = LocalEuler(t); Replace(e, 0, v); t.SetLocalEulerAngles(e); }
void Utils::SetLocalRotationY(Transform& t, float v) { Vec3 e = LocalEuler(t); Replace(e, 1, v); t.SetLocalEulerAngles(e); }
void Utils::SetLocalRotationZ(Transform& t, float v) { Vec3 e = LocalEuler(t); Replace(e, 2, v); t.SetLocalEulerAngles(e); }

// Alpha is stored as given, without clamping, and the input colour stays unchanged.
tt::Color Utils::SetAlphaColor(const tt::Color& inColor, float inAlpha) {
  return {inColor.r, inColor.g, inColor.b, inAlpha};
}

}  // namespace tiltopia
