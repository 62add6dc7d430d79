// Counts every heap allocation at the C allocator's entry points (malloc, calloc, realloc,
// memalign, posix_memalign, aligned_alloc) by defining them in the program, which puts them ahead
// of the C library's for every shared library too (Bullet's and SDL's allocations are counted, not
// only operator new). Each forwards to the C library's own allocator. Sanitizer builds keep their
// own allocator, so there the count is not available.
#include <atomic>
#include <cerrno>
#include <cstddef>

#include "tests/support/AllocationCounter.h"

namespace {
std::atomic<long> g_Mallocs{0};
}  // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

long support::MallocCount() { return -1; }

#else

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t inSize) {
  g_Mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(inSize);
}
void* calloc(size_t inCount, size_t inSize) {
  g_Mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(inCount, inSize);
}
void* realloc(void* inPtr, size_t inSize) {
  g_Mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(inPtr, inSize);
}
void* memalign(size_t inAlignment, size_t inSize) {
  g_Mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(inAlignment, inSize);
}
void* aligned_alloc(size_t inAlignment, size_t inSize) {
  g_Mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(inAlignment, inSize);
}
int posix_memalign(void** outPtr, size_t inAlignment, size_t inSize) {
  g_Mallocs.fetch_add(1, std::memory_order_relaxed);
  void* p = __libc_memalign(inAlignment, inSize);
  if (p == nullptr) return ENOMEM;
  *outPtr = p;
  return 0;
}
}  // extern "C"

long support::MallocCount() { return g_Mallocs.load(std::memory_order_relaxed); }

#endif
