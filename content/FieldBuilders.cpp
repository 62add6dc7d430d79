/*
 * Assembles each field piece from a few scene objects: a trigger box or solid rim that meets the
 * balls, flat pictures that show it, and the component that gives it its behaviour. Most builders
 * place an object on the volumes' plane, box it, hang pictures on it at the picture depth, then
 * add and set up the component they return. The propel lane differs, as its builder makes the
 * parts at placeholder sizes and FitPropelZone lays them out, finding them again by parent,
 * component and object name. Wheels differ too, standing at z 0 with a solid rim.
 */
#include "content/FieldBuilders.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "content/SceneKit.h"
#include "content/ViewLayout.h"
#include "engine/audio/SoundSynth.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "field/Killer.h"
#include "field/OneWayCollider.h"
#include "field/Propel.h"
#include "field/Suction.h"
#include "field/Teleporter.h"
#include "field/Wheel.h"

namespace tiltopia::content {
namespace {

// The volumes' depth: from just in front of the objects' centre plane (z 0) to the back of the slab.
constexpr float kVolumeFront = -1.f;
constexpr float kVolumeBack = 4.6f;
constexpr float kVolumeDepth = kVolumeBack - kVolumeFront;
constexpr float kVolumeCentreZ = (kVolumeFront + kVolumeBack) * 0.5f;
// Pictures lie just in front of the back wall, under the play objects.
constexpr float kPictureZ = 4.8f;
constexpr int kPictureOrder = -1;

// A trigger box on an unmoving object.
tt::BoxCollider* AddTriggerBox(tt::GameObject* inObject, const tt::Vec3& inSize) {
  // The size is the full extent along each local axis, not half of it, which is why the round
  // pieces pass twice their radius.
  inObject->SetStatic(true);
  auto* box = inObject->AddComponent<tt::BoxCollider>();
  box->SetSize(inSize);
  box->SetTrigger(true);
  return box;
}

// An object at a screen position, on the volumes' plane.
tt::GameObject* MakeVolumeObject(tt::Scene& inScene, std::string_view inName, tt::GameObject* inScreen,
                                 const tt::Vec3& inCentre) {
  // The given z is dropped: the object must stand at the volumes' centre, or its box and the
  // picture offset would no longer reach the intended depths.
  return MakeObject(inScene, inName, inScreen, {inCentre.x, inCentre.y, kVolumeCentreZ});
}

// The picture's offset from a volume object, so it sits at the picture depth.
constexpr tt::Vec3 kPictureOffset{0, 0, kPictureZ - kVolumeCentreZ};

}  // namespace

// Parts are made at length 1 around the screen root's origin, and FitPropelZone gives them their
// real place, so building and later refitting share one layout. The width is fixed here, as
// refitting reads it back from the box.
Propel* AddPropelZone(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inCentre, float inLength,
                      float inWidth, float inAngleDegrees, float inForce, PropelActiveMode inMode,
                      tt::ForceMode inForceMode) {
  // The lane object turns in the screen plane so its x axis runs along the push; the pusher child
  // turns that x axis into its forward axis. Its box is then (depth, width, length) in its own axes.
  tt::GameObject* lane = MakeVolumeObject(inScene, "PropelZone", inScreen, {});
  MakeQuad(inScene, "PropelPatch", lane, kPictureOffset, {1.f, inWidth}, "WindLane", tt::Color::White(),
           kPictureOrder);
  // The arrows sit 0.05 nearer the front than the patch, at z 4.75 against 4.8, so the two
  // pictures do not share a plane. Their places and sizes come from FitPropelZone, which looks for
  // these exact names.
  for (int i = 0; i < 3; ++i) {
    MakeQuad(inScene, "PropelArrow", lane, kPictureOffset + tt::Vec3{0, 0, -0.05f}, {1.f, 1.f}, "ArrowRight",
             tt::Color(1.f, 1.f, 1.f, 0.45f), kPictureOrder);
  }
  tt::GameObject* pusher = MakeObject(inScene, "Pusher", lane);
  pusher->GetTransform().SetLocalRotation(tt::Quat::Euler(0, 90, 0));
  AddTriggerBox(pusher, {kVolumeDepth, inWidth, 1.f});
  auto* propel = pusher->AddComponent<Propel>();
  propel->ActivityMode = inMode;
  propel->PropelForce = inForce;
  propel->_ForceMode = inForceMode;
  // This comes last because it needs the box and the pictures to exist; without the box it would
  // return early and leave the lane unplaced.
  FitPropelZone(*propel, inCentre, inLength, inAngleDegrees);
  return propel;
}

// The component sits on the pusher, so the lane is its parent and the box is beside it. If either
// is missing, nothing is changed.
void FitPropelZone(Propel& ioZone, const tt::Vec3& inCentre, float inLength, float inAngleDegrees) {
  tt::Transform* lane = ioZone.GetTransform().Parent();
  auto* box = ioZone.GetGameObject().GetComponent<tt::BoxCollider>();
  if (lane == nullptr || box == nullptr) return;
  tt::Vec3 size = box->Size();
  const float width = size.y;
  // A plain move or turn keeps the length and so leaves the collider's size untouched.
  if (size.z != inLength) {
    size.z = inLength;
    box->SetSize(size);
  }
  // Three arrows along the lane, a third of its length apart.
  const float arrow = std::min(inLength / 3.f, width) * 0.8f;
  // Starting at -1 centres the row on the lane. For a length of 30 and a width of 6, the arrows
  // stand at x -10, 0 and 10 with a side of min(10, 6) x 0.8 = 4.8.
  int arrowIndex = -1;
  for (size_t i = 0; i < lane->ChildCount(); ++i) {
    tt::Transform& child = lane->Child(i);
    const std::string_view name = child.GetGameObject().Name();
    // The patch is a unit quad stretched by its scale, so the scale is the lane's size. The pusher
    // matches neither name and is passed over, its box having been resized above.
    if (name == "PropelPatch") child.SetLocalScale({inLength, width, 1.f});
    if (name != "PropelArrow") continue;
    tt::Vec3 at = child.LocalPosition();
    at.x = static_cast<float>(arrowIndex++) * inLength / 3.f;
    child.SetLocalPosition(at);
    child.SetLocalScale({arrow, arrow, 1.f});
  }
  // Moving the lane carries the pusher and pictures along, so the push direction turns together
  // with what is seen.
  MovePiece(lane->GetGameObject(), {inCentre.x, inCentre.y, kVolumeCentreZ}, inAngleDegrees);
}

// For a radius of 5 the box is 10 x 10, the glow 13 across and the cup 8.5, so the glow spreads
// past the area that pulls while the cup stays inside it.
Suction* AddSuctionZone(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inCentre,
                        float inRadius, SuctionActiveMode inMode, float inForce) {
  tt::GameObject* well = MakeVolumeObject(inScene, "SuctionZone", inScreen, inCentre);
  AddTriggerBox(well, {2.f * inRadius, 2.f * inRadius, kVolumeDepth});
  MakeQuad(inScene, "SuctionGlow", well, kPictureOffset, {2.6f * inRadius, 2.6f * inRadius}, "Glow",
           tt::Color(1.f, 0.6f, 0.8f, 0.45f), kPictureOrder);
  MakeQuad(inScene, "SuctionCup", well, kPictureOffset + tt::Vec3{0, 0, -0.05f}, {1.7f * inRadius, 1.7f * inRadius},
           "SuctionCup", tt::Color::White(), kPictureOrder);
  auto* suction = well->AddComponent<Suction>();
  suction->ActiveMode = inMode;
  suction->_SuctionForce = inForce;
  return suction;
}

// The hub stands at z 0, the objects' centre plane, so that balls meet the rim squarely. A
// self-spinning wheel gets no rigid body or hinge here and relies on its Wheel component to turn
// it.
Wheel* AddWheel(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inCentre, float inRadius,
                bool inSelfSpinning, float inTorque, std::span<const tt::Vec3> inSpinnerCentres,
                float inSpinnerMultiplier) {
  tt::GameObject* hub = MakeObject(inScene, "Wheel", inScreen, {inCentre.x, inCentre.y, 0.f});
  auto* wheel = hub->AddComponent<Wheel>();
  wheel->ShouldPlay = inSelfSpinning;
  wheel->Torque = inTorque;
  wheel->SpinnerMultiplier = inSpinnerMultiplier;
  wheel->_SpinClip = tt::SoundSynth::Whirr();
  if (!inSelfSpinning) {
    // A physical wheel: it turns only about z, on a hinge through its centre, and slows by itself.
    auto* body = hub->AddComponent<tt::Rigidbody>();
    body->SetMass(5.f);
    body->SetUseGravity(false);
    body->SetAngularDrag(0.6f);
    body->SetConstraints(tt::RigidbodyConstraints::FreezePosition |
                         tt::RigidbodyConstraints::FreezeRotationX |
                         tt::RigidbodyConstraints::FreezeRotationY);
    // The hinge joins the body added above, and its z axis matches the one rotation the
    // constraints leave free.
    hub->AddComponent<tt::HingeJoint>()->axis = {0, 0, 1};
  }
  // The rim is solid, on a child, so balls bounce off it and a touch on it finds the wheel above.
  tt::GameObject* rim = MakeObject(inScene, "Rim", hub);
  rim->AddComponent<tt::SphereCollider>()->SetRadius(inRadius);
  // The disc is twice the radius across, so its edge matches the collider, and as a child of the
  // hub it turns with the wheel.
  MakeQuad(inScene, "WheelDisc", hub, {0, 0, 0.5f}, {2.f * inRadius, 2.f * inRadius}, "Wheel", tt::Color::White(), 1);
  // Spinners hang under the screen, not the hub, so the wheel's own turn does not swing them
  // around it. They are stored in the order given, which must be kept because a spinner's place
  // sets its speed. An empty span gives a wheel without spinners.
  for (size_t k = 0; k < inSpinnerCentres.size(); ++k) {
    const tt::Vec3& at = inSpinnerCentres[k];
    tt::GameObject* spinner = MakeQuad(inScene, "Spinner" + std::to_string(k + 1), inScreen,
                                       {at.x, at.y, kPictureZ}, {inRadius * 1.1f, inRadius * 1.1f}, "Gear",
                                       tt::Color::White(), kPictureOrder);
    wheel->_Spinners.emplace_back(spinner);
  }
  return wheel;
}

// The lists are taken by value and moved into the component, since nothing here reads them
// afterwards.
Killer* AddKiller(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inCentre,
                  const tt::Vec2& inSize, std::vector<ObjectType> inTypes, std::vector<BallColor> inColors,
                  KillerActiveState inState) {
  tt::GameObject* pit = MakeVolumeObject(inScene, "Killer", inScreen, inCentre);
  AddTriggerBox(pit, {inSize.x, inSize.y, kVolumeDepth});
  MakeQuad(inScene, "KillerPatch", pit, kPictureOffset, inSize, "Mouth", tt::Color::White(), kPictureOrder);
  auto* killer = pit->AddComponent<Killer>();
  killer->_ActiveState = inState;
  killer->TypesToKill = std::move(inTypes);
  killer->ColorsToKill = std::move(inColors);
  return killer;
}

std::pair<Teleporter*, Teleporter*> AddTeleporterPair(tt::Scene& inScene, tt::GameObject* inScreen,
                                                      const tt::Vec3& inCentreA, const tt::Vec3& inCentreB,
                                                      float inRadius, std::vector<ObjectType> inTypes,
                                                      std::vector<BallColor> inColors) {
  Teleporter* gates[2] = {};
  const tt::Vec3 centres[2] = {inCentreA, inCentreB};
  for (int i = 0; i < 2; ++i) {
    tt::GameObject* gate =
        MakeVolumeObject(inScene, i == 0 ? "TeleporterA" : "TeleporterB", inScreen, centres[i]);
    // The box is square though the ring is round: with a radius of 4 it is 8 x 8, so its corners
    // reach past the ring.
    AddTriggerBox(gate, {2.f * inRadius, 2.f * inRadius, kVolumeDepth});
    MakeQuad(inScene, "TeleporterGlow", gate, kPictureOffset, {2.4f * inRadius, 2.4f * inRadius}, "Glow",
             tt::Color(0.4f, 0.9f, 1.f, 0.6f), kPictureOrder);
    MakeQuad(inScene, "TeleporterRing", gate, kPictureOffset + tt::Vec3{0, 0, -0.05f},
             {2.f * inRadius, 2.f * inRadius}, "Portal", tt::Color::White(), kPictureOrder);
    gates[i] = gate->AddComponent<Teleporter>();
    // Copied, not moved, because the second gate needs the same lists; moving them on the first
    // pass could leave it with emptied ones.
    gates[i]->TypesToEffect = inTypes;
    gates[i]->ColorsToEffect = inColors;
  }
  // The gates are linked after the loop, as each needs the other's object to exist.
  gates[0]->_Destination = &gates[1]->GetGameObject();
  gates[1]->_Destination = &gates[0]->GetGameObject();
  return {gates[0], gates[1]};
}

OneWayCollider* AddOneWayWall(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inCentre,
                              const tt::Vec2& inSize, ReflectDirection inDirection) {
  tt::GameObject* strip = MakeVolumeObject(inScene, "OneWayWall", inScreen, inCentre);
  AddTriggerBox(strip, {inSize.x, inSize.y, kVolumeDepth});
  MakeQuad(inScene, "OneWayStrip", strip, kPictureOffset, inSize, "Grate", tt::Color::White(), kPictureOrder);
  // An arrow along the one direction objects may cross.
  float angle = 0.f;
  // The picture points right at 0 degrees and turns anticlockwise, so Up is 90. None keeps 0 but
  // gets no arrow below.
  switch (inDirection) {
    case ReflectDirection::Left:
      angle = 180.f;
      break;
    case ReflectDirection::Up:
      angle = 90.f;
      break;
    case ReflectDirection::Down:
      angle = 270.f;
      break;
    case ReflectDirection::Right:
    case ReflectDirection::None:
      break;
  }
  if (inDirection != ReflectDirection::None) {
    // The side is twice the strip's shorter side: a 20 x 2 strip gets a 4 x 4 arrow that stands
    // out by 1 on both long edges.
    const float side = std::min(inSize.x, inSize.y) * 2.f;
    tt::GameObject* arrow =
        MakeQuad(inScene, "OneWayArrow", strip, kPictureOffset + tt::Vec3{0, 0, -0.05f}, {side, side},
                 "ArrowRight", tt::Color(1.f, 1.f, 1.f, 0.6f), kPictureOrder);
    // The turn is applied to the arrow alone, so inSize keeps meaning width and height for each
    // direction.
    arrow->GetTransform().SetLocalRotation(tt::Quat::Euler(0, 0, angle));
  }
  auto* wall = strip->AddComponent<OneWayCollider>();
  wall->ReflectDirection = inDirection;
  return wall;
}

}  // namespace tiltopia::content
