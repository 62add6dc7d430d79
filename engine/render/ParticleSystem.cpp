/*
 * Runs a pool of particles that Emit and the emission part of Simulate both fill through SpawnOne.
 * Simulate first ages and moves the living, then emits, carrying the fraction of a particle still
 * owed in m_EmitDebt from one step to the next. m_Playing can outlast m_Emitting: a one-shot stops
 * emitting when its duration ends, yet plays on until Simulate finds the pool empty.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ShapeImages.h"

namespace tt {
namespace {
Vec3 gGravity{0.f, -9.81f, 0.f};
}  // namespace

float FloatRange::Draw() const { return min == max ? min : Random::Range(min, max); }

void ParticleSystem::SetGravity(const Vec3& inGravity) { gGravity = inGravity; }
Vec3 ParticleSystem::Gravity() { return gGravity; }

void ParticleSystem::Awake() {
  // Its particles' storage is made with it (a scene's builder has set maxParticles by then), not
  // at its first burst in the middle of play.
  Reserve();
  if (playOnAwake) Play();
}

// Runs once, so raising maxParticles later adds no room. The floor of 1 also keeps a negative
// count from turning into a huge size_t.
void ParticleSystem::Reserve() {
  if (m_Reserved) return;
  m_Particles.reserve(static_cast<size_t>(std::max(maxParticles, 1)));
  m_Reserved = true;
}

void ParticleSystem::Play() {
  Reserve();
  // Play() on a system that is already emitting changes nothing, while a one-shot whose last
  // particles are still flying starts a new cycle.
  if (!m_Playing || !m_Emitting) {
    m_CycleTime = 0.f;
    m_EmitDebt = 0.f;
  }
  m_Playing = true;
  m_Emitting = true;
}

// Simulate moves particles without looking at either flag, so the living ones carry on after this.
void ParticleSystem::Stop() {
  m_Playing = false;
  m_Emitting = false;
}

void ParticleSystem::StopAndClear() {
  Stop();
  Clear();
}

void ParticleSystem::Clear() { m_Particles.clear(); }

void ParticleSystem::Emit(int inCount) {
  Reserve();
  const Transform& transform = GetTransform();
  const Vec3 origin = transform.Position();
  const Vec3 up = transform.Up();
  const Vec3 right = transform.Right();
  for (int i = 0; i < inCount; ++i) SpawnOne(origin, up, right);
}

void ParticleSystem::SpawnOne(const Vec3& inOrigin, const Vec3& inUp, const Vec3& inRight) {
  // Full: never grow in a frame, nor past maxParticles (it may have been lowered since the storage
  // was made).
  if (m_Particles.size() >= m_Particles.capacity() || static_cast<int>(m_Particles.size()) >= maxParticles) return;
  Particle p;
  Vec3 direction;
  Vec3 offset;
  if (shape == ParticleShape::Sphere) {
    const float angle = Random::Range(0.f, 2.f * kPi);
    direction = Vec3{std::cos(angle), std::sin(angle), 0.f};
    // The square root spreads births evenly over the disc's area: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the area. Without it they would crowd the centre.
    offset = direction * (shapeRadius > 0.f ? shapeRadius * std::sqrt(Random::Value()) : 0.f);
  } else {
    const float spread = Random::Range(-coneAngle, coneAngle) * kDeg2Rad;
    direction = inUp * std::cos(spread) + inRight * std::sin(spread);
    offset = inRight * (shapeRadius > 0.f ? Random::Range(-shapeRadius, shapeRadius) : 0.f);
  }
  // The floor keeps the division by lifetime in Draw away from zero.
  p.lifetime = std::max(startLifetime.Draw(), 1e-4f);
  p.velocity = direction * startSpeed.Draw();
  p.size = startSize.Draw();
  p.rotation = startRotation.Draw();
  p.position = simulateInWorldSpace ? inOrigin + offset : offset;
  m_Particles.push_back(p);
}

void ParticleSystem::Simulate(float inDelta) {
  if (inDelta <= 0.f) return;
  // Age and move the living particles; the dead are swapped out (order does not matter).
  const Vec3 fall = gGravity * (gravityModifier * inDelta);
  for (size_t i = 0; i < m_Particles.size();) {
    Particle& p = m_Particles[i];
    p.age += inDelta;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is aged in the next
      // pass. Advancing here would skip it for this step.
      p = m_Particles.back();
      m_Particles.pop_back();
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * inDelta;
    ++i;
  }

  if (m_Emitting) {
    const Transform& transform = GetTransform();
    const Vec3 origin = transform.Position();
    const Vec3 up = transform.Up();
    const Vec3 right = transform.Right();
    float remaining = inDelta;
    if (duration <= 0.f) {
      // No cycle to count: a looping system emits by its rate alone, a one-shot emits nothing.
      if (looping) {
        m_EmitDebt += emissionRate * remaining;
      } else {
        m_Emitting = false;
      }
      remaining = 0.f;
    }
    // Only for a system without a cycle. With no debt before, a rate of 10 over 0.25 seconds owes
    // 2.5: two are born and 0.5 waits.
    while (m_EmitDebt >= 1.f && duration <= 0.f) {
      m_EmitDebt -= 1.f;
      SpawnOne(origin, up, right);
    }
    // Splits the step at the cycle's end. With a duration of 5, a cycle time of 4.75 and a step of
    // 0.5, the first pass emits for 0.25 seconds; a looping system then restarts at 0 and spends
    // the other 0.25, while a one-shot drops it.
    while (remaining > 0.f && m_Emitting) {
      const float left = std::max(duration - m_CycleTime, 0.f);
      const float step = std::min(remaining, left);
      m_EmitDebt += emissionRate * step;
      m_CycleTime += step;
      remaining -= step;
      while (m_EmitDebt >= 1.f) {
        m_EmitDebt -= 1.f;
        SpawnOne(origin, up, right);
      }
      if (m_CycleTime >= duration) {
        if (looping) {
          m_CycleTime = 0.f;
        } else {
          m_Emitting = false;
        }
      }
    }
  }
  // Tested after emission, so particles born in this very step keep the system playing.
  if (m_Playing && !m_Emitting && m_Particles.empty()) m_Playing = false;
}

void ParticleSystem::Draw(const DrawContext& inContext) {
  if (m_Particles.empty()) return;
  const Material& material = *SharedMaterial();
  const Color tint = startColor * material.GetColor();
  if (tint.a <= 0.f) return;
  const std::string_view picture = material.MainTexture().empty() ? shape::kSoftDot : std::string_view(material.MainTexture());
  const float ppu = inContext.PixelsPerUnit();
  // World-space particles already hold world positions, so nothing is added; local ones are offset
  // by where the object is now.
  const Vec3 origin = simulateInWorldSpace ? Vec3{} : GetTransform().Position();
  // An endSize below 1 is ignored because such particles are largest at birth. Start sizes up to
  // 0.5 with endSize 2 at 100 pixels per unit give 100 pixels.
  const float largest = std::max(startSize.min, startSize.max) * std::max(1.f, endSize) * ppu;
  const TextureInfo& texture = m_Picture.Resolve(inContext.Textures(), picture, largest);
  for (const Particle& p : m_Particles) {
    // Stays below 1, since Simulate removes a particle once its age reaches its lifetime.
    const float t = p.age / p.lifetime;
    const float px = p.size * LerpF(1.f, endSize, t) * ppu;
    Color c = tint;
    c.a *= LerpF(1.f, endAlpha, t);
    inContext.DrawTexture(texture, inContext.ToScreen(origin + p.position), px, px, -p.rotation * kRad2Deg, false, false, c);
  }
}

}  // namespace tt
