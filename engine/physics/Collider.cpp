/*
 * Turns collider settings into Bullet shapes and keeps the current physics world informed of them.
 * Setters store a value and mark the shape dirty; the world's next rebuild then calls ResizeShape,
 * or MakeShape if that returns false, with the absolute world scale. Shapes leave out the centre
 * offset, which is added when they are placed. Enabling, disabling and destruction are passed to
 * the current world and skipped when there is none.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/memory/BlockPool.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tt {
namespace {
// Bullet needs a shape of some size: degenerate sizes are raised to this.
constexpr float kMinSize = 1e-3f;
}  // namespace

// Points exactly on a face count as inside.
bool Bounds::Contains(const Vec3& p) const {
  const Vec3 lo = Min();
  const Vec3 hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Defined here because the header only forward-declares the Bullet types held by unique_ptr, and
// destroying those members needs the full types.
Collider::Collider() = default;
SphereCollider::SphereCollider() = default;
SphereCollider::~SphereCollider() = default;
BoxCollider::BoxCollider() = default;
BoxCollider::~BoxCollider() = default;
CapsuleCollider::CapsuleCollider() = default;
CapsuleCollider::~CapsuleCollider() = default;
PrismCollider::PrismCollider() = default;
PrismCollider::~PrismCollider() = default;

Collider::~Collider() {
  // Events still queued in the world hold raw pointers to this collider, so they must be dropped
  // before its memory goes.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Purge(*this);
}

void Collider::SetTrigger(bool inIsTrigger) {
  if (m_IsTrigger == inIsTrigger) return;
  m_IsTrigger = inIsTrigger;
  MarkShapeDirty();
}

void Collider::SetCenter(const Vec3& inCenter) {
  m_Center = inCenter;
  MarkShapeDirty();
}

Rigidbody* Collider::AttachedRigidbody() const {
  // The owner stays null from registration until the next rebuild, so a registered collider can
  // still fall through to the search below.
  if (m_WorldIndex >= 0 && m_Owner != nullptr) return m_Owner;
  // Not simulated yet: the body it will join.
  for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
    if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb != nullptr && rb->IsActiveAndEnabled()) return rb;
  }
  return nullptr;
}

Bounds Collider::GetBounds() const {
  btVector3 lo;
  btVector3 hi;
  // Triggers are left out because they have their own proxy even when they belong to a body.
  if (m_Shape && m_Owner != nullptr && !m_IsTrigger && m_Owner->m_Body) {
    const btRigidBody& rb = *m_Owner->m_Body;
    btTransform child = btTransform::getIdentity();
    if (m_Owner->m_UsesCompound) {
      const auto* compound = static_cast<const btCompoundShape*>(rb.getCollisionShape());
      // Without a compound the shape sits exactly at the body's pose, so the identity transform is
      // right.
      if (m_ChildIndex < compound->getNumChildShapes()) child = compound->getChildTransform(m_ChildIndex);
    }
    m_Shape->getAabb(rb.getWorldTransform() * child, lo, hi);
  } else if (m_Shape && m_Proxy) {
    m_Shape->getAabb(m_Proxy->getWorldTransform(), lo, hi);
  } else {
    // Not built yet: a shape made now from the Transform.
    const Transform& t = GetTransform();
    const Vec3 scale = Abs(t.LossyScale());
    auto shape = MakeShape(scale);
    shape->getAabb(ToBt(t.TransformPoint(m_Center), t.Rotation()), lo, hi);
  }
  const Vec3 a = FromBt(lo);
  const Vec3 b = FromBt(hi);
  // Corners at -1 and 3 on an axis give centre 1 and extent 2.
  return {(a + b) * 0.5f, (b - a) * 0.5f};
}

void Collider::MarkShapeDirty() {
  m_ShapeDirty = true;
  // An unregistered collider only needs its own flag: registering marks the world dirty anyway.
  if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr && m_WorldIndex >= 0) world->MarkDirty();
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Unregister(*this);
}

void Collider::OnDestroy() {
  // Ends its contact pairs and delivers their exit calls now, while the collider can still be
  // passed as an argument.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Forget(*this);
}

void SphereCollider::SetRadius(float inRadius) {
  m_Radius = std::max(inRadius, kMinSize);
  MarkShapeDirty();
}

// Radius 0.5 at scale (1, 3, 2) gives 1.5.
float SphereCollider::RadiusFor(const Vec3& inScale) const {
  const float s = std::max({inScale.x, inScale.y, inScale.z});
  return std::max(m_Radius * s, kMinSize);
}

void SphereCollider::ReserveShapes(size_t inCount) { BlockPool::Reserve(sizeof(btSphereShape), inCount); }

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& inScale) const {
  return std::make_unique<btSphereShape>(RadiusFor(inScale));
}

bool SphereCollider::ResizeShape(btCollisionShape& ioShape, const Vec3& inScale) const {
  // The cast below is only valid for a sphere.
  if (ioShape.getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
  // Exactly the state a new sphere of this radius starts in (its radius is also its margin).
  static_cast<btSphereShape&>(ioShape).setUnscaledRadius(RadiusFor(inScale));
  return true;
}

void BoxCollider::SetSize(const Vec3& inSize) {
  m_Size = Abs(inSize);
  MarkShapeDirty();
}

// The margin shrinks with the thinnest side: a half size of 0.02 gives 0.006, while 0.5 reaches
// the 0.04 cap.
std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& inScale) const {
  const Vec3 half = Scale(m_Size, inScale) * 0.5f;
  auto box = std::make_unique<btBoxShape>(
      btVector3(std::max(half.x, kMinSize), std::max(half.y, kMinSize), std::max(half.z, kMinSize)));
  // The default margin is fine for our sizes but must not exceed a thin side.
  box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z}) + kMinSize));
  return box;
}

void CapsuleCollider::SetRadius(float inRadius) {
  m_Radius = std::max(inRadius, kMinSize);
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float inHeight) {
  m_Height = std::max(inHeight, 0.f);
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(Axis inAxis) {
  m_Direction = inAxis;
  MarkShapeDirty();
}

// Bullet takes the cylinder's length without the caps. Radius 0.5 and height 2 along Y at scale
// (1, 2, 3) give r = 1.5 and a cylinder of 4 - 3 = 1. A height below two radii leaves a cylinder
// of 0, which is a sphere.
std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vec3& inScale) const {
  const int axis = static_cast<int>(m_Direction);
  const float along = inScale[axis];
  // The modulo picks the two cross axes: for Z (2) they are 0 and 1.
  const float across = std::max(inScale[(axis + 1) % 3], inScale[(axis + 2) % 3]);
  const float r = std::max(m_Radius * across, kMinSize);
  const float cylinder = std::max(m_Height * along - 2.f * r, 0.f);
  switch (m_Direction) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    // Bullet's plain capsule already stands along Y.
    case Axis::Y: break;
  }
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

void PrismCollider::SetCorners(std::vector<Vec2> inCorners) {
  m_Corners = std::move(inCorners);
  MarkShapeDirty();
}

void PrismCollider::SetRounding(float inRadius) {
  m_Rounding = std::max(inRadius, 0.f);
  MarkShapeDirty();
}

void PrismCollider::SetDepth(float inDepth) {
  m_Depth = std::max(inDepth, kMinSize);
  MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> PrismCollider::MakeShape(const Vec3& inScale) const {
  auto hull = std::make_unique<btConvexHullShape>();
  const float half = std::max(m_Depth * inScale.z * 0.5f - m_Rounding, kMinSize);
  for (const Vec2& c : m_Corners) {
    // Each corner becomes a front and a back point. Passing false puts off the bounds update, so
    // recalcLocalAabb must follow the last point.
    for (const float z : {-half, half}) hull->addPoint(btVector3(c.x * inScale.x, c.y * inScale.y, z), false);
  }
  // With no outline, a single point keeps the hull from being empty.
  if (m_Corners.empty()) hull->addPoint(btVector3(0, 0, 0), false);
  hull->recalcLocalAabb();
  // A convex hull's margin lies outside its points: the rounding (held off zero, which Bullet's
  // contact search handles badly).
  const float across = std::max(inScale.x, inScale.y);
  hull->setMargin(std::max(m_Rounding * across, 0.01f));
  return hull;
}

}  // namespace tt
