#include "props/BillboardSprite.h"

#include "core/GameManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "ui/Utils.h"

namespace tiltopia {

void BillboardSprite::Awake() {
  if (!_Camera) _Camera = tt::Camera::Main();
  if (_Parent) _InitPosition = GetTransform().LocalPosition();
}

void BillboardSprite::Update() {
  tt::Transform& self = GetTransform();
  // Looking along the camera's forward axis with its up axis as up is the camera's own rotation.
  if (const tt::Camera* camera = _Camera.Get()) self.SetRotation(camera->GetTransform().Rotation());
  if (const tt::GameObject* parentObject = _Parent.Get()) {
    const tt::Transform& parent = parentObject->GetTransform();
    self.SetPosition(parent.Position() + _InitPosition * parent.LocalScale().x);
  }
  const GameManager* gm = GameManager::Instance.Get();
  if (ShouldUprightToGravity && gm != nullptr) Utils::SetRotationZ(self, -gm->UpAngle);
}

}  // namespace tiltopia
