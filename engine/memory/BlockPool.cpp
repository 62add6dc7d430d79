#include "engine/memory/BlockPool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace tt {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kKeepFreedBlocks = false;
#else
constexpr bool kKeepFreedBlocks = true;
#endif

// Size classes: every 16 bytes up to 1 KiB (most objects and small arrays), then four classes per
// doubling (a block wastes at most a fifth of itself) up to 256 MiB.
constexpr std::size_t kStep = 16;
constexpr std::size_t kSmallLimit = 1024;
constexpr std::size_t kSmallClasses = kSmallLimit / kStep;  // classes 0..63: 16..1024 bytes
constexpr int kFirstShift = 10;                             // above 1024: 1280, 1536, 1792, 2048, ...
constexpr int kLastShift = 28;
constexpr std::size_t kClasses = kSmallClasses + 4 * (kLastShift - kFirstShift);
constexpr uint32_t kBig = 0xFFFFFFFFu;  // served straight by the C allocator
constexpr uint32_t kMagic = 0x7470B10Cu;

// In front of every block, keeping the payload 16-byte aligned.
struct alignas(16) Header {
  uint32_t sizeClass;
  uint32_t magic;
  Header* next;  // on a free list
};
static_assert(sizeof(Header) == 16);

struct Pool {
  std::mutex lock;
  std::array<Header*, kClasses> free{};
  std::array<std::size_t, kClasses> inUse{};
  std::array<std::size_t, kClasses> madeOf{};  // blocks made of each class
  std::size_t made = 0;
};

Pool& ThePool() {
  // Never destroyed: blocks may be freed by static destructors after everything else.
  static Pool* pool = new Pool();
  return *pool;
}

uint32_t ClassOf(std::size_t inSize) {
  if (inSize <= kSmallLimit) return static_cast<uint32_t>(inSize <= kStep ? 0 : (inSize - 1) / kStep);
  for (int shift = kFirstShift; shift < kLastShift; ++shift) {
    const std::size_t base = std::size_t{1} << shift;
    const std::size_t quarter = base / 4;
    for (std::size_t q = 1; q <= 4; ++q) {
      if (inSize <= base + q * quarter)
        return static_cast<uint32_t>(kSmallClasses + 4 * (shift - kFirstShift) + (q - 1));
    }
  }
  return kBig;
}

std::size_t SizeOf(uint32_t inClass) {
  if (inClass < kSmallClasses) return (inClass + 1) * kStep;
  const uint32_t i = inClass - static_cast<uint32_t>(kSmallClasses);
  const std::size_t base = std::size_t{1} << (kFirstShift + static_cast<int>(i / 4));
  return base + (i % 4 + 1) * (base / 4);
}

std::size_t Stride(std::size_t inPayload) { return (sizeof(Header) + inPayload + 15) / 16 * 16; }

Header* MakeBlock(std::size_t inPayload) {
  void* raw = std::aligned_alloc(16, Stride(inPayload));
  if (raw == nullptr) std::abort();
  return static_cast<Header*>(raw);
}

// How many blocks of a class to make when its free list runs dry: a quarter more than are in use
// (so a pile that creeps past its largest size now and then finds spares ready, and the C
// allocator is asked once for many), at least 4 small ones or 2 of up to 64 KiB (a comet's trail),
// and the big arrays one at a time. Sanitizer builds make every block on its own.
std::size_t BatchOf(uint32_t inClass, std::size_t inInUse) {
  if (!kKeepFreedBlocks) return 1;
  const std::size_t size = SizeOf(inClass);
  if (size <= 4096) return std::clamp<std::size_t>(inInUse / 4, 4, 64);
  if (size <= 65536) return std::clamp<std::size_t>(inInUse / 4, 2, 16);
  return 1;
}

void* BulletAllocate(std::size_t inSize, int inAlignment) {
  assert(inAlignment <= 16);
  (void)inAlignment;
  return BlockPool::Allocate(inSize);
}
void BulletFree(void* inBlock) { BlockPool::Free(inBlock); }

// Before main, before Bullet allocates anything in this program.
const bool kBulletServed = [] {
  BlockPool::ServeBullet();
  return true;
}();

}  // namespace

namespace {
// Makes inCount blocks of class inClass in one slab and puts them on its free list (lock held).
void MakeSpares(Pool& ioPool, uint32_t inClass, std::size_t inCount) {
  const std::size_t stride = Stride(SizeOf(inClass));
  auto* slab = static_cast<std::byte*>(inCount == 1 ? static_cast<void*>(MakeBlock(SizeOf(inClass)))
                                                    : std::aligned_alloc(16, inCount * stride));
  if (slab == nullptr) std::abort();
  for (std::size_t i = inCount; i-- > 0;) {
    auto* spare = reinterpret_cast<Header*>(slab + i * stride);
    spare->sizeClass = inClass;
    spare->magic = 0;
    spare->next = ioPool.free[inClass];
    ioPool.free[inClass] = spare;
  }
  ioPool.made += inCount;
  ioPool.madeOf[inClass] += inCount;
}
}  // namespace

void BlockPool::Reserve(std::size_t inSize, std::size_t inCount) {
  const uint32_t c = ClassOf(inSize);
  if (c == kBig || !kKeepFreedBlocks) return;
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.lock);
  if (pool.madeOf[c] < inCount) MakeSpares(pool, c, inCount - pool.madeOf[c]);
}

void* BlockPool::Allocate(std::size_t inSize) {
  const uint32_t c = ClassOf(inSize);
  Pool& pool = ThePool();
  Header* h = nullptr;
  if (c == kBig) {
    h = MakeBlock(inSize);
  } else {
    std::lock_guard<std::mutex> guard(pool.lock);
    h = pool.free[c];
    if (h == nullptr) {
      // One slab for the batch, waiting on the free list; slabs are never returned (the pool only
      // ever keeps what it made).
      MakeSpares(pool, c, BatchOf(c, pool.inUse[c]));
      h = pool.free[c];
    }
    pool.free[c] = h->next;
    ++pool.inUse[c];
  }
  h->sizeClass = c;
  h->magic = kMagic;
  h->next = nullptr;
  return h + 1;
}

void BlockPool::Free(void* inBlock) {
  if (inBlock == nullptr) return;
  Header* h = static_cast<Header*>(inBlock) - 1;
  assert(h->magic == kMagic && "a block the pool did not make");
  if (h->magic != kMagic) {
    // Freed twice, or never the pool's: putting it on a free list would hand the same memory out
    // twice. It is left alone (at worst a leak) and said once; nothing here may allocate.
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) std::fputs("BlockPool: a block freed twice or not made here was left alone\n", stderr);
    return;
  }
  if (h->sizeClass == kBig || !kKeepFreedBlocks) {
    h->magic = 0;
    std::free(h);
    return;
  }
  h->magic = 0;
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.lock);
  h->next = pool.free[h->sizeClass];
  pool.free[h->sizeClass] = h;
  --pool.inUse[h->sizeClass];
}

std::size_t BlockPool::ClassSize(std::size_t inSize) {
  const uint32_t c = ClassOf(inSize);
  return c == kBig ? inSize : SizeOf(c);
}

std::size_t BlockPool::BlocksMade() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.lock);
  return pool.made;
}

bool BlockPool::RecyclesBlocks() { return kKeepFreedBlocks; }

void BlockPool::ServeBullet() {
  static const bool done = [] {
    btAlignedAllocSetCustomAligned(BulletAllocate, BulletFree);
    return true;
  }();
  (void)done;
}

}  // namespace tt
