#pragma once
// A few worker threads for start-up work that can run beside the main thread: sounds made in the
// background (engine/audio) and large pictures painted in bands (engine/art). Everything that runs
// here is pure computation whose result does not depend on which thread made it or when, so a run
// stays the same for the same seed however the threads are timed; nothing here touches the scene,
// the random source or the log.
//
// Workers take tasks in the order they were queued, urgent ones first; half of them (at least one)
// take background work, the others are kept for urgent work. A task nobody has started is run by the
// first thread that waits for it (Task::Wait), so asking early never deadlocks and never waits for a
// queue.
// The pool ends with the process: tasks still queued then are dropped, a running one is finished
// and joined, so nothing runs while the program's statics are destroyed.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/jobs/Task.h"

namespace tt {

class JobPool {
 public:
  /// The process's pool, started on first use, of SharedWorkers() workers.
  static JobPool& Shared();
  static constexpr int kMaxWorkers = 4;
  /// The shared pool's size: TILTOPIA_WORKERS when it holds a whole number from 0 to kMaxWorkers
  /// (0: no workers, everything is made on the thread that first needs it), else one less than the
  /// machine's cores, from 1 to kMaxWorkers.
  static int SharedWorkers();
  /// One less than the machine's cores, from 1 to kMaxWorkers.
  static int MachineWorkers();

  explicit JobPool(int inWorkers);
  ~JobPool();
  JobPool(const JobPool&) = delete;
  JobPool& operator=(const JobPool&) = delete;

  int Workers() const { return static_cast<int>(m_Threads.size()); }

  /// Stops taking work, without waiting: what is queued is dropped (whoever waits for a dropped
  /// task makes it on their own thread) and each worker ends after the task it is running. The
  /// destructor stops the pool this way and then waits for the workers.
  void Stop();

  /// Queues inWork and returns its task (wait for it, or cancel it, through the task). Urgent work
  /// goes ahead of everything queued (a picture wanted for the coming frame before sounds wanted
  /// some time later); a worker busy with a task finishes it first.
  std::shared_ptr<Task> Submit(std::function<void()> inWork, bool inUrgent = false);
  /// While held, the workers leave background work queued (urgent work still runs): start-up holds
  /// it until the first frame is shown, so on one core the sounds are not made in the first frame's
  /// time. Whoever waits for a held task makes it on their own thread, so nothing waits for the hold.
  void HoldBackground(bool inHold);

  /// Calls inBody(begin, end) over consecutive ranges that together cover [0, inCount) exactly once,
  /// inGrain items at a time, on this thread and on the workers that are free; returns when every
  /// range is done. The calling thread always takes part, so this finishes even when every worker
  /// is busy with something long; the helpers are urgent work.
  void ParallelFor(int inCount, int inGrain, const std::function<void(int inBegin, int inEnd)>& inBody);

 private:
  void WorkerLoop(bool inTakesBackground);

  std::mutex m_Mutex;
  std::condition_variable m_Wake;
  std::deque<std::shared_ptr<Task>> m_Urgent;
  std::deque<std::shared_ptr<Task>> m_Background;
  bool m_Stopping = false;
  bool m_Holding = false;  // background work is left queued
  std::vector<std::thread> m_Threads;
};

}  // namespace tt
