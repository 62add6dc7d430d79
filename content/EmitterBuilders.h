#pragma once
// Builders that put the emitters into a screen: a bubble cannon with its touch area, and a row of
// jet-stream nozzles with their manager. Positions are local to the screen root (the screen is 76.8
// units wide, objects move in the slab around z 0). The caller keeps what is returned in the screen
// module (its cannon list and its jet-stream manager).
#include <vector>

#include "core/Enums.h"
#include "emitters/BubbleCannon.h"
#include "emitters/JetStreamManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace tiltopia::content {

/// A cannon's geometry, in its local units; the whole cannon turns about its body's centre as it
/// sweeps. The barrel's unit quad is stretched by its scale (8 x 8 at rest), and the muzzle, with its
/// glow, sits just beyond the barrel's end.
inline constexpr float kCannonBodySize = 9.f;
inline constexpr float kCannonBarrelQuadHeight = 1.2f;
inline constexpr float kCannonMuzzleHeight = 8.f * kCannonBarrelQuadHeight + 0.5f;
inline constexpr float kCannonMuzzleGlowSize = 3.f;
/// The touch area covers body and barrel.
inline constexpr tt::Vec3 kCannonTouchSize{10.f, 16.f, 0.2f};
inline constexpr tt::Vec3 kCannonTouchCentre{0.f, 4.f, 0.f};

/// A cannon from its defaults: change what differs, then build it.
struct CannonDef {
  tt::Vec3 localPosition{};
  /// What a touch fires, and the colour of fired balls (Rnd: any colour).
  ObjectType projectile = ObjectType::Ball;
  BallColor ballColor = BallColor::Rnd;
  /// Seconds of one sweep from one end of the swing to the other; degrees to each side.
  float sweepSeconds = 3.f;
  float maxAngle = 45.f;
  /// Seconds between the starts of two bursts, drawn from this range.
  float minShootFreq = 3.f;
  float maxShootFreq = 6.f;
  /// Impulse lengths of a bubble and of a fired projectile.
  float bubbleVelocity = 60.f;
  float ballVelocity = 160.f;
  /// Seconds between bubbles, and the range of a burst's length.
  float bubbleShootRate = 0.12f;
  float minBurstSeconds = 0.6f;
  float maxBurstSeconds = 1.4f;
  tt::Color noteColor = tt::Color::White();
  InstrumentType instrument = InstrumentType::A;
  /// The body's colour (its picture is near-white, so the tint shows as painted).
  tt::Color tint = tt::Color::FromBytes(255, 150, 90);
};

/// Builds a cannon under inScreen: a turning body whose touch area (a trigger on the touch-only
/// layer with a spawn zone of type BubbleCannon) fires the projectile, a barrel that squeezes on
/// each shot and the muzzle at its end. Returns the cannon (valid this frame).
BubbleCannon* AddBubbleCannon(tt::Scene& inScene, tt::GameObject* inScreen, const CannonDef& inDef);

/// One nozzle: where it stands and which way it blows (degrees about z; 0 blows straight up).
struct NozzleDef {
  tt::Vec3 localPosition{};
  float angle = 0.f;
};

/// A set of nozzles from its defaults.
struct JetStreamsDef {
  std::vector<NozzleDef> nozzles;
  /// Seconds before the first nozzle of the circle burst and between two of its nozzles.
  float initialDelay = 2.5f;
  float initialBurstRate = 0.6f;
  /// Seconds of pause before each random burst, drawn from this range.
  float minRandomBurstRate = 2.f;
  float maxRandomBurstRate = 5.f;
  /// Every nozzle's bubbles: impulse length, interval and length of a managed burst.
  float bubbleVelocity = 70.f;
  float initBubbleShootRate = 0.05f;
  float initBubbleShootDuration = 0.8f;
  /// The plain burst (for bindings): interval and range of its length.
  float bubbleShootRate = 0.1f;
  float minBurstSeconds = 0.5f;
  float maxBurstSeconds = 1.2f;
};

/// Builds a jet-stream manager under inScreen with one nozzle (a small vent with its own audio
/// source) per entry of inDef.nozzles. Returns the manager (valid this frame).
JetStreamManager* AddJetStreams(tt::Scene& inScene, tt::GameObject* inScreen, const JetStreamsDef& inDef);

/// A ring of nozzles along the floor and the side walls of a screen, blowing inwards, for the first
/// screen's welcome burst.
JetStreamsDef DefaultJetStreams();

}  // namespace tiltopia::content
