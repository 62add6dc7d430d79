#pragma once
// Counts heap allocations made through operator new in a benchmark binary that links
// AllocationCounter.cpp, so a benchmark can report how many a steady frame makes (it should be none).
namespace bench {

/// Allocations made since the process started.
long AllocationCount();

}  // namespace bench
