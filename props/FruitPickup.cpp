#include "props/FruitPickup.h"

#include "engine/math/Quat.h"

namespace tiltopia {

void FruitPickup::Update() {
  tt::GameObject* sphere = _Sphere.Get();
  if (sphere == nullptr) return;
  tt::Transform& t = sphere->GetTransform();
  // About its own local y axis: the turn comes after the current rotation.
  t.SetLocalRotation(t.LocalRotation() * tt::Quat::AngleAxis(RotationSpeed, tt::Vec3::Up()));
}

}  // namespace tiltopia
