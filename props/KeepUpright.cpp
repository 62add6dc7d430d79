/*
 * Every frame this overwrites the object's z rotation while a game manager exists.
 */
#include "props/KeepUpright.h"

#include "core/GameManager.h"
#include "ui/Utils.h"

namespace tiltopia {

void KeepUpright::Update() {
  const GameManager* gm = GameManager::Instance.Get();
  if (Enabled && gm != nullptr) Utils::SetRotationZ(GetTransform(), gm->UpAngle + OffsetAngle);
}

}  // namespace tiltopia
