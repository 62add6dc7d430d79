#include "engine/jobs/JobPool.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"

namespace tt {

JobPool& JobPool::Shared() {
  static JobPool pool(SharedWorkers());
  return pool;
}

int JobPool::SharedWorkers() {
  // TILTOPIA_WORKERS=N (0 to kMaxWorkers) overrides the machine's count; 0 makes everything on the
  // thread that first needs it, which is how the tests check that the result never depends on it.
  if (const char* v = std::getenv("TILTOPIA_WORKERS"); v != nullptr && *v != '\0') {
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (*end == '\0' && n >= 0 && n <= kMaxWorkers) return static_cast<int>(n);
    Log::Error(std::string("TILTOPIA_WORKERS=") + v + " is not a whole number from 0 to " +
               std::to_string(kMaxWorkers) + "; the machine's count is used");
  }
  return MachineWorkers();
}

int JobPool::MachineWorkers() {
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kMaxWorkers);
}

JobPool::JobPool(int inWorkers) {
  const int workers = std::max(inWorkers, 0);
  // Half the workers (at least one) may take background work; the rest wait for urgent work only,
  // so a picture wanted for the coming frame finds free hands even while the sounds are being made.
  const int background = std::max(1, workers / 2);
  m_Threads.reserve(static_cast<size_t>(workers));
  for (int i = 0; i < workers; ++i)
    m_Threads.emplace_back([this, i, background] { WorkerLoop(i < background); });
}

JobPool::~JobPool() {
  Stop();
  for (std::thread& t : m_Threads) t.join();
}

void JobPool::Stop() {
  std::deque<std::shared_ptr<Task>> dropped;
  {
    std::lock_guard lock(m_Mutex);
    m_Stopping = true;
    dropped.swap(m_Background);
    for (std::shared_ptr<Task>& t : m_Urgent) dropped.push_back(std::move(t));
    m_Urgent.clear();
  }
  m_Wake.notify_all();
}

std::shared_ptr<Task> JobPool::Submit(std::function<void()> inWork, bool inUrgent) {
  auto task = std::make_shared<Task>(std::move(inWork));
  if (m_Threads.empty()) return task;  // no workers: it runs when it is waited for
  {
    std::lock_guard lock(m_Mutex);
    (inUrgent ? m_Urgent : m_Background).push_back(task);
  }
  // Every worker looks: only some of them take background work.
  m_Wake.notify_all();
  return task;
}

void JobPool::HoldBackground(bool inHold) {
  {
    std::lock_guard lock(m_Mutex);
    m_Holding = inHold;
  }
  m_Wake.notify_all();
}

void JobPool::WorkerLoop(bool inTakesBackground) {
  for (;;) {
    std::shared_ptr<Task> task;
    {
      std::unique_lock lock(m_Mutex);
      m_Wake.wait(lock, [&] {
        return m_Stopping || !m_Urgent.empty() || (inTakesBackground && !m_Holding && !m_Background.empty());
      });
      if (m_Stopping) return;
      std::deque<std::shared_ptr<Task>>& queue = m_Urgent.empty() ? m_Background : m_Urgent;
      task = std::move(queue.front());
      queue.pop_front();
    }
    task->TryRun();  // false when a waiting thread took it first
  }
}

void JobPool::ParallelFor(int inCount, int inGrain, const std::function<void(int, int)>& inBody) {
  if (inCount <= 0) return;
  const int grain = std::max(inGrain, 1);
  const int chunks = (inCount + grain - 1) / grain;
  // Shared with the helpers, which may be picked up by a worker only after everything is done.
  struct State {
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
  };
  auto state = std::make_shared<State>();
  const auto work = [state, chunks, grain, inCount, &inBody] {
    for (int c = state->next.fetch_add(1); c < chunks; c = state->next.fetch_add(1)) {
      inBody(c * grain, std::min(inCount, (c + 1) * grain));
      if (state->finished.fetch_add(1, std::memory_order_acq_rel) + 1 == chunks) state->finished.notify_all();
    }
  };
  const int helpers = std::min(Workers(), chunks - 1);
  std::vector<std::shared_ptr<Task>> tasks;
  tasks.reserve(static_cast<size_t>(std::max(helpers, 0)));
  // A helper that starts late finds no chunk left and ends at once; inBody is only called for a
  // chunk taken before the last one finished, while this call still waits below.
  for (int h = 0; h < helpers; ++h) tasks.push_back(Submit(work, true));
  work();
  for (int f = state->finished.load(std::memory_order_acquire); f < chunks;
       f = state->finished.load(std::memory_order_acquire)) {
    state->finished.wait(f, std::memory_order_acquire);
  }
  // Helpers not started yet have nothing left to do: drop them from the workers' queue.
  for (const std::shared_ptr<Task>& t : tasks) t->Cancel();
}

}  // namespace tt
