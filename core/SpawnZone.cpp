// What a touch on a spawn zone produces follows the device's orientation every frame.
#include "core/SpawnZone.h"

#include "core/GameManager.h"
#include "engine/core/Transform.h"

namespace tiltopia {

void SpawnZone::Start() {
  // The surface is pushed back; spawns appear zOffset in front of the hit point, on the old surface.
  tt::Transform& t = GetTransform();
  tt::Vec3 p = t.LocalPosition();
  p.z += zOffset;
  t.SetLocalPosition(p);

  // A zone set up with one type only spawns it in both orientations.
  if (UprightSpawn != tiltopia::SpawnType::None) {
    SpawnType = UprightSpawn;
  } else if (InvertedSpawn != tiltopia::SpawnType::None) {
    SpawnType = InvertedSpawn;
  } else {
    UprightSpawn = SpawnType;
    InvertedSpawn = SpawnType;
  }
}

void SpawnZone::Update() {
  const GameManager* game = GameManager::Instance.Get();
  SpawnType = game != nullptr && game->IsInverted ? InvertedSpawn : UprightSpawn;
}

}  // namespace tiltopia
