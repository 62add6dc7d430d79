#pragma once
// What the game reads of the input devices: the touch list and the accelerometer of the current frame.
// The InputSystem fills these once per frame, in the engine's input phase (after the physics steps,
// before Update); everything read here stays fixed until the next frame's input phase.
//
// Touch list: the touches in the order they began. A touch that ends (or is cancelled) is listed once
// more with that phase and is gone the frame after; the list then closes up, so a later touch moves to
// a lower index. A touch that begins and ends between two frames is still seen: Began in one frame,
// Ended in the next.
//
// Accelerometer: units of g along the device's own axes, x to the right of the portrait screen, y up
// it, z out of the glass towards the viewer. A device held upright reads about (0, -1, 0), upside
// down about (0, +1, 0), lying on its back about (0, 0, -1).
#include <cstddef>
#include <span>

#include "engine/input/Touch.h"
#include "engine/math/Vec3.h"

namespace tt {

class Input {
 public:
  /// Most touches listed at once; further fingers are ignored until one lifts.
  static constexpr int kMaxTouches = 16;

  static int touchCount() { return s_Count; }
  /// Touch inIndex of the list (0 is the oldest); an out-of-range index gives a default touch.
  static const Touch& GetTouch(int inIndex) {
    static const Touch kNone{};
    return inIndex >= 0 && inIndex < s_Count ? s_Touches[static_cast<size_t>(inIndex)] : kNone;
  }
  static std::span<const Touch> touches() { return {s_Touches, static_cast<size_t>(s_Count)}; }
  /// The accelerometer, g, device axes (see above).
  static Vec3 acceleration() { return s_Acceleration; }

 private:
  friend class InputSystem;
  /// Replaces the frame's input (the input system, once per frame; tests).
  static void Publish(std::span<const Touch> inTouches, const Vec3& inAcceleration) {
    s_Count = 0;
    for (const Touch& t : inTouches) {
      if (s_Count == kMaxTouches) break;
      s_Touches[s_Count++] = t;
    }
    s_Acceleration = inAcceleration;
  }

  static inline Touch s_Touches[kMaxTouches]{};
  static inline int s_Count = 0;
  static inline Vec3 s_Acceleration{0, -1, 0};
};

}  // namespace tt
