/*
 * Keeps the layer matrix as one 32-bit mask per layer and forwards ray casts to the current world.
 * Each matrix write raises the version, even when no bit changes.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace tt {

bool Physics::Raycast(const Ray& inRay, float inMaxDistance, RaycastHit& outHit, uint32_t inLayerMask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world != nullptr && world->Raycast(inRay, inMaxDistance, outHit, inLayerMask);
}

void Physics::IgnoreLayerCollision(int inLayerA, int inLayerB, bool inIgnore) {
  // Out-of-range layers are clamped, not rejected: 40 acts as 31 and -3 as 0.
  const int a = std::clamp(inLayerA, 0, 31);
  const int b = std::clamp(inLayerB, 0, 31);
  const uint32_t bitA = 1u << a;
  const uint32_t bitB = 1u << b;
  if (inIgnore) {
    // Both rows change together, which keeps the matrix symmetric.
    s_Masks[a] &= ~bitB;
    s_Masks[b] &= ~bitA;
  } else {
    s_Masks[a] |= bitB;
    s_Masks[b] |= bitA;
  }
  ++s_MatrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int inLayerA, int inLayerB) {
  return (CollisionMask(inLayerA) & (1u << std::clamp(inLayerB, 0, 31))) == 0;
}

uint32_t Physics::CollisionMask(int inLayer) { return s_Masks[std::clamp(inLayer, 0, 31)]; }

void Physics::ResetSettings() {
  std::fill(std::begin(s_Masks), std::end(s_Masks), kAllLayers);
  ++s_MatrixVersion;
  gravity = {0.f, -9.81f, 0.f};
}

}  // namespace tt
