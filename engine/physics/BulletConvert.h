#pragma once
// Conversions between the engine's math types and Bullet's (internal to the physics folder).
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace tt {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vec3& inPosition, const Quat& inRotation) {
  return btTransform(ToBt(inRotation), ToBt(inPosition));
}
inline Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

/// Tags stored in each Bullet object's user index, telling what its user pointer is.
enum BulletOwnerKind : int { kOwnerNone = 0, kOwnerBody = 1, kOwnerCollider = 2 };

}  // namespace tt
