/*
 * Sets up a pinball table by hand inside a running play scene and lets a test drive it without
 * waiting for physics. BuildTable must run before the other helpers, since it fills table, meter
 * and launcher; it creates the pieces, links them with the table in both directions, then runs one
 * frame so that the table's Start meets the finished wiring. PassDiamond and HitBlinker call the
 * pieces' contact handlers directly, so their effect can be checked with no frame in between.
 * BallsOf and LitBars read the outcome back from the screen and the meter.
 */
#pragma once
// A small pinball table on the first screen of the play test scene, weightless so balls stay where
// they are put: a table with a chosen number of themes, top diamonds, reward blinkers and level
// bars, a launcher, the two reward templates and clips, and helpers that hit its pieces directly.
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "pinball/BlinkerSprite.h"
#include "pinball/LevelMeter.h"
#include "pinball/LevelRect.h"
#include "pinball/PinBallModule.h"
#include "pinball/PinBallRewardParticle.h"
#include "pinball/TopDiamond.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {

// A test names just the counts it changes: {.themes = 6} keeps four diamonds, three blinkers and
// five bars. Themes must be at least 1, because the first frame paints theme 0.
struct TableDef {
  int themes = 3;
  int diamonds = 4;
  int blinkers = 3;
  int bars = 5;
};

class PinballFixture : public PlayFixture {
 protected:
  // def has to be changed before BuildTable calls BuildAndStart.
  PinballFixture() { def.screens[0].gravity = {0, 0, 0}; }

  /// The test scene and a table on screen 0 (its Start has run).
  void BuildTable(const TableDef& inTable = {}) {
    BuildAndStart();
    tt::Scene& s = scene();
    tt::GameObject* root = &screen(0).GetGameObject();
    tt::GameObject* tableObject = s.CreateObject("Table", root);
    table = tableObject->AddComponent<PinBallModule>();
    screen(0)._PinballModule = table;
    // The four lists run in parallel, one entry per theme. One channel of each colour moves by 0.1
    // a theme so that tests can tell themes apart: main red is 0.5, 0.6 and 0.7 for three themes
    // and reaches 1.0 at the sixth.
    for (int i = 0; i < inTable.themes; ++i) {
      const float f = static_cast<float>(i) / 10.f;
      table->_MainColors->push_back({0.5f + f, 0.2f, 0.2f, 1});
      table->_LightColors->push_back({0.9f, 0.6f + f, 0.6f, 1});
      table->_DarkColors->push_back({0.2f, 0.1f, 0.1f + f, 1});
      table->_ColorNameClips.push_back(TestClip("name"));
    }
    launcher = s.CreateObject("Launcher", root);
    launcher->GetTransform().SetPosition(FreePoint(0));
    table->_Launcher = launcher;
    table->_DiamondParticlePrefab = Particle("DiamondParticle");
    table->_BlinkerParticlePrefab = Particle("BlinkerParticle");
    table->_AllBlinkersTriggered = table->_ParticleHitDestinationClip = table->_StartBallLaunchClip =
        table->_MultiBallLaunchClip = table->_ChangeColorRewardClip = table->_DiamondsRewardClip =
            table->_YayClip = TestClip("clip");

    for (int i = 0; i < inTable.diamonds; ++i) {
      tt::GameObject* o = s.CreateObject("Diamond", tableObject);
      // The offsets start at -20 and go up by 10, so four diamonds get -20, -10, 0 and 10. This
      // row is raised by 10 in y and the blinkers' row lowered by 10, which keeps the two 20
      // apart.
      o->GetTransform().SetPosition(FreePoint(0, -20.f + 10.f * static_cast<float>(i)) + tt::Vec3{0, 10, 0});
      o->AddComponent<tt::AudioSource>()->clip = TestClip("ding");
      auto* d = o->AddComponent<TopDiamond>();
      d->_InnerSprite = s.CreateObject("Gem", o)->AddComponent<tt::SpriteRenderer>();
      d->_BackgroundSprite = s.CreateObject("Back", o)->AddComponent<tt::SpriteRenderer>();
      d->_PinBallModule = table;
      table->_TopDiamonds.emplace_back(d);
    }
    for (int i = 0; i < inTable.blinkers; ++i) {
      tt::GameObject* o = s.CreateObject("Blinker", tableObject);
      o->GetTransform().SetPosition(FreePoint(0, -20.f + 10.f * static_cast<float>(i)) + tt::Vec3{0, -10, 0});
      o->AddComponent<tt::AudioSource>()->clip = TestClip("click");
      auto* b = o->AddComponent<BlinkerSprite>();
      b->_Sprite = s.CreateObject("Light", o)->AddComponent<tt::SpriteRenderer>();
      auto* sparks = s.CreateObject("Sparks", o)->AddComponent<tt::ParticleSystem>();
      sparks->looping = false;
      sparks->StopAndClear();  // it played on waking
      b->_Particle = sparks;
      b->_Colors.resize(4);
      b->_PinBallModule = table;
      table->_Blinkers.emplace_back(b);
    }
    tt::GameObject* meterObject = s.CreateObject("LevelMeter", tableObject);
    meter = meterObject->AddComponent<LevelMeter>();
    meter->_PinBallModule = table;
    for (int i = 0; i < inTable.bars; ++i) {
      tt::GameObject* barObject = s.CreateObject("Bar", meterObject);
      barObject->GetTransform().SetPosition(FreePoint(0, 30.f) + tt::Vec3{0, 4.f * static_cast<float>(i), 0});
      tt::GameObject* lit = s.CreateObject("Lit", barObject);
      // The order of these two matters: the shading test reads index 1 of the bar's _ActiveSprites
      // and expects the theme colour there.
      s.CreateObject("Glow", lit)->AddComponent<tt::SpriteRenderer>();
      s.CreateObject("Fill", lit)->AddComponent<tt::SpriteRenderer>();
      auto* bar = barObject->AddComponent<LevelRect>();
      bar->_ActiveGO = lit;
      bar->Awake();  // the fields are set after the component woke; gather the sprites now
      meter->_LevelRects.emplace_back(bar);
    }
    table->_LevelMeter = meter;
    screen(0).LevelMeter = meter;
    RunFrames(1);  // the table's Start: theme 0, everything painted
  }

  // The builder captures the pointer, not the characters, so inName must outlive the template; the
  // string literals passed above do.
  static tt::Template Particle(const char* inName) {
    return tt::Template(inName, [inName](tt::Scene& inScene) {
      tt::GameObject* o = inScene.CreateObject(inName);
      auto* p = o->AddComponent<PinBallRewardParticle>();
      p->_CoreParticle = inScene.CreateObject("Core", o)->AddComponent<tt::ParticleSystem>();
      p->_TrailParticle = inScene.CreateObject("Trail", o)->AddComponent<tt::ParticleSystem>();
      p->_CollisionParticle = inScene.CreateObject("Burst", o)->AddComponent<tt::ParticleSystem>();
      return o;
    });
  }

  /// A ball's collider passes through diamond i (a bubble's shell when inBubble).
  void PassDiamond(size_t inIndex, bool inBubble = false) {
    tt::GameObject* o = scene().CreateObject("Passer");
    if (inBubble) o->SetTag("Bubble");
    auto* c = o->AddComponent<tt::SphereCollider>();
    table->_TopDiamonds[inIndex]->OnTriggerEnter(*c);
    scene().Destroy(o);
  }
  /// A ball strikes blinker i at inSpeed.
  void HitBlinker(BlinkerSprite& inBlinker, float inSpeed = 40.f) {
    // A real ball is spawned so that the collision carries a ball object with its collider. It is
    // taken from the back of _ActiveBalls, where the newest ball stands, and destroyed at the end
    // so that it does not add to later ball counts.
    gm().SpawnBall(FreePoint(0, 30.f), BallColor::Red, {}, -1.f, false);
    tt::GameObject* ball = gm()._ActiveBalls.back().Get();
    tt::Collision hit;
    hit.gameObject = ball;
    hit.collider = ball->GetComponent<tt::Collider>();
    hit.relativeVelocity = {inSpeed, 0, 0};
    inBlinker.OnCollisionEnter(hit);
    gm().DestroyBall(ball);
  }
  BlinkerSprite& Blinker(size_t inIndex) { return *table->_Blinkers[inIndex].Get(); }
  /// Balls on screen 0 of a colour.
  int BallsOf(BallColor inColor) {
    int n = 0;
    // && binds tighter than ?:, so an empty reference adds 0 and is not followed.
    for (const auto& r : screen(0).ActiveBalls) n += r && r->GetComponent<BallBase>()->BallColor == inColor ? 1 : 0;
    return n;
  }
  int LitBars() {
    int n = 0;
    for (const auto& r : meter->_LevelRects) n += r->_ActiveGO->ActiveSelf() ? 1 : 0;
    return n;
  }

  tt::Ref<PinBallModule> table;
  tt::Ref<LevelMeter> meter;
  tt::Ref<tt::GameObject> launcher;
};

}  // namespace tiltopia::test
