/*
 * Solves one physics step island by island. Solve sorts the joints by island and sets the pointers
 * the other methods read, then Bullet's island manager calls processIsland for each island. That
 * either solves the island at once or adds it to the shared lists, which Flush solves and empties.
 * The stored pointers are meant for the duration of one Solve call.
 */
#include "engine/physics/IslandBatcher.h"

namespace tt {

IslandBatcher::IslandBatcher(int inBodies, int inManifolds, int inConstraints) {
  m_Sorted.reserve(inConstraints);
  m_Bodies.reserve(inBodies);
  m_Manifolds.reserve(inManifolds);
  m_Constraints.reserve(inConstraints);
}

int IslandBatcher::IslandOf(const btTypedConstraint& inConstraint) {
  const int a = inConstraint.getRigidBodyA().getIslandTag();
  return a >= 0 ? a : inConstraint.getRigidBodyB().getIslandTag();
}

void IslandBatcher::Solve(btDiscreteDynamicsWorld& ioWorld, btContactSolverInfo& ioInfo) {
  const int joints = ioWorld.getNumConstraints();
  // Old entries need no clearing, since the loop overwrites every slot.
  m_Sorted.resizeNoInitialize(joints);
  for (int i = 0; i < joints; ++i) m_Sorted[i] = ioWorld.getConstraint(i);
  // The same (unstable) sort as the world's own, so that joints of one island keep its order.
  m_Sorted.quickSort([](const btTypedConstraint* inLeft, const btTypedConstraint* inRight) {
    return IslandOf(*inLeft) < IslandOf(*inRight);
  });
  // These must be set before the islands are built, because processIsland and Flush use them from
  // inside that call.
  m_Solver = ioWorld.getConstraintSolver();
  m_Dispatcher = ioWorld.getDispatcher();
  m_Info = &ioInfo;
  m_Drawer = ioWorld.getDebugDrawer();
  m_Bodies.resizeNoInitialize(0);
  m_Manifolds.resizeNoInitialize(0);
  m_Constraints.resizeNoInitialize(0);
  m_Solver->prepareSolve(ioWorld.getNumCollisionObjects(), m_Dispatcher->getNumManifolds());
  ioWorld.getSimulationIslandManager()->buildAndProcessIslands(m_Dispatcher, &ioWorld, this);
  // Islands still below the batch threshold would otherwise go unsolved; it must come before
  // allSolved closes the step.
  Flush();  // the last batch of the step
  m_Solver->allSolved(ioInfo, m_Drawer);
}

void IslandBatcher::processIsland(btCollisionObject** ioBodies, int inBodies, btPersistentManifold** ioManifolds,
                                  int inManifolds, int inIslandId) {
  // Taking the address of element 0 is not allowed on an empty array, so no joints means a null
  // pointer.
  btTypedConstraint** sorted = m_Sorted.size() > 0 ? &m_Sorted[0] : nullptr;
  if (inIslandId < 0) {
    // The islands are not split: everything is one group.
    m_Solver->solveGroup(ioBodies, inBodies, ioManifolds, inManifolds, sorted, m_Sorted.size(), *m_Info, m_Drawer,
                         m_Dispatcher);
    return;
  }
  // The island's joints lie together in the sorted list.
  int first = 0;
  while (first < m_Sorted.size() && IslandOf(*m_Sorted[first]) != inIslandId) ++first;
  // An island without joints leaves first at the end of the list, giving count 0 and a null
  // pointer.
  int count = 0;
  for (int i = first; i < m_Sorted.size(); ++i) count += IslandOf(*m_Sorted[i]) == inIslandId ? 1 : 0;
  btTypedConstraint** joints = first < m_Sorted.size() ? sorted + first : nullptr;

  if (m_Info->m_minimumSolverBatchSize <= 1) {
    m_Solver->solveGroup(ioBodies, inBodies, ioManifolds, inManifolds, joints, count, *m_Info, m_Drawer, m_Dispatcher);
    return;
  }
  // The entries are copied because Bullet reuses its body list for the next island.
  for (int i = 0; i < inBodies; ++i) m_Bodies.push_back(ioBodies[i]);
  for (int i = 0; i < inManifolds; ++i) m_Manifolds.push_back(ioManifolds[i]);
  for (int i = 0; i < count; ++i) m_Constraints.push_back(joints[i]);
  // Bodies do not count, and the limit must be exceeded: with a minimum of 128, 100 manifolds and
  // 28 joints wait, one more joint solves them.
  if (m_Constraints.size() + m_Manifolds.size() > m_Info->m_minimumSolverBatchSize) Flush();
}

// Also copes with empty lists, passing null pointers and zero counts.
void IslandBatcher::Flush() {
  m_Solver->solveGroup(m_Bodies.size() > 0 ? &m_Bodies[0] : nullptr, m_Bodies.size(),
                       m_Manifolds.size() > 0 ? &m_Manifolds[0] : nullptr, m_Manifolds.size(),
                       m_Constraints.size() > 0 ? &m_Constraints[0] : nullptr, m_Constraints.size(), *m_Info,
                       m_Drawer, m_Dispatcher);
  m_Bodies.resizeNoInitialize(0);
  m_Manifolds.resizeNoInitialize(0);
  m_Constraints.resizeNoInitialize(0);
}

}  // namespace tt
