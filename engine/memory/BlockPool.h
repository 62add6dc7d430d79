#pragma once
// A process-wide pool of recycled memory blocks, for what the game makes and unmakes all the time
// while it plays: scene objects and their components, and everything Bullet allocates (bodies,
// shapes, pair caches, collision algorithms, solver arrays). A freed block is kept on a free list of
// its size class and handed out again to the next request of that class, so once play has reached
// its working size, spawning, destroying and stepping make no call to the C allocator at all. When a
// class runs dry its blocks are made several at a time (a quarter more than are in use, for small
// ones), so a pile that now and then grows past its largest size finds spares ready. The memory kept
// is bounded by a little more than the most that was ever in use at once.
//
// Blocks are aligned to 16 bytes. Every size class is served (requests beyond the largest class go
// straight to the C allocator and back). Main thread and audio thread alike may use it: each call
// takes a lock, uncontended in practice.
//
// In sanitizer builds freed blocks go back to the C allocator at once, so use after free is still
// caught there.
#include <cstddef>

namespace tt {

class BlockPool {
 public:
  /// Makes sure blocks for inCount requests of inSize bytes exist (in use or waiting), so that
  /// play reaching a limit the game knows (80 comets, each with its trail) finds them ready.
  static void Reserve(std::size_t inSize, std::size_t inCount);
  /// A block of at least inSize bytes, 16-byte aligned; never null (aborts when memory is out).
  static void* Allocate(std::size_t inSize);
  /// Returns a block from Allocate to its free list; null is ignored.
  static void Free(void* inBlock);
  /// The size class Allocate serves inSize from (its usable bytes).
  static std::size_t ClassSize(std::size_t inSize);
  /// Blocks obtained from the C allocator since the process started (tests and benchmarks).
  static std::size_t BlocksMade();
  /// False in sanitizer builds, where freed blocks go straight back to the C allocator.
  static bool RecyclesBlocks();

  /// Makes Bullet take all its memory from this pool. Done before main runs in every program that
  /// links the physics, before Bullet allocates anything; calling it again does nothing.
  static void ServeBullet();
};

/// A standard allocator over the pool, for containers that grow and shrink with play.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT: rebinding is implicit for allocators
  T* allocate(std::size_t inCount) { return static_cast<T*>(BlockPool::Allocate(inCount * sizeof(T))); }
  void deallocate(T* inBlock, std::size_t) { BlockPool::Free(inBlock); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace tt
