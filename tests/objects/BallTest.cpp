// The ball base (grab readiness, the z freeze while dragged) and the coloured ball (colour, colour
// cycle, collision sound and blink).
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "objects/Ball.h"
#include "objects/Planet.h"
#include "props/PacDude.h"
#include "props/SpriteAnimation.h"
#include "tests/objects/ObjectsTestKit.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

using tt::RigidbodyConstraints;

// Checks a ball's grab delay, its z freeze while dragged, its colour and colour cycle, and how
// collisions make it sound and blink. Each test starts a full game, places balls by hand with
// MakeBall and then alternates between running frames and reading state through the small
// accessors. Timing is tested by sampling just before and just after an expected moment. Most
// collision tests call OnCollisionEnter directly with a chosen speed, and one lets a ball fall on
// the real floor. Checks after frames have run mostly go through a tt::Ref taken while the ball
// was fresh.
class BallTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildAndStart();
    RunSeconds(1.f);  // the start-up sounds and pop-ins are over
  }

  /// A ball placed by hand: body, mesh, own audio source and blinking eyes.
  Ball* MakeBall(float inScale = 5.f, bool inWithTrail = false) {
    tt::GameObject* go = scene().CreateObject("TestBall");
    go->GetTransform().SetLocalPosition(FreePoint(0));
    go->GetTransform().SetLocalScale({inScale, inScale, inScale});
    go->AddComponent<tt::SphereCollider>();
    go->AddComponent<tt::Rigidbody>();
    go->AddComponent<tt::MeshRenderer>();
    go->AddComponent<tt::AudioSource>();
    tt::GameObject* eyes = scene().CreateObject("Eyes", go);
    auto* eyeSprite = eyes->AddComponent<tt::SpriteRenderer>("Open");
    auto* anim = eyes->AddComponent<SpriteAnimation>();
    anim->_SpriteRenderer = eyeSprite;
    anim->_AnimationClip = {"Open", "Half", "Shut", "Half"};
    anim->PlaySpeed = 0.05f;
    anim->NumLoops = 0;
    tt::ParticleSystem* trail = nullptr;
    if (inWithTrail) {
      tt::GameObject* trailGO = scene().CreateObject("Trail", go);
      trail = trailGO->AddComponent<tt::ParticleSystem>();
      // The trail object starts inactive, so the colour cycle test can tell that starting the
      // cycle switches it on and ending it switches it off.
      trailGO->SetActive(false);
    }
    // The ball goes on last, when body, collider, mesh and audio source are already on the object.
    // Its eye and trail references are then filled in by hand before any frame runs; the trail
    // stays null unless asked for.
    auto* ball = go->AddComponent<Ball>();
    ball->_BlinkAnim = anim;
    ball->_TrailParticle = trail;
    return ball;
  }
  static tt::Rigidbody& Body(const Ball& inBall) {
    return *inBall.GetGameObject().GetComponent<tt::Rigidbody>();
  }
  static tt::AudioSource& Source(const Ball& inBall) {
    return *inBall.GetGameObject().GetComponent<tt::AudioSource>();
  }
  static tt::Color Shown(const Ball& inBall) {
    return inBall.GetGameObject().GetComponent<tt::MeshRenderer>()->SharedMaterial()->GetColor();
  }
  /// Something to hit, lending its clip unless it has no source.
  tt::GameObject* MakeLender(bool inHasSource, bool inBypass) {
    tt::GameObject* go = scene().CreateObject("Lender");
    // Without a source the object is still a valid collision partner, which gives the case where a
    // hit can blink the eyes but has no clip to borrow.
    if (inHasSource) {
      auto* s = go->AddComponent<tt::AudioSource>();
      s->clip = FlatClip("knock");
      s->bypassEffects = inBypass;
    }
    return go;
  }
};

// The two samples fall at 2.4 s and 2.6 s, on either side of the 2.5 s default delay.
// SetDraggable(false) must hold past that moment too, so a pending wait may not make the ball
// ready afterwards.
TEST_F(BallTest, GrabReadinessFollowsTheDelayAndSetDraggable) {
  struct Case {
    const char* name;
    int setDraggable;  // -1: not called, else the argument, called right after creation
    bool readyAt2_4;
    bool readyAt2_6;
  };
  const Case cases[] = {
      {"default waits 2.5 s", -1, false, true},
      {"SetDraggable(false) cancels the wait", 0, false, false},
      {"SetDraggable(true) is ready at once", 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ball* ball = MakeBall();
    tt::Ref<Ball> ref(ball);
    EXPECT_FALSE(ball->IsDragReady);
    if (c.setDraggable >= 0) ball->SetDraggable(c.setDraggable == 1);
    RunSeconds(2.4f);
    EXPECT_EQ(ref->IsDragReady, c.readyAt2_4);
    RunSeconds(0.2f);
    EXPECT_EQ(ref->IsDragReady, c.readyAt2_6);
    // Only the explicit false (0) clears IsDraggable; both -1 (not called) and 1 leave it set.
    EXPECT_EQ(ref->IsDraggable, c.setDraggable != 0);
  }
}

TEST_F(BallTest, DraggingFreezesZUntilShortlyAfterRelease) {
  Ball* ball = MakeBall();
  tt::Ref<Ball> ref(ball);
  ball->SetIsDragging(true);
  EXPECT_EQ(Body(*ball).Constraints(), RigidbodyConstraints::FreezePositionZ);
  ball->SetIsDragging(false);
  RunSeconds(0.1f);
  EXPECT_EQ(Body(*ref).Constraints(), RigidbodyConstraints::FreezePositionZ);
  // Regrabbed before the delayed unfreeze: it finds the ball held and leaves the freeze on.
  ref->SetIsDragging(true);
  // By now 0.4 s have passed since the first release, longer than the unfreeze delay, so that
  // delayed call has come due while the ball is held again.
  RunSeconds(0.3f);
  EXPECT_EQ(Body(*ref).Constraints(), RigidbodyConstraints::FreezePositionZ);
  ref->SetIsDragging(false);
  // The second release starts a fresh delay: still frozen after 0.15 s, free after 0.25 s. The
  // delay must therefore end between those two samples.
  RunSeconds(0.15f);
  EXPECT_EQ(Body(*ref).Constraints(), RigidbodyConstraints::FreezePositionZ);
  RunSeconds(0.1f);
  EXPECT_EQ(Body(*ref).Constraints(), RigidbodyConstraints::None);
}

// Both kinds accept the dragging state, but their FreezeRotation must be neither replaced on grab
// nor cleared later. The 0.3 s wait outlasts the delayed unfreeze an ordinary ball would get.
TEST_F(BallTest, PlanetsAndTheCreatureKeepTheirConstraints) {
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "planet" : "creature");
    tt::GameObject* go = scene().CreateObject("Thing");
    auto* body = go->AddComponent<tt::Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    BallBase* base = kind == 0 ? static_cast<BallBase*>(go->AddComponent<Planet>())
                               : static_cast<BallBase*>(go->AddComponent<PacDude>());
    base->SetIsDragging(true);
    EXPECT_TRUE(base->IsDragging());
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation);
    base->SetIsDragging(false);
    RunSeconds(0.3f);
    EXPECT_EQ(go->GetComponent<tt::Rigidbody>()->Constraints(), RigidbodyConstraints::FreezeRotation);
  }
}

TEST_F(BallTest, ColorShowsOnTheMaterialAndTheTrail) {
  Ball* ball = MakeBall(5.f, true);
  const tt::Color red{1, 0, 0, 1};
  ball->SetColor(red);
  EXPECT_EQ(ball->Color(), red);
  EXPECT_EQ(Shown(*ball), red);
  EXPECT_EQ(ball->_TrailParticle->startColor, red);
}

TEST_F(BallTest, ColorCycleStepsExtendsWhenRestartedAndRestoresTheOwnColor) {
  const tt::Color own{0.1f, 0.2f, 0.3f, 1};
  const std::vector<tt::Color> palette{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  const std::vector<tt::Color> other{{1, 1, 1, 1}};
  for (const bool withTrail : {true, false}) {
    SCOPED_TRACE(withTrail ? "with trail" : "without trail");
    Ball* ball = MakeBall(5.f, withTrail);
    tt::Ref<Ball> ref(ball);
    ball->SetColor(own);
    const double t0 = tt::Time::NowPrecise();
    ball->StartColorCycle(palette, 0.25f, 5.f);
    if (withTrail) {
      EXPECT_TRUE(ball->_TrailParticle->GetGameObject().ActiveSelf());
    }

    std::vector<double> changes;
    std::vector<tt::Color> seen;
    // Sampled after the cycle has started, so the list holds only later changes, and the first one
    // recorded is the step to palette entry 1.
    tt::Color last = Shown(*ball);
    bool restarted = false;
    // The restart at about 2 s asks for 5 s more, which moves the end from 5 s to about 7 s.
    // Watching until 6.9 s proves the extension and leaves room for 27 steps, as 6.9 / 0.25 =
    // 27.6.
    while (tt::Time::NowPrecise() - t0 < 6.9) {
      RunFrames(1);
      if (!restarted && tt::Time::NowPrecise() - t0 >= 2.0) {
        ref->StartColorCycle(other, 0.1f, 5.f);  // only extends: palette and rate stay
        restarted = true;
      }
      const tt::Color now = Shown(*ref);
      if (!(now == last)) {
        changes.push_back(tt::Time::NowPrecise() - t0);
        seen.push_back(now);
        last = now;
      }
    }
    // Still cycling just before 7 s, with the first palette, stepping every 0.25 s from entry 1.
    ASSERT_GE(seen.size(), 27u);
    EXPECT_EQ(seen[0], palette[1]);
    EXPECT_EQ(seen[1], palette[2]);
    EXPECT_EQ(seen[2], palette[0]);
    // Changes are seen only once per frame, so a gap may be off by one frame at 60 fps, plus a
    // little rounding.
    for (size_t i = 1; i < changes.size(); ++i)
      EXPECT_NEAR(changes[i] - changes[i - 1], 0.25, 1.0 / 60 + 1e-6);
    for (const tt::Color& c : seen) EXPECT_FALSE(c == other[0]);
    EXPECT_FALSE(ref->_ColorCyclePallette.empty());
    if (withTrail) {
      EXPECT_TRUE(ref->_TrailParticle->GetGameObject().ActiveSelf());
    }

    // This passes the 7 s end. The own colour must return to material and trail, and palette,
    // index and repeating call must be cleared, or a later StartColorCycle would count as an
    // extension.
    RunSeconds(0.2f);
    EXPECT_EQ(Shown(*ref), own);
    EXPECT_EQ(ref->Color(), own);
    EXPECT_TRUE(ref->_ColorCyclePallette.empty());
    EXPECT_EQ(ref->_ColorCycleIndex, 0);
    EXPECT_FALSE(ref->IsInvoking("CycleColor"));
    if (withTrail) {
      EXPECT_FALSE(ref->_TrailParticle->GetGameObject().ActiveSelf());
      EXPECT_EQ(ref->_TrailParticle->startColor, own);
    }
  }
}

// The speed threshold is exclusive: 20 does nothing, 21 reacts. Blink and sound are judged
// separately, because a bypassing or missing lender, or a busy own source, stops only the sound,
// while dragging stops both.
TEST_F(BallTest, CollisionSoundAndBlinkFollowSpeedSourceAndState) {
  struct Case {
    const char* name;
    float speed;
    float scale;
    bool lenderHasSource;
    bool bypass;
    bool ownBusy;
    bool dragging;
    bool expectBlink;
    bool expectSound;
  };
  const Case cases[] = {
      {"at 20 nothing happens", 20.f, 5.f, true, false, false, false, false, false},
      {"at 21 it sounds and blinks", 21.f, 5.f, true, false, false, false, true, true},
      {"a big ball plays lower", 100.f, 10.f, true, false, false, false, true, true},
      {"a small ball plays higher", 100.f, 2.5f, true, false, false, false, true, true},
      {"a bypassing source lends nothing", 100.f, 5.f, true, true, false, false, true, false},
      {"nothing to lend", 100.f, 5.f, false, false, false, false, true, false},
      {"own source busy", 100.f, 5.f, true, false, true, false, true, false},
      {"dragged balls are silent", 100.f, 5.f, true, false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ball* ball = MakeBall(c.scale);
    RunFrames(1);  // Start: the first blink is scheduled
    tt::AudioSource& own = Source(*ball);
    if (c.ownBusy) {
      own.clip = FlatClip("busy");
      own.volume = 0.f;  // silent, so only the lent clip could be heard
      own.Play();
    }
    if (c.dragging) ball->SetIsDragging(true);
    SpriteAnimation& eyes = *ball->_BlinkAnim;
    // No blink may be running yet, otherwise a pending NextFrame after the hit would not show that
    // the hit caused it.
    ASSERT_FALSE(eyes.IsInvoking("NextFrame"));
    tt::GameObject* lender = MakeLender(c.lenderHasSource, c.bypass);

    ball->OnCollisionEnter(HitBy(*lender, c.speed));

    EXPECT_EQ(eyes.IsInvoking("NextFrame"), c.expectBlink);
    const float level = MixedLevel(own);
    if (c.expectSound) {
      // Volume grows with speed: 100 / 450 is about 0.222, and 21 / 450 about 0.047. Pitch falls
      // with size: scale 5 gives 0.5 + 2.5 / 5 = 1, scale 10 gives 0.75 and scale 2.5 gives 1.5.
      EXPECT_NEAR(level, c.speed / 450.f, 1e-5f);
      EXPECT_FLOAT_EQ(own.pitch, 0.5f + 2.5f / c.scale);
    } else {
      EXPECT_FLOAT_EQ(level, 0.f);
    }
    // Every case places its ball at the same free point, so the old one must be gone before the
    // next is made; the extra frame lets the destruction take effect.
    scene().Destroy(&ball->GetGameObject());
    scene().Destroy(lender);
    RunFrames(1);
  }
}

TEST_F(BallTest, TwoBallsMeetingEachPlayTheOthersClip) {
  Ball* a = MakeBall(5.f);
  Ball* b = MakeBall(5.f);
  Source(*a).clip = FlatClip("a");
  Source(*b).clip = FlatClip("b");
  // Each side gets its own callback, as in a real contact. The second must still sound although
  // the first ball has already reacted, both at 90 / 450 = 0.2.
  a->OnCollisionEnter(HitBy(b->GetGameObject(), 90.f));
  b->OnCollisionEnter(HitBy(a->GetGameObject(), 90.f));
  EXPECT_NEAR(MixedLevel(Source(*a)), 0.2f, 1e-5f);
  EXPECT_NEAR(MixedLevel(Source(*b)), 0.2f, 1e-5f);
}

TEST_F(BallTest, FallingOnAKnockingFloorSoundsThroughPhysics) {
  tt::GameObject* floor = scene().FindActive("Floor");  // the shown screen's
  ASSERT_NE(floor, nullptr);
  // The floor needs a source with a clip, since the ball borrows its collision sound from what it
  // hits.
  floor->AddComponent<tt::AudioSource>()->clip = FlatClip("knock");
  Ball* ball = MakeBall(5.f);
  tt::Ref<Ball> ref(ball);
  RunSeconds(1.5f);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(Source(*ref).IsPlaying());
}

TEST_F(BallTest, BlinksForeverAtRandomIntervals) {
  Ball* ball = MakeBall();
  tt::Ref<Ball> ref(ball);
  SpriteAnimation& eyes = *ball->_BlinkAnim;
  tt::Ref<SpriteAnimation> eyesRef(&eyes);
  int blinks = 0;
  bool wasBlinking = false;
  for (int i = 0; i < 60 * 30; ++i) {
    RunFrames(1);
    const bool blinking = eyesRef->IsInvoking("NextFrame");
    // One blink keeps NextFrame pending over several frames, so only the change from idle to
    // blinking counts.
    if (blinking && !wasBlinking) ++blinks;
    wasBlinking = blinking;
    // The next blink must be scheduled at every frame, even during a blink; a single gap would
    // mean the chain had stopped.
    EXPECT_TRUE(ref->IsInvoking("BlinkEyes"));
  }
  // First blink within 5 s, then one every 1 to 5 s: at least 6 and at most 30 in 30 s.
  EXPECT_GE(blinks, 6);
  // The bounds follow from the intervals over 30 s: 30 / 5 = 6 at the slowest and 30 / 1 = 30 at
  // the fastest.
  EXPECT_LE(blinks, 30);
}

}  // namespace
}  // namespace tiltopia::test
