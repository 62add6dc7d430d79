// The worker pool: a task runs exactly once, on a worker or on whoever waits for it first; a
// cancelled one never runs; parallel loops cover every index once and finish even when every worker
// is busy; a pool that ends drops what is still queued without running it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/jobs/JobPool.h"
#include "engine/log/Log.h"

namespace tt::test {
namespace {

// A job that holds its worker until the test lets it go.
struct Gate {
  std::atomic<bool> started{false};
  std::atomic<bool> open{false};
  void Hold() {
    started = true;
    while (!open) std::this_thread::yield();
  }
  void WaitUntilStarted() const {
    while (!started) std::this_thread::yield();
  }
};

TEST(JobPoolTest, ATaskNobodyStartedRunsOnTheThreadThatWaitsForIt) {
  JobPool pool(0);  // no workers: nothing runs until it is waited for
  std::thread::id ranOn;
  int runs = 0;
  const auto task = pool.Submit([&] {
    ranOn = std::this_thread::get_id();
    ++runs;
  });
  EXPECT_FALSE(task->Done());
  task->Wait();
  task->Wait();
  EXPECT_TRUE(task->Done());
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(JobPoolTest, WaitingForARunningTaskReturnsOnlyWhenItIsDone) {
  JobPool pool(1);
  Gate gate;
  int value = 0;
  const auto task = pool.Submit([&] {
    gate.Hold();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    value = 42;
  });
  gate.WaitUntilStarted();
  gate.open = true;
  task->Wait();
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(task->Done());
}

TEST(JobPoolTest, ACancelledTaskNeverRunsAndCancellingARunningOneWaitsForIt) {
  JobPool pool(1);
  Gate gate;
  std::atomic<int> finished{0};
  bool queuedRan = false;
  const auto running = pool.Submit([&] {
    gate.Hold();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++finished;
  });
  const auto queued = pool.Submit([&] { queuedRan = true; });
  gate.WaitUntilStarted();
  queued->Cancel();
  EXPECT_TRUE(queued->Done());
  queued->Wait();  // a cancelled task stays unrun, even when waited for
  EXPECT_FALSE(queuedRan);

  gate.open = true;
  running->Cancel();
  EXPECT_EQ(finished.load(), 1);
}

TEST(JobPoolTest, ParallelForCoversEveryIndexOnce) {
  struct Case {
    int count;
    int grain;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {7, 3}, {1000, 1}, {1000, 64}, {1000, 5000}, {5, 0}};
  JobPool pool(3);
  for (const Case& c : cases) {
    std::vector<std::atomic<int>> hits(static_cast<size_t>(c.count));
    pool.ParallelFor(c.count, c.grain, [&](int inBegin, int inEnd) {
      ASSERT_LE(0, inBegin);
      ASSERT_LT(inBegin, inEnd);
      ASSERT_LE(inEnd, c.count);
      for (int i = inBegin; i < inEnd; ++i) ++hits[static_cast<size_t>(i)];
    });
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(hits[static_cast<size_t>(i)].load(), 1)
          << "count " << c.count << " grain " << c.grain << " index " << i;
    }
  }
}

TEST(JobPoolTest, ParallelForFinishesWhileEveryWorkerIsBusy) {
  JobPool pool(2);
  Gate gate;
  std::atomic<int> holding{0};
  const auto a = pool.Submit(
      [&] {
        ++holding;
        gate.Hold();
      },
      true);
  const auto b = pool.Submit(
      [&] {
        ++holding;
        gate.Hold();
      },
      true);
  while (holding < 2) std::this_thread::yield();
  std::atomic<int> sum{0};
  pool.ParallelFor(100, 10, [&](int inBegin, int inEnd) {
    for (int i = inBegin; i < inEnd; ++i) sum += i;
  });
  EXPECT_EQ(sum.load(), 4950);
  gate.open = true;
  a->Wait();
  b->Wait();
}

// Sounds are background work, a picture for the coming frame is urgent: while long background work
// holds its workers, urgent work still finds a free one and goes ahead of what is queued.
TEST(JobPoolTest, UrgentWorkFindsAFreeWorkerWhileBackgroundWorkRuns) {
  JobPool pool(2);
  Gate gate;
  std::atomic<bool> queuedRan{false};
  std::atomic<bool> urgentRan{false};
  const auto running = pool.Submit([&] { gate.Hold(); });
  gate.WaitUntilStarted();
  const auto queued = pool.Submit([&] { queuedRan = true; });
  const auto urgent = pool.Submit([&] { urgentRan = true; }, true);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!urgent->Done() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  EXPECT_TRUE(urgentRan);
  EXPECT_FALSE(queuedRan);  // the background worker is still busy, the other one waits for urgent work
  gate.open = true;
  queued->Wait();
  EXPECT_TRUE(queuedRan);
}

TEST(JobPoolTest, TheWorkerCountSettingIsTakenOnlyWhenItIsSane) {
  struct Case {
    const char* value;
    int workers;  // -1: the machine's own count
    bool complains;
  };
  const Case cases[] = {{"0", 0, false},  {"3", 3, false},   {"4", 4, false},    {"5", -1, true},
                        {"-1", -1, true}, {"two", -1, true}, {"2x", -1, true},   {"", -1, false}};
  std::vector<std::string> errors;
  Log::SetQuiet(true);
  Log::SetSink([&](LogLevel inLevel, std::string_view inText) {
    if (inLevel == LogLevel::Error) errors.emplace_back(inText);
  });
  for (const Case& c : cases) {
    errors.clear();
    ::setenv("TILTOPIA_WORKERS", c.value, 1);
    EXPECT_EQ(JobPool::SharedWorkers(), c.workers < 0 ? JobPool::MachineWorkers() : c.workers) << c.value;
    EXPECT_EQ(!errors.empty(), c.complains) << c.value;
    if (c.complains && !errors.empty()) {
      EXPECT_NE(errors[0].find("TILTOPIA_WORKERS"), std::string::npos);
    }
  }
  ::unsetenv("TILTOPIA_WORKERS");
  Log::SetSink({});
  Log::SetQuiet(false);
}

TEST(JobPoolTest, AWorkThatThrowsStillEndsItsTask) {
  JobPool pool(0);
  const auto task = pool.Submit([] { throw std::runtime_error("out of paint"); });
  EXPECT_THROW(task->Wait(), std::runtime_error);
  // Whoever waits for it next is not left waiting for a work that will never finish.
  EXPECT_TRUE(task->Done());
  task->Wait();
}

TEST(JobPoolTest, APoolThatEndsDropsWhatIsQueuedAndFinishesWhatRuns) {
  auto pool = std::make_unique<JobPool>(1);
  Gate gate;
  bool runningFinished = false;
  bool queuedRan = false;
  const auto running = pool->Submit([&] {
    gate.Hold();
    runningFinished = true;
  });
  const auto queued = pool->Submit([&] { queuedRan = true; });
  gate.WaitUntilStarted();
  // Stopped while the worker is in the middle of the first task: the second is never taken.
  pool->Stop();
  gate.open = true;
  pool.reset();  // joins the worker once the first task has finished
  EXPECT_TRUE(runningFinished);
  EXPECT_FALSE(queuedRan);
  // Someone who still needs the dropped work gets it made on their own thread.
  queued->Wait();
  EXPECT_TRUE(queuedRan);
}

}  // namespace
}  // namespace tt::test
