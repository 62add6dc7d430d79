#pragma once
// One piece of work that runs exactly once: on a worker of the JobPool, or on the first thread that
// needs its result before a worker has started it. Whoever waits for a task that is running on
// another thread blocks until it is done; a task cancelled before it started never runs.
#include <atomic>
#include <functional>

namespace tt {

class Task {
 public:
  explicit Task(std::function<void()> inWork) : m_Work(std::move(inWork)) {}
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  /// True once the work has run (or was cancelled).
  bool Done() const { return m_State.load(std::memory_order_acquire) >= kDone; }
  /// Returns when the work has run: runs it here when nobody has started it yet, else waits for the
  /// thread that is running it. Everything the work wrote is visible afterwards.
  void Wait();
  /// Makes sure the work never starts; when it is already running, waits for it to finish.
  void Cancel();
  /// Runs the work if nobody has started it (what a worker does); false when it was taken already.
  bool TryRun();

 private:
  static constexpr int kPending = 0;
  static constexpr int kRunning = 1;
  static constexpr int kDone = 2;
  static constexpr int kCancelled = 3;

  std::function<void()> m_Work;
  std::atomic<int> m_State{kPending};
};

}  // namespace tt
