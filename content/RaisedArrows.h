#pragma once
// On a screen whose lower corners belong to play (the pinball table's flipper areas), the arrow
// buttons stand in the top corners instead, where a hand working the flippers does not go. The
// component sits on that screen's root: while the screen is awake the arrows are up there, and when
// it goes to sleep they return to where they were. The places are handed to each button's
// FitToDisplay, so a change of the display's shape keeps them where they belong.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace tiltopia::content {

class RaisedArrows : public tt::Behaviour {
 public:
  /// Pixels of a 1080-wide play area from its side and top edges to the buttons' outer edges.
  tt::Vec2 inset{30.f, 30.f};

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Saved {
    tt::Vec2 anchor, pivot, offset;  // offset in pixels of a 1080-wide play area
  };
  std::array<Saved, 2> m_Saved{};
  bool m_Raised = false;
};

}  // namespace tiltopia::content
