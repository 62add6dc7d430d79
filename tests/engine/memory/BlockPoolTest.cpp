// The block pool: every request gets a block at least as big, 16-byte aligned, that no other live
// block overlaps; a freed block is what the next request of its class gets, so churn makes no new
// blocks; and Bullet's allocations come from it.
#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/memory/BlockPool.h"

namespace tt::test {
namespace {

TEST(BlockPoolTest, BlocksAreBigEnoughAlignedAndApart) {
  // Sizes at and around the class boundaries, from nothing to beyond the largest class.
  const std::vector<std::size_t> sizes = {
      0,    1,    15,   16,   17,   1023,    1024,          1025,
      1280, 1281, 2048, 2049, 5000, 1 << 20, (1 << 20) + 1, std::size_t{300} << 20};
  std::vector<std::pair<std::uint8_t*, std::size_t>> live;
  for (const std::size_t size : sizes) {
    SCOPED_TRACE(size);
    EXPECT_GE(BlockPool::ClassSize(size), size);
    auto* p = static_cast<std::uint8_t*>(BlockPool::Allocate(size));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
    // The whole block is usable (a sanitizer build checks the bounds); of the huge one, its ends.
    if (size <= (std::size_t{1} << 21)) {
      std::memset(p, 0xAB, size);
    } else {
      p[0] = p[size - 1] = 0xAB;
    }
    live.emplace_back(p, size);
  }
  std::sort(live.begin(), live.end());
  for (size_t i = 1; i < live.size(); ++i) EXPECT_LE(live[i - 1].first + live[i - 1].second, live[i].first);
  for (const auto& [p, size] : live) BlockPool::Free(p);
  BlockPool::Free(nullptr);
}

TEST(BlockPoolTest, AFreedBlockServesTheNextRequestOfItsClass) {
  if (!BlockPool::RecyclesBlocks()) GTEST_SKIP() << "freed blocks go back to the allocator in this build";
  for (const std::size_t size : {24u, 200u, 1000u, 3000u, 70000u}) {
    SCOPED_TRACE(size);
    void* first = BlockPool::Allocate(size);
    BlockPool::Free(first);
    const std::size_t made = BlockPool::BlocksMade();
    // A request of another size in the same class takes the same block.
    void* again = BlockPool::Allocate(BlockPool::ClassSize(size));
    EXPECT_EQ(again, first);
    BlockPool::Free(again);
    for (int i = 0; i < 100; ++i) BlockPool::Free(BlockPool::Allocate(size));
    EXPECT_EQ(BlockPool::BlocksMade(), made);
  }
}

TEST(BlockPoolTest, ReservedBlocksServeThatManyRequestsAtOnce) {
  if (!BlockPool::RecyclesBlocks()) GTEST_SKIP() << "freed blocks go back to the allocator in this build";
  constexpr std::size_t kSize = 6000;  // a size no other test here uses
  BlockPool::Reserve(kSize, 30);
  BlockPool::Reserve(kSize, 10);  // fewer than already made: nothing more
  const std::size_t made = BlockPool::BlocksMade();
  std::vector<void*> live;
  for (int i = 0; i < 30; ++i) live.push_back(BlockPool::Allocate(kSize));
  EXPECT_EQ(BlockPool::BlocksMade(), made);
  std::sort(live.begin(), live.end());
  EXPECT_EQ(std::unique(live.begin(), live.end()), live.end()) << "a block handed out twice";
  for (void* p : live) BlockPool::Free(p);
}

TEST(BlockPoolTest, BulletAndSceneObjectsTakeTheirMemoryFromThePool) {
  if (!BlockPool::RecyclesBlocks()) GTEST_SKIP() << "freed blocks go back to the allocator in this build";
  // Warm: one of each, made and gone.
  void* bullet = btAlignedAlloc(360, 16);
  btAlignedFree(bullet);
  {
    Scene scene("pool");
    scene.Destroy(scene.CreateObject("ball"));
    scene.FlushDestroyed();
  }
  const std::size_t made = BlockPool::BlocksMade();
  for (int i = 0; i < 50; ++i) {
    void* b = btAlignedAlloc(360, 16);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u);
    btAlignedFree(b);
  }
  {
    Scene scene("pool");
    for (int i = 0; i < 50; ++i) {
      scene.Destroy(scene.CreateObject("ball"));
      scene.FlushDestroyed();
    }
  }
  EXPECT_EQ(BlockPool::BlocksMade(), made);
}

// A block freed twice must not go onto the free list twice, or two later requests would share it.
// Only where freed blocks are kept: elsewhere the sanitizer or the assertion stops the second free.
TEST(BlockPoolTest, ABlockFreedTwiceIsNotHandedOutTwice) {
#ifndef NDEBUG
  GTEST_SKIP() << "a debug build stops at the second free";
#else
  if (!BlockPool::RecyclesBlocks()) GTEST_SKIP() << "freed blocks go straight back to the C allocator";
  void* block = BlockPool::Allocate(48);
  BlockPool::Free(block);
  BlockPool::Free(block);
  void* first = BlockPool::Allocate(48);
  void* second = BlockPool::Allocate(48);
  EXPECT_NE(first, second);
  BlockPool::Free(first);
  BlockPool::Free(second);
#endif
}

}  // namespace
}  // namespace tt::test
