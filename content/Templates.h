#pragma once
// The recipes of the play objects: the templates the game manager copies (ball, bubble, comet, sun
// beam) and the pieces placed in the screens (planets, sports balls, fruit, the creature).
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Rigidbody.h"

namespace tiltopia {
class SpriteAnimation;
}

namespace tiltopia::content {

/// The turns a round play object may not make: it is a flat picture facing the glass, so it spins
/// only about the axis through the glass, and a tumble about x or y would show it squeezed or mirrored.
inline constexpr tt::RigidbodyConstraints kFlatPictureTurns =
    tt::RigidbodyConstraints::FreezeRotationX | tt::RigidbodyConstraints::FreezeRotationY;

/// The blinking face on a round body: a child picture at the body's depth, drawn after it, with its
/// blink animation, which comes to rest on the open eyes. (At the body's own depth a rolling body
/// never turns the face round behind itself.)
SpriteAnimation* AddEyes(tt::Scene& inScene, tt::GameObject* inBody);

tt::Template BallTemplate();
tt::Template BubbleTemplate();
tt::Template CometTemplate();
tt::Template SunBeamTemplate();

/// A planet at home under inParent; with inSnapsBack it springs home after a drag.
tt::GameObject* MakePlanet(tt::Scene& inScene, tt::GameObject* inParent, const tt::Vec3& inHome, float inScale,
                           std::string_view inSprite, bool inSnapsBack);
/// A sports ball ("Soccerball", "Basketball", ...) standing ready.
tt::GameObject* MakeSportsBall(tt::Scene& inScene, tt::GameObject* inParent, const tt::Vec3& inPosition,
                               std::string_view inKind, float inScale);
/// A piece of fruit ("Apple", "Orange", ...) standing ready.
tt::GameObject* MakeFruit(tt::Scene& inScene, tt::GameObject* inParent, const tt::Vec3& inPosition,
                          std::string_view inKind, float inScale);
/// The fruit-eating creature.
tt::GameObject* MakePacDude(tt::Scene& inScene, tt::GameObject* inParent, const tt::Vec3& inPosition);

}  // namespace tiltopia::content
