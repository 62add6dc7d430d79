/*
 * Joins device and script input in one frame: the script collects into its own queue so its finger
 * ids can be shifted first.
 */
#include "engine/input/MergedInputBackend.h"

namespace tt {

void MergedInputBackend::Collect(float inDelta, RawInputFrame& ioFrame) {
  m_Device.Collect(inDelta, ioFrame);
  m_ScriptFrame.events.Clear();
  m_Script.Collect(inDelta, m_ScriptFrame);
  for (RawTouchEvent e : m_ScriptFrame.events.Events()) {
    e.fingerId += kScriptFingerOffset;
    ioFrame.events.Push(e);
  }
  if (m_ScriptTilt) ioFrame.acceleration = m_ScriptFrame.acceleration;
}

}  // namespace tt
