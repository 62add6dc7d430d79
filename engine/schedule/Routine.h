#pragma once
// Resumable routines: C++20 coroutines that wait seconds of game time between their steps.
//
//   tt::Routine Table::SpawnStartball(float inDelay) {
//     co_await tt::WaitSeconds(inDelay);
//     Launch();
//   }
//   StartRoutine(SpawnStartball(1.0f));
//
// A routine is started by its owning Behaviour (Behaviour::StartRoutine), runs at once up to its
// first wait, and is resumed by the scene's RoutineRunner in the frame in which its wait is over.
// WaitSeconds(0) waits for the next frame. Stopping a routine destroys its coroutine frame, so
// code after the wait never runs and locals are released.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/memory/BlockPool.h"

namespace tt {

/// Identifies a started routine; 0 is "none". Stopping a finished or unknown routine does nothing.
using RoutineId = uint64_t;

class Routine {
 public:
  struct promise_type {
    double resumeAt = 0.0;  // game time at which the current wait is over
    bool waiting = false;   // set by WaitSeconds, read by the runner
    float waitSeconds = 0.f;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
    // A routine's frame is made each time it starts (a reward flight, a multiball): recycled memory.
    static void* operator new(std::size_t inSize) { return BlockPool::Allocate(inSize); }
    static void operator delete(void* inFrame) { BlockPool::Free(inFrame); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle inHandle) : m_Handle(inHandle) {}
  Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      m_Handle = std::exchange(o.m_Handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  /// Gives up ownership of the coroutine frame (the runner takes it).
  Handle Release() { return std::exchange(m_Handle, {}); }
  bool IsValid() const { return static_cast<bool>(m_Handle); }

 private:
  void Reset() {
    if (m_Handle) m_Handle.destroy();
    m_Handle = {};
  }
  Handle m_Handle;
};

/// Awaitable: suspends the routine for inSeconds of game time (0 = until the next frame).
struct WaitSeconds {
  float seconds = 0.f;
  explicit WaitSeconds(float inSeconds) : seconds(inSeconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle inHandle) const noexcept {
    inHandle.promise().waiting = true;
    inHandle.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

}  // namespace tt
