#pragma once
// The trail start shared by comets and planets: hide the trail for a moment so a freshly placed
// object does not draw a streak from wherever it was before, and size it to the object.
#include "engine/render/TrailRenderer.h"

namespace tiltopia {

/// Seconds a new trail stays hidden.
inline constexpr float kTrailHiddenTime = 0.05f;

/// Remembers the trail's length in time (once: ioRememberedTime is -5 until then), hides it and sets
/// its start width to 1.1 x inScaleX. The caller schedules the length's return after kTrailHiddenTime.
inline void HideTrailForStart(tt::TrailRenderer& inTrail, float& ioRememberedTime, float inScaleX) {
  if (ioRememberedTime == -5.f) ioRememberedTime = inTrail.time;
  inTrail.time = -1.f;
  inTrail.startWidth = 1.1f * inScaleX;
}

}  // namespace tiltopia
