/*
 * Turns SDL events into queued finger events and a tilt reading. HandleEvent updates state as
 * events arrive: mouse and touch go to m_Pending, keys to m_KeyTilt, controller samples to
 * m_PadReading. Collect then drains the queue once per frame, eases the key tilt and picks which
 * tilt source to report. The finger slots and m_MouseDown remember what is down, so that releases
 * and a loss of focus can be matched to earlier downs.
 */
#include "engine/input/SdlInputBackend.h"

#include <SDL.h>

#include "engine/camera/Display.h"

namespace tt {

SdlInputBackend::~SdlInputBackend() {
  for (Pad& p : m_Pads) {
    if (p.controller != nullptr) SDL_GameControllerClose(p.controller);
    p = Pad{};
  }
}

void SdlInputBackend::SetWindowSize(int inWidth, int inHeight) {
  m_WindowWidth = inWidth > 0 ? inWidth : 0;
  m_WindowHeight = inHeight > 0 ? inHeight : 0;
}

// With a 400 x 300 window on an 800 x 600 display both scales are 2, so a click at (100, 50)
// becomes (200, 100). If either window side is 0 both scales stay 1, which also avoids a division
// by zero.
Vec2 SdlInputBackend::MousePoint(int inX, int inY) const {
  float sx = 1.f, sy = 1.f;
  if (m_WindowWidth > 0 && m_WindowHeight > 0) {
    sx = static_cast<float>(Display::Width()) / static_cast<float>(m_WindowWidth);
    sy = static_cast<float>(Display::Height()) / static_cast<float>(m_WindowHeight);
  }
  return {static_cast<float>(inX) * sx, static_cast<float>(inY) * sy};
}

// Both ids must match, so equal finger ids from two touch devices stay separate fingers. The
// result is a slot index, not the reported id.
int SdlInputBackend::FindFinger(int64_t inTouchId, int64_t inFingerId) const {
  for (int i = 0; i < kMaxFingers; ++i) {
    const Finger& f = m_Fingers[i];
    if (f.used && f.touchId == inTouchId && f.sdlFingerId == inFingerId) return i;
  }
  return -1;
}

// The cancels carry no position, so InputSystem keeps each touch where it was. With the state
// reset here, a release that arrives later finds nothing down and queues nothing.
void SdlInputBackend::CancelAll() {
  if (m_MouseDown) m_Pending.Push({RawTouchEvent::Kind::Cancel, kMouseFingerId, Vec2{}, false});
  m_MouseDown = false;
  for (Finger& f : m_Fingers) {
    if (f.used) m_Pending.Push({RawTouchEvent::Kind::Cancel, f.id, Vec2{}, false});
    f = Finger{};
  }
}

// Arrows and WASD are stored apart so that releasing A while the left arrow is still held keeps
// the tilt.
void SdlInputBackend::UpdateKeys() {
  m_KeyTilt.SetHeld(m_Arrow[0] || m_Wasd[0], m_Arrow[1] || m_Wasd[1], m_Arrow[2] || m_Wasd[2],
                    m_Arrow[3] || m_Wasd[3]);
}

void SdlInputBackend::OpenPad(int inDeviceIndex) {
  if (SDL_IsGameController(inDeviceIndex) == SDL_FALSE) return;
  // Device indices shift as controllers come and go; the instance id stays with one connection, so
  // it identifies a pad that is already open.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(inDeviceIndex);
  for (const Pad& p : m_Pads) {
    if (p.controller != nullptr && p.instanceId == id) return;  // already open
  }
  for (Pad& p : m_Pads) {
    if (p.controller != nullptr) continue;
    SDL_GameController* c = SDL_GameControllerOpen(inDeviceIndex);
    if (c == nullptr) return;
    // SDL delivers no accelerometer events from a controller until its sensor is enabled.
    if (SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL) == SDL_TRUE) {
      SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE);
    }
    p.controller = c;
    p.instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    return;
  }
}

void SdlInputBackend::ClosePad(int32_t inInstanceId) {
  for (Pad& p : m_Pads) {
    if (p.controller == nullptr || p.instanceId != inInstanceId) continue;
    SDL_GameControllerClose(p.controller);
    p = Pad{};
  }
  // Only the pad that gave the current reading ends it; removing another one leaves it in place.
  if (m_PadReadingFrom == inInstanceId) {
    m_HasPadReading = false;
    m_PadReadingFrom = -1;
  }
}

bool SdlInputBackend::HandleEvent(const SDL_Event& inEvent) {
  using Kind = RawTouchEvent::Kind;
  switch (inEvent.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = inEvent.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
      const bool down = inEvent.type == SDL_MOUSEBUTTONDOWN;
      if (down == m_MouseDown) return true;  // a repeated press or a release we never saw pressed
      m_MouseDown = down;
      m_Pending.Push({down ? Kind::Down : Kind::Up, kMouseFingerId, MousePoint(b.x, b.y), true});
      return true;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = inEvent.motion;
      if (m.which == SDL_TOUCH_MOUSEID) return false;
      if (m_MouseDown) m_Pending.Push({Kind::Move, kMouseFingerId, MousePoint(m.x, m.y), true});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = inEvent.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse, already seen as mouse events
      const Vec2 point{f.x * static_cast<float>(Display::Width()),
                       f.y * static_cast<float>(Display::Height())};
      int slot = FindFinger(f.touchId, f.fingerId);
      if (inEvent.type == SDL_FINGERDOWN) {
        // A repeated down for a tracked finger keeps its slot and id, and InputSystem then treats
        // it as a move.
        if (slot < 0) {
          // The lowest free id from 1 up (0 is the mouse).
          auto taken = [this](int inId) {
            for (const Finger& g : m_Fingers) {
              if (g.used && g.id == inId) return true;
            }
            return false;
          };
          // With ids 1 and 3 taken this gives 2. At most 16 ids are in use, so the search stops by
          // 17.
          int id = 1;
          while (taken(id)) ++id;
          for (int i = 0; i < kMaxFingers && slot < 0; ++i) {
            if (!m_Fingers[i].used) slot = i;
          }
          if (slot < 0) return true;  // more fingers than we track: ignored
          m_Fingers[slot] = Finger{true, f.touchId, f.fingerId, id};
        }
        m_Pending.Push({Kind::Down, m_Fingers[slot].id, point, true});
      } else if (slot >= 0) {
        const bool up = inEvent.type == SDL_FINGERUP;
        m_Pending.Push({up ? Kind::Up : Kind::Move, m_Fingers[slot].id, point, true});
        // Freed only after the push, which still needs the slot's id.
        if (up) m_Fingers[slot] = Finger{};
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = inEvent.type == SDL_KEYDOWN;
      switch (inEvent.key.keysym.scancode) {
        case SDL_SCANCODE_LEFT:
          m_Arrow[0] = down;
          break;
        case SDL_SCANCODE_RIGHT:
          m_Arrow[1] = down;
          break;
        case SDL_SCANCODE_UP:
          m_Arrow[2] = down;
          break;
        case SDL_SCANCODE_DOWN:
          m_Arrow[3] = down;
          break;
        case SDL_SCANCODE_A:
          m_Wasd[0] = down;
          break;
        case SDL_SCANCODE_D:
          m_Wasd[1] = down;
          break;
        case SDL_SCANCODE_W:
          m_Wasd[2] = down;
          break;
        case SDL_SCANCODE_S:
          m_Wasd[3] = down;
          break;
        case SDL_SCANCODE_U:
          // Key repeat is skipped, or holding U would keep flipping the device.
          if (down && inEvent.key.repeat == 0) m_KeyTilt.ToggleInverted();
          return true;
        default:
          return false;
      }
      UpdateKeys();
      return true;
    }
    case SDL_WINDOWEVENT:
      if (inEvent.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      CancelAll();
      // Key releases that go to another window never arrive here, so the held flags are dropped
      // now. The upside-down toggle is kept.
      for (bool& k : m_Arrow) k = false;
      for (bool& k : m_Wasd) k = false;
      UpdateKeys();
      return false;  // the app may want it too
    case SDL_CONTROLLERDEVICEADDED:
      // For an added controller SDL puts a device index in which; for a removed one it is the
      // instance id.
      OpenPad(inEvent.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(inEvent.cdevice.which);
      return true;
    // A pad at rest and upright reads about (0, 9.8, 0) m/s^2, which becomes (0, -1, 0).
    case SDL_CONTROLLERSENSORUPDATE: {
      const SDL_ControllerSensorEvent& s = inEvent.csensor;
      if (s.sensor != SDL_SENSOR_ACCEL) return false;
      // SDL reports the reaction to gravity (a device at rest reads +g away from the earth); the
      // game wants the direction of gravity, in g. The controller's axes are the device's axes.
      m_PadReading = Vec3{s.data[0], s.data[1], s.data[2]} * (-1.f / SDL_STANDARD_GRAVITY);
      m_HasPadReading = true;
      m_PadReadingFrom = s.which;
      return true;
    }
    default:
      return false;
  }
}

void SdlInputBackend::SetSensorReading(const Vec3& inAcceleration) {
  m_PadReading = inAcceleration;
  m_HasPadReading = true;
  m_PadReadingFrom = -1;  // no controller: removing one does not end these readings
}

void SdlInputBackend::Collect(float inDelta, RawInputFrame& ioFrame) {
  for (const RawTouchEvent& e : m_Pending.Events()) ioFrame.events.Push(e);
  m_Pending.Clear();
  // Advances even while a pad supplies the tilt, since IsAtRest needs the pose to ease back to
  // exactly zero. After a full 60 degree tilt that takes about half a second, and only then does
  // the pad reading return.
  m_KeyTilt.Advance(inDelta);
  ioFrame.acceleration = (m_HasPadReading && m_KeyTilt.IsAtRest()) ? m_PadReading : m_KeyTilt.Acceleration();
}

}  // namespace tt
