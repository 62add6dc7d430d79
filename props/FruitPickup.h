#pragma once
// Spins a pickup's fruit sphere about its own up axis, a fixed step every frame.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tiltopia {

class FruitPickup : public tt::Behaviour {
 public:
  float RotationSpeed = 1.f;  // degrees per frame
  tt::Ref<tt::GameObject> _Sphere;  // optional

  void Update() override;
};

}  // namespace tiltopia
