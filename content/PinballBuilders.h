#pragma once
// The pinball screen: a table sized to the display at build time, with its launcher lane, zoomer,
// flippers and their touch areas, top diamonds, reward blinkers, bumpers, meters, drain teleporter
// and walls, and six colour themes that each say their colour's name.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tiltopia::content {

/// The name of the screen and of the table's object (the screen root carries the table).
inline constexpr const char* kPinballScreenName = "Pinball";

tt::GameObject* BuildPinballScreen(tt::Scene& inScene);

}  // namespace tiltopia::content
