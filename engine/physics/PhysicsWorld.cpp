#include "engine/physics/PhysicsWorld.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cassert>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/IslandBatcher.h"
#include "engine/physics/Rigidbody.h"

namespace tt {
namespace {

PhysicsWorld* gCurrentWorld = nullptr;

// Contact points closer than this count as touching (world units). A resting ball sits a few
// hundredths inside or outside its support; a little slack keeps rolling contacts from flickering.
constexpr float kTouchDistance = 0.05f;
// Bodies slower than these (units / s, radians / s) for two seconds go to sleep.
constexpr float kSleepLinear = 0.8f;
constexpr float kSleepAngular = 1.0f;
constexpr int kSolverIterations = 10;

uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

bool SamePose(const Vec3& p0, const Quat& q0, const Vec3& p1, const Quat& q1) { return p0 == p1 && q0 == q1; }

int ToFilter(uint32_t inBits) { return static_cast<int>(inBits); }

// World pose of a collider's shape: its object's pose with the scaled centre offset.
btTransform ColliderPose(const Collider& inCollider) {
  const Transform& t = inCollider.GetTransform();
  return ToBt(t.TransformPoint(inCollider.Center()), t.Rotation());
}

// The inner radius of a shape, used for the swept sphere of continuous collision.
float InnerRadius(const btCollisionShape& inShape) {
  switch (inShape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: return static_cast<const btSphereShape&>(inShape).getRadius();
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(inShape).getHalfExtentsWithMargin();
      return std::min({h.x(), h.y(), h.z()});
    }
    case CAPSULE_SHAPE_PROXYTYPE: return static_cast<const btCapsuleShape&>(inShape).getRadius();
    default: {
      btVector3 lo;
      btVector3 hi;
      inShape.getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 h = (hi - lo) * 0.5f;
      return std::min({h.x(), h.y(), h.z()});
    }
  }
}

// The game's limits the physics' working arrays are made for when the world is made (80 balls,
// 50 bubbles, the toys and walls of a screen, every ball touching several others), so that a pile
// settling into a shape with more contacts than it ever had does not grow them in the middle of play.
constexpr int kMostBodies = 512;
constexpr int kMostContacts = 2048;
constexpr int kMostJointRows = 512;

/// Bullet's world, except that the lists it rebuilds every step keep their storage: the
/// predictive contacts, and the batches of islands handed to the solver (Bullet's own versions free
/// them and grow them again each step, and grow them in the middle of play whenever a step holds
/// more than ever).
/// It also keeps the time spent inside Bullet's own steps, the baseline our logic is measured against.
class SteadyDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  double stepSeconds = 0.0;

 protected:
  void internalSingleStepSimulation(btScalar inTimeStep) override {
    const auto start = std::chrono::steady_clock::now();
    btDiscreteDynamicsWorld::internalSingleStepSimulation(inTimeStep);
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  void createPredictiveContacts(btScalar inTimeStep) override {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    m_predictiveManifolds.resizeNoInitialize(0);
    if (m_nonStaticRigidBodies.size() > 0) {
      createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), inTimeStep);
    }
  }

  void solveConstraints(btContactSolverInfo& ioInfo) override { m_batcher.Solve(*this, ioInfo); }

 private:
  // A batch is at most the solver's minimum batch size plus one island, which the limits bound
  // (a world holds fewer joints than joint rows).
  IslandBatcher m_batcher{kMostBodies, kMostContacts, kMostJointRows};
};

/// Bullet's solver with its working arrays made at the game's limits when the world is made.
/// Bullet only ever grows them, and reserving changes no result.
class SteadySolver final : public btSequentialImpulseConstraintSolver {
 public:
  SteadySolver() {
    m_tmpSolverBodyPool.reserve(kMostBodies);
    m_tmpSolverContactConstraintPool.reserve(kMostContacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(2 * kMostContacts);
    m_tmpSolverContactRollingFrictionConstraintPool.reserve(kMostContacts);
    m_tmpSolverNonContactConstraintPool.reserve(kMostJointRows);
    m_orderTmpConstraintPool.reserve(kMostContacts);
    m_orderNonContactConstraintPool.reserve(kMostJointRows);
    m_orderFrictionConstraintPool.reserve(2 * kMostContacts);
    m_tmpConstraintSizesPool.reserve(kMostJointRows);
  }
};

/// Grows Bullet's pair cache to hold inPairs overlapping pairs before play starts: it would
/// otherwise double its arrays and rehash in the middle of play, whenever the pile first overlaps
/// more than ever. Bullet offers no way to size it, so the pairs of a set of stand-in proxies are
/// added and removed again; the cache keeps its size and holds nothing.
void SizePairCache(btOverlappingPairCache& ioCache, int inPairs) {
  int proxies = 2;
  while (proxies * (proxies - 1) / 2 < inPairs) ++proxies;
  std::vector<btBroadphaseProxy> standIns(static_cast<size_t>(proxies));
  for (int i = 0; i < proxies; ++i) {
    btBroadphaseProxy& p = standIns[static_cast<size_t>(i)];
    p.m_uniqueId = -1 - i;  // apart from every real proxy's (they count up from 1)
    p.m_collisionFilterGroup = -1;
    p.m_collisionFilterMask = -1;
  }
  const auto at = [&](int inIndex) { return &standIns[static_cast<size_t>(inIndex)]; };
  for (int i = 0; i < proxies; ++i) {
    for (int j = i + 1; j < proxies; ++j) ioCache.addOverlappingPair(at(i), at(j));
  }
  for (int i = 0; i < proxies; ++i) {
    for (int j = i + 1; j < proxies; ++j) ioCache.removeOverlappingPair(at(i), at(j), nullptr);
  }
}

}  // namespace

struct PhysicsWorld::Sim {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  SteadySolver solver;
  SteadyDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Shape of a body that has no collider yet: it falls but touches nothing.
  btSphereShape placeholder{0.5f};
  std::vector<std::unique_ptr<btCollisionShape>> graveyard;  // old shapes kept until bodies let go
  bool aabbsStale = false;
  // How far the bounds of anything may lie outside its box in the broadphase: the largest motion
  // of a body in the last step (Bullet refreshes the boxes of awake bodies as a step begins, and
  // those of bodies moved by hand are refreshed as they are pushed). Queries widen their own box by
  // it instead of refreshing every box after each step.
  btScalar staleReach = 0.f;
};

PhysicsWorld::PhysicsWorld() : m_Bullet(std::make_unique<Sim>()), m_PreviousWorld(gCurrentWorld) {
  btDiscreteDynamicsWorld& w = m_Bullet->world;
  w.getSolverInfo().m_numIterations = kSolverIterations;
  // We update the bounds of what we move by hand; Bullet updates the awake bodies.
  w.setForceUpdateAllAabbs(false);
  m_Bodies.reserve(256);
  m_Parked.reserve(256);
  m_Colliders.reserve(1024);
  m_Joints.reserve(32);
  m_FreePairIds.reserve(1024);
  m_Previous.reserve(1024);
  m_Current.reserve(1024);
  m_Sorted.reserve(1024);
  m_Order.reserve(1024);
  m_Events.reserve(1024);
  m_PendingExits.reserve(256);
  m_Delivering.reserve(256);
  m_Bullet->graveyard.reserve(64);
  // Every ball and bubble at the limits near several others, and the walls and toys around them.
  SizePairCache(*w.getPairCache(), 4096);
  gCurrentWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world forget it: take everything out of Bullet first.
  for (HingeJoint* j : m_Joints) {
    if (j->m_InWorld) m_Bullet->world.removeConstraint(j->m_Constraint.get());
    j->m_InWorld = false;
    j->m_Constraint.reset();
    j->m_WorldIndex = -1;
  }
  for (Collider* c : m_Colliders) {
    RemoveProxy(*c);
    c->m_WorldIndex = -1;
    c->m_Owner = nullptr;
  }
  for (Rigidbody* b : m_Bodies) {
    if (b->m_InWorld || b->m_ParkedIn == this) m_Bullet->world.removeRigidBody(b->m_Body.get());
    b->m_InWorld = false;
    b->m_ParkedIn = nullptr;
    b->ApplyDamping();
    b->m_WorldIndex = -1;
    b->m_Body->setCollisionShape(b->m_Compound.get());
  }
  for (Rigidbody* b : m_Parked) {
    if (b->m_ParkedIn != this) continue;
    m_Bullet->world.removeRigidBody(b->m_Body.get());
    b->m_ParkedIn = nullptr;
    b->m_Body->setCollisionShape(b->m_Compound.get());
    b->ApplyDamping();
  }
  if (gCurrentWorld == this) gCurrentWorld = m_PreviousWorld;
}

PhysicsWorld* PhysicsWorld::Current() { return gCurrentWorld; }

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() { return m_Bullet->world; }

double PhysicsWorld::BulletStepSeconds() const { return m_Bullet->world.stepSeconds; }

// ---------------------------------------------------------------------------------------------
// Scene changes

void PhysicsWorld::SceneUnloading(Scene& /*inOld*/) {
  // The whole scene goes: nobody is told about pairs ending.
  m_Unloading = true;
  m_Previous.clear();
  m_PendingExits.clear();
}

void PhysicsWorld::SceneLoaded(Scene& inNew) {
  m_Unloading = false;
  // Components enabled before this world existed join now.
  for (const auto& o : inNew.Objects()) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components()) {
      if (!c->IsActiveAndEnabled() || !c->HasAwoken()) continue;
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb != nullptr && rb->m_WorldIndex < 0) Register(*rb);
      if (auto* col = dynamic_cast<Collider*>(c.get()); col != nullptr && col->m_WorldIndex < 0) Register(*col);
      if (auto* j = dynamic_cast<HingeJoint*>(c.get()); j != nullptr && j->m_WorldIndex < 0) Register(*j);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Registration

bool PhysicsWorld::IsRegistered(const Rigidbody& inBody) const {
  const int i = inBody.m_WorldIndex;
  return i >= 0 && static_cast<size_t>(i) < m_Bodies.size() && m_Bodies[static_cast<size_t>(i)] == &inBody;
}

bool PhysicsWorld::IsRegistered(const Collider& inCollider) const {
  const int i = inCollider.m_WorldIndex;
  return i >= 0 && static_cast<size_t>(i) < m_Colliders.size() && m_Colliders[static_cast<size_t>(i)] == &inCollider;
}

void PhysicsWorld::Register(Rigidbody& inBody) {
  if (IsRegistered(inBody)) return;
  inBody.m_WorldIndex = static_cast<int>(m_Bodies.size());
  m_Bodies.push_back(&inBody);
  inBody.m_ShapeDirty = true;
  m_Dirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& inBody) {
  if (!IsRegistered(inBody)) return;
  RemoveJoints(&inBody);
  TakeOut(inBody);
  while (inBody.m_Compound->getNumChildShapes() > 0) {
    inBody.m_Compound->removeChildShapeByIndex(inBody.m_Compound->getNumChildShapes() - 1);
  }
  inBody.m_Solid.clear();
  // Its colliders stay: they find another body or become static at the next rebuild.
  for (Collider* c : m_Colliders) {
    if (c->m_Owner == &inBody) {
      c->m_Owner = nullptr;
      c->m_ShapeDirty = true;
    }
  }
  const size_t i = static_cast<size_t>(inBody.m_WorldIndex);
  m_Bodies[i] = m_Bodies.back();
  m_Bodies[i]->m_WorldIndex = static_cast<int>(i);
  m_Bodies.pop_back();
  inBody.m_WorldIndex = -1;
  WakeAll();  // what rested on it must notice
  m_Dirty = true;
}

void PhysicsWorld::Register(Collider& inCollider) {
  if (IsRegistered(inCollider)) return;
  inCollider.m_WorldIndex = static_cast<int>(m_Colliders.size());
  m_Colliders.push_back(&inCollider);
  if (!m_FreePairIds.empty()) {
    inCollider.m_PairId = m_FreePairIds.back();
    m_FreePairIds.pop_back();
  } else {
    inCollider.m_PairId = m_NextPairId++;
  }
  inCollider.m_Owner = nullptr;
  inCollider.m_ShapeDirty = true;
  inCollider.m_Kinematic = false;
  m_Dirty = true;
}

void PhysicsWorld::Unregister(Collider& inCollider) {
  if (!IsRegistered(inCollider)) return;
  if (!m_Unloading) MovePairsToPending(inCollider);
  RemoveProxy(inCollider);
  Rigidbody* owner = inCollider.m_Owner;
  const size_t i = static_cast<size_t>(inCollider.m_WorldIndex);
  m_Colliders[i] = m_Colliders.back();
  m_Colliders[i]->m_WorldIndex = static_cast<int>(i);
  m_Colliders.pop_back();
  inCollider.m_WorldIndex = -1;
  inCollider.m_Owner = nullptr;
  m_FreePairIds.push_back(inCollider.m_PairId);
  inCollider.m_PairId = 0;
  // The body must let go of this shape now: the collider may be freed before the next step.
  if (owner != nullptr && IsRegistered(*owner) && !inCollider.m_IsTrigger) {
    RemoveJoints(owner);
    RebuildBody(*owner);
    AddJoints();
  }
  WakeAll();
}

void PhysicsWorld::Register(HingeJoint& inJoint) {
  if (inJoint.m_WorldIndex >= 0) return;
  inJoint.m_WorldIndex = static_cast<int>(m_Joints.size());
  m_Joints.push_back(&inJoint);
  m_Dirty = true;
}

void PhysicsWorld::Unregister(HingeJoint& inJoint) {
  if (inJoint.m_WorldIndex < 0) return;
  if (inJoint.m_InWorld) m_Bullet->world.removeConstraint(inJoint.m_Constraint.get());
  inJoint.m_InWorld = false;
  inJoint.m_Constraint.reset();
  const size_t i = static_cast<size_t>(inJoint.m_WorldIndex);
  m_Joints[i] = m_Joints.back();
  m_Joints[i]->m_WorldIndex = static_cast<int>(i);
  m_Joints.pop_back();
  inJoint.m_WorldIndex = -1;
}

void PhysicsWorld::Forget(Collider& inCollider) {
  Unregister(inCollider);
  DeliverPending(&inCollider);
}

void PhysicsWorld::Purge(Collider& inCollider) {
  Unregister(inCollider);
  auto involves = [&](const Event& e) { return e.pair.a == &inCollider || e.pair.b == &inCollider; };
  std::erase_if(m_PendingExits, involves);
  std::erase_if(m_Events, involves);
  std::erase_if(m_Delivering, involves);
}

void PhysicsWorld::WakeAll() {
  for (Rigidbody* b : m_Bodies) {
    if (b->m_InWorld && !b->m_IsKinematic) b->m_Body->activate(true);
  }
}

// ---------------------------------------------------------------------------------------------
// Building Bullet objects

uint32_t PhysicsWorld::FilterGroup(int inLayer) const { return 1u << std::clamp(inLayer, 0, 31); }

void PhysicsWorld::RemoveProxy(Collider& inCollider) {
  if (inCollider.m_ProxyInWorld) m_Bullet->world.removeRigidBody(inCollider.m_Proxy.get());
  inCollider.m_ProxyInWorld = false;
}

void PhysicsWorld::RefreshProxy(Collider& inCollider) {
  RemoveProxy(inCollider);
  if (!inCollider.m_Proxy) {
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, inCollider.m_Shape.get());
    inCollider.m_Proxy = std::make_unique<btRigidBody>(info);
    inCollider.m_Proxy->setUserPointer(&inCollider);
    inCollider.m_Proxy->setUserIndex(kOwnerCollider);
  }
  btRigidBody& proxy = *inCollider.m_Proxy;
  proxy.setCollisionShape(inCollider.m_Shape.get());
  int flags = proxy.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  const bool moving = inCollider.m_IsTrigger ? inCollider.m_Owner != nullptr : inCollider.m_Kinematic;
  flags |= moving && !inCollider.m_IsTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT
                                             : btCollisionObject::CF_STATIC_OBJECT;
  if (inCollider.m_IsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  proxy.setCollisionFlags(flags);
  if (flags & btCollisionObject::CF_KINEMATIC_OBJECT) proxy.setActivationState(DISABLE_DEACTIVATION);
  const GameObject& go = inCollider.GetGameObject();
  inCollider.m_Layer = go.Layer();
  const btTransform pose = ColliderPose(inCollider);
  proxy.setWorldTransform(pose);
  proxy.setInterpolationWorldTransform(pose);
  inCollider.m_SyncedPosition = inCollider.GetTransform().Position();
  inCollider.m_SyncedRotation = inCollider.GetTransform().Rotation();
  // Triggers are never paired by the broadphase: they are queried after each step instead.
  const uint32_t group = FilterGroup(inCollider.m_Layer);
  const uint32_t mask = inCollider.m_IsTrigger ? 0u : Physics::CollisionMask(inCollider.m_Layer);
  m_Bullet->world.addRigidBody(&proxy, ToFilter(group), ToFilter(mask));
  inCollider.m_ProxyInWorld = true;
}

namespace {
// Where parked bodies wait: far from anything in play, so their bounds stay out of the way and a
// body coming back always counts as moved and finds its pairs at once.
const btVector3 kParkingSpot(1e6f, 1e6f, 1e6f);
}  // namespace

void PhysicsWorld::TakeOut(Rigidbody& inBody) {
  btRigidBody& rb = *inBody.m_Body;
  if (!inBody.m_InWorld) return;
  inBody.m_InWorld = false;
  // Removing a body from Bullet frees its broadphase proxy and tree node and adding it back makes
  // new ones: a pooled object would allocate each time it returns. It stays instead, meeting
  // nothing (no filter group or mask, no pairs) and not simulated, with a shape that is ours.
  btDiscreteDynamicsWorld& w = m_Bullet->world;
  btBroadphaseProxy* proxy = rb.getBroadphaseHandle();
  w.getBroadphase()->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy, w.getDispatcher());
  proxy->m_collisionFilterGroup = 0;
  proxy->m_collisionFilterMask = 0;
  rb.setCollisionShape(&m_Bullet->placeholder);
  rb.forceActivationState(DISABLE_SIMULATION);
  // Its velocity waits for its return as it would outside the world: Bullet damps every moving
  // body it holds, asleep or not.
  rb.setDamping(0.f, 0.f);
  const btTransform parked(btQuaternion::getIdentity(), kParkingSpot);
  rb.setWorldTransform(parked);
  rb.setInterpolationWorldTransform(parked);
  w.updateSingleAabb(&rb);
  if (inBody.m_ParkedIn == nullptr) m_Parked.push_back(&inBody);
  inBody.m_ParkedIn = this;
  inBody.m_ParkedStatic = rb.isStaticObject();
}

void PhysicsWorld::PutIn(Rigidbody& inBody, uint32_t inGroup, uint32_t inMask) {
  btDiscreteDynamicsWorld& w = m_Bullet->world;
  btRigidBody& rb = *inBody.m_Body;
  // Bullet keeps static bodies out of its list of moving ones: a body whose kind changed goes
  // back through a real removal and addition.
  if (inBody.m_ParkedIn == this && inBody.m_ParkedStatic == rb.isStaticObject()) {
    btBroadphaseProxy* proxy = rb.getBroadphaseHandle();
    proxy->m_collisionFilterGroup = ToFilter(inGroup);
    proxy->m_collisionFilterMask = ToFilter(inMask);
    // As an addition does: moving bodies take the world's gravity, static ones sleep.
    if (!rb.isStaticOrKinematicObject() && (rb.getFlags() & BT_DISABLE_WORLD_GRAVITY) == 0) rb.setGravity(w.getGravity());
    rb.forceActivationState(rb.isStaticObject() ? ISLAND_SLEEPING : ACTIVE_TAG);
    w.updateSingleAabb(&rb);
  } else {
    if (inBody.m_ParkedIn != nullptr) inBody.m_ParkedIn->Evict(inBody);
    w.addRigidBody(&rb, ToFilter(inGroup), ToFilter(inMask));
    return;
  }
  inBody.m_ParkedIn = nullptr;
  std::erase(m_Parked, &inBody);
  inBody.ApplyDamping();
}

void PhysicsWorld::Evict(Rigidbody& inBody) {
  if (inBody.m_ParkedIn != this) return;
  m_Bullet->world.removeRigidBody(inBody.m_Body.get());
  inBody.m_Body->setCollisionShape(inBody.m_Compound.get());
  inBody.m_ParkedIn = nullptr;
  std::erase(m_Parked, &inBody);
  inBody.ApplyDamping();
}

void PhysicsWorld::RebuildBody(Rigidbody& inBody) {
  btRigidBody& rb = *inBody.m_Body;
  TakeOut(inBody);
  inBody.m_ShapeDirty = false;

  // Solid colliders of this body, in a stable order (registration order).
  inBody.m_Solid.clear();
  for (Collider* c : m_Colliders) {
    if (c->m_Owner == &inBody && !c->m_IsTrigger && c->m_Shape) inBody.m_Solid.push_back(c);
  }
  btCompoundShape& compound = *inBody.m_Compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

  const Transform& t = inBody.GetTransform();
  const Vec3 bodyPos = t.Position();
  const Quat bodyRot = t.Rotation();
  const btTransform bodyPose = ToBt(bodyPos, bodyRot);
  const btTransform toBody = bodyPose.inverse();

  btCollisionShape* shape = &m_Bullet->placeholder;
  inBody.m_UsesCompound = false;
  float inner = 0.5f;
  // One solid collider that sits exactly at the body's pose (on its object, or on a child at the
  // child's origin) is the body's shape itself: no compound, whose pairs cost more and allocate.
  auto atBodyPose = [&](const Collider& c) {
    if (&c.GetGameObject() == &inBody.GetGameObject()) return c.Center() == Vec3{};
    const btTransform rel = toBody * ColliderPose(c);
    const btQuaternion q = rel.getRotation();
    return rel.getOrigin().length2() < 1e-10f && std::abs(std::abs(q.w()) - 1.f) < 1e-6f;
  };
  if (inBody.m_Solid.size() == 1 && atBodyPose(*inBody.m_Solid[0])) {
    shape = inBody.m_Solid[0]->m_Shape.get();
    inBody.m_Solid[0]->m_ChildIndex = 0;
    inner = InnerRadius(*shape);
  } else if (!inBody.m_Solid.empty()) {
    inner = 1e9f;
    for (size_t i = 0; i < inBody.m_Solid.size(); ++i) {
      Collider& c = *inBody.m_Solid[i];
      c.m_ChildIndex = static_cast<int>(i);
      compound.addChildShape(toBody * ColliderPose(c), c.m_Shape.get());
      inner = std::min(inner, InnerRadius(*c.m_Shape));
    }
    shape = &compound;
    inBody.m_UsesCompound = true;
  }
  rb.setCollisionShape(shape);
  inBody.m_Layer = inBody.m_Solid.empty() ? inBody.GetGameObject().Layer() : inBody.m_Solid[0]->GetGameObject().Layer();

  const bool isStatic = inBody.GetGameObject().IsStatic();
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (isStatic) {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    rb.setMassProps(0.f, btVector3(0, 0, 0));
  } else if (inBody.m_IsKinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setMassProps(0.f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(inBody.m_Mass, inertia);
    rb.setMassProps(inBody.m_Mass, inertia);
  }
  rb.setCollisionFlags(flags);
  rb.setFlags(inBody.m_UseGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(inBody.m_UseGravity ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
  rb.setSleepingThresholds(kSleepLinear, kSleepAngular);
  inBody.ApplyDamping();
  inBody.ApplyFactors();
  rb.updateInertiaTensor();
  // Continuous collision: sweep a sphere a little inside the shape whenever a step moves the body
  // by more than half of that radius.
  inBody.m_SweepRadius = inner;
  btVector3 centre;
  btScalar radius = 0.f;
  shape->getBoundingSphere(centre, radius);
  inBody.m_Reach = centre.length() + radius;
  inBody.m_TurnMovesBounds = shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE;
  if (inBody.m_Continuous && !inBody.m_Solid.empty() && !isStatic && !inBody.m_IsKinematic) {
    rb.setCcdMotionThreshold(0.5f * inner);
    rb.setCcdSweptSphereRadius(0.9f * inner);
  } else {
    rb.setCcdMotionThreshold(0.f);
    rb.setCcdSweptSphereRadius(0.f);
  }
  rb.setWorldTransform(bodyPose);
  rb.setInterpolationWorldTransform(bodyPose);
  inBody.m_SyncedPosition = bodyPos;
  inBody.m_SyncedRotation = bodyRot;
  inBody.m_HeldPosition = bodyPos;

  const uint32_t group = inBody.m_Solid.empty() ? 0u : FilterGroup(inBody.m_Layer);
  const uint32_t mask = inBody.m_Solid.empty() ? 0u : Physics::CollisionMask(inBody.m_Layer);
  PutIn(inBody, group, mask);
  if (inBody.m_IsKinematic && !isStatic) rb.setActivationState(DISABLE_DEACTIVATION);
  else if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
  rb.activate(true);
  inBody.m_InWorld = true;
}

void PhysicsWorld::RemoveJoints(const Rigidbody* inBody) {
  for (HingeJoint* j : m_Joints) {
    if (!j->m_InWorld) continue;
    if (inBody != nullptr && j->m_BuiltOwn != inBody && j->m_BuiltConnected != inBody) continue;
    m_Bullet->world.removeConstraint(j->m_Constraint.get());
    j->m_InWorld = false;
    j->m_Constraint.reset();
  }
}

void PhysicsWorld::AddJoints() {
  for (HingeJoint* j : m_Joints) {
    if (j->m_InWorld) continue;
    Rigidbody* own = j->GetGameObject().GetComponent<Rigidbody>();
    Rigidbody* other = j->connectedBody.Get();
    if (own == nullptr || !own->m_InWorld) continue;
    if (other != nullptr && !other->m_InWorld) continue;
    btRigidBody& ownBody = *own->m_Body;
    btRigidBody& otherBody = other != nullptr ? *other->m_Body : btTypedConstraint::getFixedBody();
    if (!j->m_FrameOwn || j->m_BuiltOwn != own || j->m_BuiltConnected != other) {
      // Joint frame on this body: origin at the anchor, z along the hinge axis.
      const Vec3 anchor = Scale(j->GetTransform().LossyScale(), j->anchor);
      btVector3 z = ToBt(j->axis.Normalized());
      if (z.length2() < 1e-6f) z = btVector3(0, 0, 1);
      btVector3 x;
      btVector3 y;
      btPlaneSpace1(z, x, y);
      const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
      j->m_FrameOwn = std::make_unique<btTransform>(basis, ToBt(anchor));
      j->m_FrameConnected =
          std::make_unique<btTransform>(otherBody.getWorldTransform().inverse() * ownBody.getWorldTransform() * *j->m_FrameOwn);
    }
    // Bullet measures the angle of its first body relative to its second: ours goes first.
    j->m_Constraint = std::make_unique<btGeneric6DofSpring2Constraint>(ownBody, otherBody, *j->m_FrameOwn,
                                                                        *j->m_FrameConnected, RO_XYZ);
    j->m_BuiltOwn = own;
    j->m_BuiltConnected = other;
    j->ApplySettings();
    m_Bullet->world.addConstraint(j->m_Constraint.get(), true);
    j->m_InWorld = true;
  }
}

void PhysicsWorld::Rebuild() {
  if (!m_Dirty) return;
  m_Dirty = false;
  auto& graveyard = m_Bullet->graveyard;
  bool anyBodyDirty = false;
  for (Collider* c : m_Colliders) {
    Rigidbody* owner = nullptr;
    for (const GameObject* o = &c->GetGameObject(); o != nullptr && owner == nullptr; o = o->Parent()) {
      Rigidbody* rb = o->GetComponent<Rigidbody>();
      if (rb != nullptr && IsRegistered(*rb)) owner = rb;
    }
    const bool layerChanged = c->GetGameObject().Layer() != c->m_Layer;
    if (c->m_ShapeDirty || !c->m_Shape) {
      c->m_BuiltScale = Abs(c->GetTransform().LossyScale());
      // Whatever holds the shape is rebuilt below (its body or its own proxy), so resizing it in
      // place is safe; only a shape of another kind is replaced.
      if (!c->m_Shape || !c->ResizeShape(*c->m_Shape, c->m_BuiltScale)) {
        if (c->m_Shape) graveyard.push_back(std::move(c->m_Shape));
        c->m_Shape = c->MakeShape(c->m_BuiltScale);
      }
    }
    if (c->m_ShapeDirty || owner != c->m_Owner || layerChanged) {
      if (c->m_Owner != nullptr) c->m_Owner->m_ShapeDirty = true;
      if (owner != nullptr) owner->m_ShapeDirty = true;
    }
    const bool needsProxy = c->m_IsTrigger || owner == nullptr;
    if (needsProxy && (c->m_ShapeDirty || !c->m_ProxyInWorld || owner != c->m_Owner || layerChanged)) {
      c->m_Owner = owner;
      RefreshProxy(*c);
    } else if (!needsProxy) {
      RemoveProxy(*c);
    }
    c->m_Owner = owner;
    c->m_Layer = c->GetGameObject().Layer();
    c->m_ShapeDirty = false;
  }
  for (Rigidbody* b : m_Bodies) anyBodyDirty = anyBodyDirty || b->m_ShapeDirty || !b->m_InWorld;
  if (anyBodyDirty) {
    RemoveJoints(nullptr);
    for (Rigidbody* b : m_Bodies) {
      if (b->m_ShapeDirty || !b->m_InWorld) RebuildBody(*b);
    }
  }
  AddJoints();
  graveyard.clear();
  m_Bullet->aabbsStale = true;
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::DropDestroyed() {
  // A destroyed thing counts as missing at once, although it is torn down only at the end of the
  // frame: it leaves the simulation (and its pairs end) at the next step or ray cast.
  for (size_t i = m_Colliders.size(); i-- > 0;) {
    if (i < m_Colliders.size() && m_Colliders[i]->IsDestroyed()) Unregister(*m_Colliders[i]);
  }
  for (size_t i = m_Bodies.size(); i-- > 0;) {
    if (i < m_Bodies.size() && m_Bodies[i]->IsDestroyed()) Unregister(*m_Bodies[i]);
  }
  for (size_t i = m_Joints.size(); i-- > 0;) {
    if (i < m_Joints.size() && m_Joints[i]->IsDestroyed()) Unregister(*m_Joints[i]);
  }
}

void PhysicsWorld::Build() {
  DropDestroyed();
  Rebuild();
  PushPoses();
  Rebuild();
}

void PhysicsWorld::Sync() {
  Build();
  if (m_Bullet->aabbsStale) {
    m_Bullet->world.updateAabbs();
    m_Bullet->aabbsStale = false;
  }
}

void PhysicsWorld::PushPoses() {
  btDiscreteDynamicsWorld& w = m_Bullet->world;
  if (Physics::MatrixVersion() != m_MatrixVersion) {
    m_MatrixVersion = Physics::MatrixVersion();
    for (Collider* c : m_Colliders) c->m_Layer = -1;  // forces new filters
    m_Dirty = true;
  }
  for (Rigidbody* b : m_Bodies) {
    if (!b->m_InWorld) continue;
    btRigidBody& rb = *b->m_Body;
    const Transform& t = b->GetTransform();
    if (b->GetGameObject().IsStatic()) continue;
    const Vec3 p = t.Position();
    const Quat q = t.Rotation();
    if (b->m_IsKinematic) {
      const Vec3 target = b->m_HasMove ? b->m_MoveTarget : p;
      const Quat targetRot = b->m_HasMoveRotation ? b->m_MoveRotationTarget : q;
      // No interpolation transform here: Bullet derives the kinematic velocity from the move.
      rb.setWorldTransform(ToBt(target, targetRot));
      b->m_SyncedPosition = target;
      b->m_SyncedRotation = targetRot;
    } else {
      const bool moved = !SamePose(p, q, b->m_SyncedPosition, b->m_SyncedRotation);
      if (moved || b->m_HasMove || b->m_HasMoveRotation) {
        const Vec3 target = b->m_HasMove ? b->m_MoveTarget : p;
        const Quat targetRot = b->m_HasMoveRotation ? b->m_MoveRotationTarget : q;
        const btTransform pose = ToBt(target, targetRot);
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        rb.activate(true);
        w.updateSingleAabb(&rb);
        b->m_SyncedPosition = target;
        b->m_SyncedRotation = targetRot;
      }
      if (b->m_Constraints != RigidbodyConstraints::None) {
        rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
        rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
      }
    }
    b->m_HeldPosition = FromBt(rb.getWorldTransform().getOrigin());
    b->m_PreStepVelocity = FromBt(rb.getLinearVelocity());
  }
  for (Collider* c : m_Colliders) {
    const GameObject& go = c->GetGameObject();
    if (go.Layer() != c->m_Layer) m_Dirty = true;
    if (go.IsStatic()) continue;
    const Transform& t = c->GetTransform();
    if (Abs(t.LossyScale()) != c->m_BuiltScale) {
      c->m_ShapeDirty = true;
      m_Dirty = true;
    }
    if (!c->m_ProxyInWorld || (c->m_IsTrigger && c->m_Owner != nullptr)) continue;
    const Vec3 p = t.Position();
    const Quat q = t.Rotation();
    if (SamePose(p, q, c->m_SyncedPosition, c->m_SyncedRotation)) continue;
    c->m_SyncedPosition = p;
    c->m_SyncedRotation = q;
    if (!c->m_IsTrigger && !c->m_Kinematic) {
      // The game moves this body-less collider: from now on it is kinematic.
      c->m_Kinematic = true;
      RefreshProxy(*c);
      continue;
    }
    c->m_Proxy->setWorldTransform(ColliderPose(*c));
    w.updateSingleAabb(c->m_Proxy.get());
  }
}

void PhysicsWorld::WriteBack() {
  using C = RigidbodyConstraints;
  btScalar reach = 0.f;
  for (Rigidbody* b : m_Bodies) {
    if (!b->m_InWorld || b->GetGameObject().IsStatic()) continue;
    btRigidBody& rb = *b->m_Body;
    Transform& t = b->GetTransform();
    b->m_HasMove = false;
    b->m_HasMoveRotation = false;
    if (b->m_IsKinematic) {
      const btTransform& pose = rb.getWorldTransform();
      t.SetPosition(FromBt(pose.getOrigin()));
      t.SetRotation(FromBt(pose.getRotation()));
      b->m_SyncedPosition = t.Position();
      b->m_SyncedRotation = t.Rotation();
      continue;
    }
    if (!rb.isActive()) continue;
    btTransform pose = rb.getWorldTransform();
    const C c = b->m_Constraints;
    if (Has(c, C::FreezePosition)) {
      // Bullet's factors only filter forces: hold the frozen coordinates ourselves.
      btVector3 o = pose.getOrigin();
      btVector3 v = rb.getLinearVelocity();
      if (Has(c, C::FreezePositionX)) o.setX(b->m_HeldPosition.x), v.setX(0);
      if (Has(c, C::FreezePositionY)) o.setY(b->m_HeldPosition.y), v.setY(0);
      if (Has(c, C::FreezePositionZ)) o.setZ(b->m_HeldPosition.z), v.setZ(0);
      pose.setOrigin(o);
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      rb.setLinearVelocity(v);
    }
    // Its box in the broadphase holds its shape at the pose the step began with.
    const Vec3 position = FromBt(pose.getOrigin());
    const Quat rotation = FromBt(pose.getRotation());
    btScalar moved = ToBt(position - b->m_SyncedPosition).length();
    if (b->m_TurnMovesBounds && !(rotation == b->m_SyncedRotation)) moved += 2.f * b->m_Reach;
    reach = std::max(reach, moved);
    t.SetPosition(position);
    t.SetRotation(rotation);
    b->m_SyncedPosition = t.Position();
    b->m_SyncedRotation = t.Rotation();
  }
  m_Bullet->staleReach = reach;
  // Triggers riding on bodies follow them.
  for (Collider* c : m_Colliders) {
    if (!c->m_IsTrigger || c->m_Owner == nullptr || !c->m_ProxyInWorld) continue;
    c->m_Proxy->setWorldTransform(ColliderPose(*c));
    c->m_SyncedPosition = c->GetTransform().Position();
    c->m_SyncedRotation = c->GetTransform().Rotation();
  }
  m_Bullet->aabbsStale = true;
}

void PhysicsWorld::FixedStep(Scene& /*inScene*/, float inStep) {
  btDiscreteDynamicsWorld& w = m_Bullet->world;
  DropDestroyed();
  Rebuild();
  PushPoses();
  Rebuild();
  if (!m_GravitySet || !(Physics::gravity == m_Gravity)) {
    m_GravitySet = true;
    m_Gravity = Physics::gravity;
    WakeAll();  // sleeping bodies keep their old gravity otherwise
    w.setGravity(ToBt(m_Gravity));
  }
  // Bullet's broadphase moves a box nobody has touched for two steps into its tree of still
  // things and back when it moves again, allocating tree nodes each way: parked bodies are kept
  // fresh so that their return costs nothing (an unchanged box is a cheap check). A parked body
  // does not move, so its box is handed back as it is rather than computed again.
  btBroadphaseInterface& broadphase = m_Bullet->broadphase;
  for (Rigidbody* b : m_Parked) {
    btBroadphaseProxy* proxy = b->m_Body->getBroadphaseHandle();
    if (proxy == nullptr) continue;
    const btVector3 lo = proxy->m_aabbMin;
    const btVector3 hi = proxy->m_aabbMax;
    broadphase.setAabb(proxy, lo, hi, &m_Bullet->dispatcher);
  }
  for (Rigidbody* b : m_Bodies) {
    b->m_AsleepBeforeStep = b->m_InWorld && b->m_Body->getActivationState() == ISLAND_SLEEPING;
  }
  w.stepSimulation(inStep, 0, inStep);
  WriteBack();
  GatherPairs();
  Dispatch();
}

// ---------------------------------------------------------------------------------------------
// Contacts

Collider* PhysicsWorld::ColliderOf(const void* inObject, int inChildIndex) const {
  const auto* o = static_cast<const btCollisionObject*>(inObject);
  switch (o->getUserIndex()) {
    case kOwnerCollider: return static_cast<Collider*>(o->getUserPointer());
    case kOwnerBody: {
      const auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
      if (b->m_Solid.empty()) return nullptr;
      if (!b->m_UsesCompound) return b->m_Solid[0];
      if (inChildIndex < 0 || static_cast<size_t>(inChildIndex) >= b->m_Solid.size()) return b->m_Solid[0];
      return b->m_Solid[static_cast<size_t>(inChildIndex)];
    }
    default: return nullptr;
  }
}

namespace {

// Overlaps of one trigger with everything its layer meets, from an exact shape test.
struct TriggerQuery : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  bool selfStatic = false;  // the volume has no body: its touches with other static things are not reported
  uint32_t mask = 0;
  const PhysicsWorld* world = nullptr;
  std::vector<std::pair<const btCollisionObject*, int>>* hits = nullptr;

  bool needsCollision(btBroadphaseProxy* inProxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(inProxy->m_clientObject);
    if (o == self) return false;
    const auto group = static_cast<uint32_t>(inProxy->m_collisionFilterGroup);
    if ((group & mask) == 0) return false;
    if (selfStatic && o->isStaticObject()) return false;
    // A ball in a box volume, the commonest pair by far, is answered here exactly (the distance from
    // the ball's centre to the box, margins included), sparing Bullet's general closest-points search.
    const btCollisionShape* mine = self->getCollisionShape();
    const btCollisionShape* theirs = o->getCollisionShape();
    if (mine->getShapeType() == BOX_SHAPE_PROXYTYPE && theirs->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      const btVector3 half = static_cast<const btBoxShape*>(mine)->getHalfExtentsWithMargin();
      const btScalar radius = static_cast<const btSphereShape*>(theirs)->getRadius();
      const btVector3 local = self->getWorldTransform().invXform(o->getWorldTransform().getOrigin());
      const btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                              btClamped(local.z(), -half.z(), half.z()));
      if ((local - nearest).length2() <= radius * radius) hits->emplace_back(o, -1);
      return false;
    }
    return true;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int /*partA*/, int indexA,
                           const btCollisionObjectWrapper* b, int /*partB*/, int indexB) override {
    if (cp.getDistance() > 0.f) return 0.f;
    if (a->getCollisionObject() == self) hits->emplace_back(b->getCollisionObject(), indexB);
    else hits->emplace_back(a->getCollisionObject(), indexA);
    return 0.f;
  }
};

// The broadphase's candidates for one trigger, each tested exactly at its current pose (as Bullet's
// own contact test does, but over a box widened by how far boxes may be out of date).
struct TriggerCandidates : btBroadphaseAabbCallback {
  TriggerCandidates(btCollisionWorld& inWorld, btCollisionObject& inSelf, TriggerQuery& inQuery)
      : world(inWorld), self(inSelf), query(inQuery) {}
  btCollisionWorld& world;
  btCollisionObject& self;
  TriggerQuery& query;

  bool process(const btBroadphaseProxy* inProxy) override {
    auto* other = static_cast<btCollisionObject*>(inProxy->m_clientObject);
    if (other == &self) return true;
    if (query.needsCollision(other->getBroadphaseHandle())) world.contactPairTest(&self, other, query);
    return true;
  }
};

std::vector<std::pair<const btCollisionObject*, int>>& TriggerHits() {
  static std::vector<std::pair<const btCollisionObject*, int>> hits = [] {
    std::vector<std::pair<const btCollisionObject*, int>> v;
    v.reserve(256);
    return v;
  }();
  return hits;
}

}  // namespace

void PhysicsWorld::GatherPairs() {
  m_Current.clear();
  auto add = [this](Collider* a, Collider* b, bool trigger, const btVector3& pointOnB, const btVector3& normalOnB,
                    float distance) {
    if (a == nullptr || b == nullptr || a == b) return;
    Pair p;
    p.trigger = trigger;
    if (a->m_PairId < b->m_PairId) {
      p.a = a;
      p.b = b;
      p.onB = {FromBt(pointOnB), FromBt(normalOnB), distance};
    } else {
      // Swap sides: the point moves to the other surface and the normal turns round.
      p.a = b;
      p.b = a;
      p.onB = {FromBt(pointOnB + normalOnB * distance), FromBt(-normalOnB), distance};
    }
    p.key = PairKey(p.a->m_PairId, p.b->m_PairId);
    m_Current.push_back(p);
  };

  // True for a collision object whose pose the last step left as it was: a static collider (one the
  // game moves turns kinematic first) or a body asleep both before the step and after it.
  auto stillThroughStep = [](const btCollisionObject& inObject) {
    if (inObject.isStaticObject()) return true;
    if (inObject.getUserIndex() != kOwnerBody || inObject.getActivationState() != ISLAND_SLEEPING) return false;
    return static_cast<const Rigidbody*>(inObject.getUserPointer())->m_AsleepBeforeStep;
  };

  btCollisionDispatcher& d = m_Bullet->dispatcher;
  const int manifolds = d.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    if (oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject()) continue;
    if (m->getNumContacts() == 0) continue;
    // Points are only refreshed while the pair's bounds overlap: bring stale ones up to date. A pair
    // of which neither side moved in this step was refreshed at these very poses before (by the
    // last gathering or by Bullet's own pass), and a refresh at unchanged poses changes nothing.
    if (!stillThroughStep(*oa) || !stillThroughStep(*ob)) {
      m->refreshContactPoints(oa->getWorldTransform(), ob->getWorldTransform());
    }
    // A pair reports its deepest point (the first of equals): one entry per pair of colliders in
    // this manifold (the points of a compound body may belong to different colliders).
    struct Deepest {
      Collider* a;
      Collider* b;
      const btManifoldPoint* point;
    };
    std::array<Deepest, MANIFOLD_CACHE_SIZE> deepest;
    size_t found = 0;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* a = ColliderOf(oa, pt.m_index0);
      Collider* b = ColliderOf(ob, pt.m_index1);
      size_t slot = 0;
      while (slot < found && (deepest[slot].a != a || deepest[slot].b != b)) ++slot;
      if (slot == found) deepest[found++] = {a, b, &pt};
      else if (pt.getDistance() < deepest[slot].point->getDistance()) deepest[slot].point = &pt;
    }
    for (size_t k = 0; k < found; ++k) {
      const btManifoldPoint& pt = *deepest[k].point;
      add(deepest[k].a, deepest[k].b, false, pt.getPositionWorldOnB(), pt.m_normalWorldOnB, pt.getDistance());
    }
  }

  {
    auto& hits = TriggerHits();
    const btVector3 widen(m_Bullet->staleReach, m_Bullet->staleReach, m_Bullet->staleReach);
    for (Collider* c : m_Colliders) {
      if (!c->m_IsTrigger || !c->m_ProxyInWorld) continue;
      // A volume on a layer that meets nothing (a touch area) can have no overlaps to look for.
      const uint32_t mask = Physics::CollisionMask(c->m_Layer);
      if (mask == 0) continue;
      hits.clear();
      TriggerQuery q;
      q.self = c->m_Proxy.get();
      q.selfStatic = c->m_Owner == nullptr;
      q.mask = mask;
      q.world = this;
      q.hits = &hits;
      btCollisionObject& self = *c->m_Proxy;
      btVector3 lo;
      btVector3 hi;
      self.getCollisionShape()->getAabb(self.getWorldTransform(), lo, hi);
      TriggerCandidates candidates(m_Bullet->world, self, q);
      m_Bullet->broadphase.aabbTest(lo - widen, hi + widen, candidates);
      for (const auto& [object, index] : hits) {
        Collider* other = ColliderOf(object, index);
        if (other == nullptr || other == c) continue;
        if (c->m_Owner != nullptr && other->m_Owner == c->m_Owner) continue;  // its own body
        if (c->m_Owner == nullptr && other->m_Owner == nullptr) continue;      // two static things
        add(c, other, true, btVector3(0, 0, 0), btVector3(0, 0, 0), 0.f);
      }
    }
  }

  // In key order, one entry per pair: the closest of its points (the first found of equals). The
  // pairs are sorted by small records and gathered once, rather than moved about whole.
  m_Order.clear();
  for (size_t i = 0; i < m_Current.size(); ++i) {
    m_Order.push_back({m_Current[i].key, m_Current[i].onB.separation, static_cast<uint32_t>(i)});
  }
  std::sort(m_Order.begin(), m_Order.end(), [](const SortKey& x, const SortKey& y) {
    if (x.key != y.key) return x.key < y.key;
    return x.separation != y.separation ? x.separation < y.separation : x.index < y.index;
  });
  m_Sorted.clear();
  for (size_t i = 0; i < m_Order.size(); ++i) {
    if (i > 0 && m_Order[i].key == m_Order[i - 1].key) continue;
    m_Sorted.push_back(m_Current[m_Order[i].index]);
  }
  std::swap(m_Current, m_Sorted);
  m_Sorted.clear();
}

void PhysicsWorld::MovePairsToPending(const Collider& inCollider) {
  for (const Pair& p : m_Previous) {
    if (p.a == &inCollider || p.b == &inCollider) m_PendingExits.push_back({EventKind::Exit, p});
  }
  std::erase_if(m_Previous, [&](const Pair& p) { return p.a == &inCollider || p.b == &inCollider; });
}

void PhysicsWorld::Dispatch() {
  m_Events.clear();
  size_t i = 0;
  size_t j = 0;
  while (i < m_Current.size() || j < m_Previous.size()) {
    if (j == m_Previous.size() || (i < m_Current.size() && m_Current[i].key < m_Previous[j].key)) {
      m_Events.push_back({EventKind::Enter, m_Current[i++]});
    } else if (i == m_Current.size() || m_Previous[j].key < m_Current[i].key) {
      m_Events.push_back({EventKind::Exit, m_Previous[j++]});
    } else {
      m_Events.push_back({EventKind::Stay, m_Current[i++]});
      ++j;
    }
  }
  std::swap(m_Previous, m_Current);
  m_Current.clear();

  // Exits owed by components that left since the last step come first.
  DeliverPending(nullptr);
  m_Dispatching = true;
  // Index loop: a call may purge events of a collider torn down meanwhile.
  for (size_t k = 0; k < m_Events.size(); ++k) Deliver(m_Events[k]);
  m_Dispatching = false;
  m_Events.clear();
  DeliverPending(nullptr);
}

void PhysicsWorld::DeliverPending(const Collider* inOnly) {
  // Calls may queue more exits (a deactivation inside a callback): loop until none is left.
  while (true) {
    m_Delivering.clear();
    for (const Event& e : m_PendingExits) {
      if (inOnly == nullptr || e.pair.a == inOnly || e.pair.b == inOnly) m_Delivering.push_back(e);
    }
    if (m_Delivering.empty()) return;
    std::erase_if(m_PendingExits,
                  [&](const Event& e) { return inOnly == nullptr || e.pair.a == inOnly || e.pair.b == inOnly; });
    for (size_t k = 0; k < m_Delivering.size(); ++k) Deliver(m_Delivering[k]);
    m_Delivering.clear();
  }
}

namespace {

bool Receives(const GameObject& inObject) { return !inObject.IsDestroyed() && inObject.ActiveInHierarchy(); }

// Offers the call to every behaviour of the object that may handle that entry point, and notes on
// the object which entry points its behaviours may still handle, so that an object none of whose
// behaviours listens to, say, touches that go on is passed over at once from then on.
template <class Call>
void CallBehaviours(GameObject& inObject, Behaviour::Hook inHook, const Call& inCall) {
  if (!Receives(inObject) || (inObject.MayHandle() & inHook) == 0) return;
  const auto& components = inObject.Components();
  uint16_t mayHandle = 0;
  // Index loop: a call may add components (they are offered the call too).
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->IsDestroyed()) continue;
    Behaviour* b = AsBehaviour(c);
    if (b == nullptr) continue;
    if (b->Handles(inHook)) inCall(*b);
    mayHandle |= b->HandledHooks();
  }
  inObject.SetMayHandle(mayHandle);
}

// The entry point of each kind of event, for collisions and for trigger volumes, in the order
// Enter, Stay, Exit.
constexpr Behaviour::Hook kCollisionHooks[3] = {Behaviour::kCollisionEnter, Behaviour::kCollisionStay,
                                                Behaviour::kCollisionExit};
constexpr Behaviour::Hook kTriggerHooks[3] = {Behaviour::kTriggerEnter, Behaviour::kTriggerStay,
                                              Behaviour::kTriggerExit};

}  // namespace

void PhysicsWorld::Deliver(const Event& inEvent) {
  const Pair& p = inEvent.pair;
  const EventKind kind = inEvent.kind;
  const Behaviour::Hook hook = (p.trigger ? kTriggerHooks : kCollisionHooks)[static_cast<int>(kind)];
  for (int side = 0; side < 2; ++side) {
    Collider& self = side == 0 ? *p.a : *p.b;
    Collider& other = side == 0 ? *p.b : *p.a;
    GameObject& selfObject = self.GetGameObject();
    Rigidbody* selfBody = self.m_Owner;
    GameObject* bodyObject = selfBody != nullptr ? &selfBody->GetGameObject() : nullptr;
    if (bodyObject == &selfObject) bodyObject = nullptr;
    if ((selfObject.MayHandle() & hook) == 0 && (bodyObject == nullptr || (bodyObject->MayHandle() & hook) == 0)) {
      continue;  // nobody on this side listens
    }
    if (p.trigger) {
      auto call = [&](Behaviour& b) {
        switch (kind) {
          case EventKind::Enter: b.OnTriggerEnter(other); break;
          case EventKind::Stay: b.OnTriggerStay(other); break;
          case EventKind::Exit: b.OnTriggerExit(other); break;
        }
      };
      CallBehaviours(selfObject, hook, call);
      if (bodyObject != nullptr) CallBehaviours(*bodyObject, hook, call);
      continue;
    }
    Collision collision;
    collision.collider = &other;
    collision.gameObject = &other.GetGameObject();
    collision.rigidbody = other.m_Owner;
    const Vec3 vSelf = selfBody != nullptr ? selfBody->m_PreStepVelocity : Vec3{};
    const Vec3 vOther = other.m_Owner != nullptr ? other.m_Owner->m_PreStepVelocity : Vec3{};
    collision.relativeVelocity = vOther - vSelf;
    collision.contact.separation = p.onB.separation;
    collision.contact.point = p.onB.point;
    collision.contact.normal = side == 0 ? p.onB.normal : -p.onB.normal;
    auto call = [&](Behaviour& b) {
      switch (kind) {
        case EventKind::Enter: b.OnCollisionEnter(collision); break;
        case EventKind::Stay: b.OnCollisionStay(collision); break;
        case EventKind::Exit: b.OnCollisionExit(collision); break;
      }
    };
    CallBehaviours(selfObject, hook, call);
    if (bodyObject != nullptr) CallBehaviours(*bodyObject, hook, call);
  }
}

// ---------------------------------------------------------------------------------------------
// Rays

namespace {

struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
  NearestRay(const btVector3& inFrom, const btVector3& inTo, uint32_t inMask)
      : ClosestRayResultCallback(inFrom, inTo), mask(inMask) {}
  uint32_t mask;
  int childIndex = -1;
  bool needsCollision(btBroadphaseProxy* inProxy) const override {
    return (static_cast<uint32_t>(inProxy->m_collisionFilterGroup) & mask) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& inResult, bool inNormalInWorldSpace) override {
    childIndex = inResult.m_localShapeInfo != nullptr ? inResult.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(inResult, inNormalInWorldSpace);
  }
};

}  // namespace

bool PhysicsWorld::Raycast(const Ray& inRay, float inMaxDistance, RaycastHit& outHit, uint32_t inLayerMask) {
  if (inMaxDistance <= 0.f) return false;
  const Vec3 dir = inRay.direction.Normalized();
  if (dir == Vec3{}) return false;
  Sync();
  const btVector3 from = ToBt(inRay.origin);
  const btVector3 to = ToBt(inRay.origin + dir * inMaxDistance);
  NearestRay ray(from, to, inLayerMask);
  m_Bullet->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  Collider* c = ColliderOf(ray.m_collisionObject, ray.childIndex);
  if (c == nullptr) return false;
  outHit.collider = c;
  outHit.gameObject = &c->GetGameObject();
  outHit.rigidbody = c->m_Owner;
  outHit.point = FromBt(ray.m_hitPointWorld);
  outHit.normal = FromBt(ray.m_hitNormalWorld).Normalized();
  outHit.distance = ray.m_closestHitFraction * inMaxDistance;
  return true;
}

}  // namespace tt
