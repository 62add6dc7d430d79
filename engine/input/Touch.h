#pragma once
// One finger on the display, as the game reads it for the current frame. Positions are display pixels
// measured from the top-left corner (x right, y down), the same frame the camera converts from.
#include "engine/math/Vec3.h"

namespace tt {

/// Where a finger is in its life during the current frame.
///   Began       it went down since the previous frame (reported once)
///   Moved       it was down before and its position changed this frame
///   Stationary  it was down before and did not move this frame
///   Ended       it was lifted (reported once; the touch is gone the frame after)
///   Cancelled   the system took it away (focus lost, device gone); reported once like Ended
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  /// The finger's own number, stable while it is down (mouse 0, touchscreen fingers from 1, script
  /// fingers as the script numbers them).
  int fingerId = 0;
  /// Display pixels from the top-left corner.
  Vec2 position;
  /// Change of position since the previous frame, pixels; zero in the frame the touch began.
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// True for the two phases in which a touch is reported for the last time.
constexpr bool IsFinal(TouchPhase inPhase) {
  return inPhase == TouchPhase::Ended || inPhase == TouchPhase::Cancelled;
}

}  // namespace tt
