#include "content/MachineBuilders.h"

#include <array>
#include <cmath>

#include "content/FieldBuilders.h"
#include "content/SceneKit.h"
#include "content/Screens.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "field/Killer.h"
#include "field/OneWayCollider.h"
#include "field/Propel.h"
#include "field/Suction.h"
#include "field/Teleporter.h"
#include "field/Wheel.h"

namespace tiltopia::content {
namespace {

// Rails are drawn just behind the play objects' plane and in front of the field pieces' pictures.
constexpr float kRailPictureZ = 3.f;
constexpr float kRailDepth = 40.f;  // as deep as the side walls: nothing slips past in front or behind

// The run, top to bottom, as laid out for a phone (screen-local units; the portrait screen reaches
// about y +-68).
constexpr tt::Vec3 kPhoneWheelCentre{0.f, 40.f, 0.f};
constexpr float kWheelRadius = 6.5f;
constexpr std::array<tt::Vec3, 2> kPhoneGears{{{-14.f, 44.f, 0.f}, {14.f, 44.f, 0.f}}};
// First rail: from the left wall down to the right, ending short of the right wall so balls drop
// into the right lane.
constexpr tt::Vec3 kPhoneRail1From{-38.4f, 30.f, 0.f};
constexpr tt::Vec3 kPhoneRail1To{23.f, 20.f, 0.f};
// The right lane's one-way floor: balls fall through downwards, and bounce back when they come up.
constexpr tt::Vec3 kPhoneOneWayCentre{31.f, 17.f, 0.f};
// Second rail: from the right wall down to the left, ending short of the left wall.
constexpr tt::Vec3 kPhoneRail2From{38.4f, 4.f, 0.f};
constexpr tt::Vec3 kPhoneRail2To{-23.f, -8.f, 0.f};
// Third rail: rising from the left wall to the right; the lift blows balls up along it.
constexpr tt::Vec3 kPhoneRail3From{-38.4f, -36.f, 0.f};
constexpr tt::Vec3 kPhoneRail3To{12.f, -24.f, 0.f};
constexpr float kLiftForce = 1.6f;  // velocity change per physics step along the rail (u/s)
// A stop past the top of the third rail catches balls flung off it, and they drop into the portal.
constexpr tt::Vec3 kPhoneStopFrom{30.f, -14.f, 0.f};
constexpr tt::Vec3 kPhoneStopTo{30.f, -40.f, 0.f};
constexpr tt::Vec3 kPhonePortalIn{21.f, -34.f, 0.f};
constexpr tt::Vec3 kPhonePortalOut{-4.f, -46.f, 0.f};
constexpr float kPortalRadius = 5.f;
// The mouth on the floor under the portal's twin.
constexpr tt::Vec3 kPhoneMouthCentre{-4.f, -63.f, 0.f};
constexpr tt::Vec2 kMouthSize{22.f, 8.f};
// The suction cup, in the corner above the first rail.
constexpr tt::Vec3 kPhoneCupCentre{-28.f, 44.f, 0.f};
constexpr float kCupRadius = 6.f;

float DegreesOf(const tt::Vec3& inFrom, const tt::Vec3& inTo) {
  return std::atan2(inTo.y - inFrom.y, inTo.x - inFrom.x) * tt::kRad2Deg;
}

float Distance2D(const tt::Vec3& inA, const tt::Vec3& inB) { return std::hypot(inB.x - inA.x, inB.y - inA.y); }

}  // namespace

tt::GameObject* AddRail(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inFrom, const tt::Vec3& inTo,
                        float inThickness) {
  const tt::Vec3 centre{(inFrom.x + inTo.x) * 0.5f, (inFrom.y + inTo.y) * 0.5f, 0.f};
  const float length = Distance2D(inFrom, inTo);
  tt::GameObject* rail = MakeWall(inScene, "Rail", inScreen, centre, {length, inThickness, kRailDepth}, true);
  rail->GetTransform().SetLocalRotation(tt::Quat::Euler(0.f, 0.f, DegreesOf(inFrom, inTo)));
  MakeQuad(inScene, "RailPicture", rail, {0.f, 0.f, kRailPictureZ}, {length + 0.6f, inThickness + 0.6f}, "Rail",
           tt::Color::White(), 1);
  return rail;
}

MarbleRun AddMarbleRun(tt::Scene& inScene, tt::GameObject* inScreen) {
  // On a view shorter than a phone's the run closes up (the pieces keep their size): the pieces
  // down to the first rail's low end keep their distance from the ceiling, so the spawn areas, the
  // wheel and the first rail stay as far apart as on a phone (a ball fits between wheel and rail),
  // and the rest is spread between there and the floor, so the mouth stays on the floor.
  const float shortfall = PhoneViewShortfall();
  const float split = kPhoneRail1To.y;
  const float below = (split + kPhoneHalfHeight - 2.f * shortfall) / (split + kPhoneHalfHeight);
  const auto at = [&](tt::Vec3 inPhone) {
    inPhone.y = inPhone.y >= split ? inPhone.y - shortfall
                                   : split - shortfall - (split - inPhone.y) * below;
    return inPhone;
  };
  const tt::Vec3 wheelCentre = at(kPhoneWheelCentre);
  const std::array<tt::Vec3, 2> gears{at(kPhoneGears[0]), at(kPhoneGears[1])};
  const tt::Vec3 rail1From = at(kPhoneRail1From);
  const tt::Vec3 rail1To = at(kPhoneRail1To);
  const tt::Vec3 oneWayCentre = at(kPhoneOneWayCentre);
  const tt::Vec3 rail2From = at(kPhoneRail2From);
  const tt::Vec3 rail2To = at(kPhoneRail2To);
  const tt::Vec3 rail3From = at(kPhoneRail3From);
  const tt::Vec3 rail3To = at(kPhoneRail3To);
  const tt::Vec3 stopFrom = at(kPhoneStopFrom);
  const tt::Vec3 stopTo = at(kPhoneStopTo);
  const tt::Vec3 portalInCentre = at(kPhonePortalIn);
  const tt::Vec3 portalOutCentre = at(kPhonePortalOut);
  const tt::Vec3 mouthCentre = at(kPhoneMouthCentre);
  const tt::Vec3 cupCentre = at(kPhoneCupCentre);
  MarbleRun run;
  run.wheel = AddWheel(inScene, inScreen, wheelCentre, kWheelRadius, false, 1.f, gears, 1.5f);
  run.cup = AddSuctionZone(inScene, inScreen, cupCentre, kCupRadius, SuctionActiveMode::Always, 600.f);

  AddRail(inScene, inScreen, rail1From, rail1To);
  run.oneWayFloor = AddOneWayWall(inScene, inScreen, oneWayCentre, {14.f, 2.5f}, ReflectDirection::Down);

  AddRail(inScene, inScreen, rail2From, rail2To);

  AddRail(inScene, inScreen, rail3From, rail3To);
  const float liftAngle = DegreesOf(rail3From, rail3To);
  const float liftLength = Distance2D(rail3From, rail3To) - 6.f;
  // The lane lies on the rail, as high as a big ball, starting a little in from the wall.
  const float up = 5.f;
  const float along = 3.f;
  const float c = std::cos(liftAngle * tt::kDeg2Rad);
  const float s = std::sin(liftAngle * tt::kDeg2Rad);
  const tt::Vec3 liftCentre{(rail3From.x + rail3To.x) * 0.5f + along * c - up * s,
                            (rail3From.y + rail3To.y) * 0.5f + along * s + up * c, 0.f};
  // Upright the lane blows up the rail; upside down it blows the other way, so balls that fall
  // "up" onto its underside are not trapped against it.
  run.lift = AddPropelZone(inScene, inScreen, liftCentre, liftLength, 8.f, liftAngle, kLiftForce,
                           PropelActiveMode::ReverseWhenInverted);
  AddRail(inScene, inScreen, stopFrom, stopTo, 2.5f);

  const auto [portalIn, portalOut] =
      AddTeleporterPair(inScene, inScreen, portalInCentre, portalOutCentre, kPortalRadius, {ObjectType::Ball});
  run.portalIn = portalIn;
  run.portalOut = portalOut;

  // Only the colour list decides: the kind list names the fruit-eating creature, which never comes
  // to this screen, so no kind matches by itself.
  run.redMouth = AddKiller(inScene, inScreen, mouthCentre, kMouthSize, {ObjectType::Avatar}, {BallColor::Red});
  return run;
}

}  // namespace tiltopia::content
