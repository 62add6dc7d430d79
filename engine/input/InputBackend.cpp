#include "engine/input/InputBackend.h"

namespace tt {

void TouchEventQueue::Push(const RawTouchEvent& inEvent) {
  if (inEvent.kind == RawTouchEvent::Kind::Move) {
    // Merge with this finger's latest event if that is a move too: nothing happened to the finger in
    // between, so the frame sees the same thing.
    for (size_t i = m_Count; i-- > 0;) {
      RawTouchEvent& e = m_Events[i];
      if (e.fingerId != inEvent.fingerId) continue;
      if (e.kind == RawTouchEvent::Kind::Move) {
        e.position = inEvent.position;
        return;
      }
      break;
    }
  }
  if (m_Count == kCapacity) {
    ++m_Dropped;
    return;
  }
  m_Events[m_Count++] = inEvent;
}

}  // namespace tt
