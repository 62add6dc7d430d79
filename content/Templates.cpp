/*
 * Builds the play objects, either as templates whose function makes a new object whenever it runs,
 * or straight away under a given parent at a given place. MakeRoundBody supplies the collider,
 * body, picture and sound source they share; bubbles and planets are put together separately,
 * because one keeps its collider and the other its picture on a child. Each builder then adds the
 * object's own script and hands it the eyes, trail, sparks or sounds it needs. Sounds come from
 * the shared SoundBank, so the first object that needs one also fills the bank.
 */
#include "content/Templates.h"

#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "content/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "objects/Ball.h"
#include "objects/Bubble.h"
#include "objects/Comet.h"
#include "objects/Fruit.h"
#include "objects/Planet.h"
#include "objects/SportsBall.h"
#include "props/PacDude.h"
#include "props/SpriteAnimation.h"

namespace tiltopia::content {
namespace {

// Every play object is a unit sphere scaled to its size: the collider's radius is half the scale.
constexpr float kUnitRadius = 0.5f;

// The body of a round play object: collider, rigid body, the tinted round picture and a sound source.
tt::GameObject* MakeRoundBody(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                              std::string_view inPicture, const tt::Color& inTint, float inMass) {
  tt::GameObject* o = inScene.CreateObject(inName, inParent);
  // The radius is in the object's local units, so builders size a body by its scale alone: at
  // scale 7 the collider's radius is 3.5, and picture and collider grow together.
  o->AddComponent<tt::SphereCollider>()->SetRadius(kUnitRadius);
  auto* body = o->AddComponent<tt::Rigidbody>();
  body->SetMass(inMass);
  body->SetDrag(0.05f);
  body->SetAngularDrag(0.2f);
  body->SetConstraints(kFlatPictureTurns);
  auto* mesh = o->AddComponent<tt::MeshRenderer>(tt::MeshKind::Quad);
  tt::Material m;
  m.SetColor(inTint);
  m.SetMainTexture(inPicture);
  mesh->SetMaterial(m);
  o->AddComponent<tt::AudioSource>();
  return o;
}

}  // namespace

// Puts the eyes on a child, so they follow the body's position, turn and scale, with a sorting
// order of 1 to draw them over it. The four frames run open, half, closed, half, so a repeat leads
// back to open without a jump. The animation is returned for the caller to store in its script or
// to set differently, as MakePacDude does.
SpriteAnimation* AddEyes(tt::Scene& inScene, tt::GameObject* inBody) {
  tt::GameObject* eyes = MakeObject(inScene, "Eyes", inBody);
  auto* renderer = eyes->AddComponent<tt::SpriteRenderer>("EyesOpen");
  renderer->sortingOrder = 1;
  auto* anim = eyes->AddComponent<SpriteAnimation>();
  anim->PlaySpeed = 0.06f;
  anim->NumLoops = 0;
  anim->_SpriteRenderer = renderer;
  anim->_AnimationClip = {"EyesOpen", "EyesHalf", "EyesClosed", "EyesHalf"};
  return anim;
}

tt::Template BallTemplate() {
  // The function captures nothing, so the template can be kept and run long after BallTemplate has
  // returned.
  return tt::Template("Ball", [](tt::Scene& s) {
    tt::GameObject* o = MakeRoundBody(s, "Ball", nullptr, "Ball", tt::Color::White(), 1.f);
    auto* ball = o->AddComponent<Ball>();
    ball->_BlinkAnim = AddEyes(s, o);
    ball->_RefelectiveMaterial = "Reflective";
    return o;
  });
}

tt::Template BubbleTemplate() {
  return tt::Template("Bubble", [](tt::Scene& s) {
    tt::GameObject* o = s.CreateObject("Bubble");
    auto* body = o->AddComponent<tt::Rigidbody>();
    body->SetMass(0.5f);  // lighter than its lift: it rises
    body->SetDrag(0.6f);
    body->SetConstraints(kFlatPictureTurns);
    o->AddComponent<tt::SpriteRenderer>("Bubble")->color = tt::Color(1, 1, 1, 0.95f);
    // The collider sits on a child tagged "Bubble": touches and field pieces find the bubble above it.
    tt::GameObject* skin = s.CreateObject("BubbleSkin", o);
    skin->SetTag("Bubble");
    // The child keeps its own scale of 1, so scaling the bubble's root resizes the collider along
    // with the picture.
    skin->AddComponent<tt::SphereCollider>()->SetRadius(kUnitRadius);
    auto* bubble = o->AddComponent<Bubble>();
    bubble->ObjectType = ObjectType::Bubble;
    bubble->IsDraggable = false;
    bubble->_Clip = SoundBank::Get().pop;
    return o;
  });
}

namespace {

// Shared by comets and sun beams, which differ here only in name, picture and colours: both get
// the Comet script and ObjectType::Comet. inHead tints the head alone, while inTail colours the
// halo, the trail and the sparks.
tt::GameObject* MakeStreak(tt::Scene& s, std::string_view inName, std::string_view inPicture, const tt::Color& inHead,
                           const tt::Color& inTail) {
  tt::GameObject* o = MakeRoundBody(s, inName, nullptr, inPicture, inHead, 0.6f);
  o->GetTransform().SetLocalScale({3.5f, 3.5f, 3.5f});
  // A soft glow around the head, drawn behind it.
  MakeQuad(s, "Halo", o, {0, 0, 0.05f}, {2.4f, 2.4f}, "Glow", inTail, -1);
  auto* trail = o->AddComponent<tt::TrailRenderer>();
  trail->time = 0.45f;
  // As wide as the head, whose scale is also 3.5; change the two together or the trail will no
  // longer meet the head's edges.
  trail->startWidth = 3.5f;
  trail->endWidth = 0.f;
  trail->startColor = inTail;
  // Keeps the tail's red, green and blue and drops only the alpha, so the trail fades out without
  // shifting towards another colour.
  trail->endColor = tt::Color(inTail.r, inTail.g, inTail.b, 0.f);
  trail->sortingOrder = -2;  // under the head
  // A burst of sparks on a hard hit.
  tt::GameObject* sparks = MakeObject(s, "Sparks", o);
  auto* ps = sparks->AddComponent<tt::ParticleSystem>();
  // The sparks stay quiet when the object appears; they are handed to the Comet script below as
  // its _CollisionParticle.
  ps->playOnAwake = false;
  ps->looping = false;
  ps->duration = 0.15f;
  ps->emissionRate = 120.f;
  // One burst makes about 120 x 0.15 = 18 sparks, so two overlapping bursts (36) still fit under
  // this limit.
  ps->maxParticles = 40;
  ps->shape = tt::ParticleShape::Sphere;
  ps->startLifetime = {0.3f, 0.6f};
  ps->startSpeed = {15.f, 35.f};
  ps->startSize = {0.8f, 1.6f};
  ps->startColor = inTail;
  ps->endAlpha = 0.f;
  ps->endSize = 0.2f;
  tt::Material sparkMaterial;
  sparkMaterial.SetMainTexture("Sparkle");
  ps->SetMaterial(sparkMaterial);
  auto* comet = o->AddComponent<Comet>();
  comet->ObjectType = ObjectType::Comet;
  comet->_TrailRenderer = trail;
  comet->_CollisionParticle = ps;
  return o;
}

}  // namespace

tt::Template CometTemplate() {
  return tt::Template("Comet", [](tt::Scene& s) {
    return MakeStreak(s, "Comet", "Circle", tt::Color(1.f, 0.95f, 0.8f, 1.f), tt::Color(1.f, 0.5f, 0.15f, 0.9f));
  });
}

tt::Template SunBeamTemplate() {
  return tt::Template("SunBeam", [](tt::Scene& s) {
    return MakeStreak(s, "SunBeam", "StarGold", tt::Color::White(), tt::Color(1.f, 0.92f, 0.3f, 0.9f));
  });
}

tt::GameObject* MakePlanet(tt::Scene& inScene, tt::GameObject* inParent, const tt::Vec3& inHome, float inScale,
                           std::string_view inSprite, bool inSnapsBack) {
  // The planet's home is its parent's origin: it springs back there after a drag.
  tt::GameObject* home = MakeObject(inScene, std::string(inSprite) + "Home", inParent, inHome);
  // Stays at the home's origin, because inHome has already been applied to the parent. The scale
  // goes on the planet and not on its home. The planet is what gets returned, so a caller who
  // wants to move its resting place must move the parent.
  tt::GameObject* o = inScene.CreateObject("Planet", home);
  o->GetTransform().SetLocalScale({inScale, inScale, inScale});
  o->AddComponent<tt::SphereCollider>()->SetRadius(kUnitRadius);
  auto* body = o->AddComponent<tt::Rigidbody>();
  body->SetKinematic(true);  // moved by the finger directly; pushes balls aside
  o->AddComponent<tt::AudioSource>();
  tt::GameObject* sphere = MakeObject(inScene, "Sphere", o);
  sphere->AddComponent<tt::SpriteRenderer>(inSprite);
  auto* planet = o->AddComponent<Planet>();
  planet->ObjectType = ObjectType::Planet;
  planet->ShouldSnapToCenterAfterDrag = inSnapsBack;
  planet->_Sphere = sphere;
  // The same three pictures for every planet, whatever inSprite is; inSprite only chooses the one
  // shown at first.
  planet->_Textures = {"Planet", "PlanetRinged", "Moon"};
  planet->_SnapBackClip = SoundBank::Get().boing;
  return o;
}

// inKind is both the object's name and its picture. inPosition is local to inParent.
tt::GameObject* MakeSportsBall(tt::Scene& inScene, tt::GameObject* inParent, const tt::Vec3& inPosition,
                               std::string_view inKind, float inScale) {
  tt::GameObject* o = MakeRoundBody(inScene, inKind, inParent, inKind, tt::Color::White(), 0.8f);
  o->GetTransform().SetLocalPosition(inPosition);
  o->GetTransform().SetLocalScale({inScale, inScale, inScale});
  auto* ball = o->AddComponent<SportsBall>();
  ball->ObjectType = ObjectType::Sports;
  ball->_BlinkAnim = AddEyes(inScene, o);
  return o;
}

tt::GameObject* MakeFruit(tt::Scene& inScene, tt::GameObject* inParent, const tt::Vec3& inPosition,
                          std::string_view inKind, float inScale) {
  tt::GameObject* o = MakeRoundBody(inScene, inKind, inParent, inKind, tt::Color::White(), 0.7f);
  o->GetTransform().SetLocalPosition(inPosition);
  o->GetTransform().SetLocalScale({inScale, inScale, inScale});
  // A slightly larger trigger around the fruit: the creature's touch is noticed through it.
  tt::GameObject* sense = MakeObject(inScene, "FruitSense", o);
  auto* trigger = sense->AddComponent<tt::SphereCollider>();
  // Measured in the fruit's local units: on a fruit of scale 6 the body's radius is 3 and this
  // one's is 3.45.
  trigger->SetRadius(kUnitRadius * 1.15f);
  // Without this the larger sphere would be solid and hold other bodies off before they reached
  // the fruit itself.
  trigger->SetTrigger(true);
  auto* fruit = o->AddComponent<Fruit>();
  fruit->ObjectType = ObjectType::Fruit;
  fruit->_BlinkAnim = AddEyes(inScene, o);
  return o;
}

tt::GameObject* MakePacDude(tt::Scene& inScene, tt::GameObject* inParent, const tt::Vec3& inPosition) {
  tt::GameObject* o = MakeRoundBody(inScene, "PacDude", inParent, "Ball", tt::Color(1.f, 0.86f, 0.2f, 1.f), 1.2f);
  o->GetTransform().SetLocalPosition(inPosition);
  o->GetTransform().SetLocalScale({7.f, 7.f, 7.f});
  SpriteAnimation* chew = AddEyes(inScene, o);
  // These three lines replace the blink settings from AddEyes: the animation starts by itself,
  // with a loop count of -1 in place of 0 and a PlaySpeed five times as large.
  chew->ShouldPlayOnAwake = true;
  chew->NumLoops = -1;
  chew->PlaySpeed = 0.3f;
  // Two sources besides the one from MakeRoundBody, each with its own clip, so the script can play
  // either sound without swapping clips or cutting the other short.
  auto* yum = o->AddComponent<tt::AudioSource>();
  yum->clip = SoundBank::Get().ding;
  auto* munch = o->AddComponent<tt::AudioSource>();
  munch->clip = SoundBank::Get().knock;
  auto* dude = o->AddComponent<PacDude>();
  dude->ObjectType = ObjectType::Avatar;
  dude->_SpriteAnimation = chew;
  dude->_YumAudioSource = yum;
  dude->_MunchAudioSource = munch;
  return o;
}

}  // namespace tiltopia::content
