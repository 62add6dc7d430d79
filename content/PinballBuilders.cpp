#include "content/PinballBuilders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/RaisedArrows.h"
#include "content/SceneKit.h"
#include "content/SoundBank.h"
#include "content/Screens.h"
#include "content/ViewLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeImages.h"
#include "engine/render/SpriteRenderer.h"
#include "field/Propel.h"
#include "field/Teleporter.h"
#include "pinball/BallNudge.h"
#include "pinball/BlinkerSprite.h"
#include "pinball/Flipper.h"
#include "pinball/FlipperGuard.h"
#include "pinball/FlipperInputController.h"
#include "pinball/IncrementLevelMeter.h"
#include "pinball/LevelMeter.h"
#include "pinball/LevelRect.h"
#include "pinball/PinBallModule.h"
#include "pinball/PinBallRewardParticle.h"
#include "pinball/TopDiamond.h"
#include "pinball/TouchTrigger.h"
#include "pinball/ZoomMeter.h"
#include "screens/ScreenModule.h"
#include "ui/SpokenClips.h"

namespace tiltopia::content {
namespace {

// The table's geometry, in the screen's local units (x right, y up). The visible width is always
// 76.8; the height follows the display (h = half the visible height), and the screen's layout places
// the pieces that stand by it, again after a resize.
constexpr float kHalfWidth = 38.4f;
constexpr float kRail = 2.f;                               // the side rails' thickness
constexpr float kInnerLeft = -kHalfWidth + kRail;          // the table's left edge
constexpr float kDividerX = 26.5f;                         // the launcher lane's divider, centre
constexpr float kDividerThickness = 3.f;
constexpr float kInnerRight = kDividerX - kDividerThickness * 0.5f;  // the playfield's right edge
constexpr float kLaneX = (kDividerX + kDividerThickness * 0.5f + kHalfWidth - kRail) * 0.5f;
constexpr float kLaneWidth = kHalfWidth - kRail - (kDividerX + kDividerThickness * 0.5f);
constexpr float kCentreX = (kInnerLeft + kInnerRight) * 0.5f;  // the playfield's middle
// Flippers: hinges this far either side of the middle, bats this long and thick, swinging 30
// degrees either side of level.
constexpr float kPivotSpread = 17.f;
constexpr float kBatLength = 12.5f;
constexpr float kBatThickness = 2.8f;
constexpr float kSwing = 30.f;
constexpr float kPivotAboveFloor = 22.f;
// The two top corner walls reach this far along the top and down the side: far enough that the
// arrow buttons, which stand over them on this screen, cover wall and not table.
constexpr float kCornerReach = 22.f;
// The top row's dividers: round-ended posts, so that no ball can balance on one.
constexpr float kPegRadius = 0.9f;
constexpr float kPegHeight = 7.f;
// The top row has three posts between four diamonds. The outer lanes end at the left rail and at
// the lane divider, which reaches up to just below the row: a post beside either would leave a gap
// narrower than a ball, where one would wedge. The divider's top is a round cap, so no ball lies on it.
constexpr float kDividerTopBelowRow = 2.f;
// The pieces under the top row keep clear of each other and of the row by more than a ball's
// width, on every table height, so a ball always falls between them, however the device is held:
// the triangle bumpers stand in a row this far below the top row, and the round lights at least
// this far (further on a tall table).
constexpr float kBumperDrop = 16.f;
constexpr float kBumperSpread = 16.f;
constexpr float kLeastBlinkerDrop = 29.5f;
// The outer bumpers keep this far above the inner lights, but no higher than this below the row.
constexpr float kBumperAboveLights = 17.5f;
constexpr float kLeastOuterBumperDrop = 12.f;
constexpr float kInnerBlinkerSpread = 7.f;
constexpr float kOuterBlinkerSpread = 14.f;
constexpr float kOuterBlinkerLower = 12.f;
// The launcher's push reaches at least this far up its lane from the floor.
constexpr float kLeastLaunchPush = 70.f;
// Depths: pieces on the balls' plane; pictures just in front of the back wall (behind the balls);
// the flippers' touch areas in front of the play slab (inside the screen's front wall, which a touch
// ray starts in and so never meets), so a finger over a ball, a bat or a wall still works its flipper.
constexpr float kPictureZ = 4.8f;
constexpr float kTouchAreaZ = -7.f;
constexpr float kPieceDepth = 10.f;
// The table's walls reach a little beyond the slab on both sides, and stay behind the touch areas.
constexpr float kWallDepth = 12.f;

// The heights the table's pieces stand by, for a view reaching h above and below the middle.
struct TableGeometry {
  float h = 0.f;
  float floorY = 0.f;
  float pivotY = 0.f;  // the flippers' hinges
  float rowY = 0.f;    // the top row of diamonds
  float squeeze = 1.f;

  static TableGeometry For(float inHalfView) {
    TableGeometry g;
    g.h = inHalfView;
    g.floorY = -inHalfView;
    g.pivotY = g.floorY + kPivotAboveFloor;
    g.rowY = inHalfView - 22.f;
    // The pieces between the diamonds and the flippers are laid out for a phone; on a shorter play
    // area (3:4) they close up towards the top in proportion, so that the lights, the meter and the
    // zoomer stay clear of the flippers and their guides instead of sliding down onto them.
    constexpr float kPhoneRowToPivot = 2.f * kHalfWidth * 16.f / 9.f - 2.f * 22.f;
    g.squeeze = std::min(1.f, (g.rowY - g.pivotY) / kPhoneRowToPivot);
    return g;
  }
  /// The height of a piece inPhoneDrop below the top row on a phone.
  float Below(float inPhoneDrop) const { return rowY - inPhoneDrop * squeeze; }
};

// How far the inner reward lights stand below the top row (the outer two stand lower still).
float BlinkerDrop(const TableGeometry& inG) { return std::max(40.f * inG.squeeze, kLeastBlinkerDrop); }

struct Theme {
  tt::Color main, light, dark;
  const char* name;
};
// Six themes, in the order of the ball colours (theme i launches balls of colour i + 1).
constexpr std::array<Theme, 6> kThemes = {{
    {tt::Color::FromBytes(240, 70, 85), tt::Color::FromBytes(255, 175, 180), tt::Color::FromBytes(150, 25, 50), "Red"},
    {tt::Color::FromBytes(255, 145, 35), tt::Color::FromBytes(255, 210, 145), tt::Color::FromBytes(170, 75, 10), "Orange"},
    // (a deep yellow: a pale one vanishes on the near-white table, its posts and bumpers most)
    {tt::Color::FromBytes(245, 185, 15), tt::Color::FromBytes(250, 205, 70), tt::Color::FromBytes(150, 100, 0), "Yellow"},
    {tt::Color::FromBytes(70, 195, 95), tt::Color::FromBytes(175, 242, 175), tt::Color::FromBytes(25, 105, 50), "Green"},
    {tt::Color::FromBytes(60, 145, 245), tt::Color::FromBytes(165, 210, 255), tt::Color::FromBytes(25, 60, 150), "Blue"},
    {tt::Color::FromBytes(165, 95, 225), tt::Color::FromBytes(218, 185, 255), tt::Color::FromBytes(85, 40, 140), "Purple"},
}};
constexpr tt::Color kTableColor = tt::Color::FromBytes(246, 242, 255);

struct Sounds {
  tt::AudioClipPtr ding, chime, twinkle, boing, pop, click, whoosh, knock;
  static const Sounds& Get() {
    static const Sounds s{tt::SoundSynth::Ding(),  tt::SoundSynth::Chime(), tt::SoundSynth::Twinkle(),
                          tt::SoundSynth::Boing(), tt::SoundSynth::Pop(),   tt::SoundSynth::Click(),
                          tt::SoundSynth::Whoosh(), tt::SoundSynth::Knock()};
    return s;
  }
};

// A picture inHeight units high (its width follows its own proportions, times inWidthScale).
tt::SpriteRenderer* MakeSprite(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                               const tt::Vec3& inLocal, float inHeight, std::string_view inPicture,
                               const tt::Color& inColor, int inOrder = 0, float inWidthScale = 1.f) {
  tt::GameObject* o = MakeObject(inScene, inName, inParent, inLocal);
  o->GetTransform().SetLocalScale({inHeight * inWidthScale, inHeight, 1.f});
  auto* sprite = o->AddComponent<tt::SpriteRenderer>(inPicture);
  sprite->color = inColor;
  sprite->sortingOrder = inOrder;
  return sprite;
}

void AddSource(tt::GameObject* inObject, const tt::AudioClipPtr& inClip, float inVolume = 1.f) {
  auto* source = inObject->AddComponent<tt::AudioSource>();
  source->clip = inClip;
  source->volume = inVolume;
}

// A solid, painted wall: a thick box (balls are swept against it, and thickness keeps even a fast
// ball from squeezing through), turned by inDegrees in the screen plane. Its look is drawn in
// pieces at most kLookPiece long (a picture taller than the drawing's largest texture would not
// show), each added to the table's walls so the theme paints them all.
constexpr float kLookPiece = 40.f;
void FitWall(tt::GameObject& ioWall, const tt::Vec3& inCentre, const tt::Vec2& inSize, float inDegrees);
tt::GameObject* AddWall(tt::Scene& inScene, tt::GameObject* inParent, PinBallModule& ioTable, std::string_view inName,
                        const tt::Vec3& inCentre, const tt::Vec2& inSize, float inDegrees = 0.f) {
  tt::GameObject* wall = MakeWall(inScene, inName, inParent, inCentre, {inSize.x, inSize.y, kWallDepth}, true);
  wall->GetTransform().SetLocalRotation(tt::Quat::Euler(0, 0, inDegrees));
  const float length = std::max(inSize.x, inSize.y);
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / kLookPiece)));
  for (int i = 0; i < pieces; ++i) {
    tt::GameObject* look = MakeObject(inScene, std::string(inName) + "Look", wall);
    auto* mesh = look->AddComponent<tt::MeshRenderer>(tt::MeshKind::Box);
    tt::Material material("PinballWall", kThemes[0].dark);
    // The box's bevelled edges would show where two pieces meet: a long wall has a plain face.
    if (pieces > 1) material.SetMainTexture(tt::shape::kFlat);
    mesh->SetMaterial(material);
    ioTable._Walls.emplace_back(mesh);
  }
  FitWall(*wall, inCentre, inSize, inDegrees);
  return wall;
}

// Gives a wall made by AddWall a new place, size and turn (after it may have joined the physics).
// Its look keeps the pieces it was made with, shared out along its new length.
void FitWall(tt::GameObject& ioWall, const tt::Vec3& inCentre, const tt::Vec2& inSize, float inDegrees) {
  auto* box = ioWall.GetComponent<tt::BoxCollider>();
  if (box == nullptr) return;
  if (box->Size().x != inSize.x || box->Size().y != inSize.y) box->SetSize({inSize.x, inSize.y, kWallDepth});
  const bool tall = inSize.y > inSize.x;
  const float length = tall ? inSize.y : inSize.x;
  tt::Transform& t = ioWall.GetTransform();
  const std::string lookName = std::string(ioWall.Name()) + "Look";
  size_t pieces = 0;
  for (size_t i = 0; i < t.ChildCount(); ++i) pieces += t.Child(i).GetGameObject().Name() == lookName ? 1 : 0;
  const float piece = length / static_cast<float>(std::max<size_t>(pieces, 1));
  size_t index = 0;
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    tt::Transform& look = t.Child(i);
    if (look.GetGameObject().Name() != lookName) continue;
    const float offset = -length * 0.5f + piece * (static_cast<float>(index++) + 0.5f);
    look.SetLocalPosition(tall ? tt::Vec3{0, offset, 0} : tt::Vec3{offset, 0, 0});
    look.SetLocalScale(tall ? tt::Vec3{inSize.x, piece, 1.f} : tt::Vec3{piece, inSize.y, 1.f});
  }
  MovePiece(ioWall, inCentre, inDegrees);
}

// Where a wall inThickness thick stands whose face runs along the segment from inA to inB; the wall
// lies on the segment's right (seen walking from A to B) for inFaceSign +1 and on its left for -1.
// It reaches half its thickness beyond A, into the wall it leans on (never through it), and ends at B.
struct WallPose {
  tt::Vec3 centre;
  tt::Vec2 size;
  float degrees;
};
WallPose WallAlong(const tt::Vec3& inA, const tt::Vec3& inB, float inThickness, float inFaceSign) {
  const tt::Vec3 d = inB - inA;
  const float length = d.Magnitude();
  const tt::Vec3 dir = d * (1.f / length);
  const tt::Vec3 normal{-dir.y, dir.x, 0.f};
  const float reach = inThickness * 0.5f;
  const tt::Vec3 centre = (inA + inB) * 0.5f - dir * (reach * 0.5f) - normal * (inFaceSign * inThickness * 0.5f);
  return {centre, {length + reach, inThickness}, std::atan2(dir.y, dir.x) * 57.2957795f};
}

tt::ParticleSystem* MakeSparkle(tt::Scene& inScene, tt::GameObject* inParent, const tt::Vec3& inLocal,
                                float inSpeed, int inCount, std::string_view inPicture = "Sparkle") {
  tt::GameObject* o = MakeObject(inScene, "Sparkle", inParent, inLocal);
  auto* ps = o->AddComponent<tt::ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  ps->duration = 0.1f;
  ps->emissionRate = static_cast<float>(inCount) * 10.f;
  ps->maxParticles = inCount * 2;
  ps->shape = tt::ParticleShape::Sphere;
  ps->startLifetime = {0.35f, 0.7f};
  ps->startSpeed = {inSpeed * 0.5f, inSpeed};
  ps->startSize = {1.f, 2.2f};
  ps->endAlpha = 0.f;
  ps->endSize = 0.3f;
  ps->sortingOrder = 5;
  tt::Material m;
  m.SetMainTexture(inPicture);
  ps->SetMaterial(m);
  return ps;
}

// The reward token: a glowing core that moves with the object, a trail left in the world, a burst.
tt::Template RewardParticleTemplate(const char* inName, float inSize) {
  return tt::Template(inName, [inName, inSize](tt::Scene& s) {
    tt::GameObject* o = s.CreateObject(inName);
    auto* reward = o->AddComponent<PinBallRewardParticle>();
    auto make = [&](const char* inChild, bool inLoop, float inRate, float inLife, float inSpeed, float inSz,
                    bool inWorld, int inMax, const char* inPicture) {
      tt::GameObject* c = MakeObject(s, inChild, o);
      auto* ps = c->AddComponent<tt::ParticleSystem>();
      ps->playOnAwake = inLoop;
      ps->looping = inLoop;
      ps->duration = inLoop ? 1.f : 0.12f;
      ps->emissionRate = inRate;
      ps->startLifetime = {inLife * 0.7f, inLife};
      ps->startSpeed = {inSpeed * 0.5f, inSpeed};
      ps->startSize = {inSz * 0.8f, inSz};
      ps->simulateInWorldSpace = inWorld;
      ps->maxParticles = inMax;
      ps->shape = tt::ParticleShape::Sphere;
      ps->endAlpha = 0.f;
      ps->endSize = 0.4f;
      ps->sortingOrder = 8;
      tt::Material m;
      m.SetMainTexture(inPicture);
      ps->SetMaterial(m);
      return ps;
    };
    reward->_CoreParticle = make("Core", true, 30.f, 0.3f, 0.5f, inSize * 1.6f, false, 16, "Star");
    reward->_TrailParticle = make("Trail", true, 60.f, 0.45f, 1.f, inSize * 0.9f, true, 40, "Glow");
    reward->_CollisionParticle = make("Burst", false, 300.f, 0.8f, 30.f, inSize * 0.5f, true, 40, "Sparkle");
    return o;
  });
}

TouchTrigger* AddTouchTrigger(tt::Scene& inScene, tt::GameObject* inObject, const tt::AudioClipPtr& inClip) {
  auto* trigger = inObject->AddComponent<TouchTrigger>();
  trigger->_TouchParticles.emplace_back(MakeSparkle(inScene, inObject, {0, 0, -1.f}, 18.f, 15));
  trigger->_TouchParticleColorShade = TouchTrigger::TouchParticleColorShade::LightColor;
  trigger->_TouchClip = inClip;
  trigger->_MinPitch = 0.9f;
  trigger->_MaxPitch = 1.2f;
  trigger->_ClipVolume = 0.7f;
  return trigger;
}

Flipper* AddFlipper(tt::Scene& inScene, tt::GameObject* inParent, PinBallModule& ioTable, std::string_view inName,
                    const tt::Vec3& inPivot, float inDirection) {
  // The bat's body sits at its middle with one rounded collider there (a body whose only collider
  // sits at its pose needs no compound shape, whose contact pairs cost more and allocate); the
  // hinge holds it at the pivot, half a bat's length back.
  const float half = kBatLength * 0.5f;
  tt::GameObject* bat = MakeObject(inScene, inName, inParent, inPivot + tt::Vec3{inDirection * half, 0, 0});
  auto* body = bat->AddComponent<tt::Rigidbody>();
  body->SetMass(3.f);
  body->SetUseGravity(false);
  body->SetAngularDrag(0.f);
  auto* shape = bat->AddComponent<tt::CapsuleCollider>();
  shape->SetDirection(tt::CapsuleCollider::Axis::X);
  shape->SetRadius(kBatThickness * 0.5f);
  shape->SetHeight(kBatLength);
  auto* hinge = bat->AddComponent<tt::HingeJoint>();
  hinge->anchor = {-inDirection * half, 0, 0};
  hinge->axis = {0, 0, 1};
  hinge->SetUseLimits(true);
  hinge->SetLimits({-kSwing, kSwing});
  // A left bat points right: raising it turns it counter-clockwise. A right bat mirrors that.
  const float pressed = inDirection > 0 ? kSwing : -kSwing;
  hinge->SetUseSpring(true);
  // A snappy bat: the full spring, enforced firmly.
  hinge->SetSpringSoftened(false);
  hinge->SetSpring({.spring = 100000.f, .damper = 0.f, .targetPosition = -pressed});
  auto* flipper = bat->AddComponent<Flipper>();
  flipper->_PressedAngle = pressed;
  flipper->_ReleasedAngle = -pressed;
  flipper->_SwingClip = tt::SoundSynth::Swish();
  auto* guard = bat->AddComponent<FlipperGuard>();
  guard->_Length = kBatLength + 0.5f;
  guard->_HalfThickness = kBatThickness * 0.5f;
  guard->_Direction = inDirection;
  tt::SpriteRenderer* look = MakeSprite(inScene, "FlipperSprite", bat, {-inDirection * 0.4f, 0, -0.2f},
                                        kBatThickness * 1.45f, "PinFlipper", kThemes[0].main, 2);
  look->flipX = inDirection < 0;
  ioTable._Flippers.emplace_back(look);
  return flipper;
}

FlipperInputController* AddFlipperArea(tt::Scene& inScene, tt::GameObject* inParent, std::string_view inName,
                                       const tt::Vec3& inCentre, const tt::Vec2& inSize, Flipper* inFlipper) {
  tt::GameObject* area = MakeObject(inScene, inName, inParent, {inCentre.x, inCentre.y, kTouchAreaZ});
  area->SetStatic(true);
  area->SetLayer(kTouchOnlyLayer);
  auto* box = area->AddComponent<tt::BoxCollider>();
  box->SetSize({inSize.x, inSize.y, 0.2f});
  box->SetTrigger(true);
  auto* controller = area->AddComponent<FlipperInputController>();
  controller->_Flippers.emplace_back(inFlipper);
  return controller;
}

}  // namespace

tt::GameObject* BuildPinballScreen(tt::Scene& inScene) {
  // The table lays its own corners out round its buttons.
  ScreenModule* screen = MakeScreenRoot(inScene, kPinballScreenName, kTableColor, "BackdropPinball",
                                        {.leftArrow = false, .rightArrow = false, .lightBulb = false});
  tt::GameObject* root = &screen->GetGameObject();
  // A fresh table on every visit: the balls go when the screen is left, and a start ball comes each
  // time it is shown.
  screen->ShouldDestroyBallsOnExit = true;
  screen->MaxBallsOnScreen = 12;
  // The lower corners are the flippers' and the top corners are walls: the arrows stand over the
  // walls, and the light bulb, which would hide the top right corner, stays off this screen.
  screen->ShouldShowLightBulb = false;
  root->AddComponent<RaisedArrows>();
  auto* table = root->AddComponent<PinBallModule>();
  screen->_PinballModule = table;
  const Sounds& sounds = Sounds::Get();

  // The table stands by the view's height (the play area's 76.8 units wide, and on a display
  // wider than 3:4 the play area is the display's centred portrait part, not the whole display).
  // Every piece that does is placed by a rule of the screen's layout, for the view now and again
  // after a resize; the rules run once the table is built.
  std::vector<std::function<void(const TableGeometry&)>> placements;
  const auto place = [&placements](tt::GameObject* inPiece, std::function<tt::Vec3(const TableGeometry&)> inAt) {
    placements.push_back([piece = tt::Ref<tt::GameObject>(inPiece), at = std::move(inAt)](const TableGeometry& inG) {
      if (tt::GameObject* o = piece.Get()) MovePiece(*o, at(inG));
    });
  };

  std::vector<std::string> colourNames;
  for (const Theme& theme : kThemes) {
    table->_MainColors->push_back(theme.main);
    table->_LightColors->push_back(theme.light);
    table->_DarkColors->push_back(theme.dark);
    colourNames.emplace_back(theme.name);
  }
  AddSpokenClips(*root, std::move(colourNames),
                 [tableRef = tt::Ref<PinBallModule>(table)](std::span<const tt::AudioClipPtr> inClips) {
                   if (PinBallModule* t = tableRef.Get()) t->_ColorNameClips.assign(inClips.begin(), inClips.end());
                 });
  table->_AllBlinkersTriggered = sounds.whoosh;
  table->_ParticleHitDestinationClip = sounds.ding;
  table->_StartBallLaunchClip = sounds.boing;
  table->_MultiBallLaunchClip = sounds.pop;
  table->_ChangeColorRewardClip = sounds.chime;
  table->_DiamondsRewardClip = sounds.twinkle;
  table->_YayClip = sounds.chime;
  table->_DiamondParticlePrefab = RewardParticleTemplate("DiamondReward", 3.2f);
  table->_BlinkerParticlePrefab = RewardParticleTemplate("BlinkerReward", 2.6f);

  tt::GameObject* walls = MakeObject(inScene, "TableWalls", root);
  // A wall whose place and size follow the view.
  const auto wall = [&](std::string_view inName, std::function<WallPose(const TableGeometry&)> inPose) {
    const WallPose first = inPose(TableGeometry::For(kPhoneHalfHeight));
    tt::GameObject* o = AddWall(inScene, walls, *table, inName, first.centre, first.size, first.degrees);
    placements.push_back([piece = tt::Ref<tt::GameObject>(o), pose = std::move(inPose)](const TableGeometry& inG) {
      const WallPose p = pose(inG);
      if (tt::GameObject* w = piece.Get()) FitWall(*w, p.centre, p.size, p.degrees);
    });
    return o;
  };
  // Side rails, the launcher lane's divider, and the two top corners that turn a ball coming up the
  // lane (or flying up the left) back into the table.
  wall("LeftRail", [](const TableGeometry& g) {
    return WallPose{{-kHalfWidth + kRail * 0.5f, 0, 0}, {kRail, 2.f * g.h + 10.f}, 0.f};
  });
  wall("RightRail", [](const TableGeometry& g) {
    return WallPose{{kHalfWidth - kRail * 0.5f, 0, 0}, {kRail, 2.f * g.h + 10.f}, 0.f};
  });
  wall("LaneDivider", [](const TableGeometry& g) {
    const float dividerTop = g.rowY - kDividerTopBelowRow;
    return WallPose{{kDividerX, (g.floorY + dividerTop) * 0.5f, 0}, {kDividerThickness, dividerTop - g.floorY}, 0.f};
  });
  {
    // The divider's cap: a round top as wide as the divider, drawn as a dome.
    tt::GameObject* cap = MakeObject(inScene, "LaneDividerCap", walls);
    cap->SetTag("Wall");
    cap->SetStatic(true);
    cap->AddComponent<tt::SphereCollider>()->SetRadius(kDividerThickness * 0.5f);
    cap->AddComponent<tt::AudioSource>()->clip = SoundBank::Get().knock;
    auto* dome = MakeObject(inScene, "LaneDividerCapLook", cap)->AddComponent<tt::MeshRenderer>(tt::MeshKind::Quad);
    tt::Material material("PinballWall", kThemes[0].dark);
    material.SetMainTexture(tt::shape::kDisc);
    dome->SetMaterial(material);
    dome->GetTransform().SetLocalScale({kDividerThickness, kDividerThickness, 1.f});
    table->_Walls.emplace_back(dome);
    place(cap, [](const TableGeometry& g) { return tt::Vec3{kDividerX, g.rowY - kDividerTopBelowRow, 0}; });
  }
  wall("TopRightCorner", [](const TableGeometry& g) {
    return WallAlong({kHalfWidth - kRail - kCornerReach, g.h, 0}, {kHalfWidth - kRail, g.h - kCornerReach, 0}, 4.f,
                     -1.f);
  });
  tt::GameObject* topLeft = wall("TopLeftCorner", [](const TableGeometry& g) {
    return WallAlong({kInnerLeft, g.h - kCornerReach, 0}, {kInnerLeft + kCornerReach, g.h, 0}, 4.f, -1.f);
  });
  // A shot into the top left corner lights the next bar of the level meter.
  topLeft->AddComponent<IncrementLevelMeter>();
  // The guides down to the flippers, from the rails to just past each hinge, clear of the bat's
  // round end: a ball leaves a guide onto the bat, never into a pocket beside the hinge.
  const float leftPivotX = kCentreX - kPivotSpread;
  const float rightPivotX = kCentreX + kPivotSpread;
  wall("LeftGuide", [leftPivotX](const TableGeometry& g) {
    return WallAlong({kInnerLeft, g.pivotY + 14.f, 0}, {leftPivotX + 0.3f, g.pivotY + 2.6f, 0}, 4.f, 1.f);
  });
  wall("RightGuide", [rightPivotX](const TableGeometry& g) {
    return WallAlong({kInnerRight, g.pivotY + 14.f, 0}, {rightPivotX - 0.3f, g.pivotY + 2.6f, 0}, 4.f, -1.f);
  });
  // The corner fills under the guides and the corner triangles at the top (pictures only).
  for (const bool mirrored : {false, true}) {
    tt::SpriteRenderer* s = MakeSprite(inScene, "GuideTriangle", root, {}, 12.f, "PinCorner", kThemes[0].dark, -2);
    s->flipX = !mirrored;
    s->flipY = true;
    table->_Triangles.emplace_back(s);
    place(&s->GetGameObject(), [mirrored](const TableGeometry& g) {
      return tt::Vec3{mirrored ? kInnerRight - 6.f : kInnerLeft + 6.f, g.pivotY + 2.f, kPictureZ};
    });
  }
  for (const bool right : {false, true}) {
    constexpr float kSize = kCornerReach * 0.62f;
    tt::SpriteRenderer* s = MakeSprite(inScene, "CornerTriangle", root, {}, kSize, "PinCorner", kThemes[0].main, -2);
    s->flipX = !right;
    table->_CornerTriangles.emplace_back(s);
    place(&s->GetGameObject(), [right](const TableGeometry& g) {
      constexpr float kIn = kSize * 0.5f;
      return tt::Vec3{right ? kHalfWidth - kRail - kIn : kInnerLeft + kIn, g.h - kIn, kPictureZ};
    });
  }

  // The launcher: balls appear at the bottom of the lane and its force zone carries them up.
  tt::GameObject* launcher = MakeObject(inScene, "Launcher", root);
  place(launcher, [](const TableGeometry& g) { return tt::Vec3{kLaneX, g.floorY + 6.f, 0}; });
  table->_Launcher = launcher;
  {
    // The push reaches from the floor to the middle of the table, and at least kLeastLaunchPush up
    // (on a shorter table, whose push is weaker, further up the lane), so that a ball leaves the
    // lane fast enough to reach the top corner and sweep back over the diamonds on any display from
    // square to tall.
    tt::GameObject* lane = MakeObject(inScene, "LauncherZone", root);
    lane->GetTransform().SetLocalRotation(tt::Quat::Euler(0, 0, 90.f));
    tt::GameObject* pusher = MakeObject(inScene, "LauncherPusher", lane);
    pusher->GetTransform().SetLocalRotation(tt::Quat::Euler(0, 90, 0));
    pusher->SetStatic(true);
    auto* box = pusher->AddComponent<tt::BoxCollider>();
    box->SetSize({kPieceDepth, kLaneWidth, 1.f});
    box->SetTrigger(true);
    auto* propel = pusher->AddComponent<Propel>();
    propel->_ForceMode = tt::ForceMode::Acceleration;
    table->_LauncherPropel = propel;
    placements.push_back([laneRef = tt::Ref<tt::GameObject>(lane), boxRef = tt::Ref<tt::BoxCollider>(box)](
                             const TableGeometry& inG) {
      const float laneLength = std::min(2.f * inG.h - 26.f, std::max(inG.h, kLeastLaunchPush));
      if (tt::BoxCollider* b = boxRef.Get(); b != nullptr && b->Size().z != laneLength) {
        b->SetSize({kPieceDepth, kLaneWidth, laneLength});
      }
      if (tt::GameObject* o = laneRef.Get()) MovePiece(*o, {kLaneX, inG.floorY + laneLength * 0.5f, 0}, 90.f);
    });
    for (int i = 0; i < 4; ++i) {
      tt::SpriteRenderer* arrow =
          MakeSprite(inScene, "LaneArrow", root, {}, 5.f, "PinArrow", tt::Color(0.45f, 0.4f, 0.6f, 0.45f), -1);
      place(&arrow->GetGameObject(), [i](const TableGeometry& g) {
        return tt::Vec3{kLaneX, g.floorY + 10.f + 9.f * static_cast<float>(i), kPictureZ};
      });
    }
  }

  // The top row: diamonds between posts; a ball that passes through a diamond lights it.
  for (int i = 0; i < 3; ++i) {
    const float x = kCentreX - 12.f + 12.f * static_cast<float>(i);
    tt::GameObject* peg = MakeObject(inScene, "Divider", root);
    peg->SetTag("Wall");
    peg->SetStatic(true);
    auto* post = peg->AddComponent<tt::CapsuleCollider>();
    post->SetRadius(kPegRadius);
    post->SetHeight(kPegHeight);
    peg->AddComponent<tt::AudioSource>()->clip = SoundBank::Get().knock;
    place(peg, [x](const TableGeometry& g) { return tt::Vec3{x, g.rowY, 0}; });
    table->_Dividers.emplace_back(MakeSprite(inScene, "DividerSprite", peg, {0, 0, -0.2f}, 7.6f, "PinPeg",
                                             kThemes[0].light, 1));
  }
  for (int i = 0; i < 4; ++i) {
    // The inner two sit in the middle lanes; the outer two in the middle of the wider outer lanes,
    // which their volumes nearly fill.
    const bool outer = i == 0 || i == 3;
    const float x = kCentreX + (i < 2 ? -1.f : 1.f) * (outer ? 21.f : 6.f);
    const float width = outer ? 10.f : 6.f;
    // A diamond lights for a ball that passes through its gap or comes up to it from below: its
    // volume reaches well below the row, as a ball shot from the bats is often slowed by a post.
    constexpr float kDiamondReach = 20.f;
    tt::GameObject* o = MakeObject(inScene, "TopDiamond", root);
    place(o, [x](const TableGeometry& g) { return tt::Vec3{x, g.rowY, 0}; });
    o->SetStatic(true);
    auto* box = o->AddComponent<tt::BoxCollider>();
    box->SetSize({width, kDiamondReach, kPieceDepth});
    box->SetTrigger(true);
    AddSource(o, sounds.ding, 0.6f);
    auto* diamond = o->AddComponent<TopDiamond>();
    diamond->_PinBallModule = table;
    diamond->_BackgroundSprite = MakeSprite(inScene, "DiamondBack", o, {0, 0, kPictureZ}, 7.f, "PinDiamond",
                                            kThemes[0].dark, -1);
    diamond->_InnerSprite = MakeSprite(inScene, "DiamondGem", o, {0, 0, kPictureZ - 0.1f}, 5.2f, "PinGem",
                                       kThemes[0].main, 0);
    diamond->_TouchTrigger = AddTouchTrigger(inScene, o, sounds.twinkle);
    AddTouchArea(inScene, o, o);  // a finger's circle; balls light it through its own box
    table->_TopDiamonds.emplace_back(diamond);
  }

  // Triangle bumpers that flash white, in a row under the diamonds (on a short table the outer two
  // stand higher), the middle one under the middle post and the others under no post.
  for (const float x : {kCentreX - kBumperSpread, kCentreX + kBumperSpread, kCentreX}) {
    tt::GameObject* o = MakeObject(inScene, "TriangleBumper", root);
    place(o, [x](const TableGeometry& g) {
      if (x == kCentreX) return tt::Vec3{x, g.rowY - kBumperDrop, 0};
      // On a short table the lights close up under the bumpers; the outer bumpers then rise
      // towards the row (they stand under no post), keeping an open band above the lights where a
      // shot from the bats flies on to the diamonds instead of rattling between bumper and light.
      const float drop = std::clamp(BlinkerDrop(g) - kBumperAboveLights, kLeastOuterBumperDrop, kBumperDrop);
      return tt::Vec3{x, g.rowY - drop, 0};
    });
    o->SetStatic(true);
    // The collider is the rounded triangle of the picture (8.4 high): its corners and rounding.
    constexpr float kPicture = 8.4f / 100.f;
    auto* shape = o->AddComponent<tt::PrismCollider>();
    shape->SetCorners({{0.f, 32.f * kPicture}, {-32.9f * kPicture, -25.f * kPicture}, {32.9f * kPicture, -25.f * kPicture}});
    shape->SetRounding(8.f * kPicture);
    shape->SetDepth(kPieceDepth);
    AddSource(o, sounds.boing, 0.8f);
    auto* bumper = o->AddComponent<BlinkerSprite>();
    bumper->_Colors = {kThemes[0].light, tt::Color::White()};
    bumper->_Sprite = MakeSprite(inScene, "BumperSprite", o, {0, 0, -0.2f}, 8.4f, "PinTriangle", kThemes[0].light, 1);
    bumper->_Particle = MakeSparkle(inScene, o, {0, 0, -1.f}, 22.f, 12);
    bumper->AudioPitch = 1.1f;
    table->_TriangleBumpers.emplace_back(bumper);
  }

  // Reward blinkers: four lights in a shallow arc, the outer two lower, with room for a ball between
  // any two of them and beside them, so shots from the bats get past them up the table; lighting all
  // four earns a bar of the level meter.
  for (int i = 0; i < 4; ++i) {
    const float across = i == 0 || i == 3 ? kOuterBlinkerSpread : kInnerBlinkerSpread;
    const float x = kCentreX + (i < 2 ? -across : across);
    const float lower = i == 0 || i == 3 ? kOuterBlinkerLower : 0.f;
    tt::GameObject* o = MakeObject(inScene, "RewardBlinker", root);
    place(o, [x, lower](const TableGeometry& g) {
      return tt::Vec3{x, g.rowY - BlinkerDrop(g) - lower, 0};
    });
    o->SetStatic(true);
    o->AddComponent<tt::SphereCollider>()->SetRadius(2.6f);
    AddSource(o, sounds.click, 0.9f);
    auto* blinker = o->AddComponent<BlinkerSprite>();
    blinker->_PinBallModule = table;
    blinker->_Colors = {kThemes[0].dark, kThemes[0].main, kThemes[0].main, kThemes[0].dark};
    blinker->_Sprite = MakeSprite(inScene, "BlinkerSprite", o, {0, 0, -0.2f}, 6.f, "PinLight", kThemes[0].dark, 1);
    blinker->_Particle = MakeSparkle(inScene, o, {0, 0, -1.f}, 16.f, 10);
    blinker->AudioPitch = 0.9f + 0.1f * static_cast<float>(i);
    blinker->_TouchTrigger = AddTouchTrigger(inScene, o, sounds.ding);
    AddTouchArea(inScene, o, o);  // a finger's circle; balls still bounce off its own small one
    table->_Blinkers.emplace_back(blinker);
  }

  // The level meter: five bars up the left side.
  {
    tt::GameObject* meterObject = MakeObject(inScene, "LevelMeter", root);
    place(meterObject, [](const TableGeometry& g) { return tt::Vec3{kInnerLeft + 4.6f, g.Below(64.f), 0}; });
    auto* meter = meterObject->AddComponent<LevelMeter>();
    meter->_PinBallModule = table;
    screen->LevelMeter = meter;
    table->_LevelMeter = meter;
    for (int i = 0; i < 5; ++i) {
      tt::GameObject* barObject = MakeObject(inScene, "LevelBar", meterObject, {0, 4.6f * static_cast<float>(i), kPictureZ});
      auto* bar = barObject->AddComponent<LevelRect>();
      // An unlit bar is a clear grey slot, so a lit one (the theme's colour, glowing) stands out in
      // every theme, the yellow one too.
      MakeSprite(inScene, "BarSlot", barObject, {0, 0, 0.05f}, 3.8f, "PinBar", tt::Color(0.2f, 0.18f, 0.3f, 0.5f), -1);
      tt::GameObject* active = MakeObject(inScene, "BarLit", barObject);
      MakeSprite(inScene, "BarGlow", active, {0, 0, 0.02f}, 5.f, "Glow", tt::Color(1, 1, 1, 1), 0, 1.9f);
      MakeSprite(inScene, "BarFill", active, {0, 0, 0}, 3.8f, "PinBar", kThemes[0].main, 1);
      bar->_ActiveGO = active;
      bar->_Particle = MakeSparkle(inScene, barObject, {0, 0, -0.5f}, 14.f, 10);
      meter->_LevelRects.emplace_back(bar);
    }
  }

  // The zoomer: a swinging booster whose arrows chase up it, framed by a rainbow with one band per
  // theme. Its force zone swings with it. It stands over the gap between the bats: a ball falling
  // down the middle is thrown back up the table instead of draining, and many a ball struck by
  // either bat passes through it on the way up.
  {
    tt::GameObject* zoomerObject = MakeObject(inScene, "Zoomer", root);
    place(zoomerObject, [](const TableGeometry& g) { return tt::Vec3{kCentreX, g.Below(72.f), 0}; });
    zoomerObject->SetStatic(true);
    auto* volume = zoomerObject->AddComponent<tt::BoxCollider>();
    volume->SetSize({9.f, 14.f, kPieceDepth});
    volume->SetTrigger(true);
    auto* zoom = zoomerObject->AddComponent<ZoomMeter>();
    table->_ZoomMeter = zoom;
    zoom->_TriggerClip = sounds.whoosh;
    zoom->_TriggerClipVolume = 0.5f;
    for (size_t i = 0; i < kThemes.size(); ++i) {
      const float size = 15.f + 2.4f * static_cast<float>(kThemes.size() - 1 - i);
      zoom->_RainbowFills.emplace_back(MakeSprite(inScene, "RainbowFill", zoomerObject,
                                                  {0, 2.f, kPictureZ + 0.05f + 0.01f * static_cast<float>(i)},
                                                  size * 0.5f, "PinRainbow", kThemes[i].dark,
                                                  -4 + static_cast<int>(i) / 10));
    }
    tt::GameObject* pivot = MakeObject(inScene, "ZoomerPivot", zoomerObject, {0, -5.f, 0});
    zoom->_Pivot = pivot;
    tt::GameObject* arm = MakeObject(inScene, "ZoomerArm", pivot, {0, 5.f, 0});
    zoom->_ZoomerBgSprite = MakeSprite(inScene, "ZoomerBack", arm, {0, 0, kPictureZ - 0.1f}, 14.f, "PinZoomer",
                                       kThemes[0].dark, -1);
    for (int i = 0; i < 4; ++i) {
      zoom->_ArrowSprites.emplace_back(MakeSprite(inScene, "ZoomerArrow", arm,
                                                  {0, -4.5f + 3.f * static_cast<float>(i), kPictureZ - 0.2f}, 3.6f,
                                                  "PinArrow", kThemes[0].main, 0));
    }
    zoom->_InactiveColors = {kThemes[0].light, kThemes[0].main, kThemes[0].main, kThemes[0].light};
    zoom->_ActiveColors = {tt::Color::FromBytes(255, 90, 90), tt::Color::FromBytes(255, 200, 60),
                           tt::Color::FromBytes(90, 220, 110), tt::Color::FromBytes(80, 170, 255)};
    zoom->_ZoomerBgColors = {kThemes[0].dark, tt::Color::Black()};
    tt::GameObject* lane = MakeObject(inScene, "ZoomerLane", arm);
    lane->GetTransform().SetLocalRotation(tt::Quat::Euler(0, 0, 90.f));
    tt::GameObject* pusher = MakeObject(inScene, "ZoomerPusher", lane);
    pusher->GetTransform().SetLocalRotation(tt::Quat::Euler(0, 90, 0));
    auto* box = pusher->AddComponent<tt::BoxCollider>();
    box->SetSize({kPieceDepth, 8.f, 13.f});
    box->SetTrigger(true);
    auto* propel = pusher->AddComponent<Propel>();
    propel->_ForceMode = tt::ForceMode::Acceleration;
    table->_ZoomerPropel = propel;
  }

  // A ball stopped on the table (balls of a multiball can hold each other up) is bumped loose.
  auto* nudge = root->AddComponent<BallNudge>();
  nudge->_LaneLeftX = kInnerRight;
  nudge->_BatReach = kBatLength * 0.5f + kBatThickness + 3.5f;

  // The flippers and their touch areas: the lower left and lower right of the screen.
  // A bat moved with the view is laid level at its new hinge, which then holds it there; a bat held
  // up by a finger swings up again at once.
  for (const auto& [name, pivotX, direction, areaName, areaX] :
       {std::tuple{"LeftFlipper", leftPivotX, 1.f, "LeftFlipperArea", -kHalfWidth * 0.5f},
        std::tuple{"RightFlipper", rightPivotX, -1.f, "RightFlipperArea", kHalfWidth * 0.5f}}) {
    const TableGeometry phone = TableGeometry::For(kPhoneHalfHeight);
    Flipper* flipper = AddFlipper(inScene, root, *table, name, {pivotX, phone.pivotY, 0}, direction);
    nudge->_Bats.emplace_back(&flipper->GetGameObject());
    FlipperInputController* area = AddFlipperArea(inScene, root, areaName, {}, {kHalfWidth, 1.f}, flipper);
    placements.push_back([bat = tt::Ref<tt::GameObject>(&flipper->GetGameObject()),
                          areaRef = tt::Ref<tt::GameObject>(&area->GetGameObject()), pivotX, direction,
                          areaX](const TableGeometry& inG) {
      if (tt::GameObject* o = bat.Get()) MovePiece(*o, {pivotX + direction * kBatLength * 0.5f, inG.pivotY, 0}, 0.f);
      // The touch areas: the lower left and lower right of the view.
      const float areaHeight = 0.8f * inG.h;
      tt::GameObject* a = areaRef.Get();
      if (a == nullptr) return;
      auto* box = a->GetComponent<tt::BoxCollider>();
      if (box != nullptr && box->Size().y != areaHeight) box->SetSize({kHalfWidth, areaHeight, 0.2f});
      MovePiece(*a, {areaX, inG.floorY + areaHeight * 0.5f, kTouchAreaZ});
    });
  }

  // The drain: the table's teleporter across the bottom sends a lone ball back to the launcher and
  // takes every extra ball off the table.
  {
    tt::GameObject* drain = MakeObject(inScene, "Drain", root);
    place(drain, [](const TableGeometry& g) { return tt::Vec3{(kInnerLeft + kInnerRight) * 0.5f, g.floorY + 4.f, 0}; });
    drain->SetStatic(true);
    auto* box = drain->AddComponent<tt::BoxCollider>();
    box->SetSize({kInnerRight - kInnerLeft, 8.f, kPieceDepth});
    box->SetTrigger(true);
    auto* teleporter = drain->AddComponent<Teleporter>();
    teleporter->_PinBallModule = table;
    teleporter->_Destination = launcher;
    MakeSprite(inScene, "DrainGlow", drain, {0, -1.f, kPictureZ}, 6.f, "Glow", tt::Color(0.3f, 0.2f, 0.5f, 0.35f), -3,
               6.f);
  }

  LayoutOf(*root).Add([placements = std::move(placements), tableRef = tt::Ref<PinBallModule>(table)](float inHalfView) {
    const TableGeometry g = TableGeometry::For(inHalfView);
    for (const auto& placement : placements) placement(g);
    if (PinBallModule* t = tableRef.Get(); t != nullptr && t->HasAwoken()) t->FitPushesToView();
  });
  return root;
}

}  // namespace tiltopia::content
