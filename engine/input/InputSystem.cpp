#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/camera/Display.h"
#include "engine/time/Time.h"

namespace tt {

InputSystem::InputSystem(std::unique_ptr<InputBackend> inBackend) : m_Backend(std::move(inBackend)) {}

InputSystem::~InputSystem() { Input::Publish({}, Vec3{0, -1, 0}); }

void InputSystem::Input(Scene& /*inScene*/) { BuildFrame(Time::Delta()); }

Vec3 InputSystem::SaneAcceleration(const Vec3& inReading, const Vec3& inLast) {
  if (!std::isfinite(inReading.x) || !std::isfinite(inReading.y) || !std::isfinite(inReading.z)) return inLast;
  const auto hold = [](float v) { return std::clamp(v, -kMaxAcceleration, kMaxAcceleration); };
  return {hold(inReading.x), hold(inReading.y), hold(inReading.z)};
}

Vec2 InputSystem::SanePosition(const Vec2& inPosition, const Vec2& inLast) {
  const Vec2 p = std::isfinite(inPosition.x) && std::isfinite(inPosition.y) ? inPosition : inLast;
  const auto w = static_cast<float>(Display::Width());
  const auto h = static_cast<float>(Display::Height());
  // A last position that is itself not finite (a down that never had one) goes to the centre.
  const float x = std::isfinite(p.x) ? std::clamp(p.x, 0.f, w) : w * 0.5f;
  const float y = std::isfinite(p.y) ? std::clamp(p.y, 0.f, h) : h * 0.5f;
  return {x, y};
}

int InputSystem::FindLive(int inFingerId) const {
  // The newest entry wins: a finger lifted and pressed again between two frames has two entries,
  // and only the second one is still down.
  for (int i = m_Count; i-- > 0;) {
    if (m_Tracks[i].live && m_Touches[i].fingerId == inFingerId) return i;
  }
  return -1;
}

void InputSystem::CloseUp() {
  int kept = 0;
  for (int i = 0; i < m_Count; ++i) {
    if (IsFinal(m_Touches[i].phase)) continue;
    if (kept != i) {
      m_Touches[kept] = m_Touches[i];
      m_Tracks[kept] = m_Tracks[i];
    }
    ++kept;
  }
  m_Count = kept;
}

void InputSystem::Apply(const RawTouchEvent& inEvent) {
  using Kind = RawTouchEvent::Kind;
  const int i = FindLive(inEvent.fingerId);
  switch (inEvent.kind) {
    case Kind::Down: {
      if (i >= 0) {
        m_Touches[i].position = SanePosition(inEvent.position, m_Touches[i].position);
        return;
      }
      if (m_Count == ::tt::Input::kMaxTouches) return;  // more fingers than the list holds: ignored
      // A finger that comes down nowhere (a coordinate that is not a number) is not a touch.
      if (!std::isfinite(inEvent.position.x) || !std::isfinite(inEvent.position.y)) return;
      const Vec2 at = SanePosition(inEvent.position, inEvent.position);
      m_Touches[m_Count] = Touch{inEvent.fingerId, at, Vec2{}, TouchPhase::Began};
      m_Tracks[m_Count] = Track{at, true, true, false, TouchPhase::Ended};
      ++m_Count;
      return;
    }
    case Kind::Move:
      if (i >= 0) m_Touches[i].position = SanePosition(inEvent.position, m_Touches[i].position);
      return;
    case Kind::Up:
    case Kind::Cancel: {
      if (i < 0) return;
      const TouchPhase end = inEvent.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
      if (inEvent.hasPosition) m_Touches[i].position = SanePosition(inEvent.position, m_Touches[i].position);
      m_Tracks[i].live = false;
      if (m_Tracks[i].beganThisFrame) {
        m_Tracks[i].endPending = true;
        m_Tracks[i].pendingPhase = end;
      } else {
        m_Touches[i].phase = end;
      }
      return;
    }
  }
}

void InputSystem::BuildFrame(float inDelta) {
  CloseUp();
  for (int i = 0; i < m_Count; ++i) {
    Track& t = m_Tracks[i];
    Touch& touch = m_Touches[i];
    // The display may have shrunk under a finger that is down.
    touch.position = SanePosition(touch.position, touch.position);
    t.startPosition = touch.position;
    t.beganThisFrame = false;
    if (t.endPending) {
      // Began last frame and already lifted: this frame reports the end, with no movement.
      t.endPending = false;
      touch.phase = t.pendingPhase;
    } else {
      touch.phase = TouchPhase::Stationary;
    }
  }

  m_Raw.events.Clear();
  m_Raw.acceleration = m_Acceleration;
  m_Backend->Collect(inDelta, m_Raw);
  for (const RawTouchEvent& e : m_Raw.events.Events()) Apply(e);
  m_Acceleration = SaneAcceleration(m_Raw.acceleration, m_Acceleration);

  for (int i = 0; i < m_Count; ++i) {
    Touch& touch = m_Touches[i];
    const Track& t = m_Tracks[i];
    if (t.beganThisFrame) {
      touch.deltaPosition = Vec2{};
      continue;
    }
    touch.deltaPosition = touch.position - t.startPosition;
    if (touch.phase == TouchPhase::Stationary && touch.position != t.startPosition)
      touch.phase = TouchPhase::Moved;
  }
  if (!m_Claim) {
    ::tt::Input::Publish(Touches(), m_Acceleration);
    return;
  }
  int world = 0;
  for (int i = 0; i < m_Count; ++i) {
    if (!m_Claim(m_Touches[i])) m_WorldTouches[world++] = m_Touches[i];
  }
  ::tt::Input::Publish({m_WorldTouches, static_cast<size_t>(world)}, m_Acceleration);
}

}  // namespace tt
