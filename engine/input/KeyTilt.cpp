#include "engine/input/KeyTilt.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace tt {
namespace {

// Closer than this to the target, the pose snaps onto it, so easing ends in finite time.
constexpr float kSnapDegrees = 0.05f;

// Rounding noise of sin/cos near the axes would leave readings like -8.7e-8 for an exact 0.
float Clean(float v) { return std::fabs(v) < 1e-6f ? 0.f : v; }

}  // namespace

void KeyTilt::SetHeld(bool inLeft, bool inRight, bool inUp, bool inDown) {
  m_Left = inLeft;
  m_Right = inRight;
  m_Up = inUp;
  m_Down = inDown;
}

float KeyTilt::TargetRoll() const {
  const float keys = (m_Right ? kMaxRollDegrees : 0.f) - (m_Left ? kMaxRollDegrees : 0.f);
  return m_IsInverted ? WrapAngle(180.f - keys) : keys;
}

float KeyTilt::TargetPitch() const {
  return (m_Up ? kMaxPitchDegrees : 0.f) - (m_Down ? kMaxPitchDegrees : 0.f);
}

void KeyTilt::Advance(float inDelta) {
  if (inDelta <= 0.f) return;
  const float factor = 1.f - std::exp(-inDelta / kEaseSeconds);
  // Roll takes the shorter way round, so turning over and back never spins a full circle.
  const float targetRoll = TargetRoll();
  const float roll = DeltaAngle(m_Roll, targetRoll);
  m_Roll = std::fabs(roll) < kSnapDegrees ? targetRoll : WrapAngle(m_Roll + roll * factor);
  const float targetPitch = TargetPitch();
  const float pitch = targetPitch - m_Pitch;
  m_Pitch = std::fabs(pitch) < kSnapDegrees ? targetPitch : m_Pitch + pitch * factor;
}

Vec3 KeyTilt::Acceleration() const {
  const float r = m_Roll * kDeg2Rad;
  const float p = m_Pitch * kDeg2Rad;
  // + 0.f turns a negative zero into a plain zero (the reading is written into state dumps).
  return {Clean(std::sin(r) * std::cos(p)) + 0.f, Clean(-std::cos(r) * std::cos(p)) + 0.f,
          Clean(-std::sin(p)) + 0.f};
}

bool KeyTilt::IsAtRest() const {
  return !m_Left && !m_Right && !m_Up && !m_Down && !m_IsInverted && m_Roll == 0.f && m_Pitch == 0.f;
}

}  // namespace tt
