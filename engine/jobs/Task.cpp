#include "engine/jobs/Task.h"

namespace tt {

bool Task::TryRun() {
  int expected = kPending;
  if (!m_State.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel)) return false;
  // Done however the work ends, so a work that throws never leaves its waiters asleep.
  struct Finish {
    Task& task;
    ~Finish() {
      // What the work captured goes now, on the thread that ran it, so nothing it holds outlives it.
      task.m_Work = nullptr;
      task.m_State.store(kDone, std::memory_order_release);
      task.m_State.notify_all();
    }
  } finish{*this};
  m_Work();
  return true;
}

void Task::Wait() {
  if (Done() || TryRun()) return;
  // Running on another thread: sleep until it is done.
  for (int s = m_State.load(std::memory_order_acquire); s == kRunning;
       s = m_State.load(std::memory_order_acquire)) {
    m_State.wait(s, std::memory_order_acquire);
  }
}

void Task::Cancel() {
  int expected = kPending;
  if (m_State.compare_exchange_strong(expected, kCancelled, std::memory_order_acq_rel)) {
    m_State.notify_all();
    return;
  }
  Wait();
}

}  // namespace tt
