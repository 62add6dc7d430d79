#include "content/MachineBuilders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "content/FieldBuilders.h"
#include "content/SceneKit.h"
#include "content/Screens.h"
#include "content/ViewLayout.h"
#include "engine/physics/Collider.h"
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

namespace {

// Where the run's pieces stand on a view that reaches inShortfall less far above and below the
// middle than a phone's. On a shorter view the run closes up (the pieces keep their size): the
// pieces down to the first rail's low end keep their distance from the ceiling, so the spawn areas,
// the wheel and the first rail stay as far apart as on a phone (a ball fits between wheel and
// rail), and the rest is spread between there and the floor, so the mouth stays on the floor.
struct RunPoints {
  tt::Vec3 wheel;
  std::array<tt::Vec3, 2> gears;
  tt::Vec3 rail1From, rail1To, oneWay, rail2From, rail2To, rail3From, rail3To, stopFrom, stopTo;
  tt::Vec3 portalIn, portalOut, mouth, cup;
};

RunPoints PointsFor(float inShortfall) {
  const float split = kPhoneRail1To.y;
  const float below = (split + kPhoneHalfHeight - 2.f * inShortfall) / (split + kPhoneHalfHeight);
  const auto at = [&](tt::Vec3 inPhone) {
    inPhone.y = inPhone.y >= split ? inPhone.y - inShortfall : split - inShortfall - (split - inPhone.y) * below;
    return inPhone;
  };
  return {at(kPhoneWheelCentre), {at(kPhoneGears[0]), at(kPhoneGears[1])},
          at(kPhoneRail1From),   at(kPhoneRail1To),
          at(kPhoneOneWayCentre), at(kPhoneRail2From),
          at(kPhoneRail2To),     at(kPhoneRail3From),
          at(kPhoneRail3To),     at(kPhoneStopFrom),
          at(kPhoneStopTo),      at(kPhonePortalIn),
          at(kPhonePortalOut),   at(kPhoneMouthCentre),
          at(kPhoneCupCentre)};
}

// The lift's lane lies on the third rail, as high as a big ball, from the wall to the rail's top
// end. It must reach the wall: on a short view the rail lies flatter, and a ball coming off the
// second rail may land right by the wall; outside the lane it would roll there and stay.
void PlaceLift(Propel& ioLift, const tt::Vec3& inRailFrom, const tt::Vec3& inRailTo) {
  const float angle = DegreesOf(inRailFrom, inRailTo);
  constexpr float kFromWall = 1.f;
  const float length = Distance2D(inRailFrom, inRailTo) - kFromWall;
  const float up = 5.f;
  const float along = 0.5f * kFromWall;
  const float c = std::cos(angle * tt::kDeg2Rad);
  const float s = std::sin(angle * tt::kDeg2Rad);
  const tt::Vec3 centre{(inRailFrom.x + inRailTo.x) * 0.5f + along * c - up * s,
                        (inRailFrom.y + inRailTo.y) * 0.5f + along * s + up * c, 0.f};
  FitPropelZone(ioLift, centre, length, angle);
}

}  // namespace

tt::GameObject* AddRail(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inFrom, const tt::Vec3& inTo,
                        float inThickness) {
  tt::GameObject* rail = MakeWall(inScene, "Rail", inScreen, {}, {1.f, inThickness, kRailDepth}, true);
  MakeQuad(inScene, "RailPicture", rail, {0.f, 0.f, kRailPictureZ}, {1.f, inThickness + 0.6f}, "Rail",
           tt::Color::White(), 1);
  PlaceRail(*rail, inFrom, inTo);
  return rail;
}

void PlaceRail(tt::GameObject& ioRail, const tt::Vec3& inFrom, const tt::Vec3& inTo) {
  const float length = Distance2D(inFrom, inTo);
  auto* box = ioRail.GetComponent<tt::BoxCollider>();
  if (box == nullptr) return;
  tt::Vec3 size = box->Size();
  if (size.x != length) {
    size.x = length;
    box->SetSize(size);
  }
  tt::Transform& t = ioRail.GetTransform();
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    tt::Transform& picture = t.Child(i);
    if (picture.GetGameObject().Name() != "RailPicture") continue;
    tt::Vec3 scale = picture.LocalScale();
    scale.x = length + 0.6f;
    picture.SetLocalScale(scale);
  }
  MovePiece(ioRail, {(inFrom.x + inTo.x) * 0.5f, (inFrom.y + inTo.y) * 0.5f, 0.f}, DegreesOf(inFrom, inTo));
}

MarbleRun AddMarbleRun(tt::Scene& inScene, tt::GameObject* inScreen) {
  // Built where a phone has them; the screen's layout places them for the view (and again after a
  // resize).
  const RunPoints phone = PointsFor(0.f);
  MarbleRun run;
  run.wheel = AddWheel(inScene, inScreen, phone.wheel, kWheelRadius, false, 1.f, phone.gears, 1.5f);
  run.cup = AddSuctionZone(inScene, inScreen, phone.cup, kCupRadius, SuctionActiveMode::Always, 600.f);
  tt::GameObject* rail1 = AddRail(inScene, inScreen, phone.rail1From, phone.rail1To);
  run.oneWayFloor = AddOneWayWall(inScene, inScreen, phone.oneWay, {14.f, 2.5f}, ReflectDirection::Down);
  tt::GameObject* rail2 = AddRail(inScene, inScreen, phone.rail2From, phone.rail2To);
  tt::GameObject* rail3 = AddRail(inScene, inScreen, phone.rail3From, phone.rail3To);
  // Upright the lane blows up the rail; upside down it blows the other way, so balls that fall
  // "up" onto its underside are not trapped against it.
  run.lift = AddPropelZone(inScene, inScreen, phone.rail3From, 10.f, 8.f, 0.f, kLiftForce,
                           PropelActiveMode::ReverseWhenInverted);
  PlaceLift(*run.lift, phone.rail3From, phone.rail3To);
  tt::GameObject* stop = AddRail(inScene, inScreen, phone.stopFrom, phone.stopTo, 2.5f);

  const auto [portalIn, portalOut] =
      AddTeleporterPair(inScene, inScreen, phone.portalIn, phone.portalOut, kPortalRadius, {ObjectType::Ball});
  run.portalIn = portalIn;
  run.portalOut = portalOut;

  // Only the colour list decides: the kind list names the fruit-eating creature, which never comes
  // to this screen, so no kind matches by itself.
  run.redMouth = AddKiller(inScene, inScreen, phone.mouth, kMouthSize, {ObjectType::Avatar}, {BallColor::Red});

  struct Pieces {
    tt::Ref<Wheel> wheel;
    tt::Ref<tt::GameObject> cup, rail1, oneWay, rail2, rail3, stop, portalIn, portalOut, mouth;
    tt::Ref<Propel> lift;
  };
  const Pieces pieces{run.wheel, &run.cup->GetGameObject(), rail1, &run.oneWayFloor->GetGameObject(), rail2, rail3,
                      stop, &portalIn->GetGameObject(), &portalOut->GetGameObject(), &run.redMouth->GetGameObject(),
                      run.lift};
  LayoutOf(*inScreen).Add([pieces](float inHalfView) {
    const RunPoints p = PointsFor(ShortfallOf(inHalfView));
    if (Wheel* wheel = pieces.wheel.Get()) {
      MovePieceY(wheel->GetGameObject(), p.wheel.y);
      for (size_t i = 0; i < wheel->_Spinners.size() && i < p.gears.size(); ++i) {
        if (tt::GameObject* gear = wheel->_Spinners[i].Get()) MovePieceY(*gear, p.gears[i].y);
      }
    }
    const std::pair<const tt::Ref<tt::GameObject>&, const tt::Vec3&> points[] = {
        {pieces.oneWay, p.oneWay},
        {pieces.portalIn, p.portalIn},
        {pieces.portalOut, p.portalOut},
        {pieces.mouth, p.mouth}};
    for (const auto& [piece, at] : points) {
      if (tt::GameObject* o = piece.Get()) MovePieceY(*o, at.y);
    }
    // What the cup holds goes with it.
    if (tt::GameObject* o = pieces.cup.Get()) MovePieceYHolding(*o, p.cup.y, kCupRadius);
    if (tt::GameObject* o = pieces.rail1.Get()) PlaceRail(*o, p.rail1From, p.rail1To);
    if (tt::GameObject* o = pieces.rail2.Get()) PlaceRail(*o, p.rail2From, p.rail2To);
    if (tt::GameObject* o = pieces.rail3.Get()) PlaceRail(*o, p.rail3From, p.rail3To);
    if (tt::GameObject* o = pieces.stop.Get()) PlaceRail(*o, p.stopFrom, p.stopTo);
    if (Propel* lift = pieces.lift.Get()) PlaceLift(*lift, p.rail3From, p.rail3To);
  });
  return run;
}

}  // namespace tiltopia::content
