#pragma once
// Two sources of input at once: the device's (fingers, mouse, keys, motion sensor through SDL) and
// an automation script's. A browser page runs both, so that tests and tools can play the toy while
// it also takes real touches.
//
// Each frame the device's events come first, then the script's, in the order each had them. Script
// finger ids are moved up by kScriptFingerOffset so they never meet the device's (the mouse is 0,
// touches count from 1, script taps use negative ids). The accelerometer is the device's until
// UseScriptTilt(): from then on the script's tilt holds, since a real sensor reports many times a
// second and would undo a scripted tilt at once.
#include <memory>

#include "engine/input/InputBackend.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/SdlInputBackend.h"

namespace tt {

class MergedInputBackend : public InputBackend {
 public:
  static constexpr int kScriptFingerOffset = 1000;

  SdlInputBackend& Device() { return m_Device; }
  ScriptedInputBackend& Script() { return m_Script; }
  void UseScriptTilt() { m_ScriptTilt = true; }
  bool UsesScriptTilt() const { return m_ScriptTilt; }

  void Collect(float inDelta, RawInputFrame& ioFrame) override;

 private:
  SdlInputBackend m_Device;
  ScriptedInputBackend m_Script;
  RawInputFrame m_ScriptFrame;
  bool m_ScriptTilt = false;
};

}  // namespace tt
