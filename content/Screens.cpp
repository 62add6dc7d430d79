#include "content/Screens.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/CubeBuilders.h"
#include "content/EmitterBuilders.h"
#include "content/MusicBuilders.h"
#include "content/Overlay.h"
#include "content/SoundBank.h"
#include "content/FieldBuilders.h"
#include "content/GardenBuilders.h"
#include "content/MachineBuilders.h"
#include "content/Palette.h"
#include "content/PropBuilders.h"
#include "content/SceneKit.h"
#include "content/Templates.h"
#include "content/ViewLayout.h"
#include "core/SpawnZone.h"
#include "emitters/BubbleCannon.h"
#include "emitters/JetStreamManager.h"
#include "field/Teleporter.h"
#include "props/Cloud.h"
#include "props/LightningBolts.h"
#include "props/PickupManager.h"
#include "engine/audio/AudioSource.h"
#include "props/WelcomeDrops.h"
#include "field/Wheel.h"
#include "engine/camera/Display.h"
#include "engine/physics/Collider.h"
#include "screens/ScreenBounds.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"

namespace tiltopia::content {
namespace {

// Screen geometry, in the screen's local units. The visible width is 76.8 units whatever the
// display; the visible height follows the display (the screen manager fits the top and bottom
// walls to it). Play objects move in a slab of depth around z = 0.
constexpr float kHalfWidth = 38.4f;
constexpr float kWallThickness = 4.f;
constexpr float kTallWall = 600.f;  // side walls reach beyond any display's height
constexpr float kSlabBack = 5.f;    // the back wall's face: objects never sink deeper (nor come closer than -5)
constexpr float kZoneDepth = 4.7f;  // spawn areas lie behind the objects, just in front of the back wall

// The posts under the round buttons over the corners: each a solid upright cylinder (through the
// whole slab) at the button's centre, as wide as the part of it that answers a finger, and a block
// that fills the corner behind it, so nothing is squeezed in between. They hang under the floor's
// and the ceiling's parents, which the screen manager keeps just beyond the view's edges (the
// visible edge lies half a unit inside them).
void BuildButtonPosts(tt::Scene& inScene, tt::GameObject* inFloor, tt::GameObject* inCeiling, const ButtonPosts& inPosts) {
  constexpr float kPerPixel = 2.f * kHalfWidth / 1080.f;  // the overlay is laid out 1080 pixels across
  constexpr float kEdge = 0.5f;
  const auto post = [&](std::string_view inName, bool inBottom, bool inLeft, float inSize, float inSideInset,
                        float inEdgeInset) {
    const float half = 0.5f * inSize;
    const float x = (kHalfWidth - (inSideInset + half) * kPerPixel) * (inLeft ? -1.f : 1.f);
    const float y = (kEdge + (inEdgeInset + half) * kPerPixel) * (inBottom ? 1.f : -1.f);
    tt::GameObject* o = MakeObject(inScene, inName, inBottom ? inFloor : inCeiling, {x, y, 0.f});
    o->SetTag("Wall");
    o->SetStatic(true);
    auto* cylinder = o->AddComponent<tt::CapsuleCollider>();
    cylinder->SetDirection(tt::CapsuleCollider::Axis::Z);
    cylinder->SetRadius(half * kRoundButtonHitScale * kPerPixel);
    cylinder->SetHeight(40.f);
    o->AddComponent<tt::AudioSource>()->clip = SoundBank::Get().knock;  // it knocks as a wall does
    // The corner block: from the button's centre to the side wall and to the edge.
    const float toSide = kHalfWidth - std::abs(x);
    const float toEdge = std::abs(y) - kEdge;
    MakeWall(inScene, std::string(inName) + "Corner", o, {0.5f * toSide * (inLeft ? -1.f : 1.f), 0.5f * toEdge * (inBottom ? -1.f : 1.f), 0.f},
             {toSide, toEdge, 40.f}, true);
  };
  if (inPosts.leftArrow) {
    post("LeftArrowPost", true, true, kArrowButtonSize, kArrowButtonSideInset, kArrowButtonBottomInset);
  }
  if (inPosts.rightArrow) {
    post("RightArrowPost", true, false, kArrowButtonSize, kArrowButtonSideInset, kArrowButtonBottomInset);
  }
  if (inPosts.options) post("OptionsPost", false, true, kOptionsButtonSize, kTopButtonInset, kTopButtonInset);
  if (inPosts.lightBulb) post("LightBulbPost", false, false, kLightBulbSize, kTopButtonInset, kTopButtonInset);
}

// The walls of a screen, under an object named "Walls" (comets ignore hits on its children), and the
// posts under the buttons over its corners.
void BuildWalls(tt::Scene& inScene, tt::GameObject* inScreen, const ButtonPosts& inPosts) {
  tt::GameObject* walls = MakeObject(inScene, "Walls", inScreen);
  const float side = kHalfWidth + kWallThickness * 0.5f;
  MakeWall(inScene, "LeftWall", walls, {-side, 0, 0}, {kWallThickness, kTallWall, 40}, true);
  MakeWall(inScene, "RightWall", walls, {side, 0, 0}, {kWallThickness, kTallWall, 40}, true);
  // Floor and ceiling: the screen manager puts these parents just outside the visible edge; the
  // wall itself hangs beyond, so its face is the edge.
  tt::GameObject* bottom = MakeObject(inScene, "Floor", walls);
  bottom->SetTag("BottomAlign");
  MakeWall(inScene, "FloorWall", bottom, {0, -kWallThickness * 0.5f + 0.5f, 0}, {2 * side + kWallThickness, kWallThickness, 40},
           true);
  tt::GameObject* top = MakeObject(inScene, "Ceiling", walls);
  top->SetTag("TopAlign");
  MakeWall(inScene, "CeilingWall", top, {0, kWallThickness * 0.5f - 0.5f, 0}, {2 * side + kWallThickness, kWallThickness, 40},
           true);
  // Back and front of the slab, so a device lying flat (gravity into or out of the glass) keeps
  // everything in view. The front wall reaches back past the camera: a touch ray starts inside it,
  // and a ray that starts inside a shape does not hit it.
  MakeWall(inScene, "BackWall", walls, {0, 0, kSlabBack + kWallThickness * 0.5f}, {200, kTallWall, kWallThickness},
           false);
  MakeWall(inScene, "FrontWall", walls, {0, 0, -kSlabBack - 500.f}, {200, kTallWall, 1000.f}, false);
  BuildButtonPosts(inScene, bottom, top, inPosts);
}

// A touchable spawn area: a thin trigger behind the play objects, with a soft coloured patch.
tt::GameObject* AddSpawnZone(tt::Scene& inScene, tt::GameObject* inScreen, std::string_view inName,
                             const tt::Vec3& inCentre, const tt::Vec2& inSize, SpawnType inUpright, SpawnType inInverted,
                             const tt::Color& inPatch, std::string_view inIcon = {},
                             const tt::Color& inIconTint = tt::Color::White()) {
  tt::GameObject* zoneObject = MakeObject(inScene, inName, inScreen, {inCentre.x, inCentre.y, 0.f});
  zoneObject->SetStatic(true);  // it moves back once, before the physics first reads it, then stays
  zoneObject->SetLayer(kTouchOnlyLayer);  // touch rays find it; nothing else meets it
  auto* box = zoneObject->AddComponent<tt::BoxCollider>();
  box->SetSize({inSize.x, inSize.y, 0.2f});
  box->SetTrigger(true);
  auto* zone = zoneObject->AddComponent<SpawnZone>();
  zone->UprightSpawn = inUpright;
  zone->InvertedSpawn = inInverted;
  zone->SpawnType = inUpright;
  zone->zOffset = kZoneDepth;  // pushed back at start; objects appear this much in front of it
  // Small areas are glossy tiles for a finger to press; the large ones a soft wash over the screen.
  const bool isTile = std::max(inSize.x, inSize.y) <= 30.f;
  MakeQuad(inScene, std::string(inName) + "Patch", zoneObject, {0, 0, 0.2f}, inSize, isTile ? "Strip" : "Square",
           inPatch, -1);
  // A picture of what comes out, so a child can tell the areas apart.
  if (!inIcon.empty()) {
    const float side = std::min(inSize.x, inSize.y) * 0.6f;
    const float wide = inIcon == "Comet" ? 2.f : 1.f;  // the comet picture is twice as wide as high
    MakeQuad(inScene, std::string(inName) + "Icon", zoneObject, {0, 0, 0.1f}, {side * wide, side}, inIcon, inIconTint,
             -1);
  }
  return zoneObject;
}

}  // namespace

// Puts a piece laid out for a phone (the visible half-height kPhoneHalfHeight) at the same distance
// from the ceiling (inTop) or the floor, under an edge group that the screen manager moves with the
// display's shape.
void KeepFromEdge(tt::Scene& inScene, tt::GameObject* inScreen, tt::GameObject& ioPiece, bool inTop) {
  constexpr float kAlignMargin = 0.5f;  // the screen manager's: edge groups sit just beyond the edge
  const std::string name = inTop ? "TopEdge" : "BottomEdge";
  tt::GameObject* edge = nullptr;
  tt::Transform& screen = inScreen->GetTransform();
  for (size_t i = 0; i < screen.ChildCount() && edge == nullptr; ++i) {
    if (screen.Child(i).GetGameObject().Name() == name) edge = &screen.Child(i).GetGameObject();
  }
  if (edge == nullptr) {
    edge = MakeObject(inScene, name, inScreen);
    edge->SetTag(inTop ? "TopAlign" : "BottomAlign");
  }
  tt::Transform& t = ioPiece.GetTransform();
  tt::Vec3 local = t.LocalPosition();
  local.y -= inTop ? kPhoneHalfHeight + kAlignMargin : -(kPhoneHalfHeight + kAlignMargin);
  t.SetParent(&edge->GetTransform(), false);
  t.SetLocalPosition(local);
}

float ShortfallOf(float inHalfView) { return std::max(0.f, kPhoneHalfHeight - inHalfView); }

float PhoneViewShortfall() { return ShortfallOf(ViewLayout::HalfView()); }

void RiseWithFloor(tt::GameObject& inScreen, tt::GameObject& ioPiece, float inPhoneY) {
  const tt::Ref<tt::GameObject> piece(&ioPiece);
  LayoutOf(inScreen).Add([piece, inPhoneY](float inHalfView) {
    if (tt::GameObject* o = piece.Get()) MovePieceY(*o, inPhoneY + ShortfallOf(inHalfView));
  });
}

ScreenModule* MakeScreenRoot(tt::Scene& inScene, std::string_view inName, const tt::Color& inBackdrop,
                             std::string_view inBackdropPicture, const ButtonPosts& inPosts) {
  tt::GameObject* root = inScene.CreateObject(inName);
  auto* module = root->AddComponent<ScreenModule>();
  module->Name = inName;
  tt::GameObject* container = MakeObject(inScene, "Container", root);
  module->Container = container;
  // The backdrop, behind everything on the screen: the screen's slot wide (screens stand 80 units
  // apart) and, fitted by the display watcher, exactly as tall as the view, so that it is painted
  // once at the display's size and drawn as one unscaled copy. Without a picture it is a flat wash
  // of colour, tall enough for any display.
  if (inBackdropPicture.empty()) {
    MakeQuad(inScene, kBackdropName, root, {0, 0, kSlabBack + 1.f}, {80.f, 400.f}, "", inBackdrop, -10);
  } else {
    MakeQuad(inScene, kBackdropName, root, {0, 0, kSlabBack + 1.f}, {80.f, 1.f}, inBackdropPicture,
             tt::Color::White(), -10);
  }
  BuildWalls(inScene, root, inPosts);
  // Whatever gets past the walls anyway (a crowd squeezing a bubble through a corner, a drag beside
  // the play area) is put back inside.
  auto* bounds = root->AddComponent<ScreenBounds>();
  bounds->container = container;
  bounds->halfWidth = kHalfWidth;
  bounds->slabHalfDepth = kSlabBack;
  return module;
}

tt::GameObject* BuildBallScreen(tt::Scene& inScene) {
  // The first screen shows no left arrow, and the options button.
  ScreenModule* screen =
      MakeScreenRoot(inScene, "Balls", kSkyColor, "BackdropBalls", {.leftArrow = false, .options = true});
  tt::GameObject* root = &screen->GetGameObject();
  // Six single-colour strips along the top, one per ball colour, named after it.
  constexpr std::array<std::pair<const char*, SpawnType>, 6> strips = {{{"Red", SpawnType::RedBall},
                                                                         {"Orange", SpawnType::OrangeBall},
                                                                         {"Yellow", SpawnType::YellowBall},
                                                                         {"Green", SpawnType::GreenBall},
                                                                         {"Blue", SpawnType::BlueBall},
                                                                         {"Purple", SpawnType::PurpleBall}}};
  const float stripWidth = 2 * kHalfWidth / 6.f;
  for (size_t i = 0; i < strips.size(); ++i) {
    const float x = -kHalfWidth + stripWidth * (static_cast<float>(i) + 0.5f);
    tt::Color patch = kBallColors[i];
    patch.a = 0.8f;
    AddSpawnZone(inScene, root, strips[i].first, {x, kColourStripsY, 0}, {stripWidth - 0.8f, kColourStripHeight},
                 strips[i].second,
                 strips[i].second, patch);
  }
  // Random balls over most of the screen.
  constexpr float kRandomTop = 21.f;
  constexpr float kRandomBottom = -37.f;  // on a phone
  tt::GameObject* random =
      AddSpawnZone(inScene, root, "RandomBalls", {0, 0.5f * (kRandomTop + kRandomBottom), 0},
                   {2 * kHalfWidth - 2.f, kRandomTop - kRandomBottom}, SpawnType::RandomBall,
                   SpawnType::RandomBall, tt::Color(1, 1, 1, 0.12f));
  // Upright this strip along the bottom blows bubbles; turned upside down it makes comets.
  constexpr float kFlipY = -46.f;  // on a phone
  tt::GameObject* flip =
      AddSpawnZone(inScene, root, "FlipZone", {0, kFlipY, 0}, {2 * kHalfWidth - 2.f, 14.f}, SpawnType::Bubble,
                   SpawnType::Comet, tt::Color(0.75f, 0.95f, 1.f, 0.3f), "Bubble");
  // Jets along the walls and the floor that blow bubbles in: a circle burst when the screen opens,
  // then random bursts.
  JetStreamManager* jets = AddJetStreams(inScene, root, DefaultJetStreams());
  screen->_JetStreamManager = jets;
  // On a shorter view than a phone's the strip keeps its distance from the floor, above the arrow
  // button and wholly in sight, and the nozzles on the floor stay in it; the random-ball area gives
  // up its lower part to it rather than have two areas under one finger. The colour strips at the
  // top keep their place.
  RiseWithFloor(*root, *flip, kFlipY);
  for (const tt::Ref<tt::GameObject>& nozzle : jets->_JetStreams) {
    tt::GameObject* o = nozzle.Get();
    if (o != nullptr && o->GetTransform().LocalPosition().y == kFlipY) RiseWithFloor(*root, *o, kFlipY);
  }
  const tt::Ref<tt::GameObject> randomRef(random);
  LayoutOf(*root).Add([randomRef](float inHalfView) {
    tt::GameObject* area = randomRef.Get();
    if (area == nullptr) return;
    const float bottom = kRandomBottom + ShortfallOf(inHalfView);
    MovePieceY(*area, 0.5f * (kRandomTop + bottom));
    auto* box = area->GetComponent<tt::BoxCollider>();
    tt::Vec3 size = box->Size();
    if (size.y == kRandomTop - bottom) return;
    size.y = kRandomTop - bottom;
    box->SetSize(size);
    if (area->GetTransform().ChildCount() == 0) return;
    tt::Transform& patch = area->GetTransform().Child(0);  // its coloured patch
    tt::Vec3 scale = patch.LocalScale();
    scale.y = size.y;
    patch.SetLocalScale(scale);
  });
  return root;
}

tt::GameObject* BuildBubbleScreen(tt::Scene& inScene) {
  ScreenModule* screen = MakeScreenRoot(inScene, "Bubbles", kSeaColor, "BackdropBubbles");
  screen->ShouldDestroyBallsOnExit = true;
  screen->MaxBallsOnScreen = 10;
  tt::GameObject* root = &screen->GetGameObject();
  AddSpawnZone(inScene, root, "BubbleZone", {0, -10.f, 0}, {2 * kHalfWidth - 2.f, 60.f}, SpawnType::Bubble,
               SpawnType::Bubble, tt::Color(1, 1, 1, 0.1f));
  AddSpawnZone(inScene, root, "RandomBalls", {0, 30.f, 0}, {2 * kHalfWidth - 2.f, 16.f}, SpawnType::RandomBall,
               SpawnType::RandomBall, tt::Color(1, 0.9f, 0.6f, 0.25f), "BallEyesOpen", kBallColors[2]);
  // A pair of portals for balls: one low on the left, one high on the right, away from the spawn
  // areas (a portal's volume would catch the touches meant for an area behind it) and the buttons.
  // They keep their distance from the floor and the ceiling whatever the display's shape (on a 3:4
  // play area the screen is a quarter shorter than on a phone), so a ball never comes out of one
  // beyond the walls.
  const auto [low, high] = AddTeleporterPair(inScene, root, {-12.f, -58.f, 0}, {26.f, 50.f, 0}, 4.5f, {ObjectType::Ball});
  KeepFromEdge(inScene, root, low->GetGameObject(), false);
  KeepFromEdge(inScene, root, high->GetGameObject(), true);
  // Two cannons low down that sweep and shoot bubbles, and a comet when touched. They keep their
  // distance from the floor on a shorter view, which keeps them above the arrow buttons: a child
  // pressing a cannon must not change the screen instead.
  constexpr float kCannonsY = -44.f;  // on a phone
  BubbleCannon* left =
      AddBubbleCannon(inScene, root, {.localPosition = {-24.f, kCannonsY, 0.f}, .tint = kBallColors[4]});
  BubbleCannon* right = AddBubbleCannon(
      inScene, root,
      {.localPosition = {24.f, kCannonsY, 0.f}, .projectile = ObjectType::Comet, .sweepSeconds = 3.7f});
  for (BubbleCannon* cannon : {left, right}) {
    screen->_Cannons.emplace_back(cannon);
    RiseWithFloor(*root, cannon->GetGameObject(), kCannonsY);
  }
  // A rain cloud high on the left: it sways with the tilt and bursts when touched.
  Cloud* cloud = AddCloud(inScene, root, {-16.f, 54.f, 0});
  KeepFromEdge(inScene, root, cloud->GetGameObject(), true);
  return root;
}

tt::GameObject* BuildSpaceScreen(tt::Scene& inScene) {
  ScreenModule* screen = MakeScreenRoot(inScene, "Space", kSpaceColor, "BackdropSpace");
  tt::GameObject* root = &screen->GetGameObject();
  tt::GameObject* container = screen->Container.Get();
  const float third = 2 * kHalfWidth / 3.f;
  AddSpawnZone(inScene, root, "CometZone", {-kHalfWidth + third * 0.5f, 32.f, 0}, {third - 0.8f, 10.f},
               SpawnType::Comet, SpawnType::Comet, tt::Color(1.f, 0.6f, 0.2f, 0.55f), "Comet");
  AddSpawnZone(inScene, root, "SunBeamZone", {0, 32.f, 0}, {third - 0.8f, 10.f}, SpawnType::SunBeam,
               SpawnType::SunBeam, tt::Color(1.f, 0.95f, 0.3f, 0.55f), "StarGold");
  AddSpawnZone(inScene, root, "PinBallZone", {kHalfWidth - third * 0.5f, 32.f, 0}, {third - 0.8f, 10.f},
               SpawnType::PinBall, SpawnType::PinBall, tt::Color(0.85f, 0.85f, 0.95f, 0.55f), "Ball",
               tt::Color::FromBytes(200, 200, 220));
  // A sky full of stars, scattered the same way every time.
  for (int i = 0; i < 28; ++i) {
    const float x = -36.f + static_cast<float>((i * 37) % 73);
    const float y = -60.f + static_cast<float>((i * 53) % 121);
    const float size = 0.8f + static_cast<float>((i * 7) % 5) * 0.35f;
    MakeQuad(inScene, "Twinkle", root, {x, y, kSlabBack + 0.5f}, {size, size}, i % 3 == 0 ? "Sparkle" : "Star",
             tt::Color(1.f, 1.f, 0.9f, 0.7f), -5);
  }
  // Planets at home; the big one springs back after a drag, the moon stays where it is let go.
  MakePlanet(inScene, container, {-18.f, 8.f, 0}, 16.f, "PlanetRinged", true);
  MakePlanet(inScene, container, {20.f, -4.f, 0}, 9.f, "Moon", false);
  MakePlanet(inScene, container, {8.f, 18.f, 0}, 7.f, "Planet", true);
  // Sports balls and fruit standing ready, and the creature that eats fruit: a row that comes to rest
  // on the floor between the posts under the arrow buttons, each clear of the next.
  MakeSportsBall(inScene, container, {-22.f, -30.f, 0}, "Soccerball", 7.f);
  MakeSportsBall(inScene, container, {-14.f, -30.f, 0}, "Basketball", 7.5f);
  MakeSportsBall(inScene, container, {-7.f, -30.f, 0}, "Tennisball", 5.f);
  MakeFruit(inScene, container, {-1.f, -30.f, 0}, "Apple", 6.f);
  MakeFruit(inScene, container, {6.f, -30.f, 0}, "Orange", 6.f);
  MakeFruit(inScene, container, {13.f, -30.f, 0}, "Strawberry", 5.5f);
  MakePacDude(inScene, container, {21.f, -28.f, 0});
  // Stars to collect, in an arc below the planets: falling comets and pinballs or a finger take
  // them, and they come back as new pictures.
  PickupGroupDef stars;
  stars.positions = {{-28, -10, 0}, {-17, -15, 0}, {-6, -17, 0}, {6, -17, 0}, {17, -15, 0}, {28, -10, 0}};
  stars.size = 4.5f;
  screen->_PickupManager = AddPickupGroup(inScene, root, stars);
  return root;
}

tt::GameObject* BuildNumberScreen(tt::Scene& inScene) {
  ScreenModule* screen = MakeScreenRoot(inScene, "Numbers", kMeadowColor, "BackdropNumbers");
  tt::GameObject* root = &screen->GetGameObject();
  AddNumberCube(inScene, root);
  // Balls to throw at the cube, from a strip along the bottom; on a shorter view it keeps its
  // distance from the floor, above the arrow buttons (there is room below the cube).
  constexpr float kStripY = -44.f;  // on a phone
  tt::GameObject* strip = AddSpawnZone(
      inScene, root, "RandomBalls", {0, kStripY, 0}, {2 * kHalfWidth - 2.f, 14.f}, SpawnType::RandomBall,
      SpawnType::RandomBall, tt::Color(1, 1, 1, 0.2f), "BallEyesOpen", kBallColors[4]);
  RiseWithFloor(*root, *strip, kStripY);
  return root;
}

tt::GameObject* BuildMusicScreen(tt::Scene& inScene) {
  ScreenModule* screen = MakeScreenRoot(inScene, "Music", kDuskColor, "BackdropMusic");
  AddMusicSequencer(inScene, &screen->GetGameObject());
  AddNoteCannons(inScene, *screen);
  return &screen->GetGameObject();
}

tt::GameObject* BuildMachineScreen(tt::Scene& inScene) {
  ScreenModule* screen = MakeScreenRoot(inScene, "Machine", kWorkshopColor, "BackdropMachine");
  screen->ShouldDestroyBallsOnExit = true;
  screen->MaxBallsOnScreen = 24;
  tt::GameObject* root = &screen->GetGameObject();
  // Three areas over the wheel: red balls (the mouth at the bottom eats them), any colour, blue.
  constexpr float kTop = 58.f;  // on a phone; on any view as far below the ceiling as there
  constexpr tt::Vec2 kArea{11.f, 9.f};
  tt::Color red = kBallColors[0];
  red.a = 0.8f;
  tt::Color blue = kBallColors[4];
  blue.a = 0.8f;
  const std::array<tt::Ref<tt::GameObject>, 3> areas = {
      AddSpawnZone(inScene, root, "RedBalls", {-6.f, kTop, 0}, kArea, SpawnType::RedBall, SpawnType::RedBall, red),
      AddSpawnZone(inScene, root, "MachineBalls", {6.f, kTop, 0}, kArea, SpawnType::RandomBall,
                   SpawnType::RandomBall, tt::Color(1, 1, 1, 0.35f), "BallEyesOpen", kBallColors[2]),
      AddSpawnZone(inScene, root, "BlueBalls", {18.f, kTop, 0}, kArea, SpawnType::BlueBall, SpawnType::BlueBall,
                   blue)};
  LayoutOf(*root).Add([areas](float inHalfView) {
    for (const tt::Ref<tt::GameObject>& area : areas) {
      if (tt::GameObject* o = area.Get()) MovePieceY(*o, kTop - ShortfallOf(inHalfView));
    }
  });
  const MarbleRun run = AddMarbleRun(inScene, root);
  // The machine is moving when a child arrives: a few balls run down it and the wheel turns.
  auto* welcome = root->AddComponent<WelcomeDrops>();
  welcome->_DropPoints.assign(areas.begin(), areas.end());
  welcome->_Wheel = run.wheel;
  return root;
}

tt::GameObject* BuildGardenScreen(tt::Scene& inScene) {
  // The last screen shows no right arrow.
  ScreenModule* screen = MakeScreenRoot(inScene, "Garden", kGardenColor, "BackdropGarden", {.rightArrow = false});
  screen->ShouldDestroyBallsOnExit = true;
  screen->MaxBallsOnScreen = 16;
  tt::GameObject* root = &screen->GetGameObject();
  // Laid out for a phone. On a shorter view (a 3:4 play area) the spawn area keeps its distance
  // from the ceiling and the clouds and the flowers close up towards the middle, so that everything
  // stays in sight and apart; the screen's layout places them for the view, and again after a resize.
  constexpr float kBallsY = 60.f;
  tt::GameObject* balls = AddSpawnZone(inScene, root, "GardenBalls", {0.f, kBallsY, 0}, {22.f, kFingerWidth + 0.2f},
                                       SpawnType::RandomBall, SpawnType::RandomBall, tt::Color(1, 1, 1, 0.35f),
                                       "BallEyesOpen", kBallColors[1]);
  // Two rain clouds at different heights, swaying across each other.
  constexpr std::array<float, 2> kCloudsY = {42.f, 30.f};
  Cloud* high = AddCloud(inScene, root, {-12.f, kCloudsY[0], 0});
  Cloud* low = AddCloud(inScene, root, {20.f, kCloudsY[1], 0});
  // Two bolts, under the clouds' paths; the layout brings them up with the clouds.
  LightningBolts* lightning = AddLightning(inScene, root, {-8.f, 18.f});
  // Flowers in an arc, in the way of the balls that fall from the top.
  PickupGroupDef flowers;
  flowers.positions = {{-24, 2, 0}, {-12, 8, 0}, {0, 10, 0}, {12, 8, 0}, {24, 2, 0}};
  std::vector<float> flowersY;
  for (const tt::Vec3& p : flowers.positions) flowersY.push_back(p.y);
  flowers.spriteNames = {"Daisy", "Sunflower"};
  flowers.particleColors = {{1.f, 1.f, 1.f, 1.f}, {1.f, 0.8f, 0.2f, 1.f}};
  flowers.size = 6.f;
  PickupManager* flowerPickups = AddPickupGroup(inScene, root, flowers);
  screen->_PickupManager = flowerPickups;
  const tt::Ref<tt::GameObject> ballsRef(balls);
  const std::array<tt::Ref<Cloud>, 2> clouds = {high, low};
  const tt::Ref<PickupManager> flowersRef(flowerPickups);
  const tt::Ref<LightningBolts> lightningRef(lightning);
  LayoutOf(*root).Add([ballsRef, clouds, flowersRef, flowersY, kCloudsY, lightningRef](float inHalfView) {
    const float shortfall = ShortfallOf(inHalfView);
    const float closeUp = 1.f - shortfall / kPhoneHalfHeight;
    if (tt::GameObject* o = ballsRef.Get()) MovePieceY(*o, kBallsY - shortfall);
    // The bolts hang at a height of their own under the lightning's object; they come up as the
    // clouds do.
    if (LightningBolts* bolts = lightningRef.Get()) {
      MovePieceY(bolts->GetGameObject(), kLightningBoltY * closeUp - kLightningBoltY);
    }
    for (size_t i = 0; i < clouds.size(); ++i) {
      Cloud* cloud = clouds[i].Get();
      if (cloud == nullptr) continue;
      MovePieceY(cloud->GetGameObject(), kCloudsY[i] * closeUp);
      cloud->_InitPos.y = kCloudsY[i] * closeUp;  // it sways about where it stands
    }
    if (PickupManager* manager = flowersRef.Get()) {
      for (size_t i = 0; i < manager->Pickups.size() && i < flowersY.size(); ++i) {
        if (tt::GameObject* o = manager->Pickups[i].Get()) MovePieceY(*o, flowersY[i] * closeUp);
      }
    }
  });
  // The fruit tree's pickups keep their own manager; a freeze only finishes the flowers' tweens, and
  // a fruit's collect animation left running finishes by itself when the garden comes back.
  AddGarden(inScene, root, &high->GetGameObject());
  return root;
}

}  // namespace tiltopia::content
