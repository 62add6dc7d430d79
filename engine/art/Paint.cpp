// Gradient evaluation for the art painter.
#include "engine/art/Paint.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace tt {
namespace {

// Turns a gradient into a table of premultiplied colours once, so that colouring a point is only a
// position sum and a lookup. The factories set the geometry and two end stops, Stop adds more, and
// each change ends in Bake, without which At would return old colours. The meaning of m_A, m_B and
// m_Scale depends on the kind.
Premul ToPremul(const Color& c) {
  const float a = Clamp01(c.a);
  return {Clamp01(c.r) * a, Clamp01(c.g) * a, Clamp01(c.b) * a, a};
}

}  // namespace

Paint::Paint(const Color& inColor) {
  m_Stops[0] = {0.f, inColor};
  m_StopCount = 1;
  Bake();
}

Paint Paint::Linear(Point inFrom, Point inTo, const Color& inColor0, const Color& inColor1) {
  Paint p(inColor0);
  p.m_Kind = Kind::Linear;
  p.m_A = inFrom;
  // Holds the direction, not the end point. From (0, 30) to (0, 70) it is (0, 40) with scale
  // 1/1600, so y = 50 gives 20 × 40 / 1600 = 0.5. Equal points give scale 0 and the first colour
  // everywhere.
  p.m_B = {inTo.x - inFrom.x, inTo.y - inFrom.y};
  const float len2 = p.m_B.x * p.m_B.x + p.m_B.y * p.m_B.y;
  p.m_Scale = len2 > 0 ? 1.f / len2 : 0.f;
  p.m_Stops[1] = {1.f, inColor1};
  p.m_StopCount = 2;
  p.Bake();
  return p;
}

Paint Paint::Radial(Point inCentre, float inRadius, const Color& inColor0, const Color& inColor1) {
  Paint p(inColor0);
  p.m_Kind = Kind::Radial;
  p.m_A = inCentre;
  p.m_Scale = inRadius > 0 ? 1.f / inRadius : 0.f;
  p.m_Stops[1] = {1.f, inColor1};
  p.m_StopCount = 2;
  p.Bake();
  return p;
}

Paint Paint::Conic(Point inCentre, float inStartDegrees, const Color& inColor0, const Color& inColor1) {
  Paint p(inColor0);
  p.m_Kind = Kind::Conic;
  p.m_A = inCentre;
  // Here the scale field carries the start angle in degrees.
  p.m_Scale = inStartDegrees;
  p.m_Stops[1] = {1.f, inColor1};
  p.m_StopCount = 2;
  p.Bake();
  return p;
}

Paint& Paint::Stop(float inT, const Color& inColor) {
  // Once the stops are full, a further one is silently dropped.
  if (m_StopCount < static_cast<int>(m_Stops.size())) {
    m_Stops[static_cast<size_t>(m_StopCount++)] = {Clamp01(inT), inColor};
    // Bake needs ascending stops. The stable sort keeps equal positions in the order added, so the
    // later one wins at that position.
    std::stable_sort(m_Stops.begin(), m_Stops.begin() + m_StopCount,
                     [](const ColorStop& a, const ColorStop& b) { return a.t < b.t; });
    Bake();
  }
  return *this;
}

void Paint::Bake() {
  for (int i = 0; i < kTable; ++i) {
    const float t = static_cast<float>(i) / (kTable - 1);
    Color c = m_Stops[0].color;
    for (int s = 1; s < m_StopCount; ++s) {
      const ColorStop& lo = m_Stops[static_cast<size_t>(s - 1)];
      const ColorStop& hi = m_Stops[static_cast<size_t>(s)];
      if (t >= hi.t) {
        c = hi.color;
      } else if (t > lo.t) {
        // Reached only when t lies strictly between the two stops, so the divisor cannot be zero.
        c = Lerp(lo.color, hi.color, (t - lo.t) / (hi.t - lo.t));
        break;
      } else {
        break;
      }
    }
    m_Table[static_cast<size_t>(i)] = ToPremul(c);
  }
}

Premul Paint::At(Point inP) const {
  float t = 0;
  switch (m_Kind) {
    case Kind::Solid:
      return m_Table[0];
    case Kind::Linear:
      t = ((inP.x - m_A.x) * m_B.x + (inP.y - m_A.y) * m_B.y) * m_Scale;
      break;
    case Kind::Radial: {
      const float dx = inP.x - m_A.x;
      const float dy = inP.y - m_A.y;
      t = std::sqrt(dx * dx + dy * dy) * m_Scale;
      break;
    }
    case Kind::Conic: {
      float deg = std::atan2(inP.y - m_A.y, inP.x - m_A.x) * kRad2Deg - m_Scale;
      // The remainder keeps its sign, so negative angles are lifted by a full turn: angle 0 with
      // start 90 gives -90, then 270, so t = 0.75.
      deg = std::fmod(deg, 360.f);
      if (deg < 0) deg += 360.f;
      t = deg / 360.f;
      break;
    }
  }
  // Clamping extends the end colours beyond the gradient and keeps the index within the table;
  // adding 0.5 picks the nearest entry.
  const int i = static_cast<int>(Clamp01(t) * (kTable - 1) + 0.5f);
  return m_Table[static_cast<size_t>(i)];
}

}  // namespace tt
