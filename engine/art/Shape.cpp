// Signed distances of the painter's outlines. The formulas are the usual closed forms for circles,
// boxes, polygons and swept circles; the ellipse uses a first-order estimate, exact on the edge, which
// is all anti-aliasing and small outlines need.
#include "engine/art/Shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace tt {
namespace {

float Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
float Length(Point a) { return std::sqrt(Dot(a, a)); }
Point Sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

// Projects p onto the line through a and b and clamps the result to the segment. With a = (0, 0),
// b = (10, 0) and p = (13, 4), h is 1.3 clamped to 1, leaving (3, 4) and a distance of 5. A
// segment of zero length counts as the point a.
float SegmentDistance(Point p, Point a, Point b) {
  const Point pa = Sub(p, a);
  const Point ba = Sub(b, a);
  const float len2 = Dot(ba, ba);
  const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.f;
  return Length({pa.x - ba.x * h, pa.y - ba.y * h});
}

// The sweep runs from deg0 up to deg1, so deg1 has to be the larger.
float ArcDistance(Point p, const StrokePiece& arc) {
  const Point d = Sub(p, arc.centre);
  const float span = arc.deg1 - arc.deg0;
  const float toCircle = std::fabs(Length(d) - arc.radius);
  if (span >= 360.f) return toCircle;
  float rel = std::atan2(d.y, d.x) * kRad2Deg - arc.deg0;
  // atan2 yields -180..180 while deg0 may be any angle, so the difference is wrapped into one turn
  // from the start. For an arc from 270 to 450, a point at angle 0 gives -270, which becomes 90
  // and lies within the span of 180.
  rel = std::fmod(rel, 360.f);
  if (rel < 0) rel += 360.f;
  if (rel <= span) return toCircle;
  const float a0 = arc.deg0 * kDeg2Rad;
  const float a1 = arc.deg1 * kDeg2Rad;
  const Point e0{arc.centre.x + arc.radius * std::cos(a0), arc.centre.y + arc.radius * std::sin(a0)};
  const Point e1{arc.centre.x + arc.radius * std::cos(a1), arc.centre.y + arc.radius * std::sin(a1)};
  // Beyond the sweep the nearest point is one of the ends, which gives strokes round caps.
  return std::min(Length(Sub(p, e0)), Length(Sub(p, e1)));
}

}  // namespace

Shape Shape::Circle(Point inCentre, float inRadius) {
  Shape s;
  s.m_Kind = Kind::Circle;
  s.m_A = inCentre;
  s.m_R0 = inRadius;
  return s;
}

Shape Shape::Ellipse(Point inCentre, float inRx, float inRy, float inDegrees) {
  Shape s;
  s.m_Kind = Kind::Ellipse;
  s.m_A = inCentre;
  s.m_R0 = inRx;
  s.m_R1 = inRy;
  s.m_Cos = std::cos(inDegrees * kDeg2Rad);
  s.m_Sin = std::sin(inDegrees * kDeg2Rad);
  return s;
}

Shape Shape::RoundRect(Point inCentre, float inHalfW, float inHalfH, float inRadius, float inDegrees) {
  Shape s;
  s.m_Kind = Kind::RoundRect;
  s.m_A = inCentre;
  s.m_R0 = inHalfW;
  s.m_R1 = inHalfH;
  // A corner larger than a half side would turn the inner box in BaseDistance inside out. Half
  // sides 10 and 4 with radius 6 get a corner of 4.
  s.m_Corner = std::min({inRadius, inHalfW, inHalfH});
  s.m_Cos = std::cos(inDegrees * kDeg2Rad);
  s.m_Sin = std::sin(inDegrees * kDeg2Rad);
  return s;
}

Shape Shape::Polygon(std::vector<Point> inPoints) {
  Shape s;
  s.m_Kind = Kind::Polygon;
  s.m_Points = std::move(inPoints);
  return s;
}

Shape Shape::Taper(Point inA, float inRadiusA, Point inB, float inRadiusB) {
  Shape s;
  s.m_Kind = Kind::Taper;
  s.m_A = inA;
  s.m_B = inB;
  s.m_R0 = inRadiusA;
  s.m_R1 = inRadiusB;
  return s;
}

Shape Shape::Strokes(std::vector<StrokePiece> inPieces, float inWidth) {
  Shape s;
  s.m_Kind = Kind::Strokes;
  s.m_Pieces = std::move(inPieces);
  s.m_R0 = inWidth * 0.5f;
  return s;
}

// Growth adds up over calls, and a negative amount shrinks. Distance applies it before the cuts,
// so a cut edge stays where it was.
Shape Shape::Grown(float inAmount) const {
  Shape s = *this;
  s.m_Grow += inAmount;
  return s;
}

// Only the offset changes. Distance takes it off the point before testing outline and cuts, so the
// cuts move along, and a cut's point is in unmoved coordinates whichever call came first.
Shape Shape::Moved(float inDx, float inDy) const {
  Shape s = *this;
  s.m_Dx += inDx;
  s.m_Dy += inDy;
  return s;
}

Shape Shape::Cut(Point inPoint, Point inNormal) const {
  Shape s = *this;
  const float len = Length(inNormal);
  // The normal points to the side taken away. It needs unit length because Distance compares the
  // plane's result with the outline's; a zero normal adds no cut.
  if (len > 0) s.m_Cuts.push_back({inPoint, {inNormal.x / len, inNormal.y / len}});
  return s;
}

float Shape::Distance(Point inP) const {
  const Point q{inP.x - m_Dx, inP.y - m_Dy};
  float d = BaseDistance(q) - m_Grow;
  // The maximum intersects the outline with each kept half plane. For a circle of radius 5 at the
  // origin, cut there with normal (1, 0), the point (3, 0) has -2 from the circle but 3 from the
  // cut, so it is outside.
  for (const HalfPlane& cut : m_Cuts) d = std::max(d, Dot(Sub(q, cut.point), cut.normal));
  return d;
}

float Shape::BaseDistance(Point p) const {
  switch (m_Kind) {
    case Kind::Circle:
      return Length(Sub(p, m_A)) - m_R0;
    case Kind::Ellipse: {
      const Point d = Sub(p, m_A);
      // Turning the point back into the shape's own axes leaves the formula below free of
      // rotation.
      const Point l{d.x * m_Cos + d.y * m_Sin, -d.x * m_Sin + d.y * m_Cos};
      const float k0 = Length({l.x / m_R0, l.y / m_R1});
      const float k1 = Length({l.x / (m_R0 * m_R0), l.y / (m_R1 * m_R1)});
      // At the centre the quotient would be 0 / 0; the depth there is the shorter half axis.
      if (k1 <= 0) return -std::min(m_R0, m_R1);
      // k0 is 1 on the edge, so the result is 0 there. Deep inside it is rough: with half axes 10
      // and 5, (5, 0) gives -5 where the true depth is about 4.1.
      return k0 * (k0 - 1.f) / k1;
    }
    case Kind::RoundRect: {
      const Point d = Sub(p, m_A);
      const Point l{d.x * m_Cos + d.y * m_Sin, -d.x * m_Sin + d.y * m_Cos};
      const float qx = std::fabs(l.x) - (m_R0 - m_Corner);
      const float qy = std::fabs(l.y) - (m_R1 - m_Corner);
      // Distance to the inner box, less the corner radius. With half sides 10 and 4 and corner 2,
      // the point (11, 6) gives qx = 3, qy = 4 and so 5 - 2 = 3.
      return Length({std::max(qx, 0.f), std::max(qy, 0.f)}) + std::min(std::max(qx, qy), 0.f) - m_Corner;
    }
    case Kind::Polygon: {
      const size_t n = m_Points.size();
      // Too few points enclose nothing; the huge distance leaves every pixel uncovered.
      if (n < 3) return 1e9f;
      float best = Dot(Sub(p, m_Points[0]), Sub(p, m_Points[0]));
      float sign = 1.f;
      // j trails i and starts at the last point, so the outline closes without repeating the
      // first.
      for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Point vi = m_Points[i];
        const Point vj = m_Points[j];
        const Point e = Sub(vj, vi);
        const Point w = Sub(p, vi);
        const float len2 = Dot(e, e);
        const float h = len2 > 0 ? Clamp01(Dot(w, e) / len2) : 0.f;
        const Point b{w.x - e.x * h, w.y - e.y * h};
        best = std::min(best, Dot(b, b));
        // Each edge crossed on one side of p flips the sign, so the points' winding order does not
        // matter and doubly enclosed areas count as outside. Pairing >= with < counts a vertex
        // shared by two edges once.
        const bool c1 = p.y >= vi.y;
        const bool c2 = p.y < vj.y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
      }
      return sign * std::sqrt(best);
    }
    case Kind::Taper: {
      Point pp = Sub(p, m_A);
      const Point pb = Sub(m_B, m_A);
      const float h = Dot(pb, pb);
      const float b = m_R0 - m_R1;
      // This also catches coinciding centres, so h is above zero in the divisions below.
      if (h <= b * b) {  // one end swallows the other: the larger circle is the shape
        return m_R0 >= m_R1 ? Length(pp) - m_R0 : Length(Sub(p, m_B)) - m_R1;
      }
      // q.y runs from 0 at A to 1 at B and q.x is the sideways offset on the same scale; k then
      // tells whether A's circle, B's circle or the straight side is nearest.
      Point q{(pp.x * pb.y - pp.y * pb.x) / h, Dot(pp, pb) / h};
      q.x = std::fabs(q.x);
      const Point c{std::sqrt(h - b * b), b};
      const float k = c.x * q.y - c.y * q.x;
      const float m = Dot(c, q);
      const float n = Dot(q, q);
      if (k < 0) return std::sqrt(h * n) - m_R0;
      if (k > c.x) return std::sqrt(h * (n + 1.f - 2.f * q.y)) - m_R1;
      return m - m_R0;
    }
    case Kind::Strokes: {
      // The nearest piece wins, so pieces merge where they meet; with none, nothing is covered.
      float best = 1e9f;
      for (const StrokePiece& piece : m_Pieces) {
        const float d = piece.kind == StrokePiece::Kind::Segment ? SegmentDistance(p, piece.a, piece.b)
                                                                 : ArcDistance(p, piece);
        best = std::min(best, d);
      }
      return best - m_R0;
    }
  }
  return 1e9f;
}

Box Shape::BaseBounds() const {
  switch (m_Kind) {
    case Kind::Circle:
      return {m_A.x - m_R0, m_A.y - m_R0, m_A.x + m_R0, m_A.y + m_R0};
    case Kind::Ellipse:
    case Kind::RoundRect: {
      // Half extents of the turned box, roomier than needed for a tilted ellipse. Half sides 10
      // and 4 at 90 degrees give 4 and 10.
      const float ex = std::fabs(m_R0 * m_Cos) + std::fabs(m_R1 * m_Sin);
      const float ey = std::fabs(m_R0 * m_Sin) + std::fabs(m_R1 * m_Cos);
      return {m_A.x - ex, m_A.y - ey, m_A.x + ex, m_A.y + ey};
    }
    case Kind::Polygon: {
      if (m_Points.empty()) return {};
      Box b{m_Points[0].x, m_Points[0].y, m_Points[0].x, m_Points[0].y};
      for (const Point& pt : m_Points) {
        b.x0 = std::min(b.x0, pt.x);
        b.y0 = std::min(b.y0, pt.y);
        b.x1 = std::max(b.x1, pt.x);
        b.y1 = std::max(b.y1, pt.y);
      }
      return b;
    }
    case Kind::Taper:
      return {std::min(m_A.x - m_R0, m_B.x - m_R1), std::min(m_A.y - m_R0, m_B.y - m_R1),
              std::max(m_A.x + m_R0, m_B.x + m_R1), std::max(m_A.y + m_R0, m_B.y + m_R1)};
    case Kind::Strokes: {
      // Starts inside out so that the first piece sets all four sides; still inverted at the end
      // means there were no pieces.
      Box b{1e9f, 1e9f, -1e9f, -1e9f};
      auto add = [&b](float inX0, float inY0, float inX1, float inY1) {
        b.x0 = std::min(b.x0, inX0);
        b.y0 = std::min(b.y0, inY0);
        b.x1 = std::max(b.x1, inX1);
        b.y1 = std::max(b.y1, inY1);
      };
      for (const StrokePiece& piece : m_Pieces) {
        if (piece.kind == StrokePiece::Kind::Segment) {
          add(std::min(piece.a.x, piece.b.x), std::min(piece.a.y, piece.b.y), std::max(piece.a.x, piece.b.x),
              std::max(piece.a.y, piece.b.y));
        } else {
          // Takes the whole circle, however short the arc.
          add(piece.centre.x - piece.radius, piece.centre.y - piece.radius, piece.centre.x + piece.radius,
              piece.centre.y + piece.radius);
        }
      }
      if (b.x0 > b.x1) return {};
      return {b.x0 - m_R0, b.y0 - m_R0, b.x1 + m_R0, b.y1 + m_R0};
    }
  }
  return {};
}

// Painter::Fill visits only this box for blends other than Inside, so a box too small would clip
// the picture while one too large only costs time. Shrinking and cuts are therefore ignored, as
// both only take area away.
Box Shape::Bounds() const {
  Box b = BaseBounds();
  const float g = std::max(m_Grow, 0.f);
  return {b.x0 - g + m_Dx, b.y0 - g + m_Dy, b.x1 + g + m_Dx, b.y1 + g + m_Dy};
}

}  // namespace tt
