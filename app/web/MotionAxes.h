#pragma once
// A browser's motion reading as the game's accelerometer reading. The page's devicemotion events
// carry accelerationIncludingGravity in m/s^2 along the device's axes (x right, y up, z out of the
// glass, of the device as it is naturally held); a device held upright reads about (0, +9.81, 0),
// the push against gravity. The game reads gravity itself, in g, along the axes of the screen as it
// is shown: the reading is turned by the angle the browser has turned the page by, and its sign is
// the other way round.
#include "engine/math/Vec3.h"

namespace tiltopia::app::web {

inline constexpr float kStandardGravity = 9.80665f;

/// The game's reading (g, screen axes) for inDeviceMs2 (m/s^2, device axes, the push against
/// gravity as browsers report it: upright reads (0, +9.81, 0)), with the page turned by
/// inScreenAngle degrees (screen.orientation.angle: 0, 90, 180 or 270, the device turned that much
/// counter-clockwise and the page the other way to stay upright). Angles between are taken to the
/// nearest quarter.
inline tt::Vec3 GameTiltFromMotion(const tt::Vec3& inDeviceMs2, int inScreenAngle) {
  const int quarter = (((inScreenAngle % 360) + 360) % 360 + 45) / 90 % 4;
  const float x = inDeviceMs2.x;
  const float y = inDeviceMs2.y;
  tt::Vec3 screen = inDeviceMs2;
  // Turned a quarter counter-clockwise (90), the screen's right is the device's bottom edge and the
  // screen's top the device's right side.
  switch (quarter) {
    case 1:
      screen.x = -y;
      screen.y = x;
      break;
    case 2:
      screen.x = -x;
      screen.y = -y;
      break;
    case 3:
      screen.x = y;
      screen.y = -x;
      break;
    default:
      break;
  }
  return screen * (-1.f / kStandardGravity);
}

}  // namespace tiltopia::app::web
