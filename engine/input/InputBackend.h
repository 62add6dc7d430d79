#pragma once
// The source of raw input for the InputSystem: finger events as they happened between two frames,
// and the accelerometer reading for the frame. A backend turns a device (SDL's mouse, touchscreen,
// keys and gamepads) or a script into these; the InputSystem turns them into the frame's touch list.
#include <cstddef>
#include <span>

#include "engine/math/Vec3.h"

namespace tt {

/// One raw finger event. Positions are display pixels from the top-left corner.
struct RawTouchEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Down;
  int fingerId = 0;
  Vec2 position;
  /// False for an Up or Cancel that carries no position (the touch keeps its last one).
  bool hasPosition = true;
};

/// A fixed-capacity queue of raw events gathered between two frames; no allocation ever.
/// Consecutive moves of one finger are merged into one (only the latest position matters to a frame),
/// so the queue fills only with downs and ups. When it is full, further events are dropped and
/// Dropped() counts them.
class TouchEventQueue {
 public:
  static constexpr size_t kCapacity = 256;

  void Push(const RawTouchEvent& inEvent);
  std::span<const RawTouchEvent> Events() const { return {m_Events, m_Count}; }
  void Clear() { m_Count = 0; }
  size_t Dropped() const { return m_Dropped; }

 private:
  RawTouchEvent m_Events[kCapacity]{};
  size_t m_Count = 0;
  size_t m_Dropped = 0;
};

/// What a backend hands over once per frame.
struct RawInputFrame {
  TouchEventQueue events;
  Vec3 acceleration{0, -1, 0};
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  /// Called once per frame by the InputSystem: append the events gathered since the last call to
  /// ioFrame.events (already cleared), in the order they happened, set ioFrame.acceleration, and
  /// forget the handed-over events. inDelta is the frame's duration in seconds (for smoothing).
  virtual void Collect(float inDelta, RawInputFrame& ioFrame) = 0;
};

}  // namespace tt
