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

}  // namespace tiltopia::content
