#include "objects/BallBase.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "objects/Planet.h"
#include "props/PacDude.h"

namespace tiltopia {
namespace {

// A new object cannot be grabbed for this long, so a finger spawning balls does not grab them.
constexpr float kDragReadyDelay = 2.5f;
// The z freeze outlasts the release by this much, so a quick regrab keeps the body in its plane.
constexpr float kUnfreezeDelay = 0.2f;

// The turns a body is built without: a play object is a flat picture facing the glass, so the scene
// may forbid it to turn about x and y, and a drag (which freezes z and lets go of it afterwards) keeps
// those. Every other freeze is the drag's own.
tt::RigidbodyConstraints KeptFreezes(const tt::Rigidbody& inBody) {
  return inBody.Constraints() & (tt::RigidbodyConstraints::FreezeRotationX | tt::RigidbodyConstraints::FreezeRotationY);
}

}  // namespace

void BallBase::Awake() {
  if (IsDraggable) Invoke<&BallBase::SetDragReady>("SetDragReady", kDragReadyDelay);
}

void BallBase::SetDragReady() { IsDragReady = true; }

void BallBase::SetDraggable(bool inState) {
  IsDraggable = inState;
  IsDragReady = inState;
  CancelInvoke("SetDragReady");
}

void BallBase::SetIsDragging(bool inDragging) {
  _IsDragging = inDragging;
  const tt::GameObject& go = GetGameObject();
  // Planets are placed by hand while dragged and the creature keeps its own freezes.
  if (go.GetComponent<Planet>() != nullptr || go.GetComponent<PacDude>() != nullptr) return;
  if (inDragging) {
    if (tt::Rigidbody* body = go.GetComponent<tt::Rigidbody>()) {
      body->SetConstraints(tt::RigidbodyConstraints::FreezePositionZ | KeptFreezes(*body));
    }
  } else {
    Invoke<&BallBase::UnfreezeConstraints>("UnfreezeConstraints", kUnfreezeDelay);
  }
}

void BallBase::UnfreezeConstraints() {
  if (_IsDragging) return;
  if (tt::Rigidbody* body = GetGameObject().GetComponent<tt::Rigidbody>()) {
    body->SetConstraints(KeptFreezes(*body));
  }
}

void BallBase::DestroyBall() {
  if (GameManager* gm = GameManager::Instance.Get()) gm->DestroyBall(&GetGameObject());
}

BallBase* FindBallBase(const tt::GameObject& inObject) { return inObject.GetComponent<BallBase>(); }

}  // namespace tiltopia
