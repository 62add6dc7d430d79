// Comets, planets, sports balls and fruit: their collision sounds side by side, the comet's trail
// start and wall rule, the planet's spin and spring-back, and fruit eaten by the creature.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "objects/Ball.h"
#include "objects/Comet.h"
#include "objects/Fruit.h"
#include "objects/Planet.h"
#include "objects/SportsBall.h"
#include "props/PacDude.h"
#include "props/SpriteAnimation.h"
#include "tests/objects/ObjectsTestKit.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

// Picks which component MakeThing adds. The collision test also branches on it, since the comet is
// the one kind whose pitch is checked against a range instead of an exact value.
enum class Kind { Ball, Planet, SportsBall, Comet };

// Tests build an object with MakeThing, set its component's public fields, then run a frame so
// that Start sees those fields. Collisions are delivered by direct call, so speed and struck
// object are exact and no physics contact has to be arranged.
class SpaceObjectsTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildAndStart();
    RunSeconds(1.f);
  }
  // The object gets an AudioSource but no clip, and the source is added before the component under
  // test. No frame runs here, so the caller can still set fields before Start.
  tt::GameObject* MakeThing(Kind inKind, float inScale) {
    tt::GameObject* go = scene().CreateObject("Thing");
    go->GetTransform().SetLocalPosition(FreePoint(0));
    go->GetTransform().SetLocalScale({inScale, inScale, inScale});
    go->AddComponent<tt::AudioSource>();
    switch (inKind) {
      case Kind::Ball:
        go->AddComponent<Ball>();
        break;
      case Kind::Planet:
        go->AddComponent<Planet>();
        break;
      case Kind::SportsBall:
        go->AddComponent<SportsBall>();
        break;
      case Kind::Comet:
        go->AddComponent<Comet>();
        break;
    }
    return go;
  }
  // The struck object carries the "knock" clip, while tests read the level from the source of the
  // thing that hit it. inBypass sets the flag that silences balls and sports balls and that
  // planets and comets ignore.
  tt::GameObject* MakeLender(bool inBypass, tt::GameObject* inParent = nullptr) {
    tt::GameObject* go = scene().CreateObject("Lender", inParent);
    auto* s = go->AddComponent<tt::AudioSource>();
    s->clip = FlatClip("knock");
    s->bypassEffects = inBypass;
    return go;
  }
  // Calls OnCollisionEnter on each Behaviour of inThing and passes over other components. The
  // struck object is not notified, so a sound or spark can come only from inThing's own handlers.
  static void Hit(tt::GameObject& inThing, tt::GameObject& inOther, float inSpeed) {
    const tt::Collision c = HitBy(inOther, inSpeed);
    for (const auto& comp : inThing.Components()) {
      if (auto* b = dynamic_cast<tt::Behaviour*>(comp.get())) b->OnCollisionEnter(c);
    }
  }
};

TEST_F(SpaceObjectsTest, CollisionSoundOfEveryKind) {
  struct Case {
    const char* name;
    Kind kind;
    float speed;
    bool bypass;
    float volume;  // 0: silent
  };
  // The expected gain is speed divided by a number specific to the kind: 450 for a ball, 120 for a
  // planet, 150 for a sports ball, 320 for a comet. A ball at 90 gives 0.2, and the other audible
  // cases give 0.5. A hit at 20 is silent for all four kinds.
  const Case cases[] = {
      {"ball", Kind::Ball, 90.f, false, 90.f / 450},
      {"ball, bypass", Kind::Ball, 90.f, true, 0.f},
      {"ball at 20", Kind::Ball, 20.f, false, 0.f},
      {"planet", Kind::Planet, 60.f, false, 60.f / 120},
      {"planet ignores bypass", Kind::Planet, 60.f, true, 60.f / 120},
      {"planet at 20", Kind::Planet, 20.f, false, 0.f},
      {"sports ball", Kind::SportsBall, 75.f, false, 75.f / 150},
      {"sports ball, bypass", Kind::SportsBall, 75.f, true, 0.f},
      {"sports ball at 20", Kind::SportsBall, 20.f, false, 0.f},
      {"comet", Kind::Comet, 160.f, false, 160.f / 320},
      {"comet ignores bypass", Kind::Comet, 160.f, true, 160.f / 320},
      {"comet at 20", Kind::Comet, 20.f, false, 0.f},
  };
  // Pitch falls as size grows: at scale 4 it is 0.5 + 2.5 / 4 = 1.125.
  const float scale = 4.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tt::GameObject* thing = MakeThing(c.kind, scale);
    tt::GameObject* lender = MakeLender(c.bypass);
    RunFrames(1);
    tt::AudioSource& own = *thing->GetComponent<tt::AudioSource>();
    Hit(*thing, *lender, c.speed);
    EXPECT_NEAR(MixedLevel(own), c.volume, 1e-5f);
    // Pitch is checked only where a sound is expected; the silent cases make no claim about it.
    if (c.volume > 0.f) {
      if (c.kind == Kind::Comet) {
        // The comet's size term varies by a factor from 0.8 to 1.2, so at scale 4 the pitch lies
        // between 1.0 and 1.25. The small margin absorbs float rounding.
        EXPECT_GE(own.pitch, 0.5f + 0.8f * 2.5f / scale - 1e-5f);
        EXPECT_LE(own.pitch, 0.5f + 1.2f * 2.5f / scale + 1e-5f);
      } else {
        EXPECT_FLOAT_EQ(own.pitch, 0.5f + 2.5f / scale);
      }
    }
    scene().Destroy(thing);
    scene().Destroy(lender);
    RunFrames(1);
  }
}

// The rule must hold at any depth below Walls, so a direct child and a grandchild are both tried.
// An object outside Walls is the control that shows the comet does react otherwise.
TEST_F(SpaceObjectsTest, CometsIgnoreTheScreensWalls) {
  tt::GameObject* walls = scene().CreateObject("Walls");
  tt::GameObject* frame = MakeLender(false, walls);
  tt::GameObject* floor = MakeLender(false, scene().CreateObject("Floor", walls));  // one level deeper
  tt::GameObject* loose = MakeLender(false);
  struct Case {
    const char* what;
    tt::GameObject* other;
    bool sparks;
  };
  for (const Case& c : {Case{"child of Walls", frame, false}, Case{"grandchild of Walls", floor, false},
                        Case{"elsewhere", loose, true}}) {
    SCOPED_TRACE(c.what);
    tt::GameObject* comet = MakeThing(Kind::Comet, 2.f);
    tt::GameObject* sparks = scene().CreateObject("Sparks", comet);
    auto* burst = sparks->AddComponent<tt::ParticleSystem>();
    burst->looping = false;
    // Without this the system would already be playing before the hit, and the wall cases could
    // not tell an ignored collision from a real burst.
    burst->StopAndClear();  // it began on its own when added
    comet->GetComponent<Comet>()->_CollisionParticle = burst;
    RunFrames(1);
    // Far above the 160 that is audible in the collision sound test, so silence here comes from
    // the wall rule and not from a weak hit.
    Hit(*comet, *c.other, 500.f);
    EXPECT_EQ(burst->IsPlaying(), c.sparks);
    EXPECT_EQ(MixedLevel(*comet->GetComponent<tt::AudioSource>()) > 0.f, c.sparks);
    scene().Destroy(comet);
    RunFrames(1);
  }
}

// Start stores the trail's length, sets it to -1 to hide the trail, and later puts it back. The
// start width follows the size: scale 2 times 1.1 gives 2.2. The trail has to be assigned before
// the first frame because Start reads it.
TEST_F(SpaceObjectsTest, ANewCometShowsNoTrailForAMoment) {
  tt::GameObject* comet = MakeThing(Kind::Comet, 2.f);
  auto* trail = comet->AddComponent<tt::TrailRenderer>();
  trail->time = 0.7f;
  comet->GetComponent<Comet>()->_TrailRenderer = trail;
  RunFrames(1);  // Start
  EXPECT_FLOAT_EQ(trail->time, -1.f);
  EXPECT_FLOAT_EQ(trail->startWidth, 2.2f);
  EXPECT_FLOAT_EQ(comet->GetComponent<Comet>()->_TrailRendererTime, 0.7f);
  // Checks on both sides of the delay: at 60 frames a second the trail is still hidden after two
  // more frames and restored after four.
  RunFrames(2);  // 0.033 s
  EXPECT_FLOAT_EQ(trail->time, -1.f);
  RunFrames(2);  // 0.067 s
  EXPECT_FLOAT_EQ(trail->time, 0.7f);
}

TEST_F(SpaceObjectsTest, PlanetTrailResetRemembersTheFirstLength) {
  tt::GameObject* planetGO = MakeThing(Kind::Planet, 3.f);
  auto* trail = planetGO->AddComponent<tt::TrailRenderer>();
  trail->time = 1.5f;
  Planet& planet = *planetGO->GetComponent<Planet>();
  planet._TrailRenderer = trail;
  planet.Init();
  EXPECT_FLOAT_EQ(trail->time, -1.f);
  EXPECT_FLOAT_EQ(trail->startWidth, 3.3f);
  // If this call stored the current length, it would remember -1 and the trail would stay hidden
  // for good. The 1.5 checked below shows that the first value is kept.
  planet.Init();  // again while hidden: the remembered length stays the template's
  RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(trail->time, 1.5f);
}

// RotationSpeed counts degrees per frame here, not per second: 3 times 10 frames gives 30.
TEST_F(SpaceObjectsTest, PlanetSpinsItsSphere) {
  tt::GameObject* planetGO = MakeThing(Kind::Planet, 3.f);
  tt::GameObject* sphere = scene().CreateObject("Sphere", planetGO);
  Planet& planet = *planetGO->GetComponent<Planet>();
  planet._Sphere = sphere;
  planet.RotationSpeed = 3.f;
  RunFrames(10);
  EXPECT_NEAR(sphere->GetTransform().LocalEulerAngles().y, 30.f, 1e-2f);
}

// Both flags must be set for a spring-back. The timing checks then show that it lasts about a
// second and that a second release neither restarts nor replaces it.
TEST_F(SpaceObjectsTest, PlanetSpringsHomeOnlyWhenAskedAndOnlyOnce) {
  const struct {
    const char* name;
    bool snap;
    bool draggable;
    bool homeAfter;
  } cases[] = {
      {"springs back", true, true, true},
      {"stays where let go", false, true, false},
      {"not draggable", true, false, false},
  };
  const tt::Vec3 away{12, -7, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tt::GameObject* home = scene().CreateObject("Home");
    // Home lies away from the world origin, so reaching local zero differs from reaching world
    // zero.
    home->GetTransform().SetLocalPosition({20, 10, 500});
    tt::GameObject* planetGO = MakeThing(Kind::Planet, 3.f);
    planetGO->GetTransform().SetParent(&home->GetTransform(), false);
    // Set after the parent, so the offset is measured from home.
    planetGO->GetTransform().SetLocalPosition(away);
    Planet& planet = *planetGO->GetComponent<Planet>();
    planet.ShouldSnapToCenterAfterDrag = c.snap;
    planet.IsDraggable = c.draggable;
    planet._SnapBackClip = FlatClip("boing");
    RunFrames(1);
    planet.SnapToCenter();
    EXPECT_EQ(planet._IsTweening, c.homeAfter);
    if (c.homeAfter) {
      tt::AudioSource& own = *planetGO->GetComponent<tt::AudioSource>();
      EXPECT_FLOAT_EQ(own.pitch, 1.f);
      EXPECT_NEAR(MixedLevel(own), 0.4f, 1e-5f);
    }
    // Kept for comparison after the second release. In the cases that do not spring back, it shows
    // that no tween is created later either.
    const tt::Tween first = planet._SnapToCenterTween;
    RunSeconds(0.5f);
    planet.SnapToCenter();  // released again during the spring-back: nothing new starts
    EXPECT_EQ(planet._SnapToCenterTween, first);
    // Now 0.95 s after the first release, so the spring-back is still running. Had the second call
    // at 0.5 s restarted it, it would also outlast the check at 1.05 s below.
    RunSeconds(0.45f);
    EXPECT_EQ(planet._IsTweening, c.homeAfter);
    RunSeconds(0.1f);  // 1 s after the first release
    EXPECT_FALSE(planet._IsTweening);
    const tt::Vec3 p = planetGO->GetTransform().LocalPosition();
    const tt::Vec3 expected = c.homeAfter ? tt::Vec3{} : away;
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
    scene().Destroy(home);
    RunFrames(1);
  }
}

// The id indexes _Textures and the name found there goes to the sphere's material. Id 1 gives
// "Ice"; id 7 is past the two entries, so the material keeps what it had.
TEST_F(SpaceObjectsTest, PlanetTextureIdPicksTheSpheresTexture) {
  tt::GameObject* planetGO = MakeThing(Kind::Planet, 3.f);
  tt::GameObject* sphere = scene().CreateObject("Sphere", planetGO);
  auto* mesh = sphere->AddComponent<tt::MeshRenderer>();
  Planet& planet = *planetGO->GetComponent<Planet>();
  planet._Sphere = sphere;
  planet._Textures = {"Mars", "Ice"};
  planet.SetTextureID(1);
  EXPECT_EQ(planet.TextureID(), 1);
  EXPECT_EQ(mesh->SharedMaterial()->MainTexture(), "Ice");
  planet.SetTextureID(7);  // no such texture: the picture stays
  EXPECT_EQ(mesh->SharedMaterial()->MainTexture(), "Ice");
}

TEST_F(SpaceObjectsTest, OnlyTheCreatureEatsFruit) {
  for (const bool byCreature : {true, false}) {
    SCOPED_TRACE(byCreature ? "creature" : "ball");
    // The fruit stands still as a trigger; the visitor falls into it.
    tt::GameObject* fruitGO = scene().CreateObject("Fruit");
    fruitGO->GetTransform().SetLocalPosition({10, -20, 500});
    fruitGO->GetTransform().SetLocalScale({3, 3, 3});
    fruitGO->AddComponent<tt::SphereCollider>()->SetTrigger(true);
    fruitGO->AddComponent<Fruit>();
    // Turns false once the fruit is destroyed, which a raw pointer could not show. It serves both
    // as the test result and as the guard for the cleanup below.
    tt::Ref<tt::GameObject> fruit(fruitGO);
    tt::GameObject* visitor = scene().CreateObject("Visitor");
    visitor->GetTransform().SetLocalPosition({10, -5, 500});
    visitor->GetTransform().SetLocalScale({3, 3, 3});
    visitor->AddComponent<tt::SphereCollider>();
    visitor->AddComponent<tt::Rigidbody>();
    if (byCreature) {
      visitor->AddComponent<PacDude>();
    } else {
      visitor->AddComponent<Ball>();
    }
    RunSeconds(0.8f);
    EXPECT_EQ(static_cast<bool>(fruit), !byCreature);
    if (fruit) scene().Destroy(fruit.Get());
    scene().Destroy(visitor);
    RunFrames(1);
  }
}

// Sports balls and fruit share the same blinking scheme: after the first frame a BlinkEyes call is
// pending, and each one plays the sprite animation.
TEST_F(SpaceObjectsTest, SportsBallsAndFruitBlinkAtRandom) {
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "sports ball" : "fruit");
    tt::GameObject* go = scene().CreateObject("Thing");
    auto* anim = go->AddComponent<SpriteAnimation>();
    anim->_AnimationClip = {"a", "b"};
    anim->NumLoops = 0;
    tt::Behaviour* thing = nullptr;
    if (kind == 0) {
      auto* s = go->AddComponent<SportsBall>();
      s->_BlinkAnim = anim;
      thing = s;
    } else {
      auto* f = go->AddComponent<Fruit>();
      f->_BlinkAnim = anim;
      thing = f;
    }
    RunFrames(1);
    EXPECT_TRUE(thing->IsInvoking("BlinkEyes"));
    int blinks = 0;
    bool was = false;
    for (int i = 0; i < 60 * 20; ++i) {
      RunFrames(1);
      const bool now = anim->IsInvoking("NextFrame");
      // Counts only the change from idle to playing, so a blink that lasts several frames counts
      // once.
      blinks += (now && !was) ? 1 : 0;
      was = now;
    }
    // The gaps are random, so only a range can be checked. Over 1200 frames, or 20 s, 3 to 20
    // blinks means an average gap of roughly 1 to 7 seconds.
    EXPECT_GE(blinks, 3);
    EXPECT_LE(blinks, 20);
    scene().Destroy(go);
    RunFrames(1);
  }
}

// As with the planet, the speed is in degrees per frame: 2 times 5 frames turns the top part by
// 10.
TEST_F(SpaceObjectsTest, FruitSpinsItsTopPart) {
  tt::GameObject* go = scene().CreateObject("Fruit");
  tt::GameObject* top = scene().CreateObject("Top", go);
  auto* fruit = go->AddComponent<Fruit>();
  fruit->_RotationTarget = top;
  fruit->RotationSpeed = 2.f;
  RunFrames(5);
  EXPECT_NEAR(top->GetTransform().LocalEulerAngles().y, 10.f, 1e-2f);
}

}  // namespace
}  // namespace tiltopia::test
