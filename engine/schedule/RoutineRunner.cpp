#include "engine/schedule/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace tt {

RoutineRunner::RoutineRunner() { m_Entries.reserve(64); }

RoutineRunner::~RoutineRunner() {
  for (Entry& e : m_Entries) {
    if (e.handle) e.handle.destroy();
  }
}

Routine::Handle RoutineRunner::Resume(Routine::Handle inHandle, RoutineId inId, const Behaviour* inOwner,
                                      double inNow, double& outResumeAt) {
  Routine::promise_type& p = inHandle.promise();
  p.waiting = false;
  const RoutineId outer = m_RunningId;
  const Behaviour* outerOwner = m_RunningOwner;
  const bool outerStop = m_StopRunning;
  m_RunningId = inId;
  m_RunningOwner = inOwner;
  m_StopRunning = false;
  inHandle.resume();
  const bool stopped = m_StopRunning;
  m_RunningId = outer;
  m_RunningOwner = outerOwner;
  m_StopRunning = outerStop;
  if (inHandle.done() || stopped) {
    inHandle.destroy();
    return {};
  }
  outResumeAt = inNow + static_cast<double>(std::max(p.waitSeconds, 0.f));
  return inHandle;
}

RoutineId RoutineRunner::Start(Behaviour& inOwner, Routine inRoutine, double inNow) {
  if (!inRoutine.IsValid()) return 0;
  const RoutineId id = m_NextId++;
  double resumeAt = inNow;
  // The first step runs before the entry is stored: it may itself start or stop routines.
  Routine::Handle h = Resume(inRoutine.Release(), id, &inOwner, inNow, resumeAt);
  if (!h) return 0;
  m_Entries.push_back(Entry{Ref<Behaviour>(&inOwner), h, id, resumeAt});
  return id;
}

void RoutineRunner::Kill(Entry& ioEntry) {
  if (!ioEntry.handle) return;
  if (ioEntry.id == m_RunningId) {
    m_StopRunning = true;  // cannot destroy a coroutine from inside itself; Resume does it
    return;
  }
  ioEntry.handle.destroy();
  ioEntry.handle = {};
}

void RoutineRunner::Stop(RoutineId inId) {
  if (inId == 0) return;
  if (inId == m_RunningId) {
    m_StopRunning = true;
    return;
  }
  for (Entry& e : m_Entries) {
    if (e.id == inId) Kill(e);
  }
}

void RoutineRunner::StopAll(const Behaviour& inOwner) {
  for (Entry& e : m_Entries) {
    Behaviour* owner = e.owner.Get();
    if (owner == &inOwner || owner == nullptr) Kill(e);
  }
  // A routine of this owner that is running right now stops as soon as it suspends.
  if (m_RunningOwner == &inOwner) m_StopRunning = true;
}

void RoutineRunner::Run(double inNow) {
  const size_t count = m_Entries.size();  // routines started during this pass wait for the next
  for (size_t i = 0; i < count; ++i) {
    if (!m_Entries[i].handle) continue;
    if (m_Entries[i].owner.Get() == nullptr) {
      Kill(m_Entries[i]);
      continue;
    }
    if (m_Entries[i].resumeAt > inNow) continue;
    // Take the handle out while it runs: the vector may grow, and Stop() must not destroy it.
    Routine::Handle h = std::exchange(m_Entries[i].handle, {});
    double resumeAt = inNow;
    h = Resume(h, m_Entries[i].id, m_Entries[i].owner.Get(), inNow, resumeAt);
    m_Entries[i].handle = h;
    m_Entries[i].resumeAt = resumeAt;
  }
  std::erase_if(m_Entries, [](const Entry& e) { return !e.handle; });
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(std::count_if(m_Entries.begin(), m_Entries.end(),
                                           [](const Entry& e) { return static_cast<bool>(e.handle); }));
}

}  // namespace tt
