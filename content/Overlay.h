#pragma once
// The overlay above the play screens: the arrow buttons, the options button, the light bulb, the
// splash logo, the finger-swipe hints and the debug console. Layouts are given for a display 1080
// pixels wide and follow the actual width.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tiltopia::content {

/// The round arrow buttons in the bottom corners: their square's side and its distance from the side
/// and the bottom edge, in pixels of a 1080-wide play area.
inline constexpr float kArrowButtonSize = 170.f;
inline constexpr float kArrowButtonSideInset = 36.f;
inline constexpr float kArrowButtonBottomInset = 40.f;
/// The same in screen-local world units (the view is 76.8 units across the play area, whatever its
/// size): how far the arrows reach up from the bottom edge of the view, and in from either side.
inline constexpr float kArrowButtonsReachUp = (kArrowButtonBottomInset + kArrowButtonSize) * 76.8f / 1080.f;
inline constexpr float kArrowButtonsReachIn = (kArrowButtonSideInset + kArrowButtonSize) * 76.8f / 1080.f;
/// The round buttons in the top corners, the options button (left, on the first screen) and the
/// light bulb (right): their squares' sides and their distance from the side and the top edge.
inline constexpr float kOptionsButtonSize = 130.f;
inline constexpr float kLightBulbSize = 150.f;
inline constexpr float kTopButtonInset = 36.f;
/// How much of its square a round button answers and covers: its rim is this part of the side.
inline constexpr float kRoundButtonHitScale = 0.9f;

struct OverlayParts {
  tt::GameObject* leftArrow = nullptr;
  tt::GameObject* rightArrow = nullptr;
  tt::GameObject* optionsButton = nullptr;
  tt::GameObject* lightBulb = nullptr;
  tt::GameObject* splashLogo = nullptr;
  /// One finger hint per screen, in the order of the screens: each screen shows or hides its own,
  /// so while a pan shows two screens neither overrules the other.
  std::vector<tt::GameObject*> fingerHints;
  tt::GameObject* debugPanel = nullptr;
  tt::GameObject* debugLabel = nullptr;
};

/// Builds the overlay under a root object "Overlay", with inScreenCount finger hints; button presses
/// are bound by the caller. The splash logo stays above the first screen's height inLogoKeepAboveY
/// (screen-local world units), the top of its colour strips.
OverlayParts BuildOverlay(tt::Scene& inScene, int inScreenCount, float inLogoKeepAboveY);

}  // namespace tiltopia::content
