#pragma once
// Outlines for the art painter, described by signed distance: Distance() is negative inside, zero on
// the edge and positive outside, in the painter's units. Coverage of a pixel follows from the distance
// at its centre, which gives anti-aliased edges for free and makes outlines (Grown) and soft shadows
// (a wide feather) the same shape at another distance.
//
// Coordinates: x right, y down (image order). Angles in degrees, 0 along +x, growing clockwise on the
// screen (because y points down).
#include <vector>

namespace tt {

struct Point {
  float x = 0, y = 0;
};

/// A piece of a stroke: a straight segment or a circular arc (from inDeg0 to inDeg1, clockwise).
struct StrokePiece {
  enum class Kind { Segment, Arc } kind = Kind::Segment;
  Point a, b;        // segment ends
  Point centre;      // arc centre
  float radius = 0;  // arc radius
  float deg0 = 0, deg1 = 0;

  static StrokePiece Line(Point inA, Point inB) { return {Kind::Segment, inA, inB, {}, 0, 0, 0}; }
  static StrokePiece ArcOf(Point inCentre, float inRadius, float inDeg0, float inDeg1) {
    return {Kind::Arc, {}, {}, inCentre, inRadius, inDeg0, inDeg1};
  }
};

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Shape {
 public:
  static Shape Circle(Point inCentre, float inRadius);
  /// An ellipse with radii inRx, inRy turned by inDegrees about its centre.
  static Shape Ellipse(Point inCentre, float inRx, float inRy, float inDegrees = 0);
  /// A rectangle of half sizes inHalfW, inHalfH with corners rounded by inRadius, turned by inDegrees.
  static Shape RoundRect(Point inCentre, float inHalfW, float inHalfH, float inRadius, float inDegrees = 0);
  /// A closed polygon (concave allowed; the even-odd rule decides inside).
  static Shape Polygon(std::vector<Point> inPoints);
  /// A body swept by a circle whose radius goes from inRadiusA at inA to inRadiusB at inB (a teardrop,
  /// a tapered tail, a capsule when both radii are equal).
  static Shape Taper(Point inA, float inRadiusA, Point inB, float inRadiusB);
  /// Strokes of width inWidth with round caps and joins along the given pieces (glyphs, arcs, lines).
  static Shape Strokes(std::vector<StrokePiece> inPieces, float inWidth);
  static Shape Line(Point inA, Point inB, float inWidth) {
    return Strokes({StrokePiece::Line(inA, inB)}, inWidth);
  }
  static Shape Arc(Point inCentre, float inRadius, float inDeg0, float inDeg1, float inWidth) {
    return Strokes({StrokePiece::ArcOf(inCentre, inRadius, inDeg0, inDeg1)}, inWidth);
  }
  /// A ring (annulus) of width inWidth centred on the circle of radius inRadius.
  static Shape Ring(Point inCentre, float inRadius, float inWidth) {
    return Arc(inCentre, inRadius, 0, 360, inWidth);
  }

  /// The same outline pushed outwards by inAmount units (negative shrinks); an outline stroke is a
  /// grown copy painted first.
  Shape Grown(float inAmount) const;
  /// The same outline moved by (inDx, inDy).
  Shape Moved(float inDx, float inDy) const;
  /// Keeps only the part on the side of the line through inPoint that inNormal points away from
  /// (the half-plane where dot(p - inPoint, inNormal) <= 0). Several cuts intersect.
  Shape Cut(Point inPoint, Point inNormal) const;

  /// Signed distance from inP to the outline, in units (negative inside).
  float Distance(Point inP) const;
  /// A box that holds every point with Distance <= 0.
  Box Bounds() const;

 private:
  enum class Kind { Circle, Ellipse, RoundRect, Polygon, Taper, Strokes };
  struct HalfPlane {
    Point point, normal;
  };

  float BaseDistance(Point inP) const;
  Box BaseBounds() const;

  Kind m_Kind = Kind::Circle;
  Point m_A, m_B;              // centre / taper ends
  float m_R0 = 0, m_R1 = 0;    // radii, half sizes
  float m_Corner = 0;          // corner radius
  float m_Cos = 1, m_Sin = 0;  // rotation
  float m_Grow = 0;
  float m_Dx = 0, m_Dy = 0;
  std::vector<Point> m_Points;
  std::vector<StrokePiece> m_Pieces;
  std::vector<HalfPlane> m_Cuts;
};

}  // namespace tt
