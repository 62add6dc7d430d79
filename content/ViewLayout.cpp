/*
 * Moves already built pieces when the view's half height changes and keeps the physics in step
 * with them. Add and Refit pass the half height to the rules, and the piece movers write a new
 * local pose and then go through Settle, which reseats static colliders before hanging a hinged
 * body anew. A piece already at its target is left alone, so its motion and its hinge carry on
 * undisturbed. m_HalfView keeps the height last laid out, so a frame without a change costs one
 * comparison.
 */
#include "content/ViewLayout.h"

#include <cmath>
#include <utility>

#include "engine/camera/Display.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "objects/BallBase.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"

namespace tiltopia::content {
namespace {

// A hinge holds its body to the place it had when the joint first took effect. A body moved by
// hand gets a fresh joint with the same settings, which takes effect where the body now is, after
// the body itself has rejoined the physics there (its pose is read anew, its motion stops).
void Rehang(tt::GameObject& ioBody) {
  tt::HingeJoint* old = ioBody.GetComponent<tt::HingeJoint>();
  tt::Rigidbody* body = ioBody.GetComponent<tt::Rigidbody>();
  // A hinge that has not awoken has not yet fixed its place, so it needs no replacement after a
  // move.
  if (old == nullptr || body == nullptr || !old->HasAwoken()) return;
  // Every setting is copied out before Destroy, because the new joint starts from defaults and the
  // old one is given up.
  const bool enabled = old->IsEnabled();
  tt::Ref<tt::Rigidbody> connected = old->connectedBody;
  const tt::Vec3 anchor = old->anchor;
  const tt::Vec3 axis = old->axis;
  const bool useLimits = old->UseLimits();
  const tt::JointLimits limits = old->Limits();
  const bool useSpring = old->UseSpring();
  const tt::JointSpring spring = old->Spring();
  const bool softened = old->SpringSoftened();
  ioBody.GetScene().Destroy(old);
  if (body->IsActiveAndEnabled()) {
    // Only a body that is in play is toggled, so one that was switched off stays off.
    body->SetEnabled(false);
    body->SetEnabled(true);
  }
  auto* hinge = ioBody.AddComponent<tt::HingeJoint>();
  hinge->connectedBody = connected;
  hinge->anchor = anchor;
  hinge->axis = axis;
  hinge->SetUseLimits(useLimits);
  hinge->SetLimits(limits);
  hinge->SetUseSpring(useSpring);
  hinge->SetSpring(spring);
  hinge->SetSpringSoftened(softened);
  hinge->SetEnabled(enabled);
}

void Settle(tt::GameObject& ioPiece) {
  ScreenModule::ReseatStaticColliders(ioPiece);
  Rehang(ioPiece);
}

}  // namespace

float ViewLayout::HalfView() { return ScreenManager::HalfViewHeight(); }

void ViewLayout::Add(Rule inRule) {
  const float half = HalfView();
  // Run before the move below, which may leave inRule empty.
  inRule(half);
  m_Rules.push_back(std::move(inRule));
  m_HalfView = half;
}

void ViewLayout::Refit() {
  const float half = HalfView();
  if (half == m_HalfView) return;
  m_HalfView = half;
  // A rule must not call Add on this same layout: push_back could reallocate the list while this
  // loop walks it.
  for (const Rule& rule : m_Rules) rule(half);
}

ViewLayout& LayoutOf(tt::GameObject& inScreen) {
  if (ViewLayout* layout = inScreen.GetComponent<ViewLayout>()) return *layout;
  return *inScreen.AddComponent<ViewLayout>();
}

void MovePiece(tt::GameObject& ioPiece, const tt::Vec3& inLocalPosition) {
  tt::Transform& t = ioPiece.GetTransform();
  if (t.LocalPosition() == inLocalPosition) return;
  t.SetLocalPosition(inLocalPosition);
  Settle(ioPiece);
}

void MovePieceY(tt::GameObject& ioPiece, float inLocalY) {
  tt::Vec3 at = ioPiece.GetTransform().LocalPosition();
  at.y = inLocalY;
  MovePiece(ioPiece, at);
}

void MovePieceYHolding(tt::GameObject& ioPiece, float inLocalY, float inReach) {
  const tt::Vec3 before = ioPiece.GetTransform().Position();
  MovePieceY(ioPiece, inLocalY);
  // The shift is taken in world space, as the balls may hang under other parents. A piece going
  // from world y 30 to 36 gives (0, 6, 0); with a reach of 3, a ball 1 to the side at y 29 is
  // about 1.4 away and goes to y 35.
  const tt::Vec3 shift = ioPiece.GetTransform().Position() - before;
  if (shift == tt::Vec3{}) return;
  const ScreenModule* screen = ioPiece.GetComponentInParent<ScreenModule>();
  if (screen == nullptr) return;
  for (const tt::Ref<tt::GameObject>& ref : screen->ActiveBalls) {
    tt::GameObject* ball = ref.Get();
    if (ball == nullptr) continue;
    if (const BallBase* base = ball->GetComponent<BallBase>(); base != nullptr && base->IsDragging())
      continue;
    tt::Transform& t = ball->GetTransform();
    const tt::Vec3 at = t.Position();
    // Distance is measured from the old place and in x and y only, so a difference in depth never
    // leaves a ball behind.
    if (std::hypot(at.x - before.x, at.y - before.y) > inReach) continue;
    t.SetPosition(at + shift);  // a body keeps its (held, near zero) velocity
  }
}

void MovePiece(tt::GameObject& ioPiece, const tt::Vec3& inLocalPosition, float inDegrees) {
  tt::Transform& t = ioPiece.GetTransform();
  const tt::Quat turn = tt::Quat::Euler(0.f, 0.f, inDegrees);
  // Both place and turn must match to skip the move; the turn replaces the old rotation, so
  // repeating a rule adds nothing.
  if (t.LocalPosition() == inLocalPosition && t.LocalRotation() == turn) return;
  t.SetLocalPosition(inLocalPosition);
  t.SetLocalRotation(turn);
  Settle(ioPiece);
}

}  // namespace tiltopia::content
