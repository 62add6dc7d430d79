// Delayed and repeating calls by name, and resumable routines.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace tt::test {
namespace {

class Counter : public Behaviour {
 public:
  int pings = 0;
  int pongs = 0;
  int selfRescheduled = 0;
  void Ping() { ++pings; }
  void Pong() { ++pongs; }
  // Cancels its own name and schedules it again from inside the running call. The cancel must not
  // take the new entry with it, and the limit ends the chain after three runs.
  void Again() {
    ++selfRescheduled;
    if (selfRescheduled < 3) {
      CancelInvoke("Again");
      Invoke<&Counter::Again>("Again", 0.f);
    }
  }
};

// Fixture that runs only timers and the flush, so nothing here is started or updated. The first
// frame after a reset begins at time 0, so tests run one frame before scheduling to have a known
// starting time.
class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  /// One frame of inDelta seconds: the scene's timers run at the frame's start time.
  void Frame(double inDelta) {
    Time::BeginFrame(inDelta);
    scene.RunTimers(Time::NowPrecise());
    scene.FlushDestroyed();
  }
  Counter* Make(const char* name) { return scene.CreateObject(name)->AddComponent<Counter>(); }
  Scene scene{"test"};
};

TEST_F(SchedulerTest, SchedulingNeverCallsAtOnceAndADelayedCallRunsOnceWhenDue) {
  Frame(0.1);  // now = 0
  Counter* c = Make("c");
  // Due at 0.25. The frames at 0.1 and 0.2 come too early, so it runs in the one at 0.3, the first
  // to begin after the due time.
  c->Invoke<&Counter::Ping>("Ping", 0.25f);
  EXPECT_EQ(c->pings, 0);
  EXPECT_TRUE(c->IsInvoking("Ping"));
  Frame(0.1);  // 0.1
  Frame(0.1);  // 0.2
  EXPECT_EQ(c->pings, 0);
  Frame(0.1);  // 0.3
  EXPECT_EQ(c->pings, 1);
  EXPECT_FALSE(c->IsInvoking("Ping"));
  Frame(1.0);
  EXPECT_EQ(c->pings, 1);
}

TEST_F(SchedulerTest, CancelByNameTouchesOnlyThatKeyOnThatBehaviour) {
  Frame(0.1);
  Counter* a = Make("a");
  Counter* b = Make("b");
  a->Invoke<&Counter::Ping>("Ping", 0.f);
  a->Invoke<&Counter::Pong>("Pong", 0.f);
  b->Invoke<&Counter::Ping>("Ping", 0.f);
  // The other two entries each share one half of the key with this one, either the behaviour or
  // the name, and both must survive.
  a->CancelInvoke("Ping");
  Frame(0.1);
  EXPECT_EQ(a->pings, 0);
  EXPECT_EQ(a->pongs, 1);
  EXPECT_EQ(b->pings, 1);
}

// Each due time is counted from the previous due time and not from the moment of the call, so a
// long frame makes up for every period it skipped. After a 1 s frame, 0.15 to 0.90 are six calls,
// and the next is due at 1.05.
TEST_F(SchedulerTest, RepeatingCallCatchesUpOncePerElapsedPeriod) {
  struct Case {
    double frame;
    float first, period;
    int framesRun;
    int expected;
  };
  const Case cases[] = {
      {0.05, 0.f, 0.15f, 1, 1},   // first at once (in the first pass)
      {0.05, 0.f, 0.15f, 5, 2},   // 0, 0.15 (the fifth frame is 0.2 s in)
      {1.0, 0.f, 0.15f, 2, 7},    // a 1 s frame: 0, then catch-up 0.15, 0.3 .. 0.9 (6 more)
      {0.02, 0.5f, 0.1f, 25, 0},  // first delay not yet reached at 0.48
      {0.02, 0.5f, 0.1f, 27, 1},  // 0.52
      {0.02, 0.5f, 0.1f, 37, 3},  // 0.72: 0.5, 0.6 and 0.7
  };
  for (const Case& k : cases) {
    Time::Reset();
    Scene s("t");
    Time::BeginFrame(k.frame);
    auto* c = s.CreateObject("c")->AddComponent<Counter>();
    // Scheduled after BeginFrame, at time 0, so the delays count from there. The pass below is the
    // first of framesRun, which is why the loop starts at 1, and frame n begins at (n - 1) *
    // frame.
    c->InvokeRepeating<&Counter::Ping>("Ping", k.first, k.period);
    s.RunTimers(Time::NowPrecise());
    for (int i = 1; i < k.framesRun; ++i) {
      Time::BeginFrame(k.frame);
      s.RunTimers(Time::NowPrecise());
    }
    EXPECT_EQ(c->pings, k.expected) << "frame " << k.frame << " first " << k.first << " period " << k.period
                                    << " frames " << k.framesRun;
  }
}

TEST_F(SchedulerTest, ReschedulingFromInsideTheCallRunsInTheNextPass) {
  Frame(0.1);
  Counter* c = Make("c");
  c->Invoke<&Counter::Again>("Again", 0.f);
  Frame(0.1);
  // With a zero delay the new call is due already. If a pass also ran entries added during it, all
  // three runs would happen here.
  EXPECT_EQ(c->selfRescheduled, 1);
  Frame(0.1);
  EXPECT_EQ(c->selfRescheduled, 2);
  Frame(0.1);
  // One frame more than needed, to show that the chain has ended.
  Frame(0.1);
  EXPECT_EQ(c->selfRescheduled, 3);
}

TEST_F(SchedulerTest, CallsRunWhileInactiveOrDisabledAndDieWithTheObject) {
  Frame(0.1);
  Counter* c = Make("c");
  // Due at 0, 0.15 and so on. The frame at 0.1 makes the first call while the behaviour is
  // disabled, and the one at 0.2 makes the second while its object is inactive.
  c->InvokeRepeating<&Counter::Ping>("Ping", 0.f, 0.15f);
  c->SetEnabled(false);
  Frame(0.1);
  EXPECT_EQ(c->pings, 1);
  c->GetGameObject().SetActive(false);
  Frame(0.1);
  EXPECT_EQ(c->pings, 2);
  scene.Destroy(&c->GetGameObject());
  // The entry goes when the object is marked, before any flush.
  EXPECT_FALSE(scene.GetScheduler().Count());
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(scene.GetScheduler().Count(), 0u);
}

class Walker : public Behaviour {
 public:
  std::vector<double> steps;
  Routine Walk(float inWait) {
    steps.push_back(Time::NowPrecise());
    co_await WaitSeconds(inWait);
    steps.push_back(Time::NowPrecise());
    co_await WaitSeconds(inWait);
    steps.push_back(Time::NowPrecise());
  }
};

TEST_F(SchedulerTest, RoutineRunsAtOnceThenResumesAfterEachWait) {
  Frame(0.1);  // now 0
  auto* w = scene.CreateObject("w")->AddComponent<Walker>();
  w->StartRoutine(w->Walk(0.25f));
  ASSERT_EQ(w->steps.size(), 1u);
  for (int i = 0; i < 8; ++i) Frame(0.1);
  ASSERT_EQ(w->steps.size(), 3u);
  // Each wait counts from the frame that resumed the routine. From 0 it is due at 0.25 and resumes
  // at 0.3; from there it is due at 0.55 and resumes at 0.6, not at 0.5.
  EXPECT_NEAR(w->steps[1], 0.3, 1e-9);
  EXPECT_NEAR(w->steps[2], 0.6, 1e-9);
  EXPECT_EQ(scene.GetRoutines().Count(), 0u);
}

TEST_F(SchedulerTest, RoutinesStopOnDeactivationDestructionAndStopAll) {
  enum class Stopper { Deactivate, Destroy, StopAll, StopOne };
  for (Stopper how : {Stopper::Deactivate, Stopper::Destroy, Stopper::StopAll, Stopper::StopOne}) {
    Time::Reset();
    Scene s("t");
    Time::BeginFrame(0.1);
    auto* w = s.CreateObject("w")->AddComponent<Walker>();
    const RoutineId id = w->StartRoutine(w->Walk(0.1f));
    switch (how) {
      case Stopper::Deactivate: w->GetGameObject().SetActive(false); break;
      case Stopper::Destroy: s.Destroy(&w->GetGameObject()); break;
      case Stopper::StopAll: w->StopAllRoutines(); break;
      case Stopper::StopOne: w->StopRoutine(id); break;
    }
    // Taken after the stop, when the walk has made its first step and is waiting. The count can
    // still be read in the Destroy case because the object is not freed until the flush at the end
    // of the pass.
    const size_t stepsBefore = w->steps.size();
    for (int i = 0; i < 5; ++i) {
      Time::BeginFrame(0.1);
      s.RunTimers(Time::NowPrecise());
    }
    EXPECT_EQ(w->steps.size(), stepsBefore) << static_cast<int>(how);
    EXPECT_EQ(s.GetRoutines().Count(), 0u) << static_cast<int>(how);
    s.FlushDestroyed();
  }
}

TEST_F(SchedulerTest, RoutineThatDeactivatesItsOwnObjectStopsCleanly) {
  struct SelfStopper : Behaviour {
    int after = 0;
    Routine Run() {
      co_await WaitSeconds(0.f);
      // Stops the routine while its own body is running, so its state must last until this call
      // returns and the body reaches the next co_await. It is not resumed from there, and the
      // counter stays 0.
      GetGameObject().SetActive(false);
      co_await WaitSeconds(0.f);
      ++after;
    }
  };
  Frame(0.1);
  auto* b = scene.CreateObject("b")->AddComponent<SelfStopper>();
  b->StartRoutine(b->Run());
  for (int i = 0; i < 4; ++i) Frame(0.1);
  EXPECT_EQ(b->after, 0);
  EXPECT_EQ(scene.GetRoutines().Count(), 0u);
}

}  // namespace
}  // namespace tt::test
