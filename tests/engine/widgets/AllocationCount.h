#pragma once
// Counts heap allocations made through operator new in the test binary that links
// AllocationCount.cpp (which replaces the global operator new and delete).
namespace tt::test {

/// Allocations made since the process started.
long AllocationCount();

}  // namespace tt::test
