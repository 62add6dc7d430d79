#pragma once
// A touchable area of a screen: what a touch on its collider spawns, upright or upside down.
#include "core/Enums.h"
#include "engine/core/Behaviour.h"

namespace tiltopia {

class SpawnZone : public tt::Behaviour {
 public:
  tiltopia::SpawnType SpawnType = tiltopia::SpawnType::None;  // what a touch spawns now; rewritten every frame
  tiltopia::SpawnType UprightSpawn = tiltopia::SpawnType::None;
  tiltopia::SpawnType InvertedSpawn = tiltopia::SpawnType::None;
  float zOffset = 0.f;

  void Start() override;
  void Update() override;
};

}  // namespace tiltopia
