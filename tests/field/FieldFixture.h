#pragma once
// The play test scene with a weightless first screen, for the field pieces: helpers place trigger
// volumes on screen 0, spawn play objects there with a given velocity, and turn the device.
#include <string_view>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {

class FieldFixture : public PlayFixture {
 protected:
  FieldFixture() { def.screens[0].gravity = {0, 0, 0}; }

  /// A trigger box on screen 0 centred at a world point; its object carries T, which is returned.
  template <class T>
  T* AddTrigger(std::string_view inName, const tt::Vec3& inWorld, const tt::Vec3& inSize) {
    tt::GameObject* root = &screen(0).GetGameObject();
    tt::GameObject* go = scene().CreateObject(inName, root);
    go->GetTransform().SetPosition(inWorld);
    auto* box = go->AddComponent<tt::BoxCollider>();
    box->SetSize(inSize);
    box->SetTrigger(true);
    return go->AddComponent<T>();
  }

  /// The newest counted object (valid this frame).
  tt::GameObject* Newest() { return gm()._ActiveBalls.back().Get(); }

  /// A ball of a colour at a world point of screen 0, moving at inVelocity.
  tt::GameObject* SpawnBallAt(const tt::Vec3& inWorld, BallColor inColor, const tt::Vec3& inVelocity = {},
                              float inRadius = -1.f) {
    gm().SpawnBall(inWorld, inColor, {}, inRadius, true);
    tt::GameObject* go = Newest();
    go->GetComponent<tt::Rigidbody>()->SetVelocity(inVelocity);
    return go;
  }

  /// Upside down (y reading well past the threshold) or upright.
  void HoldInverted(bool inInverted) { Tilt(inInverted ? tt::Vec3{0, 0.5f, 0} : tt::Vec3{0, -1, 0}); }

  static tt::Vec3 VelocityOf(const tt::Ref<tt::GameObject>& inObject) {
    return inObject->GetComponent<tt::Rigidbody>()->Velocity();
  }
};

}  // namespace tiltopia::test
