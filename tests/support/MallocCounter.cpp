// Counts every heap allocation at the C allocator's entry points (malloc, calloc, realloc,
// memalign, posix_memalign, aligned_alloc) by defining them in the program, which puts them ahead
// of the C library's for every shared library too (Bullet's and SDL's allocations are counted, not
// only operator new). Each forwards to the C library's own allocator. Sanitizer builds keep their
// own allocator, so there the count is not available.
//
// To find where a steady frame allocates, set TT_MALLOC_BACKTRACE=1: while a test traces
// (support::TraceMallocs), every counted allocation writes its size and a backtrace to standard
// error.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "tests/support/AllocationCounter.h"

namespace {
std::atomic<long> g_Mallocs{0};
std::atomic<bool> g_Tracing{false};
}  // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

long support::MallocCount() { return -1; }
void support::TraceMallocs(bool) {}

#else

namespace {
// Set while a backtrace is being taken: backtrace() may allocate the first time it runs.
thread_local bool t_InTrace = false;

// The trace's head line, "--- malloc <bytes>", written without allocating.
void WriteHead(size_t inSize) {
  char line[48] = "--- malloc ";
  size_t at = sizeof "--- malloc " - 1;
  char digits[24];
  size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + inSize % 10);
    inSize /= 10;
  } while (inSize != 0);
  while (n > 0) line[at++] = digits[--n];
  line[at++] = '\n';
  (void)!write(STDERR_FILENO, line, at);
}

void Count(size_t inSize) {
  g_Mallocs.fetch_add(1, std::memory_order_relaxed);
  if (!g_Tracing.load(std::memory_order_relaxed) || t_InTrace) return;
  t_InTrace = true;
  void* frames[40];
  const int n = backtrace(frames, 40);
  WriteHead(inSize);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  t_InTrace = false;
}
}  // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t inSize) {
  Count(inSize);
  return __libc_malloc(inSize);
}
void* calloc(size_t inCount, size_t inSize) {
  Count(inCount * inSize);
  return __libc_calloc(inCount, inSize);
}
void* realloc(void* inPtr, size_t inSize) {
  Count(inSize);
  return __libc_realloc(inPtr, inSize);
}
void* memalign(size_t inAlignment, size_t inSize) {
  Count(inSize);
  return __libc_memalign(inAlignment, inSize);
}
void* aligned_alloc(size_t inAlignment, size_t inSize) {
  Count(inSize);
  return __libc_memalign(inAlignment, inSize);
}
int posix_memalign(void** outPtr, size_t inAlignment, size_t inSize) {
  Count(inSize);
  void* p = __libc_memalign(inAlignment, inSize);
  if (p == nullptr) return ENOMEM;
  *outPtr = p;
  return 0;
}
}  // extern "C"

long support::MallocCount() { return g_Mallocs.load(std::memory_order_relaxed); }

void support::TraceMallocs(bool inOn) {
  static const bool wanted = [] {
    const char* v = std::getenv("TT_MALLOC_BACKTRACE");
    return v != nullptr && *v != '\0' && *v != '0';
  }();
  g_Tracing.store(inOn && wanted, std::memory_order_relaxed);
}

#endif
