#pragma once
// Counts heap allocations made through operator new in a test or benchmark program that links the
// tiltopia_alloc_counter library (it replaces the global operator new and delete), so steady frames
// can be checked to make none.
namespace support {

/// Allocations made through operator new since the process started.
long AllocationCount();
/// Allocations made at the C allocator (malloc, calloc, realloc and the aligned ones, from any
/// library, operator new included) since the process started; -1 in sanitizer builds, whose own
/// allocator is not counted.
long MallocCount();
/// While on, and TT_MALLOC_BACKTRACE=1 is in the environment, every allocation counted by
/// MallocCount writes a backtrace to standard error (to find what allocates in a steady frame).
void TraceMallocs(bool inOn);

}  // namespace support
