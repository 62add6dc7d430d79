// The simulated accelerometer of the tilt keys: where each key combination settles, how it eases
// there and back, and that the reading stays one g long.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/KeyTilt.h"

namespace tt::test {
namespace {

constexpr float kFrame = 1.f / 60;
const float kS = std::sin(KeyTilt::kMaxRollDegrees * 3.14159265f / 180.f);  // 60 degrees: 0.866
const float kC = std::cos(KeyTilt::kMaxRollDegrees * 3.14159265f / 180.f);  // 0.5

void Settle(KeyTilt& ioTilt, float inSeconds) {
  for (float t = 0; t < inSeconds - 1e-4f; t += kFrame) ioTilt.Advance(kFrame);
}

void ExpectNear(const Vec3& a, const Vec3& b, float inTolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, inTolerance);
  EXPECT_NEAR(a.y, b.y, inTolerance);
  EXPECT_NEAR(a.z, b.z, inTolerance);
}

TEST(KeyTiltTest, AtRestReadsExactlyUpright) {
  KeyTilt tilt;
  EXPECT_TRUE(tilt.IsAtRest());
  EXPECT_EQ(tilt.Acceleration(), (Vec3{0, -1, 0}));
  EXPECT_FALSE(std::signbit(tilt.Acceleration().z));  // no "-0" in state dumps
  tilt.Advance(kFrame);
  EXPECT_EQ(tilt.Acceleration(), (Vec3{0, -1, 0}));
}

TEST(KeyTiltTest, WhereEachKeyCombinationSettles) {
  struct Case {
    const char* name;
    bool left, right, up, down, inverted;
    Vec3 reading;
  };
  const Case cases[] = {
      {"left: things roll left", true, false, false, false, false, {-kS, -kC, 0}},
      {"right", false, true, false, false, false, {kS, -kC, 0}},
      {"left and right cancel", true, true, false, false, false, {0, -1, 0}},
      {"up: top laid back, things fall into the screen", false, false, true, false, false, {0, -kC, -kS}},
      {"down: top towards the viewer", false, false, false, true, false, {0, -kC, kS}},
      {"left and up", true, false, true, false, false, {-kS * kC, -kC * kC, -kS}},
      {"upside down", false, false, false, false, true, {0, 1, 0}},
      {"upside down, left still rolls things left", true, false, false, false, true, {-kS, kC, 0}},
      {"upside down, right", false, true, false, false, true, {kS, kC, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyTilt tilt;
    tilt.SetHeld(c.left, c.right, c.up, c.down);
    tilt.SetInverted(c.inverted);
    Settle(tilt, 2.f);
    ExpectNear(tilt.Acceleration(), c.reading);
    EXPECT_EQ(tilt.Roll(), tilt.TargetRoll());  // settled exactly, not just nearly
    EXPECT_EQ(tilt.Pitch(), tilt.TargetPitch());
  }
}

TEST(KeyTiltTest, EasesThereInAboutAThirdOfASecondAndBackToExactlyUpright) {
  KeyTilt tilt;
  tilt.SetHeld(true, false, false, false);
  tilt.Advance(kFrame);
  const float first = tilt.Roll();
  EXPECT_LT(first, 0.f);                               // moving at once...
  EXPECT_GT(first, -0.5f * KeyTilt::kMaxRollDegrees);  // ...but not jumping
  Settle(tilt, 0.3f - kFrame);
  EXPECT_NEAR(tilt.Roll(), -KeyTilt::kMaxRollDegrees, 0.02f * KeyTilt::kMaxRollDegrees);
  EXPECT_FALSE(tilt.IsAtRest());

  tilt.SetHeld(false, false, false, false);
  float previous = tilt.Roll();
  for (int f = 0; f < 60; ++f) {
    tilt.Advance(kFrame);
    EXPECT_GE(tilt.Roll(), previous);  // straight back, no overshoot
    EXPECT_LE(tilt.Roll(), 0.f);
    EXPECT_NEAR(tilt.Acceleration().Magnitude(), 1.f, 1e-5f);
    previous = tilt.Roll();
  }
  EXPECT_TRUE(tilt.IsAtRest());
  EXPECT_EQ(tilt.Acceleration(), (Vec3{0, -1, 0}));
}

TEST(KeyTiltTest, TurningOverPassesThroughSidewaysAndTheShortWayBack) {
  KeyTilt tilt;
  tilt.ToggleInverted();
  float mostSideways = 0;
  for (int f = 0; f < 60; ++f) {
    tilt.Advance(kFrame);
    mostSideways = std::max(mostSideways, std::fabs(tilt.Acceleration().x));
    EXPECT_NEAR(tilt.Acceleration().Magnitude(), 1.f, 1e-5f);
  }
  EXPECT_GT(mostSideways, 0.9f);  // the device turns, its reading does not flip
  ExpectNear(tilt.Acceleration(), {0, 1, 0});

  // Upside down with left held (roll -120), then turned back upright with left still held (-60):
  // a sixth of a turn, not five sixths.
  tilt.SetHeld(true, false, false, false);
  Settle(tilt, 1.f);
  EXPECT_FLOAT_EQ(tilt.Roll(), -120.f);
  tilt.ToggleInverted();
  for (int f = 0; f < 60; ++f) {
    tilt.Advance(kFrame);
    EXPECT_LE(tilt.Roll(), -60.f);
    EXPECT_GE(tilt.Roll(), -120.f);
  }
  EXPECT_FLOAT_EQ(tilt.Roll(), -60.f);
}

}  // namespace
}  // namespace tt::test
