#pragma once
// Tilt from a browser's motion sensor: each devicemotion reading of the page, made into the game's
// accelerometer reading (MotionAxes.h), tilts the toy while the keys tilt nothing.
namespace tt {
class SdlInputBackend;
}

namespace tiltopia::app::web {

/// Listens to the page's devicemotion events from now on and hands each reading to inInput.
/// inReversedSign: the browser reports the opposite sign to the specification (Safari on iOS).
void ListenToMotion(tt::SdlInputBackend& inInput, bool inReversedSign);

}  // namespace tiltopia::app::web
