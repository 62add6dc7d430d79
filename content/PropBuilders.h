#pragma once
// Builders that put the props into a screen: a group of star pickups with their manager, a rain
// cloud, and lightning bolts. Positions are local to the screen root (the screen is 76.8 units
// wide, objects move in the slab around z 0). The caller keeps the returned pickup manager in the
// screen module, so freezing the screen ends the pickups' animations.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace tt {
class ParticleSystem;
}  // namespace tt

namespace tiltopia {
class Cloud;
class LightningBolts;
class PickupManager;
}  // namespace tiltopia

namespace tiltopia::content {

/// A pickup group from its defaults: change what differs, then build it.
struct PickupGroupDef {
  /// Where each pickup stands, local to the screen.
  std::vector<tt::Vec3> positions{{-20, 8, 0}, {-10, 12, 0}, {0, 14, 0}, {10, 12, 0}, {20, 8, 0}};
  /// Pictures, one per cycle, and the burst colour of each.
  std::vector<std::string> spriteNames{"StarGold", "Sparkle"};
  std::vector<tt::Color> particleColors{{1.f, 0.85f, 0.2f, 1.f}, {0.6f, 0.9f, 1.f, 1.f}};
  /// True: the group returns all at once (and is gathered from the manager's children).
  bool returnAllAtOnce = false;
  float size = 5.f;  // world units across
};

/// A short burst of inCount particles of a picture (not looping, not started by itself), on a child
/// named inName just in front of inParent.
tt::ParticleSystem* AddBurst(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                             std::string_view inPicture, int inCount, float inSize);

/// Builds the group under inScreen and returns its manager.
PickupManager* AddPickupGroup(tt::Scene& inScene, tt::GameObject* inScreen, const PickupGroupDef& inDef = {});

/// A swaying rain cloud at inLocalPosition (its sway reaches the mirrored x on the other side).
Cloud* AddCloud(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inLocalPosition);

/// The local height of the middle of the lightning's bolts, under its object.
inline constexpr float kLightningBoltY = 20.f;
/// Lightning bolts hanging from the top of the screen at the given local x positions.
LightningBolts* AddLightning(tt::Scene& inScene, tt::GameObject* inScreen, const std::vector<float>& inBoltX);

}  // namespace tiltopia::content
