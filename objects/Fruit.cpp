/*
 * Runs a blink that keeps itself going, since each blink schedules the next one 1 to 5 seconds
 * later, turns _RotationTarget a step further each frame, and destroys its own object when a
 * PacDude enters the trigger.
 */
#include "objects/Fruit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "props/PacDude.h"
#include "props/SpriteAnimation.h"

namespace tiltopia {

void Fruit::Start() { Invoke<&Fruit::BlinkEyes>("BlinkEyes", tt::Random::Range(0.f, 5.f)); }

void Fruit::BlinkEyes() {
  if (SpriteAnimation* anim = _BlinkAnim.Get()) anim->Play();
  CancelInvoke("BlinkEyes");
  Invoke<&Fruit::BlinkEyes>("BlinkEyes", tt::Random::Range(1.f, 5.f));
}

void Fruit::Update() {
  if (tt::GameObject* target = _RotationTarget.Get()) {
    tt::Transform& t = target->GetTransform();
    t.SetLocalRotation(t.LocalRotation() * tt::Quat::AngleAxis(RotationSpeed, tt::Vec3::Up()));
  }
}

void Fruit::OnTriggerEnter(tt::Collider& inOther) {
  // Only the creature eats fruit; balls and walls leave it alone.
  if (inOther.GetGameObject().GetComponent<PacDude>() == nullptr) return;
  // The check keeps a second contact from destroying an object that is already destroyed.
  if (!GetGameObject().IsDestroyed()) GetScene().Destroy(&GetGameObject());
}

}  // namespace tiltopia
