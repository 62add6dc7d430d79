// The art kit's table of pictures: each name with its width-to-height ratio and the function that paints it.
#include "engine/art/ArtKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/art/ArtPieces.h"

namespace tt {
namespace {

using PaintFn = void (*)(Painter&);

struct Entry {
  const char* name;
  float widthRatio;  // width / height
  PaintFn paint;
  // Painted a band of rows at a time when large: only for pictures whose layers are drawn in place
  // (a layer moved up or down would need rows of another band).
  bool banded = false;
};

// A banded picture is painted this many rows at a time: its float canvas is then a few megabytes
// instead of sixteen bytes for every pixel of a display-sized picture.
constexpr int kBandRows = 256;

/// Paints inEntry band by band into one picture, with exactly the pixels of painting it whole: each
/// band's canvas holds a row more on either side, so the clear pixels at a band's edge take their
/// colour from the same neighbours as in the whole picture.
Image PaintInBands(const Entry& inEntry, int inWidth, int inHeight, float inUnit) {
  Image out(inWidth, inHeight);
  for (int y0 = 0; y0 < inHeight; y0 += kBandRows) {
    const int y1 = std::min(inHeight, y0 + kBandRows);
    Painter band(inWidth, inHeight, inUnit, y0 - 1, y1 + 1);
    inEntry.paint(band);
    const Image rows = band.ToImage();
    const int skip = y0 - band.RowBegin();
    std::memcpy(&out.At(0, y0), &rows.At(0, skip), sizeof(Rgba8) * static_cast<size_t>(inWidth) * static_cast<size_t>(y1 - y0));
  }
  return out;
}

// The blink frames share one layout: the ball is painted the same way under each face, so only the
// eyes change from frame to frame.
const std::array kEntries = {
    Entry{"Ball", 1.f, [](Painter& p) { art::PaintBall(p); }},
    Entry{"BallEyesOpen", 1.f,
          [](Painter& p) {
            art::PaintBall(p);
            art::PaintFace(p, art::Eyes::Open);
          }},
    Entry{"BallEyesHalf", 1.f,
          [](Painter& p) {
            art::PaintBall(p);
            art::PaintFace(p, art::Eyes::Half);
          }},
    Entry{"BallEyesClosed", 1.f,
          [](Painter& p) {
            art::PaintBall(p);
            art::PaintFace(p, art::Eyes::Closed);
          }},
    Entry{"EyesOpen", 1.f, [](Painter& p) { art::PaintFace(p, art::Eyes::Open); }},
    Entry{"EyesHalf", 1.f, [](Painter& p) { art::PaintFace(p, art::Eyes::Half); }},
    Entry{"EyesClosed", 1.f, [](Painter& p) { art::PaintFace(p, art::Eyes::Closed); }},
    Entry{"Bubble", 1.f, art::PaintBubble},
    Entry{"ArrowLeft", 1.f, art::PaintArrowLeft},
    Entry{"ArrowRight", 1.f, art::PaintArrowRight},
    Entry{"OptionsButton", 1.f, art::PaintOptionsButton},
    Entry{"BulbDim", 1.f, [](Painter& p) { art::PaintBulb(p, false); }},
    Entry{"BulbLit", 1.f, [](Painter& p) { art::PaintBulb(p, true); }},
    Entry{"LightBulb_Dim", 1.f, [](Painter& p) { art::PaintBulb(p, false); }},
    Entry{"LightBulb_Lit", 1.f, [](Painter& p) { art::PaintBulb(p, true); }},
    Entry{"SplashLogo", art::kLogoWidthRatio, art::PaintSplashLogo},
    Entry{"FingerHint", 1.f, art::PaintFingerHint},
    Entry{"Comet", art::kCometWidthRatio, art::PaintComet},
    Entry{"Planet", 1.f, art::PaintPlanet},
    Entry{"PlanetRinged", 1.f, art::PaintPlanetRinged},
    Entry{"Moon", 1.f, art::PaintMoon},
    Entry{"Circle", 1.f, art::PaintCircle},
    Entry{"Square", 1.f, art::PaintSquare},
    Entry{"Star", 1.f, art::PaintStar},
    Entry{"StarGold", 1.f, art::PaintStarGold},
    Entry{"Glow", 1.f, art::PaintGlow},
    Entry{"Sparkle", 1.f, art::PaintSparkle},
    Entry{"MusicNote", 1.f, art::PaintMusicNote},
    Entry{"Cloud", art::kCloudWidthRatio, art::PaintCloud},
    Entry{"Sun", 1.f, art::PaintSun},
    Entry{"Raindrop", 1.f, art::PaintRaindrop},
    Entry{"Snowflake", 1.f, art::PaintSnowflake},
    Entry{"Lightning", 1.f, art::PaintLightning},
    Entry{"Soccerball", 1.f, art::PaintSoccerball},
    Entry{"Basketball", 1.f, art::PaintBasketball},
    Entry{"Tennisball", 1.f, art::PaintTennisball},
    Entry{"Baseball", 1.f, art::PaintBaseball},
    Entry{"PingPongball", 1.f, art::PaintPingPongball},
    Entry{"Apple", 1.f, art::PaintApple},
    Entry{"Orange", 1.f, art::PaintOrange},
    Entry{"Strawberry", 1.f, art::PaintStrawberry},
    Entry{"BlueBerry", 1.f, art::PaintBlueBerry},
    Entry{"Banana", 1.f, art::PaintBanana},
    Entry{"Rail", art::kRailWidthRatio, art::PaintRail},
    Entry{"Gear", 1.f, art::PaintGear},
    Entry{"SuctionCup", 1.f, art::PaintSuctionCup},
    Entry{"Portal", 1.f, art::PaintPortal},
    Entry{"Mouth", art::kMouthWidthRatio, art::PaintMouth},
    Entry{"Grate", art::kGrateWidthRatio, art::PaintGrate},
    Entry{"WindLane", art::kWindLaneWidthRatio, art::PaintWindLane},
    Entry{"Wheel", 1.f, art::PaintWheel},
    Entry{"Daisy", 1.f, art::PaintDaisy},
    Entry{"Sunflower", 1.f, art::PaintSunflower},
    Entry{"Tulip", art::kTulipWidthRatio, art::PaintTulip},
    Entry{"Grass", art::kGrassWidthRatio, art::PaintGrass},
    Entry{"Tree", art::kTreeWidthRatio, art::PaintTree},
    Entry{"Post", art::kPostWidthRatio, art::PaintPost},
    Entry{"SignFlower", art::kSignWidthRatio, art::PaintSignFlower},
    Entry{"SignApple", art::kSignWidthRatio, art::PaintSignApple},
    Entry{"Bird", 1.f, art::PaintBird},
    Entry{"Hedge", art::kHedgeWidthRatio, art::PaintHedge},
    Entry{"Petal", 1.f, art::PaintPetal},
    Entry{"CannonBarrel", art::kCannonBarrelWidthRatio, art::PaintCannonBarrel},
    Entry{"CannonBase", 1.f, art::PaintCannonBase},
    Entry{"Nozzle", art::kNozzleWidthRatio, art::PaintNozzle},
    Entry{"Strip", art::kStripWidthRatio, art::PaintStrip},
    Entry{"StaffLine", art::kStaffLineWidthRatio, art::PaintStaffLine},
    Entry{"BackdropBalls", art::kBackdropWidthRatio, art::PaintBackdropBalls, true},
    Entry{"BackdropBubbles", art::kBackdropWidthRatio, art::PaintBackdropBubbles, true},
    Entry{"BackdropSpace", art::kBackdropWidthRatio, art::PaintBackdropSpace, true},
    Entry{"BackdropNumbers", art::kBackdropWidthRatio, art::PaintBackdropNumbers, true},
    Entry{"BackdropMusic", art::kBackdropWidthRatio, art::PaintBackdropMusic, true},
    Entry{"BackdropMachine", art::kBackdropWidthRatio, art::PaintBackdropMachine, true},
    Entry{"BackdropGarden", art::kBackdropWidthRatio, art::PaintBackdropGarden, true},
    Entry{"BackdropPinball", art::kBackdropWidthRatio, art::PaintBackdropPinball, true},
    Entry{"PinFlipper", art::kFlipperWidthRatio, art::PaintPinFlipper},
    Entry{"PinDiamond", 1.f, art::PaintPinDiamond},
    Entry{"PinGem", 1.f, art::PaintPinGem},
    Entry{"PinTriangle", 1.f, art::PaintPinTriangle},
    Entry{"PinCorner", 1.f, art::PaintPinCorner},
    Entry{"PinLight", 1.f, art::PaintPinLight},
    Entry{"PinBar", art::kBarWidthRatio, art::PaintPinBar},
    Entry{"PinArrow", 1.f, art::PaintPinArrow},
    Entry{"PinRainbow", art::kRainbowWidthRatio, art::PaintPinRainbow},
    Entry{"PinPeg", 1.f, art::PaintPinPeg},
    Entry{"PinZoomer", 1.f, art::PaintPinZoomer},
};

// Compares the names in table order, exactly and with case, so if two entries had the same name
// the first would win. The result points into the constant table and stays valid; an unknown name
// gives nullptr, which callers must check.
const Entry* Find(std::string_view inName) {
  for (const Entry& e : kEntries) {
    if (inName == e.name) return &e;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string>& ArtKit::Names() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. C++ guarantees that a local static is initialised once even if several threads arrive
  // together. The order is the table's.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    out.reserve(kEntries.size());
    for (const Entry& e : kEntries) out.emplace_back(e.name);
    return out;
  }();
  return names;
}

bool ArtKit::Has(std::string_view inName) { return Find(inName) != nullptr; }

Image ArtKit::Paint(std::string_view inName, int inSize) {
  const Entry* entry = Find(inName);
  if (entry == nullptr || inSize <= 0) return {};
  const int width =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(inSize) * entry->widthRatio)));
  const float unit = static_cast<float>(inSize) / 100.f;
  if (entry->banded && inSize > kBandRows) return PaintInBands(*entry, width, inSize, unit);
  Painter painter(width, inSize, unit);
  entry->paint(painter);
  return painter.ToImage();
}

}  // namespace tt
