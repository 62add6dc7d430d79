/*
 * Mirrors one velocity component of a body that enters against the allowed direction; the wall
 * acts only on entry and leaves the position alone.
 */
#include "field/OneWayCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace tiltopia {

// Flips only the component that opposes the direction: for Right, (-3, 2) becomes (3, 2), while
// (3, 2) passes unchanged.
tt::Vec3 OneWayCollider::Reflect(tiltopia::ReflectDirection inDirection, const tt::Vec3& inVelocity) {
  tt::Vec3 v = inVelocity;
  switch (inDirection) {
    case ReflectDirection::Left:
      if (v.x > 0.f) v.x = -v.x;
      break;
    case ReflectDirection::Right:
      if (v.x < 0.f) v.x = -v.x;
      break;
    case ReflectDirection::Up:
      if (v.y < 0.f) v.y = -v.y;
      break;
    case ReflectDirection::Down:
      if (v.y > 0.f) v.y = -v.y;
      break;
    case ReflectDirection::None:
      break;
  }
  return v;
}

void OneWayCollider::OnTriggerEnter(tt::Collider& inOther) {
  tt::Rigidbody* body = inOther.GetGameObject().GetComponent<tt::Rigidbody>();
  if (body == nullptr || ReflectDirection == ReflectDirection::None) return;
  const tt::Vec3 v = body->Velocity();
  const tt::Vec3 reflected = Reflect(ReflectDirection, v);
  // A body already moving the allowed way is not written to.
  if (reflected.x != v.x || reflected.y != v.y) body->SetVelocity(reflected);
}

}  // namespace tiltopia
