#include "engine/schedule/Scheduler.h"

#include <algorithm>

namespace tt {
namespace {
constexpr double kMinPeriod = 0.001;
// Frame times are running sums of frame lengths, so a call due exactly at a frame's time can read a
// hair later than it; it still belongs to that frame.
constexpr double kDueTolerance = 1e-6;
}

Scheduler::Scheduler() { m_Entries.reserve(256); }

void Scheduler::Schedule(Behaviour& inOwner, MethodName inName, Behaviour::CallThunk inThunk, double inDue,
                         float inPeriod) {
  Entry e{Ref<Behaviour>(&inOwner), &inOwner, inName, inThunk, inDue, -1.0, 0, false};
  if (inPeriod >= 0.f) e.period = std::max(static_cast<double>(inPeriod), kMinPeriod);
  // Scheduled from inside a pass: skip the rest of this pass, even if already due.
  e.pass = m_Running ? m_Pass : 0;
  m_Entries.push_back(e);
}

void Scheduler::Cancel(const Behaviour& inOwner, MethodName inName) {
  for (Entry& e : m_Entries) {
    if (e.ownerIdentity == &inOwner && e.name == inName) e.cancelled = true;
  }
}

void Scheduler::CancelAll(const Behaviour& inOwner) {
  for (Entry& e : m_Entries) {
    if (e.ownerIdentity == &inOwner) e.cancelled = true;
  }
}

bool Scheduler::IsPending(const Behaviour& inOwner, MethodName inName) const {
  return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) {
    return !e.cancelled && e.ownerIdentity == &inOwner && e.name == inName && e.owner.Get() != nullptr;
  });
}

bool Scheduler::IsPending(const Behaviour& inOwner) const {
  return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) {
    return !e.cancelled && e.ownerIdentity == &inOwner && e.owner.Get() != nullptr;
  });
}

void Scheduler::Run(double inNow) {
  m_Running = true;
  const uint64_t pass = m_Pass;
  // Index loop: calls may schedule more entries (appended, so existing indices stay valid).
  for (size_t i = 0; i < m_Entries.size(); ++i) {
    if (m_Entries[i].cancelled || m_Entries[i].pass == pass) continue;
    Behaviour* owner = m_Entries[i].owner.Get();
    if (owner == nullptr) {
      m_Entries[i].cancelled = true;
      continue;
    }
    if (m_Entries[i].due > inNow + kDueTolerance) continue;
    const Behaviour::CallThunk thunk = m_Entries[i].thunk;
    if (m_Entries[i].period < 0.0) {
      m_Entries[i].cancelled = true;  // single call: spent before it runs, so it may reschedule itself
      thunk(*owner);
      continue;
    }
    // Repeating: once for every elapsed period, until cancelled or the owner dies.
    while (!m_Entries[i].cancelled && m_Entries[i].due <= inNow + kDueTolerance) {
      m_Entries[i].due += m_Entries[i].period;
      thunk(*owner);
      owner = m_Entries[i].owner.Get();
      if (owner == nullptr) break;
    }
  }
  std::erase_if(m_Entries, [](const Entry& e) { return e.cancelled || e.owner.Get() == nullptr; });
  ++m_Pass;
  m_Running = false;
}

size_t Scheduler::Count() const {
  return static_cast<size_t>(std::count_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) {
    return !e.cancelled && e.owner.Get() != nullptr;
  }));
}

}  // namespace tt
