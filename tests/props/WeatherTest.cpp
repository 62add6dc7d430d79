// Lightning (random flashes in a pattern, never overlapping, ending with the screen) and clouds
// (the sway, rain turning with the tilt, bursting by day and night, returning, comets).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "objects/Comet.h"
#include "props/Cloud.h"
#include "props/LightingManager.h"
#include "props/LightningBolts.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

class WeatherTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildAndStart();
    RunSeconds(0.5f);
  }
  float Now() const { return static_cast<float>(tt::Time::NowPrecise()); }
};

class LightningTest : public WeatherTest {
 protected:
  LightningBolts& MakeLightning() {
    tt::BuildScope scope(scene());
    tt::GameObject* go = scene().CreateObject("Lightning", &screen(0).GetGameObject());
    go->AddComponent<tt::AudioSource>()->clip = TestClip("thunder", 0.1f);
    auto* lightning = go->AddComponent<LightningBolts>();
    for (int i = 0; i < 3; ++i) lightning->_Bolts.emplace_back(scene().CreateObject("Bolt", go));
    lightning->_FlashSequence = kPattern;
    lightning->_MinLightningPitch = 0.9f;
    lightning->_MaxLightningPitch = 1.1f;
    return *lightning;
  }
  static int LitBolts(const LightningBolts& inLightning) {
    int n = 0;
    for (const auto& b : inLightning._Bolts) n += b->ActiveSelf() ? 1 : 0;
    return n;
  }
  static inline const std::vector<bool> kPattern{true, false, true, true, false};
};

TEST_F(LightningTest, FlashesAtRandomIntervalsInAPatternThatCarriesOn) {
  LightningBolts& lightning = MakeLightning();
  EXPECT_EQ(LitBolts(lightning), 0);
  EXPECT_TRUE(lightning.IsInvoking("DoLightningFlash"));

  const auto& thunder = *lightning.GetGameObject().GetComponent<tt::AudioSource>();
  std::vector<float> starts, ends;
  bool wasPlaying = false;
  size_t patternStep = 0;  // frames of flashing so far, across flashes
  for (int frame = 0; frame < 60 * 60; ++frame) {
    RunFrames(1);
    const bool playing = lightning._LightningPlaying;
    if (playing && !wasPlaying) {
      starts.push_back(Now());
      EXPECT_TRUE(thunder.IsPlaying());
      EXPECT_GE(thunder.pitch, 0.9f);
      EXPECT_LE(thunder.pitch, 1.1f);
    }
    if (!playing && wasPlaying) ends.push_back(Now());
    if (wasPlaying) {
      // This frame's step showed the next entry of the pattern (and a hide may have followed).
      const bool lit = kPattern[patternStep % kPattern.size()];
      ++patternStep;
      if (playing) {
        EXPECT_EQ(lightning._SelectedBolt->ActiveSelf(), lit);
      }
    }
    if (!playing) {
      EXPECT_EQ(LitBolts(lightning), 0);
    }
    EXPECT_LE(LitBolts(lightning), 1);
    wasPlaying = playing;
  }
  ASSERT_GE(starts.size(), 6u);
  const float frame = 1.f / 60.f;
  EXPECT_GE(starts[0] - 0.5f, 4.f - 2 * frame);
  EXPECT_LE(starts[0] - 0.5f, 10.f + 2 * frame);
  for (size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 4.f - frame);
    EXPECT_LE(starts[i] - starts[i - 1], 10.f + frame);
  }
  for (size_t i = 0; i < ends.size(); ++i) {
    EXPECT_LE(ends[i] - starts[i], 1.f + 2 * frame);
    if (i + 1 < starts.size()) {
      EXPECT_LT(ends[i], starts[i + 1]);
    }
  }
  // The pattern is not restarted for each flash.
  EXPECT_NE(lightning._FlashIndex, 0);
}

TEST_F(LightningTest, DisablingEndsTheFlashAndEnablingSchedulesANewOne) {
  LightningBolts& lightning = MakeLightning();
  lightning._MinLightningDuration = 5.f;  // a long flash, so it is still running below
  lightning._MaxLightningDuration = 5.f;
  while (!lightning._LightningPlaying) RunFrames(1);
  RunFrames(1);  // the pattern's first entry lights the bolt
  ASSERT_EQ(LitBolts(lightning), 1);

  lightning.GetGameObject().SetActive(false);
  EXPECT_FALSE(lightning.IsInvoking());
  EXPECT_FALSE(lightning._LightningPlaying);
  RunSeconds(12.f);
  EXPECT_FALSE(lightning._LightningPlaying);

  for (const auto& b : lightning._Bolts) b->SetActive(true);
  lightning.GetGameObject().SetActive(true);
  EXPECT_EQ(LitBolts(lightning), 0);
  EXPECT_TRUE(lightning.IsInvoking("DoLightningFlash"));
  EXPECT_FALSE(lightning.IsInvoking("HideLightning"));

  // Stopping cancels the next flash and puts out one under way.
  while (!lightning._LightningPlaying) RunFrames(1);
  RunFrames(1);
  lightning.StopRandomLightning();
  EXPECT_FALSE(lightning._LightningPlaying);
  EXPECT_EQ(LitBolts(lightning), 0);
  EXPECT_FALSE(lightning.IsInvoking("DoLightningFlash"));
}

class CloudTest : public WeatherTest {
 protected:
  static constexpr float kCloudX = 10.f;
  static constexpr float kCloudY = 12.f;

  /// A cloud in screen 0 at local (10, 12): a body under its container that touches and comets
  /// meet, rain, a puff, its sounds. With inScenePos, the scene gives _InitPos its place.
  Cloud& MakeCloud(bool inScenePos = true) {
    tt::BuildScope scope(scene());
    tt::GameObject* go = scene().CreateObject("Cloud", &screen(0).GetGameObject());
    go->GetTransform().SetLocalPosition({kCloudX, kCloudY, 0});
    // A kinematic body on the cloud gathers the body's contacts, so the cloud hears comets.
    go->AddComponent<tt::Rigidbody>()->SetKinematic(true);
    go->AddComponent<tt::AudioSource>();
    auto* cloud = go->AddComponent<Cloud>();
    if (inScenePos) cloud->_InitPos = {kCloudX, kCloudY, 0};
    tt::GameObject* container = scene().CreateObject("Container", go);
    scene().CreateObject("Body", container)->AddComponent<tt::SphereCollider>()->SetRadius(3.f);
    cloud->_Container = container;
    auto* rain = scene().CreateObject("Rain", go)->AddComponent<tt::ParticleSystem>();
    auto* puff = scene().CreateObject("Puff", go)->AddComponent<tt::ParticleSystem>();
    puff->playOnAwake = false;
    puff->looping = false;
    cloud->_RainParticle = rain;
    cloud->_ExplodeParticle = puff;
    cloud->_ExplodeClip = TestClip("explode", 0.5f);
    cloud->_ReSpawnClip = TestClip("respawn", 0.5f);
    cloud->_BrightParticleMaterial = std::make_shared<tt::Material>("Bright");
    cloud->_DimParticleMaterial = std::make_shared<tt::Material>("Dim");
    return *cloud;
  }
  static float X(const Cloud& inCloud) { return inCloud.GetTransform().LocalPosition().x; }
  static bool Present(const Cloud& inCloud) { return inCloud._Container->ActiveSelf(); }
  tt::GameObject* Fly(const Cloud& inCloud, bool inIsComet) {
    tt::GameObject* go = scene().CreateObject(inIsComet ? "Comet" : "Ball");
    go->GetTransform().SetPosition(inCloud.GetTransform().Position() + tt::Vec3{-12, 0, 0});
    go->AddComponent<tt::SphereCollider>()->SetRadius(0.5f);
    auto* body = go->AddComponent<tt::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({40, 0, 0});
    if (inIsComet) go->AddComponent<Comet>();
    return go;
  }
};

TEST_F(CloudTest, SwaysToTheOtherSideAndBackAndRestartsFromWhereItStands) {
  struct Case {
    bool scenePos;
    float firstTarget;  // where the first sway leads: −x of _InitPos as the scene left it
  };
  for (const Case c : {Case{true, -kCloudX}, Case{false, 0.f}}) {
    SCOPED_TRACE(c.scenePos ? "scene value" : "default");
    Cloud& cloud = MakeCloud(c.scenePos);
    RunSeconds(5.f);
    EXPECT_NEAR(X(cloud), (kCloudX + c.firstTarget) / 2, 0.3f);  // half way at half time
    RunSeconds(5.f);
    EXPECT_NEAR(X(cloud), c.firstTarget, 0.1f);
    RunSeconds(10.f);
    EXPECT_NEAR(X(cloud), kCloudX, 0.1f);
    EXPECT_FLOAT_EQ(cloud._InitPos.x, kCloudX);  // recorded before the first frame

    RunSeconds(3.f);
    cloud.GetGameObject().SetActive(false);
    const float held = X(cloud);
    RunSeconds(2.f);
    EXPECT_FLOAT_EQ(X(cloud), held);
    cloud.GetGameObject().SetActive(true);
    RunSeconds(10.f);
    EXPECT_NEAR(X(cloud), -kCloudX, 0.1f);
    RunSeconds(10.f);
    EXPECT_NEAR(X(cloud), held, 0.1f);
    scene().Destroy(&cloud.GetGameObject());
    RunFrames(1);
  }
}

TEST_F(CloudTest, RainTurnsWithTheTilt) {
  Cloud& cloud = MakeCloud();
  for (const float tiltX : {0.5f, -0.25f, 0.f}) {
    SCOPED_TRACE(tiltX);
    Tilt({tiltX, -1, 0});
    RunSeconds(1.f);
    ASSERT_NEAR(gm().UpAngle, tiltX * 90.f, 1e-3f);
    const tt::FloatRange r = cloud._RainParticle->startRotation;
    // Counter-clockwise, as the up angle: tilted right (x > 0) the drops lean right.
    EXPECT_NEAR(r.min, tiltX * 90.f * 0.017453292f, 1e-5f);
    EXPECT_FLOAT_EQ(r.max, r.min);
  }
}

TEST_F(CloudTest, BurstsIntoThePuffOfTheTimeOfDayAndComesBack) {
  for (const bool night : {false, true}) {
    SCOPED_TRACE(night ? "night" : "day");
    if (night) LightingManager::Instance->TurnOffLights();
    Cloud& cloud = MakeCloud();
    RunFrames(1);
    ASSERT_TRUE(cloud._RainParticle->IsPlaying());
    cloud.Burst();
    EXPECT_FALSE(Present(cloud));
    EXPECT_TRUE(cloud._ExplodeParticle->IsPlaying());
    EXPECT_EQ(cloud._ExplodeParticle->SharedMaterial(),
              night ? cloud._DimParticleMaterial : cloud._BrightParticleMaterial);
    EXPECT_FALSE(cloud._RainParticle->IsPlaying());
    const auto& sound = *cloud.GetGameObject().GetComponent<tt::AudioSource>();
    EXPECT_TRUE(sound.IsPlaying());

    const float burstAt = Now();
    while (!Present(cloud) && Now() - burstAt < 5.f) RunFrames(1);
    const float gone = Now() - burstAt;
    EXPECT_GE(gone, 2.f);
    EXPECT_LE(gone, 4.f + 1.f / 60.f);
    EXPECT_TRUE(cloud._RainParticle->IsPlaying());
    EXPECT_TRUE(sound.IsPlaying());  // the return sound
    scene().Destroy(&cloud.GetGameObject());
    RunFrames(1);
  }
}

TEST_F(CloudTest, CometsBurstItOtherObjectsDoNotAndWhileGoneEverythingPassesThrough) {
  Cloud& cloud = MakeCloud();
  RunFrames(1);
  tt::GameObject* ball = Fly(cloud, false);
  RunSeconds(0.5f);
  EXPECT_TRUE(Present(cloud));
  EXPECT_LT(ball->GetTransform().Position().x, cloud.GetTransform().Position().x);  // it bounced off
  scene().Destroy(ball);

  Fly(cloud, true);
  RunSeconds(0.5f);
  EXPECT_FALSE(Present(cloud));
  EXPECT_TRUE(cloud.IsInvoking("ReSpawn"));

  // While it is gone a comet flies straight through its place.
  tt::GameObject* through = Fly(cloud, true);
  RunSeconds(0.6f);
  EXPECT_GT(through->GetTransform().Position().x, cloud.GetTransform().Position().x + 5.f);
  EXPECT_NEAR(through->GetComponent<tt::Rigidbody>()->Velocity().x, 40.f, 1e-3f);
}

}  // namespace
}  // namespace tiltopia::test
