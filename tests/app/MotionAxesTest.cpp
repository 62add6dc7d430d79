// A browser's devicemotion reading as the game's accelerometer reading, for every way the page can
// be turned.
#include <gtest/gtest.h>

#include "app/web/MotionAxes.h"

namespace tiltopia::app::web {
namespace {

TEST(MotionAxesTest, ReadingsBecomeGravityAlongTheShownScreen) {
  constexpr float g = kStandardGravity;
  struct Case {
    const char* what;
    tt::Vec3 reading;  // m/s^2, device axes, the push against gravity: upright reads (0, +9.81, 0)
    int angle;         // screen.orientation.angle
    tt::Vec3 want;     // g, screen axes
  };
  const Case cases[] = {
      {"upright", {0, g, 0}, 0, {0, -1, 0}},
      {"upside down", {0, -g, 0}, 0, {0, 1, 0}},
      {"right side up", {g, 0, 0}, 0, {-1, 0, 0}},
      {"lying on its back", {0, 0, g}, 0, {0, 0, -1}},
      // Turned a quarter to the left and the page with it: the device's right side is on top,
      // so the shown screen is upright.
      {"landscape, turned left", {g, 0, 0}, 90, {0, -1, 0}},
      {"landscape, turned left, tipped", {0, -g, 0}, 90, {-1, 0, 0}},
      {"landscape, turned right", {-g, 0, 0}, 270, {0, -1, 0}},
      {"page turned upside down", {0, -g, 0}, 180, {0, -1, 0}},
      {"a negative angle is the same turn", {-g, 0, 0}, -90, {0, -1, 0}},
      {"an angle between is the nearest quarter", {g, 0, 0}, 80, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    const tt::Vec3 got = GameTiltFromMotion(c.reading, c.angle);
    EXPECT_NEAR(got.x, c.want.x, 1e-6f) << c.what;
    EXPECT_NEAR(got.y, c.want.y, 1e-6f) << c.what;
    EXPECT_NEAR(got.z, c.want.z, 1e-6f) << c.what;
  }
}

}  // namespace
}  // namespace tiltopia::app::web
