#pragma once
// The per-frame heap counts every steady-frame benchmark reports.
#include <benchmark/benchmark.h>

#include "tests/support/AllocationCounter.h"

namespace bench {

/// Heap allocations over a stretch of frames: operator new, and everything that reached the C
/// allocator (operator new, Bullet, SDL; -1 where the allocator is not counted, as under a sanitizer).
class FrameAllocations {
 public:
  FrameAllocations() : m_News(support::AllocationCount()), m_Mallocs(support::MallocCount()) {}

  /// Writes allocs_per_frame, mallocs_per_frame and steps_per_frame for inFrames frames that took
  /// inSteps physics steps since this was made.
  void Report(benchmark::State& ioState, long inFrames, long inSteps) const {
    const auto frames = static_cast<double>(inFrames);
    ioState.counters["allocs_per_frame"] = static_cast<double>(support::AllocationCount() - m_News) / frames;
    ioState.counters["mallocs_per_frame"] =
        m_Mallocs < 0 ? -1.0 : static_cast<double>(support::MallocCount() - m_Mallocs) / frames;
    ioState.counters["steps_per_frame"] = static_cast<double>(inSteps) / frames;
  }

 private:
  long m_News;
  long m_Mallocs;
};

}  // namespace bench
