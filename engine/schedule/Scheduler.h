#pragma once
// Delayed and repeating calls of behaviours' own methods, keyed by (behaviour, method name).
// One scheduler per scene; the scene runs it once per frame after Update. Main thread only.
//
// Rules:
//  - A call runs in the first pass at or after its due time; scheduling never runs it at once, and a
//    call scheduled during a pass (from inside another call) first runs in the next pass.
//  - A repeating call runs once for every period that has elapsed, so a long frame catches up.
//  - Calls keep running while their behaviour is disabled or its object inactive; they die with the
//    behaviour (its Ref reads empty).
//  - Calls that are due in one pass run in the order they were scheduled.
//  - No heap allocation once the entry list has reached its working size.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace tt {

class Scheduler {
 public:
  Scheduler();

  /// inPeriod < 0 schedules a single call. A repeating period is at least 1 ms.
  void Schedule(Behaviour& inOwner, MethodName inName, Behaviour::CallThunk inThunk, double inDue,
                float inPeriod);
  void Cancel(const Behaviour& inOwner, MethodName inName);
  void CancelAll(const Behaviour& inOwner);
  bool IsPending(const Behaviour& inOwner, MethodName inName) const;
  bool IsPending(const Behaviour& inOwner) const;

  /// Runs every call due at inNow (game seconds).
  void Run(double inNow);
  /// Pending calls with live owners.
  size_t Count() const;

 private:
  struct Entry {
    Ref<Behaviour> owner;
    const Behaviour* ownerIdentity = nullptr;  // for cancels from a behaviour being destroyed
    MethodName name;
    Behaviour::CallThunk thunk = nullptr;
    double due = 0.0;
    double period = -1.0;
    uint64_t pass = 0;  // the pass during which it was scheduled
    bool cancelled = false;
  };
  std::vector<Entry> m_Entries;
  uint64_t m_Pass = 1;
  bool m_Running = false;
};

}  // namespace tt
