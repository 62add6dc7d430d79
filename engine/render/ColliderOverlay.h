#pragma once
// A picture of the physics for whoever tunes a screen: the outline of every enabled collider on an
// active object, as the main camera sees it, drawn over the finished frame. Solid colliders and
// triggers take different colours. Spheres are circles, boxes the outline of their eight corners
// seen along the camera's axis (a rectangle unless the box is turned out of the screen's plane),
// capsules their two end circles joined.
//
// The overlay draws through the render system's overlay canvas; Install registers it, and its
// `enabled` flag switches it on and off from one frame to the next. Its buffers are kept, so a steady
// frame with the overlay on allocates nothing once they have grown.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace tt {

class Camera;
class Canvas;
class Collider;
class RenderSystem;
class Scene;

class ColliderOverlay {
 public:
  /// Layer of the overlay among the render system's overlay callbacks: above the widgets.
  static constexpr int kLayer = 1000;

  bool enabled = false;
  Color solidColor{0.15f, 1.f, 0.3f, 1.f};
  Color triggerColor{1.f, 0.3f, 0.85f, 1.f};

  /// Registers a drawing of inOverlay's colliders with inRender. The render system keeps the overlay
  /// alive; the caller keeps its handle to switch it.
  static void Install(RenderSystem& inRender, const std::shared_ptr<ColliderOverlay>& inOverlay);

  /// Draws the outlines of inScene's colliders as inCamera sees them (when enabled).
  void Draw(const Scene& inScene, const Camera& inCamera, Canvas& inCanvas);

  /// The closed outline of one collider in display pixels (pixels from the top-left); empty for a
  /// collider of no known shape.
  void Outline(const Collider& inCollider, const Camera& inCamera, std::vector<Vec2>& outPoints);

 private:
  std::vector<Vec2> m_Points;
  std::vector<Vec2> m_Hull;
};

}  // namespace tt
