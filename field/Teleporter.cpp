#include "field/Teleporter.h"

#include "engine/physics/Collider.h"
#include "objects/Ball.h"
#include "objects/BallBase.h"
#include "pinball/PinBallModule.h"

namespace tiltopia {
namespace {

// The play object of a collider: on the collider's own object, or on its parent (bubbles carry
// their collider on a child).
BallBase* OwningBallBase(tt::Collider& inCollider) {
  tt::GameObject& own = inCollider.GetGameObject();
  if (BallBase* base = own.GetComponent<BallBase>()) return base;
  tt::GameObject* parent = own.Parent();
  return parent != nullptr ? parent->GetComponent<BallBase>() : nullptr;
}

}  // namespace

bool Teleporter::ShouldSend(const BallBase& inObject) const {
  if (inObject.LastTeleporter == this) return false;
  return MatchesFilter(inObject, TypesToEffect, ColorsToEffect);
}

void Teleporter::OnEnable() { m_SteppedAt = GetTransform().Position(); }

void Teleporter::FixedUpdate() {
  const tt::Vec3 at = GetTransform().Position();
  m_JustMoved = at != m_SteppedAt;
  m_SteppedAt = at;
}

void Teleporter::OnTriggerEnter(tt::Collider& inOther) {
  // A teleporter that has just been moved (the window resized) finds itself over what was already
  // there: nothing came in through it, so it sends nothing and takes nothing, and what it finds it
  // leaves alone until that has left it, as if it had just arrived.
  if (m_JustMoved) {
    if (BallBase* base = OwningBallBase(inOther)) base->LastTeleporter = this;
    return;
  }
  // The pinball table's claim on extra balls comes first: it removes all but the screen's last ball.
  if (PinBallModule* table = _PinBallModule.Get()) {
    if (Ball* ball = inOther.GetGameObject().GetComponent<Ball>(); ball != nullptr && table->DestroyMultiball(*ball)) {
      return;
    }
  }
  if (!PassesOrientationGate(_ActiveState)) return;
  BallBase* base = OwningBallBase(inOther);
  if (base == nullptr || base->IsDragging() || !ShouldSend(*base)) return;
  tt::GameObject* destination = _Destination.Get();
  if (destination == nullptr) return;
  tt::Transform& t = base->GetTransform();
  const tt::Vec3 to = destination->GetTransform().Position();
  t.SetPosition({to.x, to.y, t.Position().z});
  if (Teleporter* arrival = destination->GetComponent<Teleporter>()) base->LastTeleporter = arrival;
}

void Teleporter::OnTriggerExit(tt::Collider& inOther) {
  BallBase* base = OwningBallBase(inOther);
  if (base != nullptr && base->LastTeleporter == this) base->LastTeleporter.Reset();
}

}  // namespace tiltopia
