// Replaces the global operator new/delete with counting versions over malloc and free. The nothrow
// forms are replaced too: the standard library uses them (the scratch buffer of std::stable_sort),
// and one left to the runtime would hand its memory to our delete, which frees it with free().
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_Allocations{0};

void* Allocate(std::size_t inSize) {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(inSize ? inSize : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

long support::AllocationCount() { return g_Allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t inSize) { return Allocate(inSize); }
void* operator new[](std::size_t inSize) { return Allocate(inSize); }
void* operator new(std::size_t inSize, const std::nothrow_t&) noexcept {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(inSize ? inSize : 1);
}
void* operator new[](std::size_t inSize, const std::nothrow_t&) noexcept {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(inSize ? inSize : 1);
}
void operator delete(void* inPtr, const std::nothrow_t&) noexcept { std::free(inPtr); }
void operator delete[](void* inPtr, const std::nothrow_t&) noexcept { std::free(inPtr); }
void operator delete(void* inPtr) noexcept { std::free(inPtr); }
void operator delete[](void* inPtr) noexcept { std::free(inPtr); }
void operator delete(void* inPtr, std::size_t) noexcept { std::free(inPtr); }
void operator delete[](void* inPtr, std::size_t) noexcept { std::free(inPtr); }
