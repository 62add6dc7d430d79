#pragma once
// Particles: small pictures born at the object, flying off and fading, for puffs, sparks, rain and
// glows. Every particle is drawn with the material's main texture (a soft dot when it has none),
// tinted by its start colour times the material colour.
//
// Playing emits `emissionRate` particles a second for `duration` seconds (then again from the start
// when looping). Stop() ends emission and lets the living particles run out (StopAndClear also removes
// them). Emit(n) adds n particles at once, playing or not. IsPlaying() is true from Play() until Stop(),
// and for a system that does not loop, until its duration is over and its last particle has died.
//
// Random start values come from the engine's random source in a fixed order, so a seeded run repeats
// exactly. The particle pool is allocated once (maxParticles, read at the first Play or Emit); a full
// pool drops new particles, so a steady frame never allocates. Simulation runs in game time, only while
// the system's object is active and the component enabled.
#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextureCache.h"
#include "engine/memory/BlockPool.h"

namespace tt {

/// A start value drawn from [min, max], both ends included (a single number when they are equal).
struct FloatRange {
  float min = 0.f;
  float max = 0.f;
  constexpr FloatRange() = default;
  constexpr FloatRange(float inValue) : min(inValue), max(inValue) {}  // NOLINT: a constant is a range
  constexpr FloatRange(float inMin, float inMax) : min(inMin), max(inMax) {}
  /// A value in the range (draws from the random source only when the ends differ).
  float Draw() const;
};

enum class ParticleShape {
  Sphere,  // any direction in the screen plane, from a point within `shapeRadius` of the centre
  Cone,    // around the object's up direction within `coneAngle` degrees, from a line `shapeRadius` wide
};

class ParticleSystem : public Drawable, public MaterialSlot {
 public:
  // Main.
  float duration = 5.f;    // seconds of emission in one cycle
  bool looping = true;
  bool playOnAwake = true;
  FloatRange startLifetime{5.f};  // seconds
  FloatRange startSpeed{5.f};     // world units per second
  FloatRange startSize{1.f};      // world units across
  FloatRange startRotation{0.f};  // radians about the view axis, counter-clockwise as seen
  Color startColor = Color::White();
  float gravityModifier = 0.f;    // times Gravity()
  int maxParticles = 1000;
  /// World space: particles stay where they were born when the object moves. Local: they move with it.
  bool simulateInWorldSpace = true;
  // Emission.
  float emissionRate = 10.f;  // particles per second while playing
  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.f;  // world units
  float coneAngle = 25.f;   // degrees either side of up
  // Over the lifetime: factors reached at death (1 = unchanged), linearly from birth.
  float endAlpha = 1.f;
  float endSize = 1.f;

  ParticleSystem() = default;

  void Play();
  /// Stops emitting; the living particles run out.
  void Stop();
  /// Stops emitting and removes every particle.
  void StopAndClear();
  /// Removes every particle, emission untouched.
  void Clear();
  /// Adds inCount particles now (as many as the pool still holds).
  void Emit(int inCount);

  bool IsPlaying() const { return m_Playing; }
  int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
  /// Seconds into the current cycle.
  float CycleTime() const { return m_CycleTime; }

  /// The acceleration gravityModifier multiplies (world units per second squared); the render
  /// system sets it to the world's gravity (Physics::gravity) before it simulates. Default: 9.81 down.
  static void SetGravity(const Vec3& inGravity);
  static Vec3 Gravity();

  void Awake() override;
  void Simulate(float inDelta) override;
  void Draw(const DrawContext& inContext) override;

 private:
  struct Particle {
    Vec3 position;  // world, or relative to the object in local space
    Vec3 velocity;
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
    float rotation = 0.f;
  };
  void Reserve();
  void SpawnOne(const Vec3& inOrigin, const Vec3& inUp, const Vec3& inRight);

  std::vector<Particle, PoolAllocator<Particle>> m_Particles;  // recycled memory: made with every comet
  PictureMemo m_Picture;  // one texture for all, made at the largest start size
  bool m_Reserved = false;
  bool m_Playing = false;
  bool m_Emitting = false;
  float m_CycleTime = 0.f;
  float m_EmitDebt = 0.f;  // fractional particles owed by the rate
};

}  // namespace tt
