// Effects that move by themselves in game time: particle systems and trails.
#include <cmath>
#include <limits>

#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace tt::test {
namespace {

// Steps particle systems and trails through game time in fixed frames of 0.02 s, then checks
// particle counts, trail lengths or drawn pixels. Simulate() advances the effects and Frame()
// draws their current state, so tests run time first and look afterwards. Particle tests mostly
// start from a silent system and add particles by hand or by a set rate, while trail tests move
// the object between steps. Expected numbers follow from rate, speed and lifetime, with some slack
// for whole frames.
class EffectsTest : public RenderFixture {
 protected:
  /// Advances effects by inSeconds in frames of 1/50 s.
  void Run(float inSeconds) {
    // Rounds instead of truncating, so a product just under a whole number does not lose a frame:
    // 0.9 s gives 45 frames.
    const int frames = static_cast<int>(std::lround(inSeconds * 50.f));
    for (int i = 0; i < frames; ++i) render->Simulate(scene, 0.02f);
  }
};

// Particle systems built without play on awake.
class QuietParticles : public EffectsTest {
 protected:
  // Returns an idle system with a rate of 0, so particles come from Emit() or from settings the
  // test changes. Without the build scope the component would wake inside AddComponent and start
  // playing before playOnAwake was cleared.
  ParticleSystem* Make() {
    BuildScope build(scene);  // fields are set before the component wakes, as a template does
    GameObject* go = scene.CreateObject("sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 0.f;
    return ps;
  }
};

// Checks just before and just after the 1 s lifetime, at 0.9 s and 1.1 s, so rounding at the exact
// moment does not matter.
TEST_F(QuietParticles, EmittedParticlesLiveTheirLifetimeThenDie) {
  ParticleSystem* ps = Make();
  ps->startLifetime = 1.f;
  ps->Emit(12);
  EXPECT_EQ(ps->ParticleCount(), 12);
  EXPECT_FALSE(ps->IsPlaying()) << "emitting by hand does not start playing";
  Run(0.9f);
  EXPECT_EQ(ps->ParticleCount(), 12);
  Run(0.2f);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(QuietParticles, LifetimeRangesLetParticlesDieAtDifferentTimes) {
  ParticleSystem* ps = Make();
  ps->startLifetime = {0.5f, 1.5f};
  ps->Emit(200);
  Run(1.f);
  // Lifetimes spread over 0.5 to 1.5 s leave about half of the 200 alive after 1 s. The wide
  // bounds allow for chance, and at 1.6 s even the longest has ended.
  EXPECT_GT(ps->ParticleCount(), 40);
  EXPECT_LT(ps->ParticleCount(), 160);
  Run(0.6f);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(QuietParticles, RateEmissionOverALoopingAndAOneShotCycle) {
  struct Case {
    bool looping;
    float duration;
    float runFor;
    int expected;
  };
  // The looping system emits for the whole run, 20 * 2 = 40, while the one-shot stops after its
  // 0.5 s cycle, 20 * 0.5 = 10. The lifetime of 100 s keeps deaths out of the count.
  for (const Case& c : {Case{true, 0.5f, 2.f, 40}, Case{false, 0.5f, 2.f, 10}, Case{true, 10.f, 1.f, 20}}) {
    ParticleSystem* ps = Make();
    ps->startLifetime = 100.f;
    ps->emissionRate = 20.f;
    ps->looping = c.looping;
    ps->duration = c.duration;
    ps->Play();
    Run(c.runFor);
    EXPECT_NEAR(ps->ParticleCount(), c.expected, 1) << "looping " << c.looping << " duration " << c.duration;
    EXPECT_TRUE(ps->IsPlaying()) << "still playing while particles live";
  }
}

// Emission ends at 0.2 s and the last particles live 0.3 s more, to about 0.5 s. At 0.4 s the
// system still plays with nothing new emitted, and at 0.6 s it has ended by itself.
TEST_F(QuietParticles, AOneShotStopsPlayingWhenItsLastParticleDies) {
  ParticleSystem* ps = Make();
  ps->looping = false;
  ps->duration = 0.2f;
  ps->emissionRate = 50.f;
  ps->startLifetime = 0.3f;
  ps->Play();
  Run(0.4f);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_GT(ps->ParticleCount(), 0);
  Run(0.2f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(QuietParticles, StopEndsEmissionAndStopAndClearEmpties) {
  ParticleSystem* ps = Make();
  ps->emissionRate = 10.f;
  ps->startLifetime = 5.f;
  ps->Play();
  Run(1.f);
  ps->Stop();
  // An explicit Stop() ends playing at once even with particles alive, unlike a one-shot that runs
  // out.
  EXPECT_FALSE(ps->IsPlaying());
  const int count = ps->ParticleCount();
  EXPECT_NEAR(count, 10, 1);
  Run(1.f);
  // Only 2 s have passed and particles live 5 s, so the count must hold exactly: nothing emitted,
  // nothing dead.
  EXPECT_EQ(ps->ParticleCount(), count) << "living particles run out on their own";
  ps->StopAndClear();
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(QuietParticles, ThePoolNeverGrowsPastItsCapacity) {
  ParticleSystem* ps = Make();
  ps->maxParticles = 5;
  ps->Emit(3);
  ps->Emit(10);
  // The second call fits just 2 of its 10 particles, and the rest are dropped.
  EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(QuietParticles, InactiveSystemsDoNotAdvance) {
  ParticleSystem* ps = Make();
  ps->startLifetime = 0.5f;
  ps->Emit(4);
  ps->GetGameObject().SetActive(false);
  // Twice the lifetime passes while inactive, so surviving shows that the particles' ages stand
  // still.
  Run(1.f);
  EXPECT_EQ(ps->ParticleCount(), 4);
  ps->GetGameObject().SetActive(true);
  Run(1.f);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(EffectsTest, PlayOnAwakeStartsEmittingByRate) {
  GameObject* go = scene.CreateObject("rain");
  // Created without a build scope, so it wakes with its default settings and is playing as soon as
  // it is added. Those defaults give about 10 particles in the first second.
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->IsPlaying());
  Run(1.f);
  EXPECT_NEAR(ps->ParticleCount(), 10, 1);
}

TEST_F(QuietParticles, ParticlesFlyFallAndShowTheirColour) {
  // One big, slow, red particle thrown up from the origin; with gravity it comes back down.
  ParticleSystem* ps = Make();
  ps->startColor = Color{1, 0, 0, 1};
  ps->startSize = 1.5f;
  ps->startSpeed = 4.f;
  // A cone angle of zero sends the particle straight up, which makes its position exact.
  ps->coneAngle = 0.f;
  ps->startLifetime = 10.f;
  ps->GetMaterial().SetMainTexture("White");
  ps->Emit(1);
  Run(0.5f);
  EXPECT_TRUE(Near(At(Frame(), 0, 2), 255, 0, 0)) << "went up 4 u/s for 0.5 s";
  // The particles fall with the world's gravity.
  Physics::gravity = {0, -32, 0};
  ps->gravityModifier = 1.f;
  Run(0.5f);
  Physics::gravity = {0, -9.81f, 0};
  EXPECT_TRUE(Near(At(Frame(), 0, 2), kBackground)) << "gravity pulled it back";
}

TEST_F(QuietParticles, ParticlesWhoseTurnIsNotANumberAreSkipped) {
  // A rotation that went bad upstream (rain tilted by a broken sensor) must not bring drawing down.
  ParticleSystem* ps = Make();
  ps->startColor = Color{1, 0, 0, 1};
  ps->startSize = 1.5f;
  ps->startSpeed = 0.f;
  ps->startLifetime = 10.f;
  // With zero speed the particles stay at the origin, so the background seen there means they were
  // skipped, not that they flew away.
  ps->startRotation = FloatRange{std::numeric_limits<float>::quiet_NaN()};
  ps->GetMaterial().SetMainTexture("White");
  ps->Emit(20);
  Run(0.1f);
  EXPECT_TRUE(Near(At(Frame(), 0, 0), kBackground));
  ps->startRotation = FloatRange{0.f};
  // The twenty bad particles are still within their 10 s lifetime, so this one has to draw
  // alongside them.
  ps->Emit(1);
  EXPECT_TRUE(Near(At(Frame(), 0, 0), 255, 0, 0)) << "a sane particle still draws";
}

TEST_F(QuietParticles, TheSameSeedReplaysTheSameParticles) {
  auto snapshot = [this]() {
    // Seeded before the system is made and emits, so both runs draw the same random numbers from
    // the start.
    Random::Seed(77);
    ParticleSystem* ps = Make();
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 1.f;
    ps->startSpeed = {1.f, 3.f};
    ps->startSize = {0.2f, 0.6f};
    ps->startColor = Color{1, 1, 0, 1};
    ps->Emit(40);
    Run(0.5f);
    Image frame = Frame();
    // Empties the first system, which stays in the scene, or its particles would appear in the
    // second picture too.
    ps->StopAndClear();
    return frame;
  };
  const Image first = snapshot();
  const Image second = snapshot();
  size_t differing = 0;
  for (int y = 0; y < first.Height(); ++y)
    for (int x = 0; x < first.Width(); ++x) differing += first.At(x, y) == second.At(x, y) ? 0 : 1;
  EXPECT_EQ(differing, 0u);
}

class TrailTest : public EffectsTest {
 protected:
  TrailRenderer* MakeTrail(float inTime) {
    GameObject* go = scene.CreateObject("comet");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = inTime;
    // Smaller than the 0.1 or 0.2 units the object moves per frame in these tests, so a moving
    // trail can add a point each frame.
    trail->minVertexDistance = 0.05f;
    return trail;
  }
  /// Moves the trail's object at inSpeed units/s to the right for inSeconds, in 1/50 s frames.
  void Fly(TrailRenderer& inTrail, float inSpeed, float inSeconds) {
    const int frames = static_cast<int>(std::lround(inSeconds * 50.f));
    // Moves first and simulates second, so the trail sees the new position in the same frame. At
    // speed 0 time still passes and points still age.
    for (int i = 0; i < frames; ++i) {
      Transform& t = inTrail.GetTransform();
      t.SetPosition(t.Position() + Vec3{inSpeed * 0.02f, 0, 0});
      render->Simulate(scene, 0.02f);
    }
  }
};

TEST_F(TrailTest, LengthGrowsWithTimeThenHoldsAtSpeedTimesLifetime) {
  TrailRenderer* trail = MakeTrail(0.5f);
  // One step at rest before the flight lets the trail begin at the starting position.
  render->Simulate(scene, 0.02f);
  Fly(*trail, 10.f, 0.25f);
  // 0.25 s is 12.5 frames, rounded to 13, so the object really moves 2.6 units, which the
  // tolerance covers.
  EXPECT_NEAR(trail->Length(), 2.5f, 0.25f);
  Fly(*trail, 10.f, 1.f);
  // Points older than 0.5 s are gone, so at 10 u/s the length settles at 5 although the object has
  // flown much further.
  EXPECT_NEAR(trail->Length(), 5.f, 0.3f);
  trail->emitting = false;
  Fly(*trail, 0.f, 0.6f);
  EXPECT_EQ(trail->PointCount(), 0u) << "without emission the old points expire";
}

TEST_F(TrailTest, NoTimeMeansNoTrailAndClearForgets) {
  TrailRenderer* trail = MakeTrail(1.f);
  Fly(*trail, 10.f, 0.5f);
  EXPECT_GT(trail->PointCount(), 5u);
  trail->Clear();
  EXPECT_EQ(trail->PointCount(), 0u);
  // A negative time leaves no points at all, even while the object moves.
  trail->time = -1.f;
  Fly(*trail, 10.f, 0.5f);
  EXPECT_EQ(trail->PointCount(), 0u);
  EXPECT_FLOAT_EQ(trail->Length(), 0.f);
  trail->time = 1.f;
  Fly(*trail, 10.f, 0.2f);
  // The object flew 5 units while there was no trail. Joining up with the old place would give
  // about 7 instead of 2.
  EXPECT_NEAR(trail->Length(), 2.f, 0.25f) << "a fresh trail starts where the object is";
}

TEST_F(TrailTest, TheRibbonIsDrawnBehindTheObjectFading) {
  TrailRenderer* trail = MakeTrail(1.f);
  trail->startWidth = 1.f;
  trail->endWidth = 1.f;
  trail->startColor = Color{1, 0, 0, 1};
  trail->endColor = Color{1, 0, 0, 0};
  // Placed before the first step, so no ribbon runs from the origin to here.
  trail->GetTransform().SetPosition({-3, 0, 0});
  Fly(*trail, 5.f, 1.f);  // now at x = 2, the tail at x = -3 (fully faded)
  const Image frame = Frame();
  // This point is 0.04 s old out of 1 s, so the ribbon has faded by about 4 percent, within the
  // tolerance of 25.
  EXPECT_TRUE(Near(At(frame, 1.8f, 0), 255, 0, 0, 25)) << "opaque near the head";
  const Rgba8 middle = At(frame, -0.5f, 0);
  EXPECT_GT(middle.r, 100);
  EXPECT_LT(middle.r, 230) << "half faded half way";
  // The ribbon reaches 0.5 units to either side of its path, so y = 1 is clear of it.
  EXPECT_TRUE(Near(At(frame, 0, 1.f), kBackground)) << "one unit wide";
  EXPECT_TRUE(Near(At(frame, 3.f, 0), kBackground)) << "nothing ahead of the object";
}

}  // namespace
}  // namespace tt::test
