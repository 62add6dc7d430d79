#pragma once
// The overlay above the play screens: the arrow buttons, the options button, the light bulb, the
// splash logo, the finger-swipe hints and the debug console. Layouts are given for a display 1080
// pixels wide and follow the actual width.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tiltopia::content {

struct OverlayParts {
  tt::GameObject* leftArrow = nullptr;
  tt::GameObject* rightArrow = nullptr;
  tt::GameObject* optionsButton = nullptr;
  tt::GameObject* lightBulb = nullptr;
  tt::GameObject* splashLogo = nullptr;
  tt::GameObject* fingerHint = nullptr;
  tt::GameObject* debugPanel = nullptr;
  tt::GameObject* debugLabel = nullptr;
};

/// Builds the overlay under a root object "Overlay"; button presses are bound by the caller.
OverlayParts BuildOverlay(tt::Scene& inScene);

}  // namespace tiltopia::content
