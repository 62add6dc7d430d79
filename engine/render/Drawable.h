#pragma once
// The base of every component the render system draws in the world (mesh and sprite renderers,
// trails, particle systems). Drawables are drawn back to front: larger world z first (z points into
// the screen, so larger is farther), then by sortingOrder (higher on top), then in creation order
// (later on top). Only drawables that are enabled on an object active in the hierarchy are drawn or
// simulated.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"

namespace tt {

class DrawContext;
class Transform;

class Drawable : public Component {
 public:
  /// Order among drawables at the same depth; higher draws on top.
  int sortingOrder = 0;
  /// The picture shows something round (a ball, a face on it) that looks the same from every side:
  /// it always faces the camera and follows only its object's turn about the screen's axis, however
  /// the object tumbles. Off (the default), the picture is a flat card (see ScreenAxesOf).
  bool facesCamera = false;

  Drawable();
  ~Drawable() override = default;

  /// Depth for sorting: the object's world z.
  float Depth() const;
  /// Creation order, for ties (a process-wide counter).
  uint64_t CreationIndex() const { return m_CreationIndex; }

  /// Advances whatever moves by itself (trails, particles) by inDelta seconds of game time.
  virtual void Simulate(float /*inDelta*/) {}
  /// Draws this frame's picture.
  virtual void Draw(const DrawContext& inContext) = 0;

 private:
  uint64_t m_CreationIndex;
};

/// A drawable's material: shared (many renderers show the same one) until GetMaterial() is first
/// called, which gives this renderer its own copy.
class MaterialSlot {
 public:
  /// The material as it stands (shared or own); never null (a white material by default).
  const std::shared_ptr<Material>& SharedMaterial() const;
  /// Shows inMaterial as it is, shared with whoever else holds it.
  void SetSharedMaterial(std::shared_ptr<Material> inMaterial);
  /// This renderer's own material, copied from the shared one the first time.
  Material& GetMaterial();
  /// Replaces the material by inMaterial, now owned by this renderer alone (as GetMaterial would).
  void SetMaterial(const Material& inMaterial);

 private:
  mutable std::shared_ptr<Material> m_Material;
  bool m_Owned = false;
};

/// How a drawable's flat picture lies on screen (display pixels, y down): `across` is where its local
/// x axis points and `down` where its local -y axis points, each as long as a unit of that axis looks
/// from the camera. The camera looks along z without perspective, so a turn about z only turns the
/// picture, while a turn about its own x or y axis foreshortens it (turned 60 degrees about y it is
/// half as wide) and mirrors it once past 90 degrees (its axis then points the other way).
struct ScreenAxes {
  Vec2 across{1, 0};
  Vec2 down{0, 1};
};
/// inFacesCamera: the picture shows something round and follows only the turn about the screen's
/// axis (see Drawable::facesCamera).
ScreenAxes ScreenAxesOf(const Transform& inTransform, bool inFacesCamera);

}  // namespace tt
