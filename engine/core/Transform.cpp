/*
 * Turns local poses into world poses and back, and keeps the parent links. Reads fill the
 * remembered world pose from the root down, setters store a local value and forget the world pose
 * of the subtree, and the point mappings walk the local poses level by level. SetParent also has
 * the Scene recompute activity, since that depends on the parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tt {

void Transform::ComputeWorld() const {
  if (m_Parent != nullptr) {
    m_Parent->EnsureWorld();
    // TransformPoint goes through the local poses of the ancestors, so the position stays exact
    // even where m_WorldScale is not, under a rotated parent of uneven scale.
    m_WorldPosition = m_Parent->TransformPoint(m_LocalPosition);
    const Quat& parentRotation = m_Parent->m_WorldRotation;
    m_WorldRotation =
        (parentRotation == Quat::Identity() ? m_LocalRotation : parentRotation * m_LocalRotation).Normalized();
    m_WorldScale = tt::Scale(m_Parent->m_WorldScale, m_LocalScale);
  } else {
    m_WorldPosition = m_LocalPosition;
    m_WorldRotation = m_LocalRotation;
    m_WorldScale = m_LocalScale;
  }
  m_WorldValid = true;
}

Vec3 Transform::ComputeWorldScale() const {
  return m_Parent != nullptr ? tt::Scale(m_Parent->LossyScale(), m_LocalScale) : m_LocalScale;
}

void Transform::InvalidateSubtree() {
  m_WorldValid = false;
  for (Transform* child : m_Owner.m_Children) child->Invalidate();
}

void Transform::SetPosition(const Vec3& inPosition) {
  m_LocalPosition = m_Parent != nullptr ? m_Parent->InverseTransformPoint(inPosition) : inPosition;
  Invalidate();
}

void Transform::SetRotation(const Quat& inRotation) {
  Quat local = inRotation;
  if (m_Parent != nullptr) {
    const Quat parentRotation = m_Parent->Rotation();
    // The parent's turn is undone on the left, matching the product in ComputeWorld: under a
    // parent turned 90 degrees about an axis, a world turn of 120 about it is stored as 30.
    if (!(parentRotation == Quat::Identity())) local = parentRotation.Inverse() * inRotation;
  }
  m_LocalRotation = local.Normalized();
  LocalShapeChanged();
}

Vec3 Transform::TransformPoint(const Vec3& inLocal) const {
  const Vec3 mine =
      m_LocalMovesOnly ? inLocal + m_LocalPosition : m_LocalRotation * tt::Scale(m_LocalScale, inLocal) + m_LocalPosition;
  return m_Parent != nullptr ? m_Parent->TransformPoint(mine) : mine;
}

// Undoes TransformPoint in reverse order, outermost ancestor first. For an unrotated root with
// scale 3 and position 5 on an axis, local 2 maps to 11, and (11 - 5) / 3 gives 2 back. An axis of
// scale 0 gives 0.
Vec3 Transform::InverseTransformPoint(const Vec3& inWorld) const {
  const Vec3 inParent = m_Parent != nullptr ? m_Parent->InverseTransformPoint(inWorld) : inWorld;
  if (m_LocalMovesOnly) return inParent - m_LocalPosition;
  const Vec3 unrotated = m_LocalRotation.Inverse() * (inParent - m_LocalPosition);
  auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
  return {safeDiv(unrotated.x, m_LocalScale.x), safeDiv(unrotated.y, m_LocalScale.y),
          safeDiv(unrotated.z, m_LocalScale.z)};
}

size_t Transform::ChildCount() const { return m_Owner.m_Children.size(); }

Transform& Transform::Child(size_t inIndex) const {
  assert(inIndex < m_Owner.m_Children.size());
  return *m_Owner.m_Children[inIndex];
}

bool Transform::IsChildOf(const Transform& inOther) const {
  for (const Transform* t = this; t != nullptr; t = t->m_Parent) {
    if (t == &inOther) return true;
  }
  return false;
}

bool Transform::SetParent(Transform* inParent, bool inKeepWorldPose) {
  if (inParent == m_Parent) return true;
  // IsChildOf counts the transform itself, so it cannot become its own parent either; a cycle
  // would keep the walks up the parents from ending.
  if (inParent != nullptr && inParent->IsChildOf(*this)) return false;
  if (inParent != nullptr && &inParent->m_Owner.GetScene() != &m_Owner.GetScene()) return false;
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  if (m_Parent != nullptr) {
    auto& siblings = m_Parent->m_Owner.m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  m_Parent = inParent;
  if (m_Parent != nullptr) m_Parent->m_Owner.m_Children.push_back(this);
  // The parent changed: whatever was remembered of the world pose no longer holds.
  InvalidateSubtree();
  if (inKeepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = m_Parent != nullptr ? m_Parent->LossyScale() : Vec3::One();
    auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    m_LocalScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    // The scale was written without its setter, so the short-cut flag is worked out here; wrongly
    // left true, it would make the point mappings skip the scale.
    m_LocalMovesOnly = m_LocalRotation == Quat::Identity() && m_LocalScale == Vec3::One();
    InvalidateSubtree();
  }
  // Comes last because it may run callbacks, which then see the new links and pose.
  m_Owner.GetScene().Propagate(m_Owner);
  return true;
}

}  // namespace tt
