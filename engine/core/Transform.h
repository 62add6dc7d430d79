#pragma once
// The pose of a scene object: local position, rotation and scale relative to its parent.
// World position, rotation and scale are derived from the parents and remembered until this
// transform or one of its ancestors changes (every change goes through the setters here, which
// forget the remembered values of the whole subtree). Units: world units; rotations as
// quaternions, Euler helpers in degrees (see Quat.h for the convention).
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
  void SetLocalPosition(const Vec3& inPosition) {
    m_LocalPosition = inPosition;
    Invalidate();
  }
  const Quat& LocalRotation() const { return m_LocalRotation; }
  void SetLocalRotation(const Quat& inRotation) {
    m_LocalRotation = inRotation.Normalized();
    LocalShapeChanged();
  }
  Vec3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vec3& inDegrees) {
    m_LocalRotation = Quat::Euler(inDegrees);
    LocalShapeChanged();
  }
  const Vec3& LocalScale() const { return m_LocalScale; }
  void SetLocalScale(const Vec3& inScale) {
    m_LocalScale = inScale;
    LocalShapeChanged();
  }

  // World pose.
  Vec3 Position() const {
    EnsureWorld();
    return m_WorldPosition;
  }
  void SetPosition(const Vec3& inPosition);
  Quat Rotation() const {
    EnsureWorld();
    return m_WorldRotation;
  }
  void SetRotation(const Quat& inRotation);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vec3& inDegrees) { SetRotation(Quat::Euler(inDegrees)); }
  /// Product of the local scales up to the root (exact when no rotated parent has uneven scale).
  /// Asked alone it is worked out alone (physics checks the scale of every moving collider in every
  /// step, and has no use for the rest of the world pose).
  Vec3 LossyScale() const { return m_WorldValid ? m_WorldScale : ComputeWorldScale(); }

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
  /// Forgets the remembered world pose of this transform and its descendants. A remembered child
  /// implies a remembered parent, so the walk stops at the first transform with nothing to forget.
  void Invalidate() {
    if (m_WorldValid) InvalidateSubtree();
  }
  void InvalidateSubtree();
  void EnsureWorld() const {
    if (!m_WorldValid) ComputeWorld();
  }
  void ComputeWorld() const;
  /// The world scale as ComputeWorld finds it, without remembering anything.
  Vec3 ComputeWorldScale() const;
  /// After a change of the local rotation or scale.
  void LocalShapeChanged() {
    m_LocalMovesOnly = m_LocalRotation == Quat::Identity() && m_LocalScale == Vec3::One();
    Invalidate();
  }

  GameObject& m_Owner;
  Transform* m_Parent = nullptr;
  Vec3 m_LocalPosition{};
  Quat m_LocalRotation{};
  Vec3 m_LocalScale{1, 1, 1};
  // True while the local rotation is none and the local scale one, as for most groups and play
  // objects: mapping a point through this level is then only a move, which the point mappings and
  // the world pose (computed for every moving body in every physics step) take as a short cut.
  bool m_LocalMovesOnly = true;
  mutable bool m_WorldValid = false;
  mutable Vec3 m_WorldPosition{};
  mutable Quat m_WorldRotation{};
  mutable Vec3 m_WorldScale{1, 1, 1};
};

}  // namespace tt
