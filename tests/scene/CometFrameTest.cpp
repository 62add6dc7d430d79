// Comets (and sun beams, which fly the same way) land on the screen's floor, or on its ceiling when
// the device is upside down, without a spark or a sound: the screen's frame is not something to hit.
#include <algorithm>
#include <vector>

#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "objects/Comet.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

using CometFrameTest = RealScene;

TEST_F(CometFrameTest, CometsLandOnTheFloorAndCeilingQuietly) {
  GoToScreen(2);
  // Sun beams fly with the comet's behaviour; their area sits above a column that is clear down to
  // the floor and up to the ceiling.
  struct Case {
    const char* how;
    bool upsideDown;
    const char* zone;
  };
  for (const Case& c : {Case{"upright, onto the floor", false, "SunBeamZone"},
                        Case{"upside down, onto the ceiling", true, "SunBeamZone"}}) {
    SCOPED_TRACE(c.how);
    if (c.upsideDown) UpsideDown(); else Upright();
    RunSeconds(0.5);
    ASSERT_EQ(SpawnOne(1, Find(c.zone)->GetTransform().Position()).size(), 1u);
    std::vector<tt::Ref<Comet>> comets;
    for (const auto& ball : GameManager::Instance->_ActiveBalls) {
      if (tt::GameObject* go = ball.Get()) {
        if (Comet* comet = go->GetComponent<Comet>()) comets.emplace_back(comet);
      }
    }
    ASSERT_FALSE(comets.empty());
    int sparks = 0, sounds = 0;
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {
      RunFrames(1);
      for (const tt::Ref<Comet>& ref : comets) {
        Comet* comet = ref.Get();
        if (comet == nullptr) continue;
        if (tt::ParticleSystem* burst = comet->_CollisionParticle.Get(); burst != nullptr && burst->IsPlaying()) ++sparks;
        if (const auto* source = comet->GetGameObject().GetComponent<tt::AudioSource>(); source->IsPlaying()) ++sounds;
        const float y = comet->GetTransform().Position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
      }
    }
    // It did reach the frame: within a few units of the visible edge it fell towards.
    const float edge = tt::Camera::Main()->orthographicSize;
    if (c.upsideDown) EXPECT_GT(highest, edge - 6.f); else EXPECT_LT(lowest, -edge + 6.f);
    EXPECT_EQ(sparks, 0);
    EXPECT_EQ(sounds, 0);
    for (const tt::Ref<Comet>& ref : comets) {
      if (Comet* comet = ref.Get()) GameManager::Instance->DestroyBall(&comet->GetGameObject());
    }
    RunFrames(1);
  }
}

}  // namespace
}  // namespace tiltopia::test
