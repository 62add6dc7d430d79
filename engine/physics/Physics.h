#pragma once
// The physics facade game code talks to: world gravity, ray casts and the 32 x 32 layer collision
// matrix. The world itself (PhysicsWorld) is a Subsystem driven by the engine loop; these statics
// read and write the settings it applies before every step.
//
// Units: world units (x right, y up, z into the screen), seconds, world units per second.
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/math/Vec3.h"

namespace tt {

class Collider;
class GameObject;
class Rigidbody;

inline constexpr uint32_t kAllLayers = 0xffffffffu;

/// The nearest thing a ray met. Pointers are valid for the current frame only.
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  /// The body the collider belongs to, or null for a collider without one.
  Rigidbody* rigidbody = nullptr;
  Vec3 point;
  /// Surface normal at the hit point, unit length, pointing back towards the ray's origin side.
  Vec3 normal;
  /// From the ray's origin to the point, world units.
  float distance = 0.f;
};

class Physics {
 public:
  /// World gravity in world units / s^2; applied to every body before each physics step.
  static inline Vec3 gravity{0.f, -9.81f, 0.f};

  /// The nearest collider the ray meets within inMaxDistance (triggers included), restricted to
  /// colliders whose object's layer bit is set in inLayerMask. A ray that starts inside a shape does
  /// not hit that shape. False (and outHit untouched) when nothing is hit or no world exists.
  static bool Raycast(const Ray& inRay, float inMaxDistance, RaycastHit& outHit,
                      uint32_t inLayerMask = kAllLayers);

  /// Whether layers a and b (0-31) stop colliding with each other. The matrix is symmetric;
  /// every pair collides by default. Applies to collisions and triggers, not to ray casts.
  static void IgnoreLayerCollision(int inLayerA, int inLayerB, bool inIgnore = true);
  static bool GetIgnoreLayerCollision(int inLayerA, int inLayerB);
  /// The layers that layer inLayer collides with, one bit per layer.
  static uint32_t CollisionMask(int inLayer);
  /// Changes whenever the matrix changes (the world refreshes its filters when it sees a new value).
  static uint32_t MatrixVersion() { return s_MatrixVersion; }
  /// Every pair collides again, gravity back to its default (tests, a new run).
  static void ResetSettings();

 private:
  static inline uint32_t s_Masks[32] = {
      kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
      kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
      kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
      kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers};
  static inline uint32_t s_MatrixVersion = 0;
};

}  // namespace tt
