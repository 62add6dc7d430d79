/*
 * Forwards delayed calls and routines to the scheduler and the routine runner of the behaviour's
 * scene, with the behaviour itself as the owner they are registered under.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace tt {

Behaviour::~Behaviour() = default;

void Behaviour::ScheduleCall(MethodName inName, CallThunk inThunk, float inDelay, float inPeriod) {
  // The delay becomes an absolute game time, in double precision: 1.5 s asked for at time 10 is
  // due at 11.5.
  GetScene().GetScheduler().Schedule(*this, inName, inThunk, Time::NowPrecise() + static_cast<double>(inDelay),
                                     inPeriod);
}

void Behaviour::CancelInvoke(MethodName inName) { GetScene().GetScheduler().Cancel(*this, inName); }
void Behaviour::CancelInvoke() { GetScene().GetScheduler().CancelAll(*this); }
bool Behaviour::IsInvoking(MethodName inName) const { return GetScene().GetScheduler().IsPending(*this, inName); }
bool Behaviour::IsInvoking() const { return GetScene().GetScheduler().IsPending(*this); }

RoutineId Behaviour::StartRoutine(Routine inRoutine) {
  // The routine is dropped without being started, and the caller gets 0 as its id.
  if (IsDestroyed() || !GetGameObject().ActiveInHierarchy()) return 0;  // inactive objects run none
  return GetScene().GetRoutines().Start(*this, std::move(inRoutine), Time::NowPrecise());
}
void Behaviour::StopRoutine(RoutineId inId) { GetScene().GetRoutines().Stop(inId); }
void Behaviour::StopAllRoutines() { GetScene().GetRoutines().StopAll(*this); }

}  // namespace tt
