#include "engine/physics/HingeJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/math/Mathf.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tt {

// The free turn is the z axis of the joint frames (with the x-y-z rotation order, z may turn all
// the way round); the other five degrees of freedom are locked.
namespace {
constexpr int kHingeDof = 5;
constexpr float kFirmSpringErp = 0.5f;
}  // namespace

HingeJoint::HingeJoint() = default;

HingeJoint::~HingeJoint() {
  if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr && m_WorldIndex >= 0) world->Unregister(*this);
}

void HingeJoint::SetUseLimits(bool inUseLimits) {
  m_UseLimits = inUseLimits;
  ApplySettings();
}

void HingeJoint::SetLimits(const JointLimits& inLimits) {
  m_Limits = inLimits;
  if (m_Limits.min > m_Limits.max) std::swap(m_Limits.min, m_Limits.max);
  ApplySettings();
}

void HingeJoint::SetUseSpring(bool inUseSpring) {
  m_UseSpring = inUseSpring;
  ApplySettings();
}

void HingeJoint::SetSpring(const JointSpring& inSpring) {
  m_Spring = inSpring;
  ApplySettings();
}

void HingeJoint::SetSpringSoftened(bool inSoftened) {
  m_SpringSoftened = inSoftened;
  ApplySettings();
}

float HingeJoint::Angle() const {
  if (!m_Constraint) return 0.f;
  m_Constraint->calculateTransforms();
  return WrapAngle(m_Constraint->getAngle(2) * kRad2Deg);
}

void HingeJoint::ApplySettings() {
  if (!m_Constraint) return;
  btGeneric6DofSpring2Constraint& c = *m_Constraint;
  c.setLinearLowerLimit(btVector3(0, 0, 0));
  c.setLinearUpperLimit(btVector3(0, 0, 0));
  if (m_UseLimits) {
    c.setAngularLowerLimit(btVector3(0, 0, m_Limits.min * kDeg2Rad));
    c.setAngularUpperLimit(btVector3(0, 0, m_Limits.max * kDeg2Rad));
  } else {
    // Lower above upper leaves the axis free.
    c.setAngularLowerLimit(btVector3(0, 0, 1));
    c.setAngularUpperLimit(btVector3(0, 0, -1));
  }
  c.enableSpring(kHingeDof, m_UseSpring);
  if (!m_SpringSoftened) {
    // The full spring is enforced like a stop: it closes half the gap to its target each step.
    c.setParam(BT_CONSTRAINT_ERP, kFirmSpringErp, kHingeDof);
    c.setParam(BT_CONSTRAINT_STOP_ERP, kFirmSpringErp, kHingeDof);
  }
  c.setStiffness(kHingeDof, m_Spring.spring, m_SpringSoftened);
  c.setDamping(kHingeDof, m_Spring.damper, m_SpringSoftened);
  c.setEquilibriumPoint(kHingeDof, m_Spring.targetPosition * kDeg2Rad);
  c.getRigidBodyA().activate(true);
  c.getRigidBodyB().activate(true);
}

void HingeJoint::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void HingeJoint::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Unregister(*this);
}

}  // namespace tt
