#pragma once
// What a collision call tells a behaviour about the contact: the other collider, its object and
// body, the relative velocity at impact and the touching point. Passed by reference for the length
// of the call only.
#include "engine/math/Vec3.h"

namespace tt {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  /// World position of the contact, on the other collider's surface.
  Vec3 point;
  /// Unit normal at the contact, pointing from the other collider towards the receiving one.
  Vec3 normal;
  /// Penetration as a negative distance (0 when just touching), world units.
  float separation = 0.f;
};

struct Collision {
  /// The other side of the contact.
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  /// The other side's body, or null for a collider without one.
  Rigidbody* rigidbody = nullptr;
  /// Linear velocity of the other side relative to the receiving side, taken just before the physics
  /// step in which the contact was resolved (so on enter it is the impact, not the rebound). A head-on
  /// meeting at +10 and -10 units/s gives a length of 20.
  Vec3 relativeVelocity;
  /// The deepest point of the contact (one per collider pair).
  ContactPoint contact;
};

}  // namespace tt
