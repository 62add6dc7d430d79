#pragma once
// Counts the allocations Bullet makes through its own allocation hooks, which bypass operator new, so
// a benchmark can check that a steady frame's physics allocates nothing. Including this header in a
// benchmark program's source installs the counting hooks before main runs; include it in one source
// file per program.
#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>

namespace bench {

inline long g_BulletAllocations = 0;

namespace {

void* CountedBulletAlloc(std::size_t inSize) {
  ++g_BulletAllocations;
  return std::malloc(inSize);
}
void BulletFree(void* inPtr) { std::free(inPtr); }
const bool kBulletCounted = [] {
  btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
  return true;
}();

}  // namespace

/// Allocations Bullet has made through its hooks since the program started.
inline long BulletAllocationCount() { return g_BulletAllocations; }

}  // namespace bench
