/*
 * Queues scripted finger calls as raw events and hands them over in call order at the next
 * Collect, so several calls between two frames land in the same frame.
 */
#include "engine/input/ScriptedInputBackend.h"

namespace tt {

void ScriptedInputBackend::TouchDown(int inId, float inX, float inY) {
  m_Pending.Push({RawTouchEvent::Kind::Down, inId, Vec2{inX, inY}, true});
}

void ScriptedInputBackend::TouchMove(int inId, float inX, float inY) {
  m_Pending.Push({RawTouchEvent::Kind::Move, inId, Vec2{inX, inY}, true});
}

void ScriptedInputBackend::TouchUp(int inId) {
  // With hasPosition false, the InputSystem skips the empty Vec2 and the touch ends where it was.
  m_Pending.Push({RawTouchEvent::Kind::Up, inId, Vec2{}, false});
}

void ScriptedInputBackend::TouchCancel(int inId) {
  m_Pending.Push({RawTouchEvent::Kind::Cancel, inId, Vec2{}, false});
}

void ScriptedInputBackend::Collect(float /*inDelta*/, RawInputFrame& ioFrame) {
  for (const RawTouchEvent& e : m_Pending.Events()) ioFrame.events.Push(e);
  m_Pending.Clear();
  ioFrame.acceleration = m_Acceleration;
}

}  // namespace tt
