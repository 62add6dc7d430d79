#pragma once
// A rigid body: makes its object move under gravity, forces and contacts. Its colliders are the
// solid Colliders on its own object and on descendants (down to the next Rigidbody); together they
// form its shape. Poses are read from the Transform before each physics step (moving the Transform
// by hand teleports the body, keeping its velocity) and written back after it.
//
// Units: mass in mass units, velocities in world units / s, angular velocities in radians / s,
// forces in mass x world units / s^2.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/memory/BlockPool.h"

class btRigidBody;
class btCompoundShape;

namespace tt {

class Collider;
class PhysicsWorld;

/// How AddForce and AddTorque act:
///   Force          continuous, mass-dependent: dv = F / m * step, spread over the next step
///   Acceleration   continuous, mass-independent: dv = a * step
///   Impulse        instant, mass-dependent: dv = J / m at once
///   VelocityChange instant, mass-independent: dv = v at once
/// Torques follow the same rules with the inertia tensor in place of the mass.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

/// Per-axis freezes in world axes. A frozen position axis keeps its coordinate and has no velocity;
/// a frozen rotation axis has no angular velocity.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) & 0x7eu);
}
constexpr bool Has(RigidbodyConstraints inSet, RigidbodyConstraints inFlag) {
  return (static_cast<uint32_t>(inSet) & static_cast<uint32_t>(inFlag)) != 0;
}

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float Mass() const { return m_Mass; }
  /// Mass above zero (smaller values are raised to 1e-4).
  void SetMass(float inMass);
  /// Linear drag per second: each step the velocity is divided by (1 + drag * step). Default 0.
  float Drag() const { return m_Drag; }
  void SetDrag(float inDrag);
  /// Angular drag per second, same rule. Default 0.05.
  float AngularDrag() const { return m_AngularDrag; }
  void SetAngularDrag(float inDrag);
  /// A kinematic body is moved only by its Transform (or MovePosition); it pushes dynamic bodies.
  bool IsKinematic() const { return m_IsKinematic; }
  void SetKinematic(bool inKinematic);
  bool UseGravity() const { return m_UseGravity; }
  void SetUseGravity(bool inUseGravity);
  /// Sweep fast motion against other colliders so thin walls are not tunnelled through. On by
  /// default; it costs nothing while a body moves less than about half its size per step.
  bool IsContinuous() const { return m_Continuous; }
  void SetContinuous(bool inContinuous);

  Vec3 Velocity() const;
  void SetVelocity(const Vec3& inVelocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& inRadiansPerSecond);

  RigidbodyConstraints Constraints() const { return m_Constraints; }
  /// Takes effect at once (the frozen velocity components are zeroed) and can be cleared any time.
  void SetConstraints(RigidbodyConstraints inConstraints);

  void AddForce(const Vec3& inForce, ForceMode inMode = ForceMode::Force);
  /// Like AddForce, with the vector in the body's own axes.
  void AddRelativeForce(const Vec3& inForce, ForceMode inMode = ForceMode::Force);
  void AddTorque(const Vec3& inTorque, ForceMode inMode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& inTorque, ForceMode inMode = ForceMode::Force);

  /// World pose of the body (the Transform's, kept in step with the simulation).
  Vec3 Position() const;
  Quat Rotation() const;
  /// Teleports the body (velocity kept).
  void SetPosition(const Vec3& inPosition);
  void SetRotation(const Quat& inRotation);
  /// Moves the body to inPosition during the next physics step: a kinematic body sweeps there and
  /// pushes what is in the way; a dynamic body is placed there.
  void MovePosition(const Vec3& inPosition);
  void MoveRotation(const Quat& inRotation);

  /// Wakes a body that has gone to sleep (forces and velocity changes do it on their own).
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  void SyncIfUnbuilt();
  void ApplyDamping();
  void ApplyFactors();
  void MarkDirty();

  float m_Mass = 1.f;
  float m_Drag = 0.f;
  float m_AngularDrag = 0.05f;
  bool m_IsKinematic = false;
  bool m_UseGravity = true;
  bool m_Continuous = true;
  RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;

  // Simulation state, owned here so the Bullet body lives exactly as long as the component.
  std::unique_ptr<btCompoundShape> m_Compound;
  std::unique_ptr<btRigidBody> m_Body;
  int m_WorldIndex = -1;     // slot in the world's body list, -1 when not registered
  bool m_InWorld = false;    // added to the Bullet world
  // Out of play but still held by the Bullet world of m_ParkedIn (filtered out, not simulated), so
  // that coming back costs no new broadphase proxy; null when not parked.
  PhysicsWorld* m_ParkedIn = nullptr;
  bool m_ParkedStatic = false;  // it was added as a static object (Bullet keeps those apart)
  bool m_ShapeDirty = true;  // colliders or settings changed: rebuild before the next step
  bool m_HasMove = false;
  bool m_HasMoveRotation = false;
  Vec3 m_MoveTarget;
  Quat m_MoveRotationTarget;
  // The pose last written to (or read from) the Transform: a different Transform pose means the
  // game moved the object by hand.
  Vec3 m_SyncedPosition;
  Quat m_SyncedRotation;
  Vec3 m_PreStepVelocity;  // for the relative velocity of contacts
  Vec3 m_HeldPosition;     // coordinates of frozen axes
  bool m_AsleepBeforeStep = false;  // asleep as the last step began: Bullet did not move it in that step
  float m_SweepRadius = 0.f;
  // How far its shape reaches from the body's origin, and whether turning changes its bounds (any
  // shape but a sphere about the origin): what a turn can move its bounds by.
  float m_Reach = 0.f;
  bool m_TurnMovesBounds = false;
  std::vector<Collider*, PoolAllocator<Collider*>> m_Solid;  // the colliders of its shape, in child order
  bool m_UsesCompound = false;
  int m_Layer = 0;
};

}  // namespace tt
