#pragma once
// Hands the simulation islands of a physics step to the constraint solver in batches, the way
// Bullet's world does it (each island's bodies, contacts and joints are gathered until the batch
// holds more contacts and joints than the solver's minimum batch size, then solved together), with
// lists that keep their storage: Bullet's own batcher frees its lists after every batch and grows
// them again from nothing, and a batch bigger than any before grows them in the middle of play.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace tt {

class IslandBatcher final : public btSimulationIslandManager::IslandCallback {
 public:
  /// Lists made for batches of up to inBodies bodies, inManifolds contact manifolds and
  /// inConstraints joints (a bigger batch still works; its lists grow then).
  IslandBatcher(int inBodies, int inManifolds, int inConstraints);

  /// Solves the contacts and joints of ioWorld's step, in the same order and batches as the
  /// world's own solveConstraints (so with the same results), from ioWorld's solver, dispatcher
  /// and island manager.
  void Solve(btDiscreteDynamicsWorld& ioWorld, btContactSolverInfo& ioInfo);

  void processIsland(btCollisionObject** ioBodies, int inBodies, btPersistentManifold** ioManifolds,
                     int inManifolds, int inIslandId) override;

  /// The island a joint belongs to: its first body's, or its second's when the first is static.
  static int IslandOf(const btTypedConstraint& inConstraint);

 private:
  /// Solves what is gathered.
  void Flush();

  btConstraintSolver* m_Solver = nullptr;
  btDispatcher* m_Dispatcher = nullptr;
  btContactSolverInfo* m_Info = nullptr;
  btIDebugDraw* m_Drawer = nullptr;
  btAlignedObjectArray<btTypedConstraint*> m_Sorted;  // the world's joints, sorted by island
  btAlignedObjectArray<btCollisionObject*> m_Bodies;
  btAlignedObjectArray<btPersistentManifold*> m_Manifolds;
  btAlignedObjectArray<btTypedConstraint*> m_Constraints;
};

}  // namespace tt
