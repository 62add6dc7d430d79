#pragma once
// Runs the resumable routines of one scene. Main thread only.
#include <vector>

#include "engine/core/Object.h"
#include "engine/schedule/Routine.h"

namespace tt {

class Behaviour;

class RoutineRunner {
 public:
  RoutineRunner();
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  /// Takes the routine, runs it at once up to its first wait (inNow is the game time), and keeps it
  /// until it finishes or is stopped. Returns its id, or 0 when it finished at once.
  RoutineId Start(Behaviour& inOwner, Routine inRoutine, double inNow);
  void Stop(RoutineId inId);
  void StopAll(const Behaviour& inOwner);
  /// Resumes every routine whose wait is over; routines of destroyed owners are dropped unrun.
  /// Routines started during this pass first resume in a later pass.
  void Run(double inNow);
  size_t Count() const;

 private:
  struct Entry {
    Ref<Behaviour> owner;
    Routine::Handle handle;
    RoutineId id = 0;
    double resumeAt = 0.0;
  };
  /// Resumes one coroutine; returns its handle, or null once it finished or was stopped meanwhile.
  Routine::Handle Resume(Routine::Handle inHandle, RoutineId inId, const Behaviour* inOwner, double inNow,
                         double& outResumeAt);
  void Kill(Entry& ioEntry);
  std::vector<Entry> m_Entries;
  RoutineId m_NextId = 1;
  RoutineId m_RunningId = 0;  // the routine being resumed right now, if any
  const Behaviour* m_RunningOwner = nullptr;
  bool m_StopRunning = false;
};

}  // namespace tt
