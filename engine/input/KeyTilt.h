#pragma once
// A simulated accelerometer for desktops: held direction keys tilt the device, a toggle turns it
// upside down, and the reading eases towards the keys' tilt (about 0.3 s to settle) and back to
// upright when they are released. The reading always has length 1 (g).
//
// The device pose is two angles, in degrees: roll about the screen's normal (positive turns the
// screen's "down" to the right, so things roll right) and pitch (positive lays the top of the device
// back, away from the viewer, so things fall into the screen). The reading is
//   (sin roll * cos pitch, -cos roll * cos pitch, -sin pitch).
// Left and right hold roll at -/+ kMaxRollDegrees, up and down hold pitch at +/- kMaxPitchDegrees.
// Upside down adds half a turn of roll; the left and right keys keep their on-screen meaning there.
#include "engine/math/Vec3.h"

namespace tt {

class KeyTilt {
 public:
  static constexpr float kMaxRollDegrees = 60.f;
  static constexpr float kMaxPitchDegrees = 60.f;
  /// Time constant of the easing, seconds: within 2% of the target after 0.3 s.
  static constexpr float kEaseSeconds = 0.075f;

  /// Which direction keys are held now.
  void SetHeld(bool inLeft, bool inRight, bool inUp, bool inDown);
  void SetInverted(bool inInverted) { m_IsInverted = inInverted; }
  void ToggleInverted() { m_IsInverted = !m_IsInverted; }
  bool IsInverted() const { return m_IsInverted; }

  /// Eases the pose towards the held keys' pose over inDelta seconds.
  void Advance(float inDelta);
  /// The reading, g in device axes.
  Vec3 Acceleration() const;
  /// Upright, nothing held, nothing still easing: the keys are not tilting anything.
  bool IsAtRest() const;

  float Roll() const { return m_Roll; }
  float Pitch() const { return m_Pitch; }
  float TargetRoll() const;
  float TargetPitch() const;

 private:
  bool m_Left = false, m_Right = false, m_Up = false, m_Down = false;
  bool m_IsInverted = false;
  float m_Roll = 0.f;   // degrees, in (-180, 180]
  float m_Pitch = 0.f;  // degrees
};

}  // namespace tt
