#pragma once
// The frame clock. One clock per process, advanced by the engine loop once per frame; game code
// reads it through these statics. Times are seconds of game time (not wall-clock time): a headless
// run at a fixed frame rate advances by exactly 1/fps per frame, whatever the machine does.
#include <cstdint>

namespace tt {

class Time {
 public:
  /// Game time at the start of the current frame, seconds.
  static float Now() { return static_cast<float>(s_Now); }
  static double NowPrecise() { return s_Now; }
  /// Duration of the current frame, seconds.
  static float Delta() { return static_cast<float>(s_Delta); }
  /// Frames begun since start (the first frame is 1).
  static uint64_t FrameCount() { return s_Frame; }
  /// The fixed physics step, seconds.
  static constexpr float kFixedDelta = 0.02f;
  static float FixedDelta() { return kFixedDelta; }

  /// Starts a new frame that lasts inDelta seconds (called by the engine loop and by tests).
  static void BeginFrame(double inDelta) {
    s_Now += s_Delta;
    s_Delta = inDelta;
    ++s_Frame;
  }
  /// Back to time 0, frame 0 (a new run; tests).
  static void Reset() { s_Now = 0.0, s_Delta = 0.0, s_Frame = 0; }

 private:
  static inline double s_Now = 0.0;
  static inline double s_Delta = 0.0;
  static inline uint64_t s_Frame = 0;
};

/// Fixed-step accumulator: how many physics steps a frame of a given length owes. At most
/// inMaxSteps per frame; time beyond that is dropped so a stall never snowballs into a spiral.
class FixedStepper {
 public:
  explicit FixedStepper(double inStep = Time::kFixedDelta, int inMaxSteps = 8)
      : m_Step(inStep), m_MaxSteps(inMaxSteps) {}
  int StepsFor(double inFrameDelta) {
    m_Accumulator += inFrameDelta;
    // A tiny tolerance keeps 0.02 + 0.02 + ... from losing a step to rounding.
    int steps = 0;
    while (m_Accumulator + 1e-9 >= m_Step && steps < m_MaxSteps) {
      m_Accumulator -= m_Step;
      ++steps;
    }
    if (steps == m_MaxSteps && m_Accumulator >= m_Step) m_Accumulator = 0.0;
    if (m_Accumulator < 0.0) m_Accumulator = 0.0;
    return steps;
  }
  double Step() const { return m_Step; }
  double Accumulator() const { return m_Accumulator; }

 private:
  double m_Step;
  int m_MaxSteps;
  double m_Accumulator = 0.0;
};

}  // namespace tt
