// Bubbles, space pieces and the plain shapes used for particles, trails and lights.
#include <cmath>
#include <vector>

#include "engine/art/ArtPieces.h"
#include "engine/math/Mathf.h"

namespace tt::art {
namespace {

// Returns inTips * 2 points that alternate between the outer and inner radius, 180 / inTips
// degrees apart. Five tips give ten points at 36-degree steps, so tips land on the even indexes.
// The default start of -90 degrees puts the first tip straight up, because y grows downwards on
// this grid.
std::vector<Point> StarPoints(Point inCentre, float inOuter, float inInner, int inTips,
                              float inStartDeg = -90.f) {
  std::vector<Point> pts;
  pts.reserve(static_cast<size_t>(inTips) * 2);
  for (int i = 0; i < inTips * 2; ++i) {
    const float r = (i % 2 == 0) ? inOuter : inInner;
    const float a = (inStartDeg + 180.f * static_cast<float>(i) / static_cast<float>(inTips)) * kDeg2Rad;
    pts.push_back({inCentre.x + r * std::cos(a), inCentre.y + r * std::sin(a)});
  }
  return pts;
}

/// A star with rounded tips: a smaller star grown by inRound.
Shape RoundStar(Point inCentre, float inOuter, float inInner, float inRound) {
  // Growing the outline pushes the tips out by inRound, so the outer radius is reduced by that
  // much first to keep the asked-for reach. An outer radius of 49 with a round of 3 builds a star
  // of 46 that grows back to 49. inRound has to stay well below both radii.
  return Shape::Polygon(StarPoints(inCentre, inOuter - inRound, inInner - inRound * 0.6f, 5)).Grown(inRound);
}

// PaintPlanetRinged calls this twice with the same centre and angle: once for the whole ring
// behind the planet, once for the near half in front. Different arguments in the two calls would
// break the ring where it passes the planet's edge.
void RingedBand(Painter& inOutP, Point inCentre, float inDegrees, bool inFront) {
  // The ring as an elliptical band: a filled ellipse with a smaller one erased, painted on its own
  // canvas so that the front half can be cut out and laid over the planet.
  Painter ring = inOutP.Layer();
  Paint bands = Paint::Linear({inCentre.x - 48, 0}, {inCentre.x + 48, 0}, Hex(0xF6D28B), Hex(0xE9A45C));
  bands.Stop(0.25f, Hex(0xFFF1C9)).Stop(0.5f, Hex(0xD98A4E)).Stop(0.75f, Hex(0xFFE7AE));
  ring.Fill(Shape::Ellipse(inCentre, 48.f, 14.f, inDegrees), bands);
  // A partial erase thins the band inside the 41-unit ellipse to 45%, then a full erase opens the
  // hole at 36 units. This leaves a solid outer ring with a fainter inner one.
  ring.Fill(Shape::Ellipse(inCentre, 41.f, 10.5f, inDegrees), Hex(0x000000), 0.f, Blend::Erase, 0.55f);
  ring.Fill(Shape::Ellipse(inCentre, 36.f, 8.f, inDegrees), Hex(0x000000), 0.f, Blend::Erase);
  if (inFront) {
    const float a = (inDegrees + 90.f) * kDeg2Rad;  // the ring's "down" direction
    // The direction given to Cut points to the side that is removed, so the negated "down" vector
    // keeps the lower half. At -18 degrees, "down" is 72 degrees, roughly (0.31, 0.95).
    const Shape front = Shape::RoundRect(inCentre, 200, 200, 0).Cut(inCentre, {-std::cos(a), -std::sin(a)});
    ring.Fill(front, Hex(0xFFFFFF), 0.6f, Blend::Inside);
  }
  inOutP.Draw(ring);
}

// Sizes follow inRadius so that the plain planet (46) and the smaller ringed one (31) share this
// code. The body goes first, as the spot and the light use Atop and only show where something is
// already painted.
void PlanetBody(Painter& inOutP, Point inCentre, float inRadius) {
  const Shape body = Shape::Circle(inCentre, inRadius);
  Paint bands = Paint::Linear({inCentre.x - 8, inCentre.y - inRadius},
                              {inCentre.x + 8, inCentre.y + inRadius}, Hex(0xFFD9A0), Hex(0xC9673E));
  bands.Stop(0.16f, Hex(0xF2A65A))
      .Stop(0.28f, Hex(0xFFE4B8))
      .Stop(0.42f, Hex(0xE0834A))
      .Stop(0.55f, Hex(0xF7C98B))
      .Stop(0.7f, Hex(0xD9703F))
      .Stop(0.84f, Hex(0xF5B978));
  inOutP.Fill(body, bands);
  // A storm spot and a soft lit side.
  inOutP.Fill(Shape::Ellipse({inCentre.x + inRadius * 0.3f, inCentre.y + inRadius * 0.28f}, inRadius * 0.2f,
                             inRadius * 0.12f, 8.f),
              Hex(0xB8452C), inRadius * 0.03f, Blend::Atop, 0.85f);
  Paint light = Paint::Radial({inCentre.x - inRadius * 0.45f, inCentre.y - inRadius * 0.45f}, inRadius * 1.9f,
                              Hex(0xFFFFFF, 0.35f), Hex(0x2A0A30, 0.55f));
  // The clear stop separates highlight from shadow: white fades out at 0.45 of the gradient, then
  // the dark side builds up. For a radius of 46 the gradient is 87.4 units long, so the turn comes
  // about 39 units from the light's centre.
  light.Stop(0.45f, Hex(0xFFFFFF, 0.f));
  inOutP.Fill(body, light, 0.f, Blend::Atop);
  Shine(inOutP, {inCentre.x - inRadius * 0.38f, inCentre.y - inRadius * 0.5f}, inRadius * 0.28f,
        inRadius * 0.14f, -35.f, 0.55f);
}

}  // namespace

void PaintBubble(Painter& inOutP) {
  const Point c{50, 50};
  const float r = 48.f;
  const Shape body = Shape::Circle(c, r);
  // A faint body, clear in the middle and denser towards the rim, as a soap film looks.
  Paint film = Paint::Radial(c, r, Hex(0xDFF6FF, 0.06f), Hex(0xEAF8FF, 0.75f));
  film.Stop(0.62f, Hex(0xDFF6FF, 0.1f)).Stop(0.9f, Hex(0xE4F6FF, 0.38f));
  inOutP.Fill(body, film);
  // Rainbow shimmer around the rim.
  Painter shimmer = inOutP.Layer();
  // The first and last hues are equal so that the sweep closes without a seam.
  Paint hues = Paint::Conic(c, -60.f, Hex(0xFF8AD8), Hex(0xFF8AD8));
  hues.Stop(0.2f, Hex(0xFFE680))
      .Stop(0.4f, Hex(0x7FF0E0))
      .Stop(0.6f, Hex(0x80B4FF))
      .Stop(0.8f, Hex(0xC58BFF));
  shimmer.Fill(body, hues);
  Paint rimMask = Paint::Radial(c, r, Hex(0xFFFFFF, 0.f), Hex(0xFFFFFF, 0.9f));
  rimMask.Stop(0.66f, Hex(0xFFFFFF, 0.f)).Stop(0.93f, Hex(0xFFFFFF, 0.55f));
  // Inside keeps the hues only as strongly as the mask is opaque: nothing within about 32 units of
  // the centre, rising to 0.9 at the rim. The mask circle is 2 units wider than the body so that
  // its own soft edge does not thin the rim.
  shimmer.Fill(Shape::Circle(c, r + 2.f), rimMask, 0.f, Blend::Inside);
  inOutP.Draw(shimmer, 0.75f);
  inOutP.Fill(Shape::Ring(c, r - 0.8f, 1.4f), Hex(0xFFFFFF), 0.f, Blend::Over, 0.55f);
  // Window reflections.
  inOutP.Fill(Shape::Arc(c, r - 10.f, 195.f, 250.f, 5.5f), Hex(0xFFFFFF), 0.6f, Blend::Over, 0.9f);
  inOutP.Fill(Shape::Ellipse({27, 30}, 6.f, 3.6f, -45.f), Hex(0xFFFFFF), 0.8f, Blend::Over, 0.95f);
  inOutP.Fill(Shape::Arc(c, r - 8.f, 25.f, 60.f, 3.f), Hex(0xFFFFFF), 0.6f, Blend::Over, 0.5f);
}

void PaintComet(Painter& inOutP) {
  // x = 150 of 200 is the 75% head position that ArtKit.h promises to callers who turn the comet,
  // so the two must change together.
  const Point head{150, 50};
  inOutP.Fill(Shape::Circle(head, 46.f), Paint::Radial(head, 46.f, Hex(0xFFE9A8, 0.7f), Hex(0xFFB050, 0.f)));
  // The tail: tapered streaks that fade from the head to nothing.
  auto streak = [&](Point inFrom, float inR, Point inTo, Color inColor, float inOpacity) {
    // The streak fades to its own colour at zero alpha, so the hue stays the same along the tail.
    inOutP.Fill(Shape::Taper(inFrom, inR, inTo, 1.5f),
                Paint::Linear(inFrom, inTo, inColor, WithAlpha(inColor, 0.f)), 2.f, Blend::Over, inOpacity);
  };
  streak({146, 42}, 14.f, {40, 22}, Hex(0xFF7A45), 0.75f);
  streak({146, 58}, 14.f, {48, 80}, Hex(0xFF5FA2), 0.7f);
  streak(head, 22.f, {8, 50}, Hex(0xFFA53D), 0.9f);
  streak(head, 13.f, {50, 50}, Hex(0xFFF2B0), 1.f);
  // The head.
  const Shape core = Shape::Circle(head, 21.f);
  Paint hot = Paint::Radial({head.x + 3, head.y - 3}, 22.f, Hex(0xFFFFFF), Hex(0xFF9A2E));
  hot.Stop(0.35f, Hex(0xFFF6C8)).Stop(0.7f, Hex(0xFFC940));
  // Painted after the streaks to hide their round starts. The side streaks reach about 22.9 units
  // from the head's centre (8.9 off centre plus a radius of 14), just under this disc's 23, so a
  // smaller head would let them show.
  inOutP.Fill(core.Grown(2.f), Hex(0xFF7B2E), 1.f, Blend::Over, 0.9f);
  inOutP.Fill(core, hot);
  Shine(inOutP, {head.x - 2, head.y - 9}, 8.f, 4.5f, -20.f, 0.7f);
  // Twinkles along the tail.
  const Point twinkles[3] = {{92, 30}, {70, 66}, {40, 44}};
  const float sizes[3] = {5.f, 4.f, 3.f};
  for (int i = 0; i < 3; ++i) {
    inOutP.Fill(Shape::Polygon(StarPoints(twinkles[i], sizes[i], sizes[i] * 0.3f, 4)), Hex(0xFFFFFF), 0.f,
                Blend::Over, 0.9f);
  }
}

void PaintPlanet(Painter& inOutP) { PlanetBody(inOutP, {50, 50}, 46.f); }

void PaintPlanetRinged(Painter& inOutP) {
  const Point c{50, 50};
  RingedBand(inOutP, c, -18.f, false);
  PlanetBody(inOutP, c, 31.f);
  RingedBand(inOutP, c, -18.f, true);
}

void PaintMoon(Painter& inOutP) {
  const Point c{50, 50};
  const Shape body = Shape::Circle(c, 46.f);
  inOutP.Fill(body, Paint::Radial({38, 36}, 70.f, Hex(0xF4F1EA), Hex(0x9C98A8)));
  // Each row is x, y and radius.
  const float craters[4][3] = {{34, 58, 10}, {62, 34, 8}, {66, 66, 6}, {30, 30, 5}};
  for (const auto& k : craters) {
    inOutP.Fill(Shape::Circle({k[0], k[1]}, k[2]), Hex(0x8E8A9C), 0.5f, Blend::Atop, 0.55f);
    // The lighter floor is smaller and shifted down and right, leaving a dark crescent at the
    // upper left, the side the light comes from, so the crater reads as a hollow. For the radius
    // of 10, the floor has radius 8.2 and moves by (1.5, 2).
    inOutP.Fill(Shape::Circle({k[0] + k[2] * 0.15f, k[1] + k[2] * 0.2f}, k[2] * 0.82f), Hex(0xB9B5C4), 0.5f,
                Blend::Atop, 0.9f);
  }
  RimShade(inOutP, c, 46.f, 0.25f);
  Shine(inOutP, {34, 26}, 12.f, 6.f, -35.f, 0.6f);
}

void PaintCircle(Painter& inOutP) { inOutP.Fill(Shape::Circle({50, 50}, 48.f), Hex(0xFFFFFF)); }

void PaintSquare(Painter& inOutP) { inOutP.Fill(Shape::RoundRect({50, 50}, 46.f, 46.f, 5.f), Hex(0xFFFFFF)); }

// The centre sits at 53 because a five-point star reaches further up than down: the top tip is at
// y = 4 and the lower tips end near 93, which balances it in the square.
void PaintStar(Painter& inOutP) { inOutP.Fill(RoundStar({50, 53}, 49.f, 21.f, 3.f), Hex(0xFFFFFF)); }

void PaintStarGold(Painter& inOutP) {
  const Shape star = RoundStar({50, 53}, 44.f, 20.f, 4.f);
  DropShadow(inOutP, star.Grown(2.5f), 2.5f, 3.f);
  inOutP.Fill(star.Grown(2.8f), Hex(0xE8871E));
  inOutP.Fill(star, Paint::Linear({50, 10}, {50, 95}, Hex(0xFFF27A), Hex(0xFFB41F)));
  inOutP.Fill(RoundStar({50, 53}, 30.f, 13.f, 3.f), Hex(0xFFFFFF), 2.f, Blend::Atop, 0.25f);
  Shine(inOutP, {40, 34}, 8.f, 4.f, -30.f, 0.8f);
}

void PaintGlow(Painter& inOutP) {
  Paint glow = Paint::Radial({50, 50}, 50.f, Hex(0xFFFFFF, 1.f), Hex(0xFFFFFF, 0.f));
  // The stops make the light fall off faster than a straight fade: 0.32 at 22.5 units, where a
  // linear ramp would give 0.55. Alpha reaches zero at 50 units, the picture's edge, so no outline
  // shows.
  glow.Stop(0.2f, Hex(0xFFFFFF, 0.75f)).Stop(0.45f, Hex(0xFFFFFF, 0.32f)).Stop(0.7f, Hex(0xFFFFFF, 0.1f));
  inOutP.Fill(Shape::Circle({50, 50}, 50.f), glow);
}

void PaintMusicNote(Painter& inOutP) {
  // A near-white quaver, to be tinted like the balls; the dark outline stays dark under any tint.
  const Shape head = Shape::Ellipse({40, 74}, 21.f, 15.f, -22.f);
  const Shape stem = Shape::Line({58.5f, 70}, {58.5f, 12}, 7.f);
  const Shape flag =
      Shape::Strokes({StrokePiece::ArcOf({48, 30}, 24.f, -70.f, 30.f)}, 7.f).Cut({58.5f, 0}, {-1, 0});
  DropShadow(inOutP, head, 2.f, 3.f, 0.2f);
  // All the ink goes down before any white. Outlining and filling part by part would leave dark
  // lines across the joins, and the shared gradient below keeps the three parts looking like one
  // piece.
  for (const Shape* s : {&head, &stem, &flag}) inOutP.Fill(s->Grown(2.4f), kInk);
  const Paint white = Paint::Radial({32, 64}, 60.f, Hex(0xFFFFFF), Hex(0xB4B2C4)).Stop(0.35f, Hex(0xF6F6FA));
  for (const Shape* s : {&head, &stem, &flag}) inOutP.Fill(*s, white);
  Shine(inOutP, {32, 67}, 8.f, 4.f, -22.f, 0.9f);
}

void PaintSparkle(Painter& inOutP) {
  // The glow comes first so that the sharp star lies on top of it.
  PaintGlow(inOutP);
  inOutP.Fill(Shape::Polygon(StarPoints({50, 50}, 48.f, 9.f, 4)), Hex(0xFFFFFF));
}

}  // namespace tt::art
