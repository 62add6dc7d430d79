#pragma once
// The play screens of the first playable scene. Each builder makes one screen's root (with its
// ScreenModule), its walls, spawn areas and toys; the screen manager lays the row out.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"

namespace tiltopia {
class ScreenModule;
}

namespace tiltopia::content {

/// The physics layer of spawn areas: touch rays find them, but they meet no other collider (they
/// are triggers with nothing to report, kept out of the contact checks).
inline constexpr int kTouchOnlyLayer = 2;

/// The name of each screen's backdrop object, a child of its root.
inline constexpr std::string_view kBackdropName = "Backdrop";

/// The overlay's round buttons that stand over a screen's corners, those it shows there. Each stands
/// in the screen's play as a round post as wide as the button (a solid upright cylinder under its
/// picture, kept at the corner of the view), so no ball, toy or bubble comes to rest where a finger
/// would press the button instead of it.
struct ButtonPosts {
  bool leftArrow = true;
  bool rightArrow = true;
  bool options = false;
  bool lightBulb = true;
};

/// A screen's root with its ScreenModule (named inName), its container, a backdrop, its walls and
/// the posts under the buttons over its corners. A backdrop picture (inBackdropPicture, when not
/// empty) is kept as tall as the view by the display watcher; without one the backdrop is a wash of
/// inBackdrop.
ScreenModule* MakeScreenRoot(tt::Scene& inScene, std::string_view inName, const tt::Color& inBackdrop,
                             std::string_view inBackdropPicture, const ButtonPosts& inPosts = {});

/// Half a phone's view height (9:16), in screen-local units: pieces laid out for a phone reach it.
inline constexpr float kPhoneHalfHeight = 38.4f * 1920.f / 1080.f;
/// How much less than a phone's the play area's view reaches above (and below) the middle: a
/// quarter of a phone's on a 3:4 play area, 0 on a phone or anything taller. This is the view now:
/// a piece placed by it stays there after a resize unless a rule of the screen's ViewLayout places it.
float PhoneViewShortfall();
/// The same for a view reaching inHalfView world units above and below the middle.
float ShortfallOf(float inHalfView);
/// Keeps a piece laid out for a phone at the local height inPhoneY, low on the screen, as far above
/// the floor as on a phone: on a shorter view it rises by the shortfall, now and after every change
/// of the view (a rule of the screen's layout); on a phone or anything taller it stands at inPhoneY.
/// Pieces at the bottom of a phone's layout stand just above the arrow buttons in the bottom
/// corners, and so stay clear of them on any view.
void RiseWithFloor(tt::GameObject& inScreen, tt::GameObject& ioPiece, float inPhoneY);

/// The first screen's colour strips: the height of their middle and their height (screen-local
/// world units). The splash logo keeps clear of them.
inline constexpr float kColourStripsY = 30.f;
inline constexpr float kColourStripHeight = 9.f;
inline constexpr float kColourStripsTop = kColourStripsY + 0.5f * kColourStripHeight;

/// Screen 0: random balls over most of the screen, six single-colour strips, a zone that spawns
/// differently upside down.
tt::GameObject* BuildBallScreen(tt::Scene& inScene);
/// Screen 1: bubbles, with a random-ball zone; its balls go when it is left, at most 10 at a time.
tt::GameObject* BuildBubbleScreen(tt::Scene& inScene);
/// Screen 2: space: comets, sun beams and silver pinballs; planets, sports balls, fruit and the
/// fruit-eating creature.
tt::GameObject* BuildSpaceScreen(tt::Scene& inScene);

/// Screen 3: numbers: a cube that turns to a new picture and number when touched or hit, its
/// letter board, and random balls to throw at it.
tt::GameObject* BuildNumberScreen(tt::Scene& inScene);

/// Screen 4: music: two staves whose notes scroll in time with the screen's own tune, and cannons
/// that shoot music notes; a note that strikes a staff note plays the beat's clip of its instrument.
tt::GameObject* BuildMusicScreen(tt::Scene& inScene);

/// The machine screen: a marble run from the top (a wheel, rails, a one-way floor, a lift, portals, a
/// mouth for red balls) under three spawn areas, and a suction cup in the corner.
tt::GameObject* BuildMachineScreen(tt::Scene& inScene);

/// The garden: day and night, rain clouds to pop, lightning with thunder, flowers and fruit to
/// collect, scenery that sways, bobs, breathes and stays upright against the tilt.
tt::GameObject* BuildGardenScreen(tt::Scene& inScene);

}  // namespace tiltopia::content
