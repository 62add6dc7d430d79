#pragma once
// Counts heap allocations made through operator new in a test or benchmark program that links the
// tiltopia_alloc_counter library (it replaces the global operator new and delete), so steady frames
// can be checked to make none.
namespace support {

/// Allocations made since the process started.
long AllocationCount();

}  // namespace support
