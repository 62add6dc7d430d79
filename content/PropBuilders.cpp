#include "content/PropBuilders.h"

#include <memory>

#include "content/SceneKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/widgets/SpriteWidget.h"
#include "props/Cloud.h"
#include "props/LightningBolts.h"
#include "props/Pickup.h"
#include "props/PickupManager.h"

namespace tiltopia::content {

tt::ParticleSystem* AddBurst(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                             std::string_view inPicture, int inCount, float inSize) {
  tt::GameObject* go = MakeObject(inScene, inName, inParent, {0, 0, -0.5f});
  auto* particles = go->AddComponent<tt::ParticleSystem>();
  particles->playOnAwake = false;
  particles->looping = false;
  particles->duration = 0.1f;
  particles->emissionRate = static_cast<float>(inCount) * 10.f;
  particles->maxParticles = inCount * 2;
  particles->shape = tt::ParticleShape::Sphere;
  particles->startLifetime = {0.4f, 0.8f};
  particles->startSpeed = {8.f, 16.f};
  particles->startSize = {inSize * 0.5f, inSize};
  particles->endAlpha = 0.f;
  particles->endSize = 0.3f;
  if (!inPicture.empty()) particles->GetMaterial().SetMainTexture(inPicture);
  return particles;
}

PickupManager* AddPickupGroup(tt::Scene& inScene, tt::GameObject* inScreen, const PickupGroupDef& inDef) {
  tt::BuildScope scope(inScene);
  tt::GameObject* root = MakeObject(inScene, "Pickups", inScreen);
  auto* manager = root->AddComponent<PickupManager>();
  manager->ShouldAutoAddPickups = inDef.returnAllAtOnce;
  manager->_SpriteNames = inDef.spriteNames;
  manager->_ParticleColors = inDef.particleColors;
  const tt::AudioClipPtr collect = tt::SoundSynth::Twinkle();
  for (size_t i = 0; i < inDef.positions.size(); ++i) {
    tt::GameObject* go = MakeObject(inScene, "Pickup" + std::to_string(i), root, inDef.positions[i]);
    auto* box = go->AddComponent<tt::BoxCollider>();
    box->SetSize({inDef.size * 0.8f, inDef.size * 0.8f, 10.f});  // the whole slab, so nothing slips past
    box->SetTrigger(true);
    go->AddComponent<tt::AudioSource>()->clip = collect;
    auto* sprite = go->AddComponent<tt::SpriteWidget>();
    sprite->worldSpace = true;
    sprite->size = {inDef.size, inDef.size};
    // The box is what comets and balls collect it with; a finger has a wider circle.
    AddTouchArea(inScene, go, go);
    auto* pickup = go->AddComponent<Pickup>();
    pickup->_Sprite = sprite;
    pickup->_Particle = AddBurst(inScene, "Sparkles", go, "Sparkle", 16, 1.5f);
    pickup->_LowPitch = 0.9f;
    pickup->_HighPitch = 1.2f;
    pickup->SetPickupManager(manager);
    manager->Pickups.emplace_back(go);
  }
  return manager;
}

Cloud* AddCloud(tt::Scene& inScene, tt::GameObject* inScreen, const tt::Vec3& inLocalPosition) {
  tt::BuildScope scope(inScene);
  tt::GameObject* go = MakeObject(inScene, "Cloud", inScreen, inLocalPosition);
  // A kinematic body gathers the contacts of the shape below, so comets that hit it reach the cloud.
  go->AddComponent<tt::Rigidbody>()->SetKinematic(true);
  go->AddComponent<tt::AudioSource>();
  auto* cloud = go->AddComponent<Cloud>();
  cloud->_InitPos = inLocalPosition;  // the first sway is set up before the first frame records it

  tt::GameObject* container = MakeObject(inScene, "Container", go);
  MakeQuad(inScene, "CloudBody", container, {}, {16.f, 9.f}, "Cloud", tt::Color::White(), 2);
  // The touch and collision shape: a capsule lying along x over the puffs of the picture (about
  // 13 x 7 units of the 16 x 9 quad, a little right of its centre). It sits on an unscaled child of
  // the container, not on the scaled quad: a sphere there would take the quad's largest scale and
  // grow sixteen times, a dome over half the screen that the touch rays start inside.
  tt::GameObject* shape = MakeObject(inScene, "CloudShape", container);
  auto* capsule = shape->AddComponent<tt::CapsuleCollider>();
  capsule->SetDirection(tt::CapsuleCollider::Axis::X);
  capsule->SetRadius(3.6f);
  capsule->SetHeight(13.2f);
  capsule->SetCenter({0.4f, 0.f, 0.f});
  // A finger finds it a little beyond its puffs, above and below; comets still meet the shape above.
  tt::GameObject* touch = MakeTouchArea(inScene, container, shape);
  auto* reach = touch->AddComponent<tt::CapsuleCollider>();
  reach->SetDirection(tt::CapsuleCollider::Axis::X);
  reach->SetRadius(0.5f * kFingerWidth);
  reach->SetHeight(13.2f + kFingerWidth - 7.2f);
  reach->SetCenter({0.4f, 0.f, 0.f});
  reach->SetTrigger(true);
  cloud->_Container = container;

  tt::GameObject* rainObject = MakeObject(inScene, "Rain", go, {0, -3.f, 0.5f});
  auto* rain = rainObject->AddComponent<tt::ParticleSystem>();
  rain->shape = tt::ParticleShape::Cone;
  rain->coneAngle = 0.f;
  rain->shapeRadius = 6.f;
  rain->emissionRate = 25.f;
  rain->maxParticles = 120;
  rain->startLifetime = {1.2f, 1.6f};
  rain->startSpeed = 0.f;
  rain->gravityModifier = 0.15f;  // the drops fall with the world's gravity, so they follow the tilt
  rain->startSize = {0.6f, 0.9f};
  rain->GetMaterial().SetMainTexture("Raindrop");
  cloud->_RainParticle = rain;

  cloud->_ExplodeParticle = AddBurst(inScene, "Puff", go, "Circle", 24, 3.f);
  cloud->_BrightParticleMaterial = tt::Material::Shared("CloudPuffBright");
  cloud->_DimParticleMaterial = tt::Material::Shared("CloudPuffDim");
  cloud->_DimParticleMaterial->SetColor({0.45f, 0.5f, 0.65f, 1.f});
  cloud->_ExplodeClip = tt::SoundSynth::Pop();
  cloud->_ReSpawnClip = tt::SoundSynth::Whoosh();
  return cloud;
}

LightningBolts* AddLightning(tt::Scene& inScene, tt::GameObject* inScreen, const std::vector<float>& inBoltX) {
  tt::BuildScope scope(inScene);
  tt::GameObject* go = MakeObject(inScene, "Lightning", inScreen, {0, 0, 1.f});
  go->AddComponent<tt::AudioSource>()->clip = tt::SoundSynth::Thunder();
  auto* lightning = go->AddComponent<LightningBolts>();
  for (size_t i = 0; i < inBoltX.size(); ++i) {
    lightning->_Bolts.emplace_back(MakeQuad(inScene, "Bolt" + std::to_string(i), go, {inBoltX[i], kLightningBoltY, 0},
                                            {8.f, 24.f}, "Lightning", tt::Color::White(), 1));
  }
  // A flicker: bright, out, bright twice, out.
  lightning->_FlashSequence = {true, true, false, true, true, true, false, false};
  lightning->_MinLightningPitch = 0.8f;
  lightning->_MaxLightningPitch = 1.1f;
  return lightning;
}

}  // namespace tiltopia::content
