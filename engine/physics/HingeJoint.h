#pragma once
// A hinge: holds its object's Rigidbody to a connected body (or to the world) so that it can only
// turn about one axis through an anchor point, optionally between limits and pulled by a spring
// towards a target angle. The angle is measured from the pose the two had when the joint first took
// effect (0 there), positive for a counter-clockwise turn about the axis (right-hand rule) of this
// body relative to the connected one.
//
// Units: anchor in the object's local space, axis a local direction, angles in degrees, spring in
// torque per radian, damper in torque per radian / s.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

class btGeneric6DofSpring2Constraint;
class btTransform;

namespace tt {

class PhysicsWorld;
class Rigidbody;

struct JointLimits {
  float min = 0.f;  // degrees
  float max = 0.f;  // degrees
};

struct JointSpring {
  float spring = 0.f;          // strength, torque per radian
  float damper = 0.f;          // torque per radian / s
  float targetPosition = 0.f;  // degrees
};

class HingeJoint : public Component {
 public:
  HingeJoint();
  ~HingeJoint() override;

  /// The body this one hangs on; empty means the world. Set before the joint takes effect.
  Ref<Rigidbody> connectedBody;
  Vec3 anchor;
  Vec3 axis{0, 0, 1};

  bool UseLimits() const { return m_UseLimits; }
  void SetUseLimits(bool inUseLimits);
  const JointLimits& Limits() const { return m_Limits; }
  void SetLimits(const JointLimits& inLimits);
  bool UseSpring() const { return m_UseSpring; }
  void SetUseSpring(bool inUseSpring);
  const JointSpring& Spring() const { return m_Spring; }
  /// May be rewritten at any time; the body is woken so it starts moving to the new target.
  void SetSpring(const JointSpring& inSpring);
  /// By default a spring too strong for the physics step is softened, so that it cannot throw the
  /// body about: it then closes a fifth of the gap to its target each step, whatever its strength
  /// (a quarter second to swing through 60 degrees). A bat that must snap (a flipper) turns the
  /// softening off: the spring then closes half the gap each step (60 degrees in about 0.08 s).
  bool SpringSoftened() const { return m_SpringSoftened; }
  void SetSpringSoftened(bool inSoftened);

  /// Current angle in degrees, in (-180, 180]; 0 before the joint has taken effect.
  float Angle() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void ApplySettings();

  bool m_UseLimits = false;
  JointLimits m_Limits;
  bool m_UseSpring = false;
  JointSpring m_Spring;
  bool m_SpringSoftened = true;

  std::unique_ptr<btGeneric6DofSpring2Constraint> m_Constraint;
  std::unique_ptr<btTransform> m_FrameConnected;  // fixed once the joint first takes effect
  std::unique_ptr<btTransform> m_FrameOwn;
  Rigidbody* m_BuiltOwn = nullptr;
  Rigidbody* m_BuiltConnected = nullptr;
  int m_WorldIndex = -1;
  bool m_InWorld = false;
};

}  // namespace tt
