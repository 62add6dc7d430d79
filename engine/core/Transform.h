#pragma once
// The pose of a scene object: local position, rotation and scale relative to its parent.
// World values are derived on demand by walking up the parents (scenes here are shallow), so
// there is no cached state to go stale. Units: world units; rotations as quaternions, Euler
// helpers in degrees (see Quat.h for the convention).
#include <cstddef>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace tt {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& inOwner) : m_Owner(inOwner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return m_Owner; }

  // Local pose (relative to the parent; world pose for a root).
  const Vec3& LocalPosition() const { return m_LocalPosition; }
  void SetLocalPosition(const Vec3& inPosition) { m_LocalPosition = inPosition; }
  const Quat& LocalRotation() const { return m_LocalRotation; }
  void SetLocalRotation(const Quat& inRotation) { m_LocalRotation = inRotation.Normalized(); }
  Vec3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vec3& inDegrees) { m_LocalRotation = Quat::Euler(inDegrees); }
  const Vec3& LocalScale() const { return m_LocalScale; }
  void SetLocalScale(const Vec3& inScale) { m_LocalScale = inScale; }

  // World pose.
  Vec3 Position() const;
  void SetPosition(const Vec3& inPosition);
  Quat Rotation() const;
  void SetRotation(const Quat& inRotation);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vec3& inDegrees) { SetRotation(Quat::Euler(inDegrees)); }
  /// Product of the local scales up to the root (exact when no rotated parent has uneven scale).
  Vec3 LossyScale() const;

  /// The object's own axes in world space: up (+y), right (+x), forward (+z, into the screen).
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }

  /// Local point to world point, and back.
  Vec3 TransformPoint(const Vec3& inLocal) const;
  Vec3 InverseTransformPoint(const Vec3& inWorld) const;
  Vec3 TransformDirection(const Vec3& inLocal) const { return Rotation() * inLocal; }

  // Hierarchy.
  Transform* Parent() const { return m_Parent; }
  size_t ChildCount() const;
  Transform& Child(size_t inIndex) const;
  /// Re-parents this transform (null makes it a root). With inKeepWorldPose the world pose stays
  /// and the local pose is recomputed; without, the local pose stays and the world pose moves.
  /// Parenting under a descendant of itself is refused (returns false).
  bool SetParent(Transform* inParent, bool inKeepWorldPose = true);
  bool IsChildOf(const Transform& inOther) const;

 private:
  friend class GameObject;
  GameObject& m_Owner;
  Transform* m_Parent = nullptr;
  Vec3 m_LocalPosition{};
  Quat m_LocalRotation{};
  Vec3 m_LocalScale{1, 1, 1};
};

}  // namespace tt
