#pragma once
// A touch-only stand-in for a toy: a collider on the touch-only layer, larger than the toy's own,
// that meets no ball but catches a small finger near the toy. A touch whose ray hits it is handled
// as a touch on Target (the toy's own collider object), so the toy answers a finger that lands a
// little beside it while it still collides with balls at its own size.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tiltopia {

class TouchArea : public tt::Behaviour {
 public:
  /// The object a touch here stands for; when it is gone the stand-in is plain scenery.
  tt::Ref<tt::GameObject> Target;
};

}  // namespace tiltopia
