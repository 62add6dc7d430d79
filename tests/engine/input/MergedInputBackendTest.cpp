// A browser page's input: the device's fingers and sensor together with an automation script's.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/input/MergedInputBackend.h"

namespace tt::test {
namespace {

class MergedInputBackendTest : public ::testing::Test {
 protected:
  MergedInputBackendTest() {
    Display::SetSize(1000, 2000);
    auto b = std::make_unique<MergedInputBackend>();
    merged = b.get();
    system = std::make_unique<InputSystem>(std::move(b));
  }
  ~MergedInputBackendTest() override { Display::SetSize(1080, 1920); }
  void DeviceFinger(Uint32 inType, float inX, float inY) {
    SDL_Event e{};
    e.type = inType;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = 1;
    e.tfinger.x = inX;
    e.tfinger.y = inY;
    merged->Device().HandleEvent(e);
  }
  std::string Touches() {
    std::string out;
    for (const Touch& t : system->Touches()) out += std::to_string(t.fingerId) + "@" + std::to_string(static_cast<int>(t.position.x)) + " ";
    return out;
  }
  MergedInputBackend* merged = nullptr;
  std::unique_ptr<InputSystem> system;
};

TEST_F(MergedInputBackendTest, DeviceAndScriptFingersNeverShareAnId) {
  // The device's first touch is finger 1 and the script's finger 1 is another finger altogether.
  DeviceFinger(SDL_FINGERDOWN, 0.1f, 0.5f);
  merged->Script().TouchDown(1, 500, 600);
  merged->Script().TouchDown(-1, 700, 800);  // a scripted tap's finger
  system->BuildFrame(1.f / 60);
  EXPECT_EQ(Touches(), "1@100 1001@500 999@700 ");
  DeviceFinger(SDL_FINGERUP, 0.1f, 0.5f);
  merged->Script().TouchUp(-1);
  system->BuildFrame(1.f / 60);
  system->BuildFrame(1.f / 60);
  EXPECT_EQ(Touches(), "1001@500 ");
}

TEST_F(MergedInputBackendTest, TheSensorTiltsUntilAScriptTakesTheTiltOver) {
  merged->Device().SetSensorReading({-1, 0, 0});
  merged->Script().SetTilt({0, 1, 0});
  system->BuildFrame(1.f / 60);
  EXPECT_EQ(system->Acceleration(), (Vec3{-1, 0, 0}));
  merged->UseScriptTilt();
  merged->Device().SetSensorReading({1, 0, 0});  // a sensor keeps reporting; the script holds
  system->BuildFrame(1.f / 60);
  EXPECT_EQ(system->Acceleration(), (Vec3{0, 1, 0}));
}

}  // namespace
}  // namespace tt::test
