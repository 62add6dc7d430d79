#include "app/web/WebMotion.h"

#include <emscripten/emscripten.h>

#include <cmath>

#include "app/web/MotionAxes.h"
#include "engine/input/SdlInputBackend.h"

// EM_ASM's JavaScript names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace tiltopia::app::web {
namespace {

tt::SdlInputBackend* gInput = nullptr;
float gSign = 1.f;

}  // namespace

void ListenToMotion(tt::SdlInputBackend& inInput, bool inReversedSign) {
  gInput = &inInput;
  gSign = inReversedSign ? -1.f : 1.f;
  // The page's own listener calls straight in on the page's thread, with the page's turn at the
  // moment of the reading. (html5.h's devicemotion callback goes through the threads' mailbox in a
  // build with threads, and was not seen to arrive.)
  EM_ASM({
    window.addEventListener('devicemotion', function(e) {
      var g = e.accelerationIncludingGravity;
      // A desktop browser may send events with no reading in them: the keys keep tilting then.
      if (!g || g.x === null || g.y === null || g.z === null) return;
      var angle = (screen.orientation && typeof screen.orientation.angle === 'number')
                      ? screen.orientation.angle
                      : (typeof window.orientation === 'number' ? window.orientation : 0);
      Module._tiltopia_motion(g.x, g.y, g.z, angle);
    });
  });
}

}  // namespace tiltopia::app::web

/// One devicemotion reading: m/s^2 in the device's axes, the page turned by inScreenAngle degrees.
extern "C" EMSCRIPTEN_KEEPALIVE void tiltopia_motion(double inX, double inY, double inZ, int inScreenAngle) {
  using namespace tiltopia::app::web;
  if (gInput == nullptr || !std::isfinite(inX) || !std::isfinite(inY) || !std::isfinite(inZ)) return;
  const tt::Vec3 a{static_cast<float>(inX), static_cast<float>(inY), static_cast<float>(inZ)};
  gInput->SetSensorReading(GameTiltFromMotion(a * gSign, inScreenAngle));
}
