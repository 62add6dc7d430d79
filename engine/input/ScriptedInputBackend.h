#pragma once
// An input backend driven by calls instead of devices: the automation script and tests press, move
// and lift fingers and set the accelerometer between frames; the next frame sees what happened.
// Until the first SetTilt the accelerometer reads (0, -1, 0): a device held upright.
#include "engine/input/InputBackend.h"
#include "engine/math/Vec3.h"

namespace tt {

class ScriptedInputBackend : public InputBackend {
 public:
  /// Finger inId goes down at display pixel (inX, inY), measured from the top-left corner.
  void TouchDown(int inId, float inX, float inY);
  void TouchMove(int inId, float inX, float inY);
  /// Finger inId lifts where it last was.
  void TouchUp(int inId);
  /// The system takes finger inId away (it reports Cancelled rather than Ended).
  void TouchCancel(int inId);
  /// The accelerometer, g in device axes, held until the next call.
  void SetTilt(const Vec3& inAcceleration) { m_Acceleration = inAcceleration; }
  Vec3 Tilt() const { return m_Acceleration; }

  void Collect(float inDelta, RawInputFrame& ioFrame) override;

 private:
  TouchEventQueue m_Pending;
  Vec3 m_Acceleration{0, -1, 0};
};

}  // namespace tt
