/*
 * Passes an entering collider through the orientation gate and the filter, then hands the object
 * that carries the BallBase, either the collider's own or its parent, to the game manager for
 * removal.
 */
#include "field/Killer.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "objects/BallBase.h"
#include "objects/Planet.h"

namespace tiltopia {

void Killer::OnTriggerEnter(tt::Collider& inOther) {
  if (!PassesOrientationGate(_ActiveState)) return;
  GameManager* gm = GameManager::Instance.Get();
  if (gm == nullptr) return;
  tt::GameObject& own = inOther.GetGameObject();
  // A planet fails this test and falls through to the parent lookup, so its own object is not
  // destroyed here.
  if (BallBase* base = own.GetComponent<BallBase>();
      base != nullptr && own.GetComponent<Planet>() == nullptr) {
    if (MatchesFilter(*base, TypesToKill, ColorsToKill)) gm->DestroyBall(&own);
    return;
  }
  // A collider on a child: a bubble's shell, or a piece of a bigger object.
  tt::GameObject* parent = own.Parent();
  if (parent == nullptr) return;
  const BallBase* parentBase = parent->GetComponent<BallBase>();
  if (parentBase == nullptr || !MatchesFilter(*parentBase, TypesToKill, ColorsToKill)) return;
  if (own.CompareTag("Bubble")) {
    gm->ReturnBubbleToCache(parent);
  } else {
    gm->DestroyBall(parent);
  }
}

}  // namespace tiltopia
