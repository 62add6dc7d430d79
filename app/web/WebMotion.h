#pragma once
// Tilt from a browser's motion sensor: each devicemotion reading of the page, made into the game's
// accelerometer reading (MotionAxes.h), tilts the toy while the keys tilt nothing.
namespace tt {
class SdlInputBackend;
}

namespace tiltopia::app::web {

/// Listens to the page's devicemotion events from now on and hands each reading to inInput.
/// inReversedSign: the browser reports gravity's pull rather than the push against it, so an
/// upright device reads (0, -9.81, 0) (Safari on iOS); the reading is turned back.
void ListenToMotion(tt::SdlInputBackend& inInput, bool inReversedSign);

}  // namespace tiltopia::app::web
