#pragma once
// The frame of the play area on the display. The overlay and the panels are laid out inside the
// frame's panel, which is kept the size of the play area, centred; on a display wider than the play
// area two bars fill the sides. The bars take every touch that lands on them, so a finger beside
// the play area never reaches a neighbouring screen.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Panel.h"

namespace tiltopia::content {

class PlayAreaFrame : public tt::Behaviour {
 public:
  tt::Ref<tt::Panel> area;
  tt::Ref<tt::Panel> leftBar;
  tt::Ref<tt::Panel> rightBar;

  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

/// Builds the frame: a root object "PlayArea" (lay the overlay out under it) and the bars
/// "PillarLeft" and "PillarRight". Returns the "PlayArea" object.
tt::GameObject* BuildPlayAreaFrame(tt::Scene& inScene);

}  // namespace tiltopia::content
