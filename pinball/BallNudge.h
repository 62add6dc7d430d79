#pragma once
// Keeps the pinball table alive: a ball that has stopped on the table, away from the bats and the
// launcher's lane, gets a small push up and to one side, as a player would bump the table. The
// table's own shapes leave no place where a lone ball can rest; the push is for what they cannot
// rule out, two or three balls of a multiball holding each other up in a gap that one would fall
// through, or a device held so that a slope turns level.
//
// It sits on the table's screen root and watches that screen's balls while it is the shown screen.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace tt {
class Rigidbody;
}

namespace tiltopia {

class BallNudge : public tt::Behaviour {
 public:
  /// Balls right of this local x are in the launcher's lane, which moves them itself.
  float _LaneLeftX = 0.f;
  /// The bats: a ball lying on one is the child's to strike.
  std::vector<tt::Ref<tt::GameObject>> _Bats;
  /// How near a bat's middle a ball counts as lying on it.
  float _BatReach = 11.f;
  /// A ball that moves less than _StillDistance in _StillSeconds has stopped.
  float _StillSeconds = 1.5f;
  float _StillDistance = 0.5f;
  /// The push: this speed against gravity, and up to _SideSpeed to one side (as strong to the side
  /// as up: balls piled against each other come apart sideways).
  float _Speed = 60.f;
  float _SideSpeed = 60.f;
  /// Stopped balls (still for _PileStillSeconds) this near a ball being pushed are pushed with it.
  float _PileReach = 8.f;
  float _PileStillSeconds = 0.3f;

  void FixedUpdate() override;

  /// How many pushes it gave so far (diagnostics, the pinball player, tests).
  int Nudges() const { return m_Nudges; }

 private:
  static constexpr size_t kTracked = 24;
  struct Entry {
    tt::Ref<tt::GameObject> ball;
    tt::Vec3 anchor;  // where it was when it last moved
    float still = 0.f;
  };
  Entry* Slot(const tt::Ref<tt::GameObject>& inBall, const tt::Vec3& inAt);
  bool OnABat(const tt::Vec3& inAt) const;
  void Push(Entry& ioEntry, tt::Rigidbody& ioBody, const tt::Vec3& inAt);
  std::array<Entry, kTracked> m_Entries{};
  int m_Nudges = 0;
};

}  // namespace tiltopia
