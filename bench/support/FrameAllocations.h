#pragma once
// The per-frame heap counts every steady-frame benchmark reports.
#include <benchmark/benchmark.h>

#include "tests/support/AllocationCounter.h"

namespace bench {

/// Heap allocations over a stretch of frames: operator new, and everything that reached the C
/// allocator (operator new, Bullet, SDL; -1 where the allocator is not counted, as under a sanitizer).
/// With TT_MALLOC_BACKTRACE=1 in the environment, each allocation counted between construction and
/// Report writes its backtrace to standard error.
class FrameAllocations {
 public:
  FrameAllocations() : m_News(support::AllocationCount()), m_Mallocs(support::MallocCount()) {
    support::TraceMallocs(true);
  }
  FrameAllocations(const FrameAllocations&) = delete;
  FrameAllocations& operator=(const FrameAllocations&) = delete;
  ~FrameAllocations() { support::TraceMallocs(false); }

  /// Writes allocs_per_frame, mallocs_per_frame and steps_per_frame for inFrames frames that took
  /// inSteps physics steps since this was made.
  void Report(benchmark::State& ioState, long inFrames, long inSteps) const {
    // Both counts are read before any counter is written: adding a counter allocates (its name and
    // its map node), and that is the harness's allocation, not the frames'.
    const long news = support::AllocationCount() - m_News;
    const long mallocs = m_Mallocs < 0 ? -1 : support::MallocCount() - m_Mallocs;
    support::TraceMallocs(false);
    const auto frames = static_cast<double>(inFrames);
    ioState.counters["allocs_per_frame"] = static_cast<double>(news) / frames;
    ioState.counters["mallocs_per_frame"] = mallocs < 0 ? -1.0 : static_cast<double>(mallocs) / frames;
    ioState.counters["steps_per_frame"] = static_cast<double>(inSteps) / frames;
  }

 private:
  long m_News;
  long m_Mallocs;
};

}  // namespace bench
