/*
 * Draws collider outlines as closed lines on the canvas passed to the callback that Install
 * registers. For each call, that callback looks up the current engine and main camera and hands
 * the scene to Draw, which filters objects and components and asks Outline for one shape at a
 * time. Outline projects sample points of the shape to the display and, except for spheres,
 * reduces them to their convex hull. The two member buffers are overwritten for each collider, so
 * one overlay can't draw from two threads at once.
 */
#include "engine/render/ColliderOverlay.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"

namespace tt {
namespace {

// Steps of 9 degrees; the chords stray from the true circle by about 0.3% of the radius, a third
// of a pixel at radius 100.
constexpr int kCircleSegments = 40;
constexpr float kTwoPi = 6.28318530718f;

// Absolute values keep a radius positive under a mirroring (negative) scale.
float Largest(float inA, float inB) { return std::max(std::fabs(inA), std::fabs(inB)); }

// Twice the signed area of the triangle O, A, B: (0,0), (1,0), (0,1) gives 1, swapping the last
// two gives -1, and points on one line give 0.
float Cross(const Vec2& inO, const Vec2& inA, const Vec2& inB) {
  return (inA.x - inO.x) * (inB.y - inO.y) - (inA.y - inO.y) * (inB.x - inO.x);
}

/// The convex hull of ioPoints (in place of them, anticlockwise, no point repeated), using outHull
/// as the work buffer.
void ConvexHull(std::vector<Vec2>& ioPoints, std::vector<Vec2>& outHull) {
  // Both chains rely on this order; the tie on y also puts equal points side by side.
  std::sort(ioPoints.begin(), ioPoints.end(),
            [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  outHull.clear();
  if (ioPoints.size() < 3) {
    outHull = ioPoints;
  } else {
    for (const Vec2& p : ioPoints) {  // lower chain
      while (outHull.size() >= 2 && Cross(outHull[outHull.size() - 2], outHull.back(), p) <= 0.f) outHull.pop_back();
      outHull.push_back(p);
    }
    // Keeps the upper chain from popping the finished lower one, whose last point is its starting
    // base.
    const size_t lower = outHull.size() + 1;
    // Starts at the last but one point, since the last already ends the lower chain; with 8 points
    // i runs from 6 down to 0.
    for (size_t i = ioPoints.size() - 1; i-- > 0;) {  // upper chain
      const Vec2& p = ioPoints[i];
      while (outHull.size() >= lower && Cross(outHull[outHull.size() - 2], outHull.back(), p) <= 0.f) outHull.pop_back();
      outHull.push_back(p);
    }
    outHull.pop_back();  // the first point again
  }
  ioPoints.swap(outHull);
}

// Appends without clearing, so a caller can gather several circles for one hull. The ring lies in
// the world's XY plane whatever the object's rotation.
void AddCircle(const Camera& inCamera, const Vec3& inCentre, float inRadius, std::vector<Vec2>& outPoints) {
  for (int i = 0; i < kCircleSegments; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(kCircleSegments);
    const Vec3 p = inCamera.WorldToScreenPoint(inCentre + Vec3{std::cos(a) * inRadius, std::sin(a) * inRadius, 0.f});
    outPoints.emplace_back(p.x, p.y);
  }
}

}  // namespace

void ColliderOverlay::Install(RenderSystem& inRender, const std::shared_ptr<ColliderOverlay>& inOverlay) {
  inRender.AddOverlay(
      [overlay = inOverlay](Canvas& inCanvas) {
        if (!overlay->enabled) return;
        Engine* engine = Engine::Current();
        const Camera* camera = Camera::Main();
        if (engine != nullptr && camera != nullptr) overlay->Draw(engine->GetScene(), *camera, inCanvas);
      },
      kLayer);
}

void ColliderOverlay::Draw(const Scene& inScene, const Camera& inCamera, Canvas& inCanvas) {
  if (!enabled) return;
  for (const auto& object : inScene.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components()) {
      if (component->IsDestroyed() || !component->IsEnabled()) continue;
      const auto* collider = dynamic_cast<const Collider*>(component.get());
      if (collider == nullptr) continue;
      Outline(*collider, inCamera, m_Points);
      if (m_Points.size() >= 2) {
        inCanvas.DrawLines(m_Points, collider->IsTrigger() ? triggerColor : solidColor, true);
      }
    }
  }
}

// outPoints must not be m_Hull, which serves as the hull's work buffer.
void ColliderOverlay::Outline(const Collider& inCollider, const Camera& inCamera, std::vector<Vec2>& outPoints) {
  outPoints.clear();
  const Transform& t = inCollider.GetTransform();
  const Vec3 scale = t.LossyScale();
  const Vec3 centre = t.TransformPoint(inCollider.Center());
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&inCollider)) {
    // A sphere takes the largest axis of its object's scale, as the physics does.
    const float radius = sphere->Radius() * std::max(Largest(scale.x, scale.y), std::fabs(scale.z));
    AddCircle(inCamera, centre, radius, outPoints);
    return;
  }
  const Quat rotation = t.Rotation();
  if (const auto* box = dynamic_cast<const BoxCollider*>(&inCollider)) {
    const Vec3 half{box->Size().x * std::fabs(scale.x) * 0.5f, box->Size().y * std::fabs(scale.y) * 0.5f,
                    box->Size().z * std::fabs(scale.z) * 0.5f};
    // The bits of corner choose the signs: 5 (binary 101) is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{(corner & 1) != 0 ? half.x : -half.x, (corner & 2) != 0 ? half.y : -half.y,
                       (corner & 4) != 0 ? half.z : -half.z};
      const Vec3 p = inCamera.WorldToScreenPoint(centre + rotation * local);
      outPoints.emplace_back(p.x, p.y);
    }
    ConvexHull(outPoints, m_Hull);
    return;
  }
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&inCollider)) {
    Vec3 axis;
    float along = 0.f, across = 0.f;
    switch (capsule->Direction()) {
      case CapsuleCollider::Axis::X: axis = {1, 0, 0}, along = scale.x, across = Largest(scale.y, scale.z); break;
      case CapsuleCollider::Axis::Y: axis = {0, 1, 0}, along = scale.y, across = Largest(scale.x, scale.z); break;
      case CapsuleCollider::Axis::Z: axis = {0, 0, 1}, along = scale.z, across = Largest(scale.x, scale.y); break;
    }
    const float radius = capsule->Radius() * across;
    // Height counts the round ends: height 2 and radius 0.5 at scale 1 put the circle centres 0.5
    // either side of the middle. A capsule shorter than its diameter clamps to 0 and becomes a
    // circle.
    const float reach = std::max(capsule->Height() * std::fabs(along) * 0.5f - radius, 0.f);
    const Vec3 offset = rotation * axis * reach;
    AddCircle(inCamera, centre + offset, radius, outPoints);
    AddCircle(inCamera, centre - offset, radius, outPoints);
    ConvexHull(outPoints, m_Hull);
    return;
  }
  if (const auto* prism = dynamic_cast<const PrismCollider*>(&inCollider)) {
    // Each corner rounded by the collider's radius; the outline is the hull of those circles.
    const float radius = prism->Rounding() * Largest(scale.x, scale.y);
    for (const Vec2& c : prism->Corners()) {
      // The scale keeps its sign here, unlike for the box, because a mirrored prism need not look
      // the same.
      const Vec3 local{c.x * scale.x, c.y * scale.y, 0.f};
      AddCircle(inCamera, centre + rotation * local, radius, outPoints);
    }
    ConvexHull(outPoints, m_Hull);
  }
}

}  // namespace tt
