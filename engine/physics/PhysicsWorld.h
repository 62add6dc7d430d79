#pragma once
// The physics world: a Subsystem that owns the Bullet simulation and keeps it in step with the
// scene. Rigidbodies, Colliders and HingeJoints register themselves while enabled on an active
// object (the world that is current when they are enabled), so objects created, activated,
// deactivated or destroyed at run time all take part.
//
// Each FixedStep: refresh shapes and filters that changed; set gravity from Physics::gravity; push
// the Transforms of kinematic, hand-moved and moved body-less colliders; step exactly once; write the
// dynamic bodies' poses back into their Transforms; find the touching pairs; then call enter, stay and
// exit on the behaviours. Pairs that end because a side was disabled, deactivated or destroyed get
// their exit at the next step's dispatch, or at once when that side's component is torn down.
//
// Add it to the Engine before any subsystem whose FixedStep reads physics results.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

class btDiscreteDynamicsWorld;

namespace tt {

class Collider;
class HingeJoint;
class Rigidbody;

class PhysicsWorld final : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The most recently created world that still lives, or null.
  static PhysicsWorld* Current();

  void SceneUnloading(Scene& inOld) override;
  void SceneLoaded(Scene& inNew) override;
  void FixedStep(Scene& inScene, float inStep) override;

  /// Brings the simulation up to date with the scene (new components, moved Transforms) without
  /// stepping. Ray casts do this on their own.
  void Sync();
  /// As Sync, but leaves the bounds in the broadphase as they are: enough for a force on a body
  /// that is not built yet, which needs its mass and shape, not its place among the others.
  void Build();
  bool Raycast(const Ray& inRay, float inMaxDistance, RaycastHit& outHit, uint32_t inLayerMask);

  /// Touching pairs found by the last step (tests and the debug console).
  size_t PairCount() const { return m_Previous.size(); }
  size_t BodyCount() const { return m_Bodies.size(); }
  size_t ColliderCount() const { return m_Colliders.size(); }
  /// The Bullet world (benchmarks and diagnostics; game code stays with the components).
  btDiscreteDynamicsWorld& Bullet();
  /// Seconds spent inside Bullet's own steps since the world was made (benchmarks time the rest of
  /// a frame against it).
  double BulletStepSeconds() const;

  // Registration, called by the components themselves.
  void Register(Rigidbody& inBody);
  void Unregister(Rigidbody& inBody);
  void Register(Collider& inCollider);
  void Unregister(Collider& inCollider);
  void Register(HingeJoint& inJoint);
  void Unregister(HingeJoint& inJoint);
  /// Something about a registered component changed (shape, kinematic flag, mass): rebuild it.
  void MarkDirty() { m_Dirty = true; }
  /// Delivers the exits still owed to a collider's pairs (it is about to be freed).
  void Forget(Collider& inCollider);
  /// Drops every reference to a collider without calling anyone (its destructor).
  void Purge(Collider& inCollider);
  /// Takes a parked body out of the Bullet world for good (it is about to be freed).
  void Evict(Rigidbody& inBody);
  bool IsRegistered(const Rigidbody& inBody) const;
  bool IsRegistered(const Collider& inCollider) const;

 private:
  struct Pair {
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    ContactPoint onB;  // point on b, normal from b towards a
  };
  enum class EventKind : uint8_t { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    Pair pair;
  };
  struct Sim;

  void DropDestroyed();
  void Rebuild();
  void RebuildBody(Rigidbody& inBody);
  void TakeOut(Rigidbody& inBody);
  void PutIn(Rigidbody& inBody, uint32_t inGroup, uint32_t inMask);
  void RefreshProxy(Collider& inCollider);
  void RemoveProxy(Collider& inCollider);
  void RemoveJoints(const Rigidbody* inBody);
  void AddJoints();
  void PushPoses();
  void WriteBack();
  void GatherPairs();
  void Dispatch();
  void Deliver(const Event& inEvent);
  void DeliverPending(const Collider* inOnly);
  void MovePairsToPending(const Collider& inCollider);
  void WakeAll();
  Collider* ColliderOf(const void* inObject, int inChildIndex) const;
  uint32_t FilterGroup(int inLayer) const;

  std::unique_ptr<Sim> m_Bullet;
  std::vector<Rigidbody*> m_Bodies;
  std::vector<Rigidbody*> m_Parked;  // out of play, still in the Bullet world (see TakeOut)
  std::vector<Collider*> m_Colliders;
  std::vector<HingeJoint*> m_Joints;
  std::vector<uint32_t> m_FreePairIds;
  uint32_t m_NextPairId = 1;
  std::vector<Pair> m_Previous;
  std::vector<Pair> m_Current;
  struct SortKey {
    uint64_t key;
    float separation;
    uint32_t index;  // in m_Current
  };
  std::vector<SortKey> m_Order;  // sorting m_Current
  std::vector<Pair> m_Sorted;
  std::vector<Event> m_Events;
  std::vector<Event> m_PendingExits;
  std::vector<Event> m_Delivering;
  Vec3 m_Gravity{0, 0, 0};
  uint32_t m_MatrixVersion = 0;
  bool m_GravitySet = false;
  bool m_Dirty = false;
  bool m_Dispatching = false;
  bool m_Unloading = false;
  PhysicsWorld* m_PreviousWorld = nullptr;
};

}  // namespace tt
