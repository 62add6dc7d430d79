#include "pinball/FlipperGuard.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"

namespace tiltopia {
namespace {

// A ball's radius: half its largest scale (play objects are unit spheres scaled by their size).
float RadiusOf(const tt::GameObject& inBall) {
  const tt::Vec3 s = inBall.GetTransform().LossyScale();
  return 0.5f * std::max({std::fabs(s.x), std::fabs(s.y)});
}

}  // namespace

FlipperGuard::Entry* FlipperGuard::Slot(const tt::Ref<tt::GameObject>& inBall) {
  Entry* free = nullptr;
  for (Entry& e : m_Entries) {
    if (e.ball == inBall && e.ball) return &e;
    if (free == nullptr && !e.ball) free = &e;
  }
  if (free != nullptr) {
    free->ball = inBall;
    free->seen = false;
  }
  return free;
}

void FlipperGuard::FixedUpdate() {
  ScreenManager* screens = ScreenManager::Instance.Get();
  ScreenModule* current = screens != nullptr ? screens->CurrentScreen.Get() : nullptr;
  if (current == nullptr) return;
  if (!GetGameObject().ActiveInHierarchy()) return;
  const tt::Transform& bat = GetTransform();
  const tt::HingeJoint* hinge = GetGameObject().GetComponent<tt::HingeJoint>();
  const tt::Vec3 pivot = bat.TransformPoint(hinge != nullptr ? hinge->anchor : tt::Vec3{});
  const tt::Vec3 along = bat.Right() * _Direction;  // from the hinge towards the tip
  const tt::Vec3 up = bat.Up();                     // the face of local +y
  tt::Rigidbody* batBody = GetGameObject().GetComponent<tt::Rigidbody>();
  const tt::Vec3 spin = batBody != nullptr ? batBody->AngularVelocity() : tt::Vec3{};

  for (const tt::Ref<tt::GameObject>& ref : current->ActiveBalls) {
    tt::GameObject* ball = ref.Get();
    if (ball == nullptr) continue;
    tt::Rigidbody* body = ball->GetComponent<tt::Rigidbody>();
    if (body == nullptr) continue;
    const tt::Vec3 p = body->Position();
    const tt::Vec3 d{p.x - pivot.x, p.y - pivot.y, 0.f};
    const float s = d.x * along.x + d.y * along.y;  // along the bat
    const float n = d.x * up.x + d.y * up.y;        // across it
    const float r = RadiusOf(*ball);
    Entry* e = Slot(ref);
    if (e == nullptr) continue;
    // Only balls over the bat's length, within a bat's length of it (as far as it can swing in a
    // step), are watched; others lose their record, so a ball that goes round the tip starts afresh
    // on its new side.
    const bool over = s >= 0.f && s <= _Length;
    const float reach = _HalfThickness + r;
    if (!over || std::fabs(n) > _Length) {
      e->seen = false;
      continue;
    }
    if (e->seen && e->side != 0.f && (n > 0.f) != (e->side > 0.f)) {
      // It crossed the bat: back in front of the face it was on, moving off with the bat's surface.
      const float sign = e->side > 0.f ? 1.f : -1.f;
      const tt::Vec3 back = pivot + along * s + up * (sign * (reach + 0.05f));
      body->SetPosition({back.x, back.y, p.z});
      const tt::Vec3 arm = along * s;
      const tt::Vec3 surface{-spin.z * arm.y, spin.z * arm.x, 0.f};
      tt::Vec3 v = body->Velocity();
      const float into = (v.x - surface.x) * up.x * sign + (v.y - surface.y) * up.y * sign;
      if (into < 0.f) v = v - up * (sign * into);  // drop the part that would carry it into the bat
      v = v + surface;
      body->SetVelocity({v.x, v.y, v.z});
      ++m_Corrections;
      e->side = sign * reach;
      continue;
    }
    e->side = n;
    e->seen = true;
  }
  // Records of balls that are gone free their slots.
  for (Entry& entry : m_Entries) {
    if (!entry.ball) entry.seen = false;
  }
}

}  // namespace tiltopia
