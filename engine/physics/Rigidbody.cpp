#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace tt {
namespace {

// Bullet damps by v *= (1 - d)^step; drag here means v /= (1 + drag * step) each fixed step.
float BulletDamping(float inDrag) {
  if (inDrag <= 0.f) return 0.f;
  const float step = Time::kFixedDelta;
  const float d = 1.f - std::pow(1.f + inDrag * step, -1.f / step);
  return std::clamp(d, 0.f, 1.f);
}

btVector3 Axes(bool inFreezeX, bool inFreezeY, bool inFreezeZ) {
  return {inFreezeX ? 0.f : 1.f, inFreezeY ? 0.f : 1.f, inFreezeZ ? 0.f : 1.f};
}

}  // namespace

// No tree over the children: a body has a few colliders at most, and walking a tree for each of its
// pairs takes a temporary stack from the allocator every time.
Rigidbody::Rigidbody() : m_Compound(std::make_unique<btCompoundShape>(false, 1)) {
  btRigidBody::btRigidBodyConstructionInfo info(m_Mass, nullptr, m_Compound.get(), btVector3(1, 1, 1));
  m_Body = std::make_unique<btRigidBody>(info);
  m_Body->setUserPointer(this);
  m_Body->setUserIndex(kOwnerBody);
  ApplyDamping();
}

Rigidbody::~Rigidbody() {
  if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr && m_WorldIndex >= 0) world->Unregister(*this);
  if (m_ParkedIn != nullptr) m_ParkedIn->Evict(*this);
}

void Rigidbody::MarkDirty() {
  m_ShapeDirty = true;
  if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr && m_WorldIndex >= 0) world->MarkDirty();
}

void Rigidbody::SetMass(float inMass) {
  m_Mass = std::max(inMass, 1e-4f);
  MarkDirty();
}

void Rigidbody::SetDrag(float inDrag) {
  m_Drag = std::max(inDrag, 0.f);
  ApplyDamping();
}

void Rigidbody::SetAngularDrag(float inDrag) {
  m_AngularDrag = std::max(inDrag, 0.f);
  ApplyDamping();
}

void Rigidbody::ApplyDamping() {
  if (m_ParkedIn != nullptr) return;  // a parked body keeps no damping (the world applies it on return)
  m_Body->setDamping(BulletDamping(m_Drag), BulletDamping(m_AngularDrag));
}

void Rigidbody::SetKinematic(bool inKinematic) {
  if (m_IsKinematic == inKinematic) return;
  m_IsKinematic = inKinematic;
  MarkDirty();
}

void Rigidbody::SetUseGravity(bool inUseGravity) {
  if (m_UseGravity == inUseGravity) return;
  m_UseGravity = inUseGravity;
  MarkDirty();
}

void Rigidbody::SetContinuous(bool inContinuous) {
  if (m_Continuous == inContinuous) return;
  m_Continuous = inContinuous;
  MarkDirty();
}

Vec3 Rigidbody::Velocity() const { return FromBt(m_Body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& inVelocity) {
  m_Body->setLinearVelocity(ToBt(inVelocity) * m_Body->getLinearFactor());
  m_Body->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const { return FromBt(m_Body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& inRadiansPerSecond) {
  m_Body->setAngularVelocity(ToBt(inRadiansPerSecond) * m_Body->getAngularFactor());
  m_Body->activate(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints inConstraints) {
  m_Constraints = inConstraints;
  ApplyFactors();
  // Velocity already along a frozen axis would still move the body: drop it now.
  m_Body->setLinearVelocity(m_Body->getLinearVelocity() * m_Body->getLinearFactor());
  m_Body->setAngularVelocity(m_Body->getAngularVelocity() * m_Body->getAngularFactor());
  m_Body->activate(true);
}

void Rigidbody::ApplyFactors() {
  using C = RigidbodyConstraints;
  const C c = m_Constraints;
  m_Body->setLinearFactor(Axes(Has(c, C::FreezePositionX), Has(c, C::FreezePositionY), Has(c, C::FreezePositionZ)));
  m_Body->setAngularFactor(Axes(Has(c, C::FreezeRotationX), Has(c, C::FreezeRotationY), Has(c, C::FreezeRotationZ)));
}

// A torque needs the body as the world will step it (shape and inertia); a body already in the
// world with nothing changed needs no sync, which keeps per-frame torques cheap.
void Rigidbody::SyncIfUnbuilt() {
  if (m_WorldIndex < 0 || (m_InWorld && !m_ShapeDirty)) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Build();
}

// A push along the axes needs only the body's mass and its free axes, both known here: a body the
// world has not built yet (just made, or back from a pool) takes it at once, exactly as Bullet
// would once the body is built, without building the world for it (bubbles and balls are spawned
// with a push, several in a frame).
void Rigidbody::AddForce(const Vec3& inForce, ForceMode inMode) {
  if (m_IsKinematic) return;
  const btVector3 f = ToBt(inForce);
  const bool built = m_InWorld && !m_ShapeDirty;
  switch (inMode) {
    case ForceMode::Force: m_Body->applyCentralForce(f); break;
    case ForceMode::Acceleration: m_Body->applyCentralForce(f * m_Mass); break;
    case ForceMode::Impulse:
      if (built) {
        m_Body->applyCentralImpulse(f);
      } else if (!GetGameObject().IsStatic()) {
        // As Bullet's central impulse with the inverse mass the build gives it.
        const btScalar inverseMass = btScalar(1.0) / m_Mass;
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + f * m_Body->getLinearFactor() * inverseMass);
      }
      break;
    case ForceMode::VelocityChange:
      m_Body->setLinearVelocity(m_Body->getLinearVelocity() + f * m_Body->getLinearFactor());
      break;
  }
  m_Body->activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& inForce, ForceMode inMode) { AddForce(Rotation() * inForce, inMode); }

void Rigidbody::AddTorque(const Vec3& inTorque, ForceMode inMode) {
  SyncIfUnbuilt();
  if (m_IsKinematic) return;
  const btVector3 t = ToBt(inTorque);
  switch (inMode) {
    case ForceMode::Force: m_Body->applyTorque(t); break;
    case ForceMode::Acceleration: {
      // Torque that gives this angular acceleration: R * I * R^T * alpha.
      const btMatrix3x3& r = m_Body->getWorldTransform().getBasis();
      const btVector3 local = r.transpose() * t;
      m_Body->applyTorque(r * (local * m_Body->getLocalInertia()));
      break;
    }
    case ForceMode::Impulse: m_Body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      m_Body->setAngularVelocity(m_Body->getAngularVelocity() + t * m_Body->getAngularFactor());
      break;
  }
  m_Body->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& inTorque, ForceMode inMode) {
  AddTorque(Rotation() * inTorque, inMode);
}

Vec3 Rigidbody::Position() const { return GetTransform().Position(); }
Quat Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::SetPosition(const Vec3& inPosition) { GetTransform().SetPosition(inPosition); }
void Rigidbody::SetRotation(const Quat& inRotation) { GetTransform().SetRotation(inRotation); }

void Rigidbody::MovePosition(const Vec3& inPosition) {
  m_HasMove = true;
  m_MoveTarget = inPosition;
}

void Rigidbody::MoveRotation(const Quat& inRotation) {
  m_HasMoveRotation = true;
  m_MoveRotationTarget = inRotation.Normalized();
}

void Rigidbody::WakeUp() { m_Body->activate(true); }

bool Rigidbody::IsSleeping() const { return m_Body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Unregister(*this);
}

}  // namespace tt
