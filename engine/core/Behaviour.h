#pragma once
// Behaviour: the base of game logic. Beyond the Component lifecycle it gets the per-frame entry
// points, contact calls, delayed calls by method name and resumable routines.
//
// Frame order (Engine::Frame): pending Start calls; the physics steps due (each: FixedUpdate of every
// behaviour, then the world step, then the contact calls); input; Update; delayed calls and routines
// that are due; tweens; LateUpdate; drawing; end-of-frame destruction.
//
// A disabled behaviour, or one whose object is inactive, gets no Start/Update/LateUpdate/FixedUpdate.
// Contact calls need only an active object: they reach a disabled behaviour too.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/schedule/Routine.h"

namespace tt {

class Collider;
struct Collision;

/// The key of a delayed call: the method's name. Only string literals (or other strings that live
/// for the whole program) can become one, so the key never dangles.
class MethodName {
 public:
  template <size_t N>
  consteval MethodName(const char (&inName)[N]) : m_Name(inName, N - 1) {}  // NOLINT: literal keys
  std::string_view View() const { return m_Name; }
  bool operator==(const MethodName& o) const { return m_Name == o.m_Name; }

 private:
  std::string_view m_Name;
};

class Behaviour : public Component {
 public:
  Behaviour() : Component(true) {}
  ~Behaviour() override;

  // The per-frame and contact entry points. Most behaviours use a few of them: the first time one
  // of these empty versions runs for a behaviour, it is known not to have its own, and the scene and
  // the physics world skip the call from then on (see Handles). An override therefore never calls
  // the version here (there is nothing in it to call).
  virtual void Start() {}
  virtual void Update() { m_Unhandled |= kUpdate; }
  virtual void LateUpdate() { m_Unhandled |= kLateUpdate; }
  virtual void FixedUpdate() { m_Unhandled |= kFixedUpdate; }
  virtual void OnTriggerEnter(Collider& /*inOther*/) { m_Unhandled |= kTriggerEnter; }
  virtual void OnTriggerStay(Collider& /*inOther*/) { m_Unhandled |= kTriggerStay; }
  virtual void OnTriggerExit(Collider& /*inOther*/) { m_Unhandled |= kTriggerExit; }
  virtual void OnCollisionEnter(const Collision& /*inCollision*/) { m_Unhandled |= kCollisionEnter; }
  virtual void OnCollisionStay(const Collision& /*inCollision*/) { m_Unhandled |= kCollisionStay; }
  virtual void OnCollisionExit(const Collision& /*inCollision*/) { m_Unhandled |= kCollisionExit; }

  enum Hook : uint16_t {
    kUpdate = 1u << 0,
    kLateUpdate = 1u << 1,
    kFixedUpdate = 1u << 2,
    kTriggerEnter = 1u << 3,
    kTriggerStay = 1u << 4,
    kTriggerExit = 1u << 5,
    kCollisionEnter = 1u << 6,
    kCollisionStay = 1u << 7,
    kCollisionExit = 1u << 8,
  };
  /// False once the empty version of that entry point ran for this behaviour: calling it again
  /// would do nothing.
  bool Handles(Hook inHook) const { return (m_Unhandled & inHook) == 0; }
  /// The Hook bits of every entry point not yet known to be empty.
  uint16_t HandledHooks() const { return static_cast<uint16_t>(~m_Unhandled); }

  bool HasStarted() const { return m_Started; }

  // Delayed and repeating calls of this behaviour's own methods, keyed by (this behaviour, name).
  // They run while the behaviour is disabled or its object inactive, and die with the behaviour.
  // Scheduling never runs the method inside the scheduling call: a call due now runs in the next
  // pass of the scheduler (this frame's, when scheduled before it; otherwise the next frame's).

  /// Calls Method once, inDelay seconds of game time from now.
  template <auto Method>
  void Invoke(MethodName inName, float inDelay) {
    ScheduleCall(inName, &Thunk<Method>, inDelay, -1.f);
  }
  /// Calls Method inFirstDelay seconds from now and then every inPeriod seconds; a frame that spans
  /// several periods calls it once for each of them.
  template <auto Method>
  void InvokeRepeating(MethodName inName, float inFirstDelay, float inPeriod) {
    ScheduleCall(inName, &Thunk<Method>, inFirstDelay, inPeriod);
  }
  /// Cancels every pending call of this behaviour with that name (other names and behaviours stay).
  void CancelInvoke(MethodName inName);
  /// Cancels every pending call of this behaviour.
  void CancelInvoke();
  bool IsInvoking(MethodName inName) const;
  bool IsInvoking() const;

  /// Starts a resumable routine owned by this behaviour; it runs at once up to its first wait. It
  /// stops when the object is deactivated or destroyed, or through StopRoutine/StopAllRoutines.
  RoutineId StartRoutine(Routine inRoutine);
  void StopRoutine(RoutineId inId);
  void StopAllRoutines();

  using CallThunk = void (*)(Behaviour&);

 private:
  friend class Scene;
  template <class T>
  struct MethodClass;
  template <class C>
  struct MethodClass<void (C::*)()> {
    using Type = C;
  };
  template <auto Method>
  static void Thunk(Behaviour& inSelf) {
    using C = typename MethodClass<decltype(Method)>::Type;
    (static_cast<C&>(inSelf).*Method)();
  }
  void ScheduleCall(MethodName inName, CallThunk inThunk, float inDelay, float inPeriod);

  bool m_Started = false;
  uint16_t m_Unhandled = 0;  // Hook bits of the entry points this behaviour leaves empty
};

/// The component as a Behaviour, or null when it is another kind (cheaper than a type query; contact
/// delivery asks this for every component of every touching object).
inline Behaviour* AsBehaviour(Component* inComponent) {
  return inComponent != nullptr && inComponent->IsBehaviour() ? static_cast<Behaviour*>(inComponent) : nullptr;
}

}  // namespace tt
