#pragma once
// Collision shapes on scene objects: the Collider base and its sphere, box and capsule kinds.
//
// A collider belongs to the nearest enabled Rigidbody on its object or an ancestor (attachedRigidbody)
// and is then part of that body's shape; world scale of the collider's object applies to its size.
// A collider without a body is static. If its Transform is moved by the game while it is not flagged
// static, it turns kinematic from then on: it follows the Transform each step and pushes bodies out
// of its way. A collider on an object flagged static takes its pose once and never moves.
//
// Triggers do not block. Contact rule: a trigger meets any other collider (trigger or not) whose
// layer it collides with, as long as at least one of the two has a body (kinematic counts). While
// they overlap the pair gets one OnTriggerStay per physics step, after OnTriggerEnter; OnTriggerExit
// follows when they part, or when either side is disabled, deactivated or destroyed.
//
// Collisions: two solid colliders touching, at least one on a dynamic body, get OnCollisionEnter /
// Stay / Exit with a Collision describing the other side.
//
// Contact calls go to every behaviour (enabled or not) of the collider's object, and of the body's
// object when that is a different object, provided the object is active; the argument is the other
// side. Calls are made after the physics step, never inside it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class btCollisionShape;
class btRigidBody;

namespace tt {

class PhysicsWorld;
class Rigidbody;

/// An axis-aligned box in world units.
struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  bool Contains(const Vec3& inPoint) const;
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return m_IsTrigger; }
  void SetTrigger(bool inIsTrigger);
  /// Offset of the shape's centre from the object's origin, in the object's local space.
  const Vec3& Center() const { return m_Center; }
  void SetCenter(const Vec3& inCenter);

  /// The body this collider is part of, or null.
  Rigidbody* AttachedRigidbody() const;
  /// World bounds of the shape as the physics world last placed it (the Transform's pose before the
  /// first step).
  Bounds GetBounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider();
  /// Builds the shape for a world scale (absolute values per axis).
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& inScale) const = 0;
  /// Gives an existing shape of this collider's kind the size for a world scale, so a collider
  /// that is re-enabled or rescaled (pooled objects) keeps its shape instead of allocating one.
  /// False where the shape cannot be resized in place: a new one is made.
  virtual bool ResizeShape(btCollisionShape& /*ioShape*/, const Vec3& /*inScale*/) const { return false; }
  void MarkShapeDirty();

 private:
  friend class PhysicsWorld;
  bool m_IsTrigger = false;
  Vec3 m_Center;

  std::unique_ptr<btCollisionShape> m_Shape;
  // Own Bullet object, for triggers and for colliders without a body.
  std::unique_ptr<btRigidBody> m_Proxy;
  Rigidbody* m_Owner = nullptr;  // valid while registered; cleared by the world
  int m_WorldIndex = -1;         // slot in the world's collider list, -1 when not registered
  uint32_t m_PairId = 0;         // stable id in contact pairs while registered
  int m_ChildIndex = 0;          // position in the owner's shape
  bool m_ShapeDirty = true;
  bool m_ProxyInWorld = false;
  bool m_Kinematic = false;      // a body-less collider the game has moved
  int m_Layer = 0;
  Vec3 m_BuiltScale{1, 1, 1};
  Vec3 m_SyncedPosition;
  Quat m_SyncedRotation;
};

class SphereCollider final : public Collider {
 public:
  SphereCollider();
  ~SphereCollider() override;
  /// Radius in the object's local units; the largest axis of the world scale applies.
  float Radius() const { return m_Radius; }
  void SetRadius(float inRadius);
  /// Makes sure the physics has room for inCount sphere shapes (in use or waiting), so that play
  /// reaching a limit the game knows finds them ready instead of allocating mid-play.
  static void ReserveShapes(size_t inCount);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& inScale) const override;
  bool ResizeShape(btCollisionShape& ioShape, const Vec3& inScale) const override;

 private:
  float RadiusFor(const Vec3& inScale) const;
  float m_Radius = 0.5f;
};

class BoxCollider final : public Collider {
 public:
  BoxCollider();
  ~BoxCollider() override;
  /// Full size along each local axis, in local units (scaled per axis by the world scale).
  const Vec3& Size() const { return m_Size; }
  void SetSize(const Vec3& inSize);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& inScale) const override;

 private:
  Vec3 m_Size{1, 1, 1};
};

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider();
  ~CapsuleCollider() override;
  enum class Axis { X = 0, Y = 1, Z = 2 };
  /// Radius of the caps and the body; the larger scale of the two cross axes applies.
  float Radius() const { return m_Radius; }
  void SetRadius(float inRadius);
  /// Full height along the axis, caps included (never less than twice the radius).
  float Height() const { return m_Height; }
  void SetHeight(float inHeight);
  Axis Direction() const { return m_Direction; }
  void SetDirection(Axis inAxis);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& inScale) const override;

 private:
  float m_Radius = 0.5f;
  float m_Height = 2.f;
  Axis m_Direction = Axis::Y;
};

/// A prism: a convex outline in the object's local x-y plane, its corners rounded by a radius,
/// standing inDepth deep along local z. For pieces drawn as flat shapes (a triangle bumper), whose
/// collider must be the shape that is seen.
class PrismCollider final : public Collider {
 public:
  PrismCollider();
  ~PrismCollider() override;
  /// The outline's corners in local units (x, y), in any order: their convex hull is the shape.
  const std::vector<Vec2>& Corners() const { return m_Corners; }
  void SetCorners(std::vector<Vec2> inCorners);
  /// How far the shape reaches beyond the outline: its corners are rounded by this radius.
  float Rounding() const { return m_Rounding; }
  void SetRounding(float inRadius);
  float Depth() const { return m_Depth; }
  void SetDepth(float inDepth);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& inScale) const override;

 private:
  std::vector<Vec2> m_Corners;
  float m_Rounding = 0.f;
  float m_Depth = 1.f;
};

}  // namespace tt
