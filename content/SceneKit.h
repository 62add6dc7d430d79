#pragma once
// Small helpers for building the play scene: objects placed under a parent, coloured quads and
// sprites, static walls.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace tiltopia::content {

/// A new object under inParent (a root when null) at a local position.
tt::GameObject* MakeObject(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                           const tt::Vec3& inLocalPosition = {});
/// A flat quad of a named picture (or plain colour when inSprite is empty), inSize world units.
tt::GameObject* MakeQuad(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                         const tt::Vec3& inLocalPosition, const tt::Vec2& inSize, std::string_view inSprite,
                         const tt::Color& inTint, int inSortingOrder = 0);
/// A solid box that never moves, tagged "Wall" when inIsWall, with the wall knock sound when inKnocks.
tt::GameObject* MakeWall(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                         const tt::Vec3& inLocalPosition, const tt::Vec3& inSize, bool inKnocks);

/// The narrowest a toy's touch shape may be, world units: at 1080 x 1920 (14 pixels a unit) about
/// 124 pixels, 8.5 mm on a 6-inch phone, a little more than a small finger's pad.
inline constexpr float kFingerWidth = 8.8f;
/// A touch-only stand-in for the toy inTarget, on a new child of inParent at inLocalPosition, for
/// a toy whose own collider is smaller than a finger: an object on the touch-only layer (it meets
/// nothing; touch rays find it and reach inTarget through it) that still needs its trigger shape.
tt::GameObject* MakeTouchArea(tt::Scene& inScene, tt::GameObject* inParent, tt::GameObject* inTarget,
                              const tt::Vec3& inLocalPosition = {});
/// The same with its shape: a trigger sphere kFingerWidth across.
tt::GameObject* AddTouchArea(tt::Scene& inScene, tt::GameObject* inParent, tt::GameObject* inTarget,
                             const tt::Vec3& inLocalPosition = {});

}  // namespace tiltopia::content
