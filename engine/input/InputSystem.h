#pragma once
// The engine subsystem that turns a backend's raw events into the frame's touch list and
// accelerometer reading, published through Input (Input.h). Add it to the Engine once; its Input
// hook runs in the engine's input phase, after the physics steps and before Update.
//
// Per frame: the touches reported Ended or Cancelled last frame leave the list (it closes up);
// touches that began and ended within the last frame's events report their end now; then the new
// events apply in order: a down appends a touch (Began), a move changes its position, an up or cancel
// makes it final. A touch that began this frame stays Began even if it was lifted before the frame
// (its end is reported next frame). Any other touch is Moved if its position changed, else Stationary.
// Events for a finger that is not down are ignored; a second down of a finger that is down counts as a
// move. Fixed-size storage only: nothing is allocated per frame.
//
// Devices and scripts are outside input, so what they report is made sane here, once, for everyone
// downstream: a touch position is held to the display (a finger dragged off the window, a mouse
// captured far outside it), a coordinate that is not a number keeps the touch where it was (a down
// with one is dropped), and an accelerometer reading with a component that is not finite is dropped
// (the last good reading stays) while each axis is held to +-kMaxAcceleration g.
#include <functional>
#include <memory>
#include <span>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/input/Touch.h"

namespace tt {

class InputSystem : public Subsystem {
 public:
  explicit InputSystem(std::unique_ptr<InputBackend> inBackend);
  /// Clears what Input reports (no touches, upright), so nothing stale is read after the system goes.
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// Largest accelerometer reading kept on any axis, g. Phones measure up to 8 or 16 g; more than
  /// this is a broken sensor or a broken script, and only the direction matters to the game.
  static constexpr float kMaxAcceleration = 8.f;

  InputBackend& Backend() { return *m_Backend; }

  /// inReading made sane: each axis held to +-kMaxAcceleration; inLast if any axis is not finite.
  static Vec3 SaneAcceleration(const Vec3& inReading, const Vec3& inLast);
  /// inPosition held to the display; inLast (also held) if a coordinate is not finite.
  static Vec2 SanePosition(const Vec2& inPosition, const Vec2& inLast);

  /// Asked once a frame for every touch whether something drawn above the world (the widgets) takes
  /// it; the touches it takes are left out of what Input reports to the world, which closes up.
  using TouchClaim = std::function<bool(const Touch&)>;
  void SetTouchClaim(TouchClaim inClaim) { m_Claim = std::move(inClaim); }

  void Input(Scene& inScene) override;
  /// The work of the Input hook for a frame of inDelta seconds (the hook passes Time::Delta()).
  void BuildFrame(float inDelta);

  /// This system's touch list and accelerometer of the last built frame (the same as Input reports).
  std::span<const Touch> Touches() const { return {m_Touches, static_cast<size_t>(m_Count)}; }
  Vec3 Acceleration() const { return m_Acceleration; }

 private:
  /// Bookkeeping kept beside each listed touch.
  struct Track {
    Vec2 startPosition;  // position at the start of the frame
    bool live = true;    // still down: events for its finger apply to it
    bool beganThisFrame = false;
    bool endPending = false;  // lifted in the frame it began: report the end next frame
    TouchPhase pendingPhase = TouchPhase::Ended;
  };

  int FindLive(int inFingerId) const;
  void Apply(const RawTouchEvent& inEvent);
  void CloseUp();

  std::unique_ptr<InputBackend> m_Backend;
  RawInputFrame m_Raw;
  Touch m_Touches[::tt::Input::kMaxTouches]{};
  Track m_Tracks[::tt::Input::kMaxTouches]{};
  int m_Count = 0;
  Vec3 m_Acceleration{0, -1, 0};
  TouchClaim m_Claim;
  Touch m_WorldTouches[::tt::Input::kMaxTouches]{};
};

}  // namespace tt
