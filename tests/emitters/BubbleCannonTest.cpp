// Bubble cannon: the swing and how pause holds it, the burst clock (fixed period, shared stops,
// touches cutting a burst short), the recoil tweens, and what a touch fires for each object kind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "emitters/BubbleCannon.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "objects/Ball.h"
#include "tests/emitters/EmitterFixture.h"

namespace tiltopia::test {
namespace {

/// The cannon's tunables in a test; the defaults give a burst every second of four bubbles.
struct CannonSetup {
  ObjectType type = ObjectType::Ball;
  tiltopia::BallColor color = tiltopia::BallColor::Blue;
  // Seconds per sweep from one end to the other, so a larger value turns more slowly; 10000
  // practically holds the barrel still.
  float rotateSpeed = 1.f;
  // Equal minimum and maximum take the chance out of the drawn delay, which lets the tests name
  // exact times.
  float minFreq = 1.f, maxFreq = 1.f;
  float rate = 0.1f;
  // Bubbles leave at 0, 0.1, 0.2 and 0.3 s into a burst. Stopping at 0.35 s falls midway between
  // the fourth and a fifth, so small timing errors do not change the count.
  float minDuration = 0.35f, maxDuration = 0.35f;
  float bubbleVelocity = 20.f;
  float ballVelocity = 50.f;
  // Without it the clip list holds just the bubble sound.
  bool hasProjectileSound = true;
};

constexpr float kTipHeight = 6.f;
// x and y start equal and z differs, so a recoil that touched z or mixed up the axes would show.
constexpr tt::Vec3 kBarrelScale{8.f, 8.f, 3.f};

/// An angle in degrees as -180 to 180.
float Signed(float inDegrees) {
  // fmod keeps the sign and leaves a value within one turn, so a single correction is enough:
  // 328.18 becomes -31.82. Exactly -180 comes out as 180.
  float a = std::fmod(inDegrees, 360.f);
  if (a > 180.f) a -= 360.f;
  if (a <= -180.f) a += 360.f;
  return a;
}

class BubbleCannonTest : public EmitterFixture {
 protected:
  BubbleCannon& MakeCannon(const CannonSetup& inSetup = {}) {
    // The scene is set up anew on each call, so tests that loop over cases start each one without
    // the previous case's cannon, balls or shots.
    SetUpScene();
    tt::GameObject* root = &screen(0).GetGameObject();
    tt::GameObject* go = scene().CreateObject("Cannon", root);
    tt::GameObject* barrel = scene().CreateObject("Barrel", go);
    barrel->GetTransform().SetLocalScale(kBarrelScale);
    // The tip is a sibling of the barrel, not its child. Turning the cannon swings both, while the
    // recoil that scales the barrel leaves the muzzle where it is.
    tt::GameObject* tip = scene().CreateObject("Tip", go);
    tip->GetTransform().SetLocalPosition({0, kTipHeight, 0});
    auto* c = go->AddComponent<BubbleCannon>();
    c->CannonProjectileType = inSetup.type;
    c->BallColor = inSetup.color;
    c->_BarrelRotateSpeed = inSetup.rotateSpeed;
    c->_MinShootFreq = inSetup.minFreq;
    c->_MaxShootFreq = inSetup.maxFreq;
    c->_BubbleShootRate = inSetup.rate;
    c->_MinBubbleShootDuration = inSetup.minDuration;
    c->_MaxBubbleShootDuration = inSetup.maxDuration;
    c->_BubbleVelocity = inSetup.bubbleVelocity;
    c->_BallVelocity = inSetup.ballVelocity;
    c->_NoteColor = {0.2f, 0.4f, 0.6f, 1.f};
    c->_InstrumentType = InstrumentType::B;
    c->_Barrell = barrel;
    c->_BarrellTip = tip;
    // The order matters: the first clip sounds for bubbles, the second for a projectile fired by a
    // touch.
    c->_Clips = {shotClip};
    if (inSetup.hasProjectileSound) c->_Clips.push_back(boomClip);
    // The helpers below read the cannon through this member, so they need MakeCannon to have run.
    cannon = c;
    return *c;
  }

  float Angle() const { return Signed(cannon->GetTransform().LocalEulerAngles().z); }
  tt::Vec3 BarrelScale() const { return cannon->_Barrell->GetTransform().LocalScale(); }
  tt::Transform& Tip() const { return cannon->_BarrellTip->GetTransform(); }
  /// True when some global-sounds source is playing inClip.
  bool Sounding(const tt::AudioClipPtr& inClip) const {
    // Entries can be empty references, so each one is checked before it is read.
    for (const auto& ref : GlobalSounds::Instance->_AudioSources) {
      if (ref && ref->clip == inClip && ref->IsPlaying()) return true;
    }
    return false;
  }

  // Five seconds is longer than the tests wait before they ask what is playing, so a clip cannot
  // have run out by then.
  tt::AudioClipPtr shotClip = TestClip("shot", 5.f);
  tt::AudioClipPtr boomClip = TestClip("boom", 5.f);
  tt::Ref<BubbleCannon> cannon;
};

TEST_F(BubbleCannonTest, SwingSweepsBetweenTheEndsThroughUpright) {
  BubbleCannon& c = MakeCannon();
  EXPECT_FALSE(c.IsInvoking("ShootBubbleBurst"));  // idle until the first Resume
  c.Resume();
  // Seconds since Resume and the expected angle: one sweep per second, sine in-out, back and forth.
  const struct {
    float at;
    float angle;
  } kCases[] = {{0.f, 45.f}, {0.25f, 31.82f}, {0.5f, 0.f}, {1.f, -45.f}, {1.5f, 0.f}, {2.f, 45.f}};
  // The cases step to absolute times from one start, so rounding to whole frames does not add up.
  // At 0.25 s the sine easing has covered (1 - cos 45°) / 2 = 0.146 of the 90 degrees, which gives
  // 45 - 13.18 = 31.82.
  const double t0 = tt::Time::NowPrecise();
  for (const auto& k : kCases) {
    StepUntil(t0 + k.at);
    EXPECT_NEAR(Angle(), k.angle, 0.5f) << "at " << k.at << " s";
  }
}

TEST_F(BubbleCannonTest, PauseHoldsTheSwingAndStopsEverythingResumeContinues) {
  // A burst of a full second starts at 1 s and is still running at 1.25 s, when the pause comes.
  BubbleCannon& c = MakeCannon({.minDuration = 1.f, .maxDuration = 1.f});
  c.Resume();
  const double t0 = tt::Time::NowPrecise();
  StepUntil(t0 + 1.25);  // mid-burst and a quarter into the second sweep
  ASSERT_TRUE(c.IsInvoking("ShootBubble"));
  c.Pause();
  const float held = Angle();
  EXPECT_NEAR(held, -31.82f, 0.5f);
  EXPECT_FALSE(c.IsInvoking("ShootBubble"));
  EXPECT_FALSE(c.IsInvoking("ShootBubbleBurst"));
  const size_t before = shots.size();
  // Three seconds would hold several bursts and sweeps if either clock were still running.
  StepSeconds(3.0);
  EXPECT_FLOAT_EQ(Angle(), held);
  EXPECT_EQ(shots.size(), before) << "a paused cannon blows nothing";

  c.Resume();
  EXPECT_FLOAT_EQ(Angle(), held) << "Resume continues from the held angle";
  // The pause came 0.25 s into the second sweep, so another 0.25 s reaches its middle, upright. A
  // sweep begun again from its end would stand near 31.8 degrees instead.
  StepSeconds(0.25);
  EXPECT_NEAR(Angle(), 0.f, 0.5f);
  EXPECT_TRUE(c.IsInvoking("ShootBubbleBurst"));
}

TEST_F(BubbleCannonTest, ResumeWhileRunningRedrawsTheBurstDelayButKeepsTheSwing) {
  BubbleCannon& c = MakeCannon();
  c.Resume();
  const double t0 = tt::Time::NowPrecise();
  StepUntil(t0 + 0.5);
  // The burst due at 1 s is dropped and a new one-second delay runs from here, so the first shot
  // comes at 1.5 s. The swing is halfway through its sweep and must stay there.
  c.Resume();
  EXPECT_NEAR(Angle(), 0.f, 0.5f) << "the swing is not restarted";
  StepUntil(t0 + 1.45);
  EXPECT_EQ(ShotsBetween(0.f, 1e6f), 0) << "the first delay was replaced";
  StepUntil(t0 + 2.0);
  // The four shots fall at about 1.5, 1.6, 1.7 and 1.8 s.
  EXPECT_EQ(ShotsBetween(static_cast<float>(t0 + 1.45), static_cast<float>(t0 + 2.0)), 4);
}

TEST_F(BubbleCannonTest, BurstsFollowTheirClockAndShareTheirStops) {
  // Bursts start every second; a burst longer than the interval is ended by the stop that the
  // burst before it scheduled (half a second into it), not by its own.
  const struct {
    float duration;
    int first;
    int second;
  } kCases[] = {{0.35f, 4, 4}, {1.5f, 10, 5}};
  for (const auto& k : kCases) {
    SCOPED_TRACE("burst length " + std::to_string(k.duration));
    BubbleCannon& c = MakeCannon({.minDuration = k.duration, .maxDuration = k.duration});
    c.Resume();
    const auto t0 = static_cast<float>(tt::Time::NowPrecise());
    StepUntil(t0 + 2.95);
    // The windows open 0.05 s before the whole seconds, so a burst's first bubble is counted with
    // its own burst even if it comes slightly early.
    EXPECT_EQ(ShotsBetween(t0, t0 + 0.95f), 0);
    EXPECT_EQ(ShotsBetween(t0 + 0.95f, t0 + 1.95f), k.first);
    // With a length of 1.5 s, the first burst schedules its stop for 2.5 s. The second starts at 2
    // s and is cut by that stop after the shots at 2.0 to 2.4 s, which makes 5 instead of 10.
    EXPECT_EQ(ShotsBetween(t0 + 1.95f, t0 + 2.95f), k.second);
  }
}

TEST_F(BubbleCannonTest, BubblesLeaveTheMuzzleAlongItsUpAxisWithTheirSound) {
  // A very slow swing keeps the barrel at its first end (+45 degrees) throughout.
  BubbleCannon& c = MakeCannon({.rotateSpeed = 10000.f});
  c.Resume();
  // One burst fits into 1.5 s, from 1 s to about 1.3 s, hence the four shots.
  StepSeconds(1.5);
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_TRUE(Sounding(shotClip));
  // Turning the up axis (0, 1) by +45 degrees about z gives (-0.707, 0.707).
  const tt::Vec3 up{-std::sqrt(0.5f), std::sqrt(0.5f), 0.f};
  for (const Shot& s : shots) {
    EXPECT_GT(tt::Dot(s.velocity.Normalized(), up), 0.999f);
    EXPECT_LT((s.position - Tip().Position()).Magnitude(), 1.f);
    EXPECT_GE(s.scale, 3.f);
    EXPECT_LE(s.scale, 9.f);
    // Sizes are drawn as whole numbers from 3 to 9, so rounding must not change them.
    EXPECT_FLOAT_EQ(s.scale, std::round(s.scale));
  }
}

TEST_F(BubbleCannonTest, RecoilSqueezesWithOvershootAndSwellsBack) {
  BubbleCannon& c = MakeCannon();
  c.ShootBall();
  float lowestY = kBarrelScale.y;
  for (int frame = 0; frame < 13; ++frame) {  // 13 frames: just before the squeeze ends at 0.22 s
    Step();
    // The overshoot passes within a few frames and is over when the squeeze ends, so the lowest
    // value has to be collected frame by frame.
    lowestY = std::min(lowestY, BarrelScale().y);
    EXPECT_FLOAT_EQ(BarrelScale().z, kBarrelScale.z);
  }
  EXPECT_LT(lowestY, 4.5f - 0.1f) << "the squeeze overshoots (back-out easing)";
  EXPECT_NEAR(BarrelScale().x, 7.3f, 0.02f);
  EXPECT_NEAR(BarrelScale().y, 4.5f, 0.02f);
  // The 13 frames took about 0.217 s, so this reaches about 0.967 s. The swell is over by then,
  // and the first burst, due a second after the touch, has not begun.
  StepSeconds(0.75);  // past 0.92 s
  EXPECT_NEAR(BarrelScale().x, 8.f, 1e-3f);
  EXPECT_NEAR(BarrelScale().y, 8.f, 1e-3f);
  EXPECT_FLOAT_EQ(BarrelScale().z, kBarrelScale.z);
}

TEST_F(BubbleCannonTest, ANewRecoilReplacesTheRunningOneAndPauseFreezesIt) {
  BubbleCannon& c = MakeCannon();
  c.ShootBall();
  // Half a second lies between the end of the squeeze at 0.22 s and the end of the swell at 0.92
  // s.
  StepSeconds(0.5);  // swelling back
  c.ShootBall();
  Step(13);
  // The first recoil's swell would still be pulling towards 8 x 8 here if it were left running.
  EXPECT_NEAR(BarrelScale().x, 7.3f, 0.02f);
  EXPECT_NEAR(BarrelScale().y, 4.5f, 0.02f);

  // About 0.38 s after the second touch, the barrel is partway through its swell when it is
  // paused.
  Step(10);
  c.Pause();
  const tt::Vec3 held = BarrelScale();
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(BarrelScale().x, held.x);
  EXPECT_FLOAT_EQ(BarrelScale().y, held.y);
  // Without this the freeze would prove little, because a barrel already back at full size would
  // hold still anyway.
  EXPECT_LT(held.y, 8.f - 0.1f);
}

TEST_F(BubbleCannonTest, TouchFiresTheProjectileOfItsKind) {
  // Expected object name, or empty when the kind fires nothing.
  const struct {
    ObjectType type;
    std::string name;
  } kCases[] = {
      {ObjectType::Ball, "Blue Ball"},  {ObjectType::Comet, "Comet"},
      {ObjectType::SunBeam, "SunBeam"}, {ObjectType::MusicNote, "MusicNote"},
      {ObjectType::Bubble, ""},         {ObjectType::Fruit, ""},
      {ObjectType::Planet, ""},         {ObjectType::Sports, ""},
      {ObjectType::Avatar, ""},         {ObjectType::StaffNote, ""},
      {ObjectType::Pinball, ""},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(std::string(ToString(k.type)));
    BubbleCannon& c = MakeCannon({.type = k.type, .rotateSpeed = 10000.f});
    c.Resume();
    // The first burst is due at 1 s, so no bubble has been blown when the touch comes.
    StepSeconds(0.5);
    // Lines logged earlier are dropped, so the match below can only come from this touch.
    logLines.clear();
    c.ShootBall();
    EXPECT_TRUE(Logged("ShootBall()"));
    EXPECT_TRUE(Sounding(boomClip)) << "the projectile sound plays whatever is fired";
    EXPECT_TRUE(c.IsInvoking("ShootBubbleBurst"));
    if (k.name.empty()) {
      EXPECT_TRUE(gm()._ActiveBalls.empty());
    } else {
      ASSERT_EQ(gm()._ActiveBalls.size(), 1u);
      tt::GameObject& shot = *gm()._ActiveBalls.front();
      EXPECT_EQ(shot.Name(), k.name);
      EXPECT_EQ(shot.GetTransform().Parent(), &screen(0).Container->GetTransform());
      // The position is read before the next step: at a speed of 50 the projectile moves about 0.8
      // units in one frame, far beyond this tolerance. The velocity is read after that step.
      EXPECT_LT((shot.GetTransform().Position() - Tip().Position()).Magnitude(), 1e-3f);
      Step();
      const tt::Vec3 v = shot.GetComponent<tt::Rigidbody>()->Velocity();
      EXPECT_GT(tt::Dot(v.Normalized(), Tip().Up()), 0.999f);
      if (k.type == ObjectType::Ball) {
        EXPECT_EQ(shot.GetComponent<Ball>()->BallColor, tiltopia::BallColor::Blue);
        EXPECT_FLOAT_EQ(shot.GetTransform().LocalScale().x,
                        FindBallColorInfo(tiltopia::BallColor::Blue)->size);
      }
    }
  }
}

TEST_F(BubbleCannonTest, TouchDuringABurstEndsItAndDrawsAFreshDelay) {
  BubbleCannon& c = MakeCannon({.minDuration = 1.5f, .maxDuration = 1.5f});
  c.Resume();
  const auto t0 = static_cast<float>(tt::Time::NowPrecise());
  StepUntil(t0 + 1.3);
  // This makes sure a burst is really under way; otherwise the silence checked below would prove
  // nothing.
  ASSERT_GT(ShotsBetween(t0, t0 + 1.3f), 0);
  c.ShootBall();
  EXPECT_FALSE(c.IsInvoking("ShootBubble"));
  StepUntil(t0 + 2.5);
  // Left alone, the first burst would have gone on to 2.5 s and the next would have started at 2
  // s. The touch at 1.3 s clears both and sets the next start to 2.3 s, just inside the last
  // window.
  EXPECT_EQ(ShotsBetween(t0 + 1.3f, t0 + 2.25f), 0) << "the old burst and its next start are gone";
  EXPECT_GT(ShotsBetween(t0 + 2.25f, t0 + 2.5f), 0) << "the next burst comes a fresh second after the touch";
}

TEST_F(BubbleCannonTest, WithOneClipTouchesAreSilentAndBubblesSound) {
  BubbleCannon& c = MakeCannon({.hasProjectileSound = false});
  c.ShootBall();
  for (const auto& ref : GlobalSounds::Instance->_AudioSources) EXPECT_FALSE(ref && ref->IsPlaying());
  // A missing second clip must be noticed before the sound call; passing null on would leave this
  // line in the log.
  EXPECT_FALSE(Logged("GlobalSounds.PlayClip()   inClip is null!"));
  EXPECT_EQ(gm()._ActiveBalls.size(), 1u);
  // Resume was never called here. The touch alone scheduled the next burst, which starts after one
  // second and brings the bubble sound with it.
  StepSeconds(1.2);
  EXPECT_FALSE(shots.empty());
  EXPECT_TRUE(Sounding(shotClip));
}

}  // namespace
}  // namespace tiltopia::test
