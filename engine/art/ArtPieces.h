#pragma once
// Inside the art kit: the painting functions behind each picture name, grouped by theme in the
// Art*.cpp files, and small helpers they share. Every function paints on a grid 100 units high
// (square pictures are 100 × 100 units; wider ones say their width in ArtKit.cpp).
#include <cstdint>

#include "engine/art/Painter.h"
#include "engine/math/Color.h"

namespace tt::art {

/// A colour from 0xRRGGBB and an alpha (0 to 1).
constexpr Color Hex(uint32_t inRgb, float inAlpha = 1.f) {
  return {static_cast<float>((inRgb >> 16) & 0xFF) / 255.f, static_cast<float>((inRgb >> 8) & 0xFF) / 255.f,
          static_cast<float>(inRgb & 0xFF) / 255.f, inAlpha};
}
constexpr Color WithAlpha(Color inColor, float inAlpha) { return {inColor.r, inColor.g, inColor.b, inAlpha}; }

/// The ink used for outlines, pupils and lines across the kit: a soft dark plum, friendlier than black.
inline constexpr Color kInk = Hex(0x2B2140);

/// A soft drop shadow under a shape: the shape moved down, dark and feathered.
void DropShadow(Painter& inOutP, const Shape& inShape, float inDy, float inFeather, float inOpacity = 0.28f);
/// A glossy highlight: a soft white ellipse.
void Shine(Painter& inOutP, Point inCentre, float inRx, float inRy, float inDegrees, float inOpacity = 0.85f);
/// Shades a round body (already painted) from its edge: darker towards the rim, only where painted.
void RimShade(Painter& inOutP, Point inCentre, float inRadius, float inOpacity = 0.22f);

// Faces (ArtFaces.cpp).
void PaintBall(Painter& inOutP);
enum class Eyes { Open, Half, Closed };
/// The face overlay: two eyes in the given state, a smile and cheeks, placed for a ball filling the
/// picture. Transparent elsewhere, so it can be drawn over a ball of any colour.
void PaintFace(Painter& inOutP, Eyes inEyes);

// Bubbles, space and plain particle shapes (ArtSpace.cpp).
void PaintBubble(Painter& inOutP);
void PaintComet(Painter& inOutP);  // 200 × 100 units, head on the right
void PaintPlanet(Painter& inOutP);
void PaintPlanetRinged(Painter& inOutP);
void PaintMoon(Painter& inOutP);
void PaintCircle(Painter& inOutP);
void PaintSquare(Painter& inOutP);
void PaintStar(Painter& inOutP);
void PaintStarGold(Painter& inOutP);
void PaintGlow(Painter& inOutP);
void PaintSparkle(Painter& inOutP);
void PaintMusicNote(Painter& inOutP);

// Overlay buttons and hints (ArtButtons.cpp).
void PaintArrowLeft(Painter& inOutP);
void PaintArrowRight(Painter& inOutP);
void PaintOptionsButton(Painter& inOutP);
void PaintBulb(Painter& inOutP, bool inIsLit);
void PaintFingerHint(Painter& inOutP);

// The splash logo (ArtLogo.cpp): 300 × 100 units.
void PaintSplashLogo(Painter& inOutP);
inline constexpr float kLogoWidthRatio = 3.f;
inline constexpr float kCometWidthRatio = 2.f;

// Weather (ArtWeather.cpp).
void PaintCloud(Painter& inOutP);  // 160 × 100 units
inline constexpr float kCloudWidthRatio = 1.6f;
void PaintSun(Painter& inOutP);
void PaintRaindrop(Painter& inOutP);
void PaintSnowflake(Painter& inOutP);
void PaintLightning(Painter& inOutP);

// Sports balls and fruit (ArtThings.cpp).
void PaintSoccerball(Painter& inOutP);
void PaintBasketball(Painter& inOutP);
void PaintTennisball(Painter& inOutP);
void PaintBaseball(Painter& inOutP);
void PaintPingPongball(Painter& inOutP);
void PaintApple(Painter& inOutP);
void PaintOrange(Painter& inOutP);
void PaintStrawberry(Painter& inOutP);
void PaintBlueBerry(Painter& inOutP);
void PaintBanana(Painter& inOutP);

// The machine screen (ArtMachine.cpp).
inline constexpr float kRailWidthRatio = 16.f;
inline constexpr float kMouthWidthRatio = 2.75f;
inline constexpr float kGrateWidthRatio = 5.6f;
inline constexpr float kWindLaneWidthRatio = 6.f;
void PaintRail(Painter& inOutP);      // 1600 × 100 units: a wooden rail with brass bolts
void PaintGear(Painter& inOutP);
void PaintSuctionCup(Painter& inOutP);
void PaintPortal(Painter& inOutP);
void PaintMouth(Painter& inOutP);     // 275 × 100 units
void PaintGrate(Painter& inOutP);     // 560 × 100 units: a slatted strip
void PaintWindLane(Painter& inOutP);  // 600 × 100 units: wind streaks blowing to the right
void PaintWheel(Painter& inOutP);     // a tyre with six coloured segments

// The garden (ArtGarden.cpp).
inline constexpr float kTulipWidthRatio = 0.5f;
inline constexpr float kGrassWidthRatio = 1.2f;
inline constexpr float kTreeWidthRatio = 0.85f;
inline constexpr float kPostWidthRatio = 0.17f;
inline constexpr float kSignWidthRatio = 1.5f;
inline constexpr float kHedgeWidthRatio = 1.f / 28.f;
void PaintDaisy(Painter& inOutP);
void PaintSunflower(Painter& inOutP);
void PaintTulip(Painter& inOutP);       // 50 × 100 units
void PaintGrass(Painter& inOutP);       // 120 × 100 units
void PaintTree(Painter& inOutP);        // 85 × 100 units
void PaintPost(Painter& inOutP);        // 17 × 100 units
void PaintSignFlower(Painter& inOutP);  // 150 × 100 units
void PaintSignApple(Painter& inOutP);   // 150 × 100 units
void PaintBird(Painter& inOutP);
void PaintHedge(Painter& inOutP);  // 1 : 28, a column of leaves
void PaintPetal(Painter& inOutP);

// The toys' working parts (ArtToys.cpp).
inline constexpr float kCannonBarrelWidthRatio = 0.6f;
inline constexpr float kNozzleWidthRatio = 1.67f;
inline constexpr float kStripWidthRatio = 1.33f;
inline constexpr float kStaffLineWidthRatio = 24.f;
void PaintCannonBarrel(Painter& inOutP);  // 60 × 100 units, muzzle at the top
void PaintCannonBase(Painter& inOutP);    // near-white, to be tinted
void PaintNozzle(Painter& inOutP);        // 167 × 100 units, mouth at the top
void PaintStrip(Painter& inOutP);         // 133 × 100 units, white, to be tinted
void PaintStaffLine(Painter& inOutP);     // 24 : 1, white, to be tinted (stretched along the staff)

// Backdrops (ArtBackdrops.cpp): 80 units wide over the height of a 9 : 16 display.
inline constexpr float kBackdropWidthRatio = 80.f / (2.f * 38.4f * 16.f / 9.f);
void PaintBackdropBalls(Painter& inOutP);
void PaintBackdropBubbles(Painter& inOutP);
void PaintBackdropSpace(Painter& inOutP);
void PaintBackdropNumbers(Painter& inOutP);
void PaintBackdropMusic(Painter& inOutP);
void PaintBackdropMachine(Painter& inOutP);
void PaintBackdropGarden(Painter& inOutP);
void PaintBackdropPinball(Painter& inOutP);
// The pinball table's pieces, near-white for tinting (ArtPinball.cpp).
void PaintPinFlipper(Painter& inOutP);  // 400 x 100 units
inline constexpr float kFlipperWidthRatio = 4.f;
void PaintPinDiamond(Painter& inOutP);
void PaintPinGem(Painter& inOutP);
void PaintPinTriangle(Painter& inOutP);
void PaintPinCorner(Painter& inOutP);
void PaintPinLight(Painter& inOutP);
void PaintPinBar(Painter& inOutP);  // 200 x 100 units
inline constexpr float kBarWidthRatio = 2.f;
void PaintPinArrow(Painter& inOutP);
void PaintPinRainbow(Painter& inOutP);  // 200 x 100 units
inline constexpr float kRainbowWidthRatio = 2.f;
void PaintPinPeg(Painter& inOutP);
void PaintPinZoomer(Painter& inOutP);

}  // namespace tt::art
