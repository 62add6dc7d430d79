#pragma once
// The garden screen's scenery and props, beyond the rain clouds, lightning and flower pickups that
// the prop builders make: a breathing sun, grass and tulips swaying at their own pace, signposts
// that stay upright against the tilt with boards bobbing on them, a bird that rides a cloud, a tree
// whose fruit pickups come from a template (put in place by placeholders) and hedges on both sides
// that reach exactly from the floor to the ceiling of any display.
//
// The idle motion comes from clip animations started with a delay: copies of one clip get different
// offsets and speeds so that they never move in step. Positions are local to the screen root.
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/math/Vec3.h"

namespace tt {
class Animation;
}  // namespace tt

namespace tiltopia {
class PickupManager;
}  // namespace tiltopia

namespace tiltopia::content {

/// Gives inObject a clip animation with inClip as its default clip, started by an AnimationDelay
/// inSkip seconds into the clip at inSpeed.
tt::Animation* AddIdleClip(tt::GameObject* inObject, tt::AnimationClip inClip, float inSkip, float inSpeed);

/// A fruit pickup that spins its shine: the template the tree's placeholders are replaced by.
tt::Template FruitPickupTemplate(float inSize);

/// The garden's own scenery (see above); returns the fruit tree's pickup manager.
PickupManager* AddGarden(tt::Scene& inScene, tt::GameObject* inScreen, tt::GameObject* inCloudForBird);

}  // namespace tiltopia::content
