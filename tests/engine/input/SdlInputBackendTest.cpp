// The SDL backend fed with hand-made SDL events (no SDL initialisation needed): the mouse as a
// finger, touchscreen fingers, the tilt keys, the gamepad accelerometer and losing focus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"

namespace tt::test {
namespace {

// Drives the backend through the InputSystem that owns it: the helpers fill one SDL_Event and hand
// it straight to HandleEvent, Frames then builds frames, and the tests read the resulting touches
// and acceleration. An event has to be followed by a built frame before the tests look for its
// effect. Each test gets a new backend and system, but the display size is static state, set on
// the way in and put to 1080 x 1920 on the way out.
class SdlInputBackendTest : public ::testing::Test {
 protected:
  SdlInputBackendTest() {
    Display::SetSize(1000, 2000);
    auto b = std::make_unique<SdlInputBackend>();
    sdl = b.get();
    system = std::make_unique<InputSystem>(std::move(b));
  }
  ~SdlInputBackendTest() override { Display::SetSize(1080, 1920); }

  bool Mouse(Uint32 inType, int inX, int inY, Uint8 inButton = SDL_BUTTON_LEFT, Uint32 inWhich = 0) {
    SDL_Event e{};
    e.type = inType;
    // SDL_Event is a union, so only the member that belongs to the event type may be filled:
    // motion events have no button field, and their x and y lie in another struct.
    if (inType == SDL_MOUSEMOTION) {
      e.motion.which = inWhich;
      e.motion.x = inX;
      e.motion.y = inY;
    } else {
      e.button.which = inWhich;
      e.button.button = inButton;
      e.button.x = inX;
      e.button.y = inY;
    }
    return sdl->HandleEvent(e);
  }
  // Positions are fractions of the touch surface, not pixels: on the 1000 x 2000 display, 0.25 and
  // 0.5 become 250 and 1000.
  bool Finger(Uint32 inType, SDL_FingerID inFinger, float inX, float inY, SDL_TouchID inTouch = 7) {
    SDL_Event e{};
    e.type = inType;
    e.tfinger.touchId = inTouch;
    e.tfinger.fingerId = inFinger;
    e.tfinger.x = inX;
    e.tfinger.y = inY;
    return sdl->HandleEvent(e);
  }
  void Key(Uint32 inType, SDL_Scancode inCode, Uint8 inRepeat = 0) {
    SDL_Event e{};
    e.type = inType;
    e.key.keysym.scancode = inCode;
    e.key.repeat = inRepeat;
    sdl->HandleEvent(e);
  }
  void PadAccel(float inX, float inY, float inZ) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERSENSORUPDATE;
    e.csensor.which = 3;
    e.csensor.sensor = SDL_SENSOR_ACCEL;
    e.csensor.data[0] = inX;
    e.csensor.data[1] = inY;
    e.csensor.data[2] = inZ;
    sdl->HandleEvent(e);
  }
  const Touch& Only() {
    EXPECT_EQ(system->Touches().size(), 1u);
    return system->Touches()[0];
  }
  // Sixty frames make one simulated second, long enough for the tilt to settle; one frame is
  // enough for touches.
  void Frames(int inCount) {
    for (int i = 0; i < inCount; ++i) system->BuildFrame(1.f / 60);
  }

  // Not owned: it points into the backend that was moved into the system, and is valid only as
  // long as that lives.
  SdlInputBackend* sdl = nullptr;
  std::unique_ptr<InputSystem> system;
};

TEST_F(SdlInputBackendTest, TheLeftMouseButtonIsOneFinger) {
  EXPECT_TRUE(Mouse(SDL_MOUSEMOTION, 5, 5));  // hovering moves no finger
  Frames(1);
  EXPECT_TRUE(system->Touches().empty());

  EXPECT_FALSE(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
  EXPECT_FALSE(Mouse(SDL_MOUSEBUTTONDOWN, 2, 2, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // made from a touch
  EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  Frames(1);
  EXPECT_EQ(Only().fingerId, SdlInputBackend::kMouseFingerId);
  EXPECT_EQ(Only().phase, TouchPhase::Began);
  EXPECT_EQ(Only().position, (Vec2{100, 200}));

  // The delta is measured from the press at (100, 200): 110 - 100 = 10 and 190 - 200 = -10.
  Mouse(SDL_MOUSEMOTION, 110, 190);
  Frames(1);
  EXPECT_EQ(Only().phase, TouchPhase::Moved);
  EXPECT_EQ(Only().deltaPosition, (Vec2{10, -10}));

  // The release lies away from the last motion, so the ended touch must take its position from the
  // button event itself. It is reported for one frame, then gone.
  Mouse(SDL_MOUSEBUTTONUP, 120, 180);
  Frames(1);
  EXPECT_EQ(Only().phase, TouchPhase::Ended);
  EXPECT_EQ(Only().position, (Vec2{120, 180}));
  Frames(1);
  EXPECT_TRUE(system->Touches().empty());
}

TEST_F(SdlInputBackendTest, MousePositionsScaleWhenTheWindowDiffersFromTheDisplay) {
  sdl->SetWindowSize(500, 1000);  // a half-size window onto the 1000 x 2000 display
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 60);
  Frames(1);
  EXPECT_EQ(Only().position, (Vec2{100, 120}));
}

TEST_F(SdlInputBackendTest, TouchscreenFingersScaleToTheDisplayAndReuseTheLowestFreeId) {
  // This refused finger must not use up an id either, or the next one down would not get 1.
  EXPECT_FALSE(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // the mouse as a finger
  Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);
  Finger(SDL_FINGERDOWN, 502, 0.5f, 0.75f);
  Frames(1);
  ASSERT_EQ(system->Touches().size(), 2u);
  EXPECT_EQ(system->Touches()[0].fingerId, 1);
  EXPECT_EQ(system->Touches()[0].position, (Vec2{250, 1000}));
  EXPECT_EQ(system->Touches()[1].fingerId, 2);
  EXPECT_EQ(system->Touches()[1].position, (Vec2{500, 1500}));

  Finger(SDL_FINGERUP, 501, 0.3f, 0.5f);
  Finger(SDL_FINGERMOTION, 502, 0.5f, 0.8f);
  Frames(1);
  EXPECT_EQ(system->Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(system->Touches()[0].position, (Vec2{300, 1000}));
  EXPECT_EQ(system->Touches()[1].phase, TouchPhase::Moved);

  Finger(SDL_FINGERDOWN, 503, 0.1f, 0.1f);  // id 1 is free again
  Frames(1);
  ASSERT_EQ(system->Touches().size(), 2u);
  // Finger 502 keeps id 2 and moves to the front once the ended touch has left; the new finger
  // comes after it despite its lower id. Positions in the list therefore say nothing about ids.
  EXPECT_EQ(system->Touches()[0].fingerId, 2);
  EXPECT_EQ(system->Touches()[1].fingerId, 1);
  EXPECT_EQ(system->Touches()[1].phase, TouchPhase::Began);
}

TEST_F(SdlInputBackendTest, LosingFocusCancelsFingersAndReleasesTiltKeys) {
  Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
  Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
  Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  Frames(1);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  sdl->HandleEvent(e);
  Frames(1);
  ASSERT_EQ(system->Touches().size(), 2u);
  EXPECT_EQ(system->Touches()[0].phase, TouchPhase::Cancelled);
  EXPECT_EQ(system->Touches()[1].phase, TouchPhase::Cancelled);
  Mouse(SDL_MOUSEBUTTONUP, 1, 1);  // the release arriving later changes nothing
  // No key-up for the left arrow is ever sent, so the upright reading at the end shows that losing
  // focus released it.
  Frames(60);
  EXPECT_TRUE(system->Touches().empty());
  EXPECT_EQ(system->Acceleration(), (Vec3{0, -1, 0}));
}

TEST_F(SdlInputBackendTest, ArrowsAndWasdTiltAndUTurnsUpsideDown) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
  Frames(60);
  EXPECT_GT(system->Acceleration().x, 0.8f);
  Key(SDL_KEYUP, SDL_SCANCODE_RIGHT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_A);
  Frames(60);
  EXPECT_LT(system->Acceleration().x, -0.8f);
  // Two keys hold the same direction here, so each must be tracked by itself. If releasing A
  // cleared the direction, ten frames would be enough for the tilt to ease visibly back.
  Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  Key(SDL_KEYUP, SDL_SCANCODE_A);  // the arrow still holds the same direction
  Frames(10);
  EXPECT_LT(system->Acceleration().x, -0.8f);
  Key(SDL_KEYUP, SDL_SCANCODE_LEFT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_W);
  Frames(60);
  EXPECT_LT(system->Acceleration().z, -0.8f);
  Key(SDL_KEYUP, SDL_SCANCODE_W);
  Frames(60);
  EXPECT_EQ(system->Acceleration(), (Vec3{0, -1, 0}));

  Key(SDL_KEYDOWN, SDL_SCANCODE_U);
  Key(SDL_KEYDOWN, SDL_SCANCODE_U, 1);  // auto-repeat does not toggle back
  Key(SDL_KEYUP, SDL_SCANCODE_U);
  Frames(60);
  EXPECT_NEAR(system->Acceleration().y, 1.f, 1e-4f);
  Key(SDL_KEYDOWN, SDL_SCANCODE_U);
  Frames(60);
  EXPECT_EQ(system->Acceleration(), (Vec3{0, -1, 0}));
}

TEST_F(SdlInputBackendTest, AGamepadAccelerometerTiltsUnlessTheKeysDo) {
  // At rest an accelerometer reports the push that holds it up, pointing away from the earth, in
  // m/s². The reading is wanted in g and towards the earth, so +9.80665 becomes -1.
  PadAccel(SDL_STANDARD_GRAVITY, 0, 0);  // +g to the right: the earth is to the left
  Frames(1);
  EXPECT_TRUE(sdl->HasGamepadReading());
  EXPECT_NEAR(system->Acceleration().x, -1.f, 1e-6f);
  EXPECT_NEAR(system->Acceleration().y, 0.f, 1e-6f);

  Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
  Frames(60);
  EXPECT_GT(system->Acceleration().x, 0.8f);  // the keys take over while they tilt
  Key(SDL_KEYUP, SDL_SCANCODE_RIGHT);
  Frames(60);
  // No new sensor event was sent, so the last pad reading must have been kept while the keys were
  // in charge.
  EXPECT_NEAR(system->Acceleration().x, -1.f, 1e-6f);

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // The same device id as in PadAccel, so it is the pad that gave the reading that goes away.
  // Without it the resting keys supply the upright value.
  removed.cdevice.which = 3;
  sdl->HandleEvent(removed);
  Frames(1);
  EXPECT_FALSE(sdl->HasGamepadReading());
  EXPECT_EQ(system->Acceleration(), (Vec3{0, -1, 0}));
}

}  // namespace
}  // namespace tt::test
