#pragma once
// The desktop and device input backend on SDL2. It does not poll SDL: the app's loop passes every
// event it takes from SDL to HandleEvent (the app handles window and quit events itself as well).
//
//   mouse       the left button is one finger, id 0; SDL's synthetic mouse events made from touches
//               are ignored (the touches arrive as fingers)
//   touchscreen every finger is a finger, ids from 1 (the lowest free one); SDL's normalised
//               coordinates are scaled to the display size (Display.h)
//   keys        arrows or WASD tilt the device while held, easing over about 0.3 s (KeyTilt.h);
//               U turns the device upside down and back (a toggle)
//   gamepad     a game controller with an accelerometer is the tilt sensor while the keys tilt
//               nothing; SDL's m/s^2 (which point away from the earth) become g towards it
// Losing the window's focus cancels every finger that is down and releases the tilt keys.
// Destroy the backend (the engine that owns it) before SDL_Quit: it closes the controllers it opened.
#include <cstdint>

#include "engine/input/InputBackend.h"
#include "engine/input/KeyTilt.h"
#include "engine/math/Vec3.h"

union SDL_Event;
struct _SDL_GameController;

namespace tt {

class SdlInputBackend : public InputBackend {
 public:
  static constexpr int kMouseFingerId = 0;
  /// The key that turns the device upside down and back, as help texts name it.
  static constexpr const char* kInvertKeyName = "U";

  SdlInputBackend() = default;
  ~SdlInputBackend() override;
  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  /// Takes one event; true when it was an input event this backend used.
  bool HandleEvent(const SDL_Event& inEvent);
  /// The window's size in the mouse's coordinates, when that differs from the display's pixel size
  /// (a high-density window without a logical-size renderer); mouse positions are then scaled.
  /// 0 x 0 (the default) means mouse coordinates already are display pixels.
  void SetWindowSize(int inWidth, int inHeight);

  const KeyTilt& GetKeyTilt() const { return m_KeyTilt; }
  /// True once a game controller has delivered an accelerometer reading (until it is removed).
  bool HasGamepadReading() const { return m_HasPadReading; }
  /// A reading of the device's own motion sensor where SDL has no driver for it (a browser's
  /// devicemotion events), g in device axes; it tilts like a gamepad's while the keys tilt nothing.
  void SetSensorReading(const Vec3& inAcceleration);

  void Collect(float inDelta, RawInputFrame& ioFrame) override;

 private:
  struct Finger {
    bool used = false;
    int64_t touchId = 0;
    int64_t sdlFingerId = 0;
    int id = 0;
  };
  struct Pad {
    _SDL_GameController* controller = nullptr;
    int32_t instanceId = -1;
  };
  static constexpr int kMaxFingers = 16;
  static constexpr int kMaxPads = 4;

  Vec2 MousePoint(int inX, int inY) const;
  int FindFinger(int64_t inTouchId, int64_t inFingerId) const;
  void CancelAll();
  void UpdateKeys();
  void OpenPad(int inDeviceIndex);
  void ClosePad(int32_t inInstanceId);

  TouchEventQueue m_Pending;
  KeyTilt m_KeyTilt;
  bool m_MouseDown = false;
  Finger m_Fingers[kMaxFingers]{};
  Pad m_Pads[kMaxPads]{};
  int m_WindowWidth = 0;
  int m_WindowHeight = 0;
  // Held tilt keys: left, right, up, down (arrows and WASD each count).
  bool m_Arrow[4]{};
  bool m_Wasd[4]{};
  bool m_HasPadReading = false;
  int32_t m_PadReadingFrom = -1;
  Vec3 m_PadReading{0, -1, 0};
};

}  // namespace tt
