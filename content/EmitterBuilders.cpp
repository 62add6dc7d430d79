/*
 * Assembles bubble cannons and jet-stream nozzles from plain definition structs, creating the
 * objects, pictures and components and copying the definition's numbers into them. A cannon is a
 * body that carries the touch area, the spawn zone and the behaviour, with barrel and muzzle as
 * children the behaviour refers to. Jet streams hang under one root whose manager lists the
 * nozzles in the order of the definition. Later changes to a definition do not reach a built
 * emitter's numbers.
 */
#include "content/EmitterBuilders.h"

#include <string>

#include "content/SceneKit.h"
#include "content/Screens.h"
#include "content/SoundBank.h"
#include "core/SpawnZone.h"
#include "emitters/BubbleCannon.h"
#include "emitters/JetStream.h"
#include "emitters/JetStreamManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

namespace tiltopia::content {
namespace {

// Drawn just behind the play objects, so bubbles and balls pass in front of it.
constexpr float kDrawDepth = 3.f;
constexpr tt::Color kMuzzleTint = tt::Color::FromBytes(255, 240, 180);
// The vent is this wide and 0.6 of it high: 4 by 2.4 units.
constexpr float kNozzleSize = 4.f;

}  // namespace

BubbleCannon* AddBubbleCannon(tt::Scene& inScene, tt::GameObject* inScreen, const CannonDef& inDef) {
  tt::GameObject* body = MakeObject(inScene, "BubbleCannon", inScreen, inDef.localPosition);
  // The touch area turns with the cannon; it meets nothing, only touch rays find it.
  body->SetLayer(kTouchOnlyLayer);
  auto* area = body->AddComponent<tt::BoxCollider>();
  // Centred at y 4 and 16 high, the box spans y -4 to 12, so the muzzle at 10.1 is inside it.
  area->SetSize(kCannonTouchSize);
  area->SetCenter(kCannonTouchCentre);
  area->SetTrigger(true);
  auto* zone = body->AddComponent<SpawnZone>();
  zone->SpawnType = SpawnType::BubbleCannon;
  zone->UprightSpawn = SpawnType::BubbleCannon;
  zone->InvertedSpawn = SpawnType::BubbleCannon;

  tt::GameObject* barrel = MakeObject(inScene, "Barrel", body);
  barrel->GetTransform().SetLocalScale({8.f, 8.f, 1.f});
  // Raising the quad by half its height puts its foot on the barrel's pivot, so scaling the barrel
  // stretches it away from the body. At scale 8 the tube reaches from y 0 to 9.6.
  MakeQuad(inScene, "BarrelTube", barrel, {0.f, kCannonBarrelQuadHeight * 0.5f, kDrawDepth},
           {0.7f, kCannonBarrelQuadHeight}, "CannonBarrel", tt::Color::White(), 1);
  // Body and glow each step 0.1 nearer than the piece before and one higher in order, so the body
  // covers the tube's foot.
  MakeQuad(inScene, "CannonBody", body, {0.f, 0.f, kDrawDepth - 0.1f}, {kCannonBodySize, kCannonBodySize},
           "CannonBase", inDef.tint, 2);
  // The tip is a child of the body, not of the barrel, so the barrel's scale neither moves nor
  // stretches it. It stands at y 10.1, half a unit past the tube's end at 9.6.
  tt::GameObject* tip = MakeObject(inScene, "BarrelTip", body, {0.f, kCannonMuzzleHeight, 0.f});
  MakeQuad(inScene, "MuzzleGlow", tip, {0.f, 0.f, kDrawDepth - 0.2f},
           {kCannonMuzzleGlowSize, kCannonMuzzleGlowSize}, "Glow", kMuzzleTint, 3);

  auto* cannon = body->AddComponent<BubbleCannon>();
  cannon->CannonProjectileType = inDef.projectile;
  cannon->BallColor = inDef.ballColor;
  // Holds the seconds of one sweep despite its name, so a larger value makes a slower swing.
  cannon->_BarrelRotateSpeed = inDef.sweepSeconds;
  cannon->_BarrelMaxAngle = inDef.maxAngle;
  cannon->_MinShootFreq = inDef.minShootFreq;
  cannon->_MaxShootFreq = inDef.maxShootFreq;
  cannon->_BubbleVelocity = inDef.bubbleVelocity;
  cannon->_BallVelocity = inDef.ballVelocity;
  cannon->_BubbleShootRate = inDef.bubbleShootRate;
  cannon->_MinBubbleShootDuration = inDef.minBurstSeconds;
  cannon->_MaxBubbleShootDuration = inDef.maxBurstSeconds;
  cannon->_NoteColor = inDef.noteColor;
  cannon->_InstrumentType = inDef.instrument;
  cannon->_Barrell = barrel;
  cannon->_BarrellTip = tip;
  const SoundBank& sounds = SoundBank::Get();
  cannon->_Clips = {sounds.pop, sounds.boing};
  return cannon;
}

JetStreamManager* AddJetStreams(tt::Scene& inScene, tt::GameObject* inScreen, const JetStreamsDef& inDef) {
  tt::GameObject* root = MakeObject(inScene, "JetStreams", inScreen);
  auto* manager = root->AddComponent<JetStreamManager>();
  manager->_InitialDelay = inDef.initialDelay;
  manager->_InitialBurstRate = inDef.initialBurstRate;
  manager->_MinRandomBurstRate = inDef.minRandomBurstRate;
  manager->_MaxRandomBurstRate = inDef.maxRandomBurstRate;
  const SoundBank& sounds = SoundBank::Get();
  for (size_t i = 0; i < inDef.nozzles.size(); ++i) {
    const NozzleDef& n = inDef.nozzles[i];
    tt::GameObject* go = MakeObject(inScene, "JetStream" + std::to_string(i), root, n.localPosition);
    // Positive angles turn counterclockwise: 60 takes straight up to about (-0.87, 0.5), which is
    // left and up.
    go->GetTransform().SetLocalEulerAngles({0.f, 0.f, n.angle});
    MakeQuad(inScene, "Vent", go, {0.f, 0.f, kDrawDepth}, {kNozzleSize, kNozzleSize * 0.6f}, "Nozzle",
             tt::Color::White(), 1);
    go->AddComponent<tt::AudioSource>();
    auto* jet = go->AddComponent<JetStream>();
    jet->_BubbleVelocity = inDef.bubbleVelocity;
    jet->_InitBubbleShootRate = inDef.initBubbleShootRate;
    jet->_BubbleShootRate = inDef.bubbleShootRate;
    jet->_InitBubbleShootDuration = inDef.initBubbleShootDuration;
    jet->_MinBubbleShootDuration = inDef.minBurstSeconds;
    jet->_MaxBubbleShootDuration = inDef.maxBurstSeconds;
    jet->_Clips = {sounds.pop};
    // Appending here keeps the manager's list in definition order, on which the walk round the
    // screen in DefaultJetStreams depends.
    manager->_JetStreams.emplace_back(go);
  }
  return manager;
}

// Sets only the nozzles; timings and speeds keep the struct's defaults. The wall nozzles at x -36
// and 36 stand 2.4 units inside the edges of a 76.8 wide screen, and their angles mirror each
// other so both blow towards the middle.
JetStreamsDef DefaultJetStreams() {
  JetStreamsDef def;
  // Left wall bottom to top, along the floor, then right wall top to bottom: the circle burst walks
  // round the screen. Floor nozzles blow up, wall nozzles blow inwards and a little up.
  def.nozzles = {
      {{-36.f, -20.f, 0.f}, -60.f}, {{-24.f, -46.f, 0.f}, 0.f}, {{-8.f, -46.f, 0.f}, 0.f},
      {{8.f, -46.f, 0.f}, 0.f},     {{24.f, -46.f, 0.f}, 0.f},  {{36.f, -20.f, 0.f}, 60.f},
  };
  return def;
}

}  // namespace tiltopia::content
