// Global operator new and delete over malloc and free, counting every allocation. Kept in a source
// file of its own so that the compiler never sees a new and a free together.
#include "tests/engine/widgets/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
long gAllocations = 0;  // the widget tests run on one thread

void* CountedAllocate(std::size_t inSize) {
  ++gAllocations;
  if (void* p = std::malloc(inSize == 0 ? 1 : inSize)) return p;
  throw std::bad_alloc();
}
}  // namespace

long tt::test::AllocationCount() { return gAllocations; }

void* operator new(std::size_t inSize) { return CountedAllocate(inSize); }
void* operator new[](std::size_t inSize) { return CountedAllocate(inSize); }
void operator delete(void* inPtr) noexcept { std::free(inPtr); }
void operator delete[](void* inPtr) noexcept { std::free(inPtr); }
void operator delete(void* inPtr, std::size_t) noexcept { std::free(inPtr); }
void operator delete[](void* inPtr, std::size_t) noexcept { std::free(inPtr); }
