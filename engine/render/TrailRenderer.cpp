/*
 * Simulate ages a list of positions and appends the object's current one, and Draw turns that list
 * into a ribbon of triangles. Points are stored oldest first, so expiry trims the front and the
 * newest is at the back. Draw adds the object's present position as an extra head without storing
 * it, so the ribbon reaches the object between recordings.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"

namespace tt {

TrailRenderer::TrailRenderer() { m_Points.reserve(kCapacity); }

void TrailRenderer::ReserveTrails(size_t inCount) { BlockPool::Reserve(kCapacity * sizeof(Point), inCount); }

void TrailRenderer::Clear() { m_Points.clear(); }

void TrailRenderer::OnEnable() {
  // A trail switched back on does not draw a streak from where it was switched off.
  m_Points.clear();
}

float TrailRenderer::Length() const {
  if (m_Points.empty()) return 0.f;
  // The gap from the object to the newest point counts too, so a single point already gives a
  // length once the object moves away.
  float length = Distance(GetTransform().Position(), m_Points.back().position);
  for (size_t i = 1; i < m_Points.size(); ++i) length += Distance(m_Points[i].position, m_Points[i - 1].position);
  return length;
}

void TrailRenderer::Simulate(float inDelta) {
  // The clock runs even while time is zero or emission is off, since ages are differences against
  // it. With time 2 and the clock at 10, points born before 8 expire.
  m_Clock += static_cast<double>(inDelta);
  if (time <= 0.f) {
    m_Points.clear();
    return;
  }
  const double oldest = m_Clock - static_cast<double>(time);
  size_t expired = 0;
  while (expired < m_Points.size() && m_Points[expired].born < oldest) ++expired;
  if (expired > 0) m_Points.erase(m_Points.begin(), m_Points.begin() + static_cast<std::ptrdiff_t>(expired));
  if (!emitting) return;
  const Vec3 here = GetTransform().Position();
  if (!m_Points.empty() && Distance(here, m_Points.back().position) < minVertexDistance) return;
  // Dropping the oldest first keeps the size within the capacity reserved in the constructor, so
  // push_back does not reallocate.
  if (m_Points.size() == kCapacity) m_Points.erase(m_Points.begin());
  m_Points.push_back({here, m_Clock});
}

void TrailRenderer::Draw(const DrawContext& inContext) {
  if (time <= 0.f || m_Points.empty()) return;
  std::vector<ColorVertex>& vertices = inContext.Vertices();
  std::vector<int>& indices = inContext.Indices();
  vertices.clear();
  indices.clear();
  const float ppu = inContext.PixelsPerUnit();
  const double span = static_cast<double>(time);

  // Walk from the head (the object) back to the oldest point, one pair of vertices per point.
  const Vec3 head = GetTransform().Position();
  const size_t count = m_Points.size() + 1;
  // With three points, 1 reads index 2 (the newest) and 3 reads index 0 (the oldest).
  auto pointAt = [&](size_t inFromHead) { return inFromHead == 0 ? head : m_Points[m_Points.size() - inFromHead].position; };
  auto ageAt = [&](size_t inFromHead) {
    if (inFromHead == 0) return 0.f;
    return static_cast<float>(std::clamp((m_Clock - m_Points[m_Points.size() - inFromHead].born) / span, 0.0, 1.0));
  };
  for (size_t i = 0; i < count; ++i) {
    const Vec2 p = inContext.ToScreen(pointAt(i));
    // The ribbon's side direction: perpendicular to the path through this point (screen space).
    const Vec2 a = inContext.ToScreen(pointAt(i == 0 ? 0 : i - 1));
    // At either end the missing neighbour is replaced by the point itself, so the direction comes
    // from one segment.
    const Vec2 b = inContext.ToScreen(pointAt(i + 1 < count ? i + 1 : i));
    Vec2 dir = b - a;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // Coinciding neighbours have no direction; a fixed one avoids dividing by zero.
    dir = len > 1e-4f ? dir * (1.f / len) : Vec2{1, 0};
    const float t = ageAt(i);
    const float halfWidth = 0.5f * LerpF(startWidth, endWidth, t) * ppu;
    const Color c = Lerp(startColor, endColor, t);
    const Vec2 side{-dir.y * halfWidth, dir.x * halfWidth};
    // A point that is not a number cannot be rasterised: such a ribbon is not drawn.
    if (!std::isfinite(p.x + p.y + side.x + side.y)) return;
    vertices.push_back({p.x + side.x, p.y + side.y, c});
    vertices.push_back({p.x - side.x, p.y - side.y, c});
    if (i > 0) {
      const int k = static_cast<int>(2 * i);
      // Two triangles join this pair to the previous one: for i = 1 they are 0, 1, 2 and 1, 3, 2.
      indices.insert(indices.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
    }
  }
  if (indices.empty()) return;
  inContext.Draws().FillTriangles(vertices.data(), indices.data(), static_cast<int>(indices.size()));
}

}  // namespace tt
