#include "content/GardenBuilders.h"

#include <array>
#include <string>
#include <vector>

#include "content/PropBuilders.h"
#include "content/SceneKit.h"
#include "content/Screens.h"
#include "content/ViewLayout.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/render/ParticleSystem.h"
#include "content/SoundBank.h"
#include "content/TouchAnswers.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/SpriteWidget.h"
#include "props/AnimationDelay.h"
#include "props/BillboardSprite.h"
#include "props/FruitPickup.h"
#include "props/KeepUpright.h"
#include "props/ParticleExpiration.h"
#include "props/Pickup.h"
#include "props/PickupManager.h"
#include "props/PrefabReplacer.h"
#include "props/WallResizer.h"
#include "screens/ScreenModule.h"

namespace tiltopia::content {
namespace {

// Depths: scenery lies behind the play objects (z 0), in front of the field-piece pictures.
constexpr float kSceneryZ = 4.f;
constexpr float kFarSceneryZ = 4.4f;  // the tree and the sun, behind the rest

constexpr float kHalfWidth = 38.4f;
constexpr float kHedgeWidth = 3.f;

// The fruit tree.
constexpr tt::Vec3 kTreeCentre{-16.f, -36.f, 0.f};
constexpr tt::Vec2 kTreeSize{34.f, 40.f};
constexpr float kFruitSize = 5.f;
constexpr std::array<tt::Vec3, 5> kFruit{{{-26.f, -28.f, 0}, {-18.f, -22.f, 0}, {-9.f, -27.f, 0},
                                          {-20.f, -35.f, 0}, {-10.f, -36.f, 0}}};

// An upright flat picture rooted at inBase: a pivot there, and the picture above it, so that a
// rotation of the pivot turns the picture about its foot.
tt::GameObject* MakeRootedPicture(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                                  const tt::Vec3& inBase, const tt::Vec2& inSize, std::string_view inPicture,
                                  float inZ, int inOrder) {
  tt::GameObject* pivot = MakeObject(inScene, inName, inParent, {inBase.x, inBase.y, inZ});
  MakeQuad(inScene, std::string(inName) + "Picture", pivot, {0.f, inSize.y * 0.5f, 0.f}, inSize, inPicture,
           tt::Color::White(), inOrder);
  return pivot;
}

// Heights on a phone; the layout keeps each as far from its edge on any view.
constexpr float kSunY = 52.f;
constexpr float kPlantY = -69.f;
constexpr float kSignpostY = -59.f;

tt::GameObject* AddSun(tt::Scene& inScene, tt::GameObject* inScreen) {
  tt::GameObject* sun = MakeObject(inScene, "GardenSun", inScreen, {-25.f, kSunY, kFarSceneryZ});
  tt::GameObject* glow = MakeQuad(inScene, "SunGlow", sun, {0, 0, 0.05f}, {26.f, 26.f}, "Glow",
                                  tt::Color(1.f, 0.9f, 0.4f, 0.5f), -3);
  tt::GameObject* face = MakeQuad(inScene, "SunFace", sun, {}, {16.f, 16.f}, "Sun", tt::Color::White(), -2);
  // Touched, the sun rings a little rising chime and beams.
  AnswerTouches(face, tt::SoundSynth::Chime(), 0.25f, {1.f, 1.122f, 0.891f});
  // A slow breath: the sun swells a little and its glow brightens with it.
  AddIdleClip(sun,
              tt::AnimationClip("Breathe", tt::WrapMode::PingPong)
                  .Scale({{0.f, {1.f, 1.f, 1.f}}, {2.2f, {1.1f, 1.1f, 1.f}}}, true)
                  .Alpha({{0.f, 0.35f}, {2.2f, 0.75f}}, true, glow->Name()),
              0.f, 1.f);
  return sun;
}

std::vector<tt::Ref<tt::GameObject>> AddPlants(tt::Scene& inScene, tt::GameObject* inScreen) {
  std::vector<tt::Ref<tt::GameObject>> out;
  struct Plant {
    float x;
    const char* picture;
    float height;
  };
  // Tufts of grass and tulips along the floor, among the hedges' feet.
  const std::array<Plant, 9> plants{{{-33.f, "Grass", 9.f},
                                     {-27.f, "Tulip", 12.f},
                                     {-20.f, "Grass", 8.f},
                                     {-4.f, "Tulip", 11.f},
                                     {2.f, "Grass", 9.f},
                                     {16.f, "Tulip", 13.f},
                                     {22.f, "Grass", 8.f},
                                     {28.f, "Tulip", 11.f},
                                     {34.f, "Grass", 9.f}}};
  for (size_t i = 0; i < plants.size(); ++i) {
    const Plant& p = plants[i];
    const float width = p.picture[0] == 'G' ? p.height * 1.2f : p.height * 0.6f;
    tt::GameObject* plant =
        MakeRootedPicture(inScene, "Plant", inScreen, {p.x, kPlantY, 0.f}, {width, p.height}, p.picture, kSceneryZ, 1);
    out.emplace_back(plant);
    // A flower or a tuft pops up under a finger with a little bloop, each a note of its own.
    AnswerTouches(&plant->GetTransform().Child(0).GetGameObject(), tt::SoundSynth::Pop(), 0.35f,
                  {1.f + 0.125f * static_cast<float>(i % 4), 1.25f, 1.5f});
    // One sway, shared by every plant; each starts at its own point of it and goes at its own pace.
    const float skip = 0.41f * static_cast<float>(i);
    const float speed = 0.8f + 0.09f * static_cast<float>(i % 5);
    AddIdleClip(plant,
                tt::AnimationClip("Sway", tt::WrapMode::PingPong)
                    .Rotation({{0.f, {0, 0, -7.f}}, {1.6f, {0, 0, 7.f}}}, true),
                skip, speed);
  }
  return out;
}

std::vector<tt::Ref<tt::GameObject>> AddSigns(tt::Scene& inScene, tt::GameObject* inScreen) {
  std::vector<tt::Ref<tt::GameObject>> out;
  struct Sign {
    float x;
    const char* board;
  };
  const std::array<Sign, 2> signs{{{6.f, "SignFlower"}, {20.f, "SignApple"}}};
  for (size_t i = 0; i < signs.size(); ++i) {
    // The signpost turns about its middle to stay upright whatever the tilt (about its foot it would
    // hang below the floor, out of sight, with the device upside down).
    tt::GameObject* post =
        MakeObject(inScene, "Signpost", inScreen, {signs[i].x, kSignpostY, kSceneryZ});
    out.emplace_back(post);
    MakeQuad(inScene, "SignpostPicture", post, {}, {2.f, 12.f}, "Post", tt::Color::White(), 2);
    post->AddComponent<KeepUpright>();
    tt::GameObject* board =
        MakeQuad(inScene, "SignBoard", post, {0.f, 6.f, -0.05f}, {9.f, 6.f}, signs[i].board, tt::Color::White(), 3);
    // The board bobs on its post; the two boards bob at different points of the same clip.
    AddIdleClip(board,
                tt::AnimationClip("Bob", tt::WrapMode::PingPong)
                    .Position({{0.f, {0.f, 5.6f, -0.05f}}, {0.9f, {0.f, 6.6f, -0.05f}}}, true)
                    .Rotation({{0.f, {0, 0, -4.f}}, {0.9f, {0, 0, 4.f}}}, true),
                0.55f * static_cast<float>(i), 1.f);
    AnswerTouches(board, SoundBank::Get().knock, 0.5f, {1.f, 1.19f, 0.89f});  // a wooden knock on the board
  }
  return out;
}

std::vector<tt::Ref<WallResizer>> AddHedges(tt::Scene& inScene, tt::GameObject* inScreen) {
  std::vector<tt::Ref<WallResizer>> out;
  for (float side : {-1.f, 1.f}) {
    // A unit box scaled to the display's height by the resizer: the hedge reaches from floor to
    // ceiling on a tall phone and a wide tablet alike.
    tt::GameObject* hedge = MakeObject(inScene, "Hedge", inScreen, {side * (kHalfWidth - kHedgeWidth * 0.5f), 0.f, 0.f});
    hedge->SetTag("Wall");
    hedge->GetTransform().SetLocalScale({kHedgeWidth, 1.f, 1.f});
    hedge->AddComponent<tt::BoxCollider>()->SetSize({1.f, 1.f, 40.f});
    out.emplace_back(hedge->AddComponent<WallResizer>());
    auto* source = hedge->AddComponent<tt::AudioSource>();  // balls knock on it like on any wall
    source->clip = SoundBank::Get().knock;
    MakeQuad(inScene, "HedgePicture", hedge, {0.f, 0.f, kSceneryZ - 0.2f}, {1.6f, 1.f}, "Hedge", tt::Color::White(), 1);
  }
  return out;
}

void AddBird(tt::Scene& inScene, tt::GameObject* inScreen, tt::GameObject* inCloud) {
  if (inCloud == nullptr) return;
  // The bird sits on the cloud and goes where it sways, facing the camera; when the cloud bursts
  // the bird stays, hovering, until it comes back. It keeps to the screen's own up rather than
  // turning against the tilt: the billboard's gravity-upright turn (by the negated up angle) leans
  // it into the tilt here, the opposite of the signposts.
  const tt::Vec3 offset{3.f, 5.5f, -0.4f};
  tt::GameObject* bird = MakeQuad(inScene, "Bird", inScreen, offset, {5.f, 5.f}, "Bird", tt::Color::White(), 4);
  AnswerTouches(bird, tt::SoundSynth::Chirp(), 0.4f, {1.f, 1.12f, 0.94f});
  auto* billboard = bird->AddComponent<BillboardSprite>();
  billboard->_Parent = inCloud;
  billboard->ShouldUprightToGravity = false;
}

// On a view shorter than a phone's the tree comes up towards the middle with its fruit, as the
// flowers above it do: this much.
float TreeLift(float inShortfall) { return -kTreeCentre.y * inShortfall / kPhoneHalfHeight; }

PickupManager* AddFruitTree(tt::Scene& inScene, tt::GameObject* inScreen, tt::GameObject*& outTree) {
  outTree = MakeQuad(inScene, "Tree", inScreen, {kTreeCentre.x, kTreeCentre.y, kFarSceneryZ}, kTreeSize, "Tree",
                     tt::Color::White(), -1);
  // Its leaves rustle under a finger (a touch on a fruit picks the fruit instead).
  AnswerTouches(outTree, tt::SoundSynth::Swish(), 0.35f, {0.55f, 0.62f, 0.5f});
  tt::BuildScope scope(inScene);
  tt::GameObject* group = MakeObject(inScene, "FruitPickups", inScreen);
  auto* manager = group->AddComponent<PickupManager>();
  manager->_SpriteNames = {"Orange", "Strawberry", "Banana", "Apple"};
  manager->_ParticleColors = {{1.f, 0.65f, 0.2f, 1.f}, {1.f, 0.35f, 0.4f, 1.f}, {1.f, 0.9f, 0.3f, 1.f},
                              {1.f, 0.3f, 0.3f, 1.f}};
  manager->PickupRefreshDelay = 4.f;
  const tt::Template fruit = FruitPickupTemplate(kFruitSize);
  for (size_t i = 0; i < kFruit.size(); ++i) {
    // Placeholders: each is replaced by a fruit pickup before the first frame, and the manager's
    // list then names the fruit in its place.
    tt::GameObject* placeholder =
        MakeObject(inScene, "Fruit" + std::to_string(i), group, kFruit[i]);
    placeholder->AddComponent<PrefabReplacer>()->_SourcePrefab = fruit;
    manager->Pickups.emplace_back(placeholder);
  }
  return manager;
}

// Petals that drift down over the garden once, the first time it is shown, and then are gone: the
// placeholder makes the shower in the scene's first frame, the shower waits with its screen while
// the screen is frozen (particles move only on an active screen), and it removes itself when its
// last petal has faded.
tt::Template PetalShowerTemplate() {
  return tt::Template("PetalShower", [](tt::Scene& inScene) {
    tt::GameObject* go = inScene.CreateObject("PetalShower");
    go->AddComponent<ParticleExpiration>();  // wakes first: it finds the petals before they start
    tt::GameObject* petalsObject = MakeObject(inScene, "Petals", go);
    petalsObject->GetTransform().SetLocalRotation(tt::Quat::Euler(0.f, 0.f, 180.f));  // emits downwards
    auto* petals = petalsObject->AddComponent<tt::ParticleSystem>();  // plays as it wakes
    petals->looping = false;
    petals->duration = 1.5f;
    petals->emissionRate = 24.f;
    petals->maxParticles = 64;
    petals->shape = tt::ParticleShape::Cone;
    petals->coneAngle = 20.f;
    petals->shapeRadius = 34.f;
    petals->startLifetime = {2.5f, 3.5f};
    petals->startSpeed = {6.f, 12.f};
    petals->startSize = {1.6f, 2.6f};
    petals->startRotation = {0.f, 6.28f};
    petals->endAlpha = 0.f;
    petals->GetMaterial().SetMainTexture("Petal");
    return go;
  });
}

}  // namespace

tt::Animation* AddIdleClip(tt::GameObject* inObject, tt::AnimationClip inClip, float inSkip, float inSpeed) {
  auto* animation = inObject->AddComponent<tt::Animation>();
  animation->playAutomatically = false;  // the delay starts it
  animation->AddClip(std::move(inClip));
  auto* delay = inObject->AddComponent<AnimationDelay>();
  delay->SkipAmount = inSkip;
  delay->PlaySpeed = inSpeed;
  return animation;
}

tt::Template FruitPickupTemplate(float inSize) {
  return tt::Template("FruitPickup", [inSize](tt::Scene& inScene) {
    tt::GameObject* go = inScene.CreateObject("FruitPickup");
    auto* box = go->AddComponent<tt::BoxCollider>();
    box->SetSize({inSize * 0.8f, inSize * 0.8f, 10.f});  // the whole slab, so nothing slips past
    box->SetTrigger(true);
    go->AddComponent<tt::AudioSource>()->clip = tt::SoundSynth::Twinkle();
    auto* sprite = go->AddComponent<tt::SpriteWidget>();
    sprite->worldSpace = true;
    sprite->size = {inSize, inSize};
    sprite->spriteName = "Apple";  // the first cycle's picture; the manager sets the next ones
    auto* pickup = go->AddComponent<Pickup>();
    pickup->_Sprite = sprite;
    pickup->_Particle = AddBurst(inScene, "Sparkles", go, "Sparkle", 16, 1.5f);
    pickup->_LowPitch = 1.f;
    pickup->_HighPitch = 1.3f;
    // A glint that turns about the upright axis behind the fruit, as if it spun in the light.
    tt::GameObject* shine = MakeQuad(inScene, "Shine", go, {0.f, 0.f, 0.3f}, {inSize * 1.3f, inSize * 1.3f},
                                     "Sparkle", tt::Color(1.f, 1.f, 0.85f, 0.8f), -1);
    auto* spin = go->AddComponent<FruitPickup>();
    spin->_Sphere = shine;
    spin->RotationSpeed = 3.f;
    AddTouchArea(inScene, go, go);  // a finger's circle, wider than the box that balls collect it with
    return go;
  });
}

PickupManager* AddGarden(tt::Scene& inScene, tt::GameObject* inScreen, tt::GameObject* inCloudForBird) {
  const std::vector<tt::Ref<WallResizer>> hedges = AddHedges(inScene, inScreen);
  const tt::Ref<tt::GameObject> sun(AddSun(inScene, inScreen));
  const std::vector<tt::Ref<tt::GameObject>> plants = AddPlants(inScene, inScreen);
  const std::vector<tt::Ref<tt::GameObject>> signposts = AddSigns(inScene, inScreen);
  AddBird(inScene, inScreen, inCloudForBird);
  tt::GameObject* shower = MakeObject(inScene, "PetalShower", inScreen, {0.f, 62.f, -1.f});
  shower->AddComponent<PrefabReplacer>()->_SourcePrefab = PetalShowerTemplate();
  tt::GameObject* treeObject = nullptr;
  PickupManager* fruit = AddFruitTree(inScene, inScreen, treeObject);
  const tt::Ref<tt::GameObject> tree(treeObject);
  const tt::Ref<PickupManager> fruitRef(fruit);

  // Laid out for a phone; on a shorter view the sun keeps its distance from the ceiling, the plants
  // and the signposts from the floor, and the tree comes up towards the middle with its fruit.
  LayoutOf(*inScreen).Add([=](float inHalfView) {
    const float shortfall = ShortfallOf(inHalfView);
    for (const tt::Ref<WallResizer>& hedge : hedges) {
      if (WallResizer* h = hedge.Get()) {
        h->FitToView();
        // Its collider is scenery, whose size the physics took once: it takes the new one.
        ScreenModule::ReseatStaticColliders(h->GetGameObject());
      }
    }
    if (tt::GameObject* o = sun.Get()) MovePieceY(*o, kSunY - shortfall);
    for (const tt::Ref<tt::GameObject>& plant : plants) {
      if (tt::GameObject* o = plant.Get()) MovePieceY(*o, kPlantY + shortfall);
    }
    for (const tt::Ref<tt::GameObject>& post : signposts) {
      if (tt::GameObject* o = post.Get()) MovePieceY(*o, kSignpostY + shortfall);
    }
    const float lift = TreeLift(shortfall);
    if (tt::GameObject* o = tree.Get()) MovePieceY(*o, kTreeCentre.y + lift);
    if (PickupManager* manager = fruitRef.Get()) {
      // Before the first frame these are the placeholders, afterwards the fruit in their places.
      for (size_t i = 0; i < manager->Pickups.size() && i < kFruit.size(); ++i) {
        if (tt::GameObject* o = manager->Pickups[i].Get()) MovePieceY(*o, kFruit[i].y + lift);
      }
    }
  });
  return fruit;
}

}  // namespace tiltopia::content
