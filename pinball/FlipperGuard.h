#pragma once
// Keeps balls on their own side of a swinging flipper bat. The physics sweeps a fast ball against
// still walls, but a bat that turns far in one step can jump past a ball it should have struck. The
// guard remembers, for every ball of the shown screen near the bat, which face of the bat it was on;
// a ball found on the other face without having gone round the tip is put back in front of the face
// it came from and sent off with the bat's own speed there, as a strike would have done.
//
// The bat lies along the object's local x axis from its hinge's anchor, _Length long in the
// direction _Direction (+1 or -1), _HalfThickness either side.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tiltopia {

class FlipperGuard : public tt::Behaviour {
 public:
  float _Length = 10.f;
  float _HalfThickness = 1.f;
  float _Direction = 1.f;

  void FixedUpdate() override;

  /// How many balls it moved back to their own side so far (diagnostics and tests).
  int Corrections() const { return m_Corrections; }

 private:
  static constexpr size_t kTracked = 24;
  struct Entry {
    tt::Ref<tt::GameObject> ball;
    float side = 0.f;  // signed distance from the bat's centre line, + on the face of local +y
    bool seen = false;
  };
  Entry* Slot(const tt::Ref<tt::GameObject>& inBall);
  std::array<Entry, kTracked> m_Entries{};
  int m_Corrections = 0;
};

}  // namespace tiltopia
