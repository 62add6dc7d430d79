// The scene builders of the emitters: a built cannon is found by a touch ray as a cannon spawn
// area and blows from its muzzle; the default nozzle ring fires round the screen, blowing inwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/EmitterBuilders.h"
#include "core/SpawnZone.h"
#include "emitters/BubbleCannon.h"
#include "emitters/JetStreamManager.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"
#include "tests/emitters/EmitterFixture.h"

namespace tiltopia::test {
namespace {

class EmitterBuildersTest : public EmitterFixture {};

TEST_F(EmitterBuildersTest, CannonIsATouchAreaOfItsOwnAndBlowsFromItsMuzzle) {
  SetUpScene();
  BubbleCannon* built =
      content::AddBubbleCannon(scene(), &screen(0).GetGameObject(), {.sweepSeconds = 1000.f});
  ASSERT_NE(built, nullptr);
  tt::Ref<BubbleCannon> cannon(built);
  Step();

  // A ray through the barrel from the camera finds the cannon's own area first.
  const tt::Vec3 aim = cannon->GetTransform().Position() + tt::Vec3{0, 5, 0};
  const tt::Vec3 pixels = Pixels(aim);
  tt::RaycastHit hit;
  ASSERT_TRUE(tt::Physics::Raycast(tt::Camera::Main()->ScreenPointToRay(pixels.x, pixels.y), 1000.f, hit));
  ASSERT_NE(hit.gameObject, nullptr);
  EXPECT_EQ(hit.gameObject->GetComponent<BubbleCannon>(), cannon.Get());
  const SpawnZone* zone = hit.gameObject->GetComponent<SpawnZone>();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->SpawnType, SpawnType::BubbleCannon);
  EXPECT_EQ(zone->UprightSpawn, SpawnType::BubbleCannon);
  EXPECT_EQ(zone->InvertedSpawn, SpawnType::BubbleCannon);

  cannon->Resume();
  StepSeconds(cannon->_MaxShootFreq + 0.3);
  ASSERT_FALSE(shots.empty());
  const tt::Vec3 muzzle = cannon->_BarrellTip->GetTransform().Position();
  EXPECT_LT((shots.front().position - muzzle).Magnitude(), 2.f);
  EXPECT_GT((muzzle - cannon->GetTransform().Position()).Magnitude(), 5.f)
      << "the muzzle is at the barrel's end";
}

TEST_F(EmitterBuildersTest, DefaultNozzlesFireRoundTheScreenBlowingInwards) {
  SetUpScene();
  const content::JetStreamsDef jets = content::DefaultJetStreams();
  ASSERT_GE(jets.nozzles.size(), 2u);
  tt::Ref<JetStreamManager> manager(content::AddJetStreams(scene(), &screen(0).GetGameObject(), jets));
  manager->ShootJetstreamCircleBurst();
  StepSeconds(jets.initialDelay + jets.initialBurstRate * static_cast<float>(jets.nozzles.size()));

  // The nozzles in the order of their first bubbles (their bursts overlap).
  std::vector<int> order;
  for (const Shot& s : shots) {
    int nearest = -1;
    float best = 1e9f;
    for (size_t i = 0; i < jets.nozzles.size(); ++i) {
      const tt::Vec3 at = screen(0).GetTransform().Position() + jets.nozzles[i].localPosition;
      const float d = (s.position - at).Magnitude();
      if (d < best) best = d, nearest = static_cast<int>(i);
    }
    ASSERT_LT(best, 2.f);
    if (std::find(order.begin(), order.end(), nearest) == order.end()) {
      order.push_back(nearest);
      // Inwards: towards the middle of the screen, or up.
      const tt::Vec3 towardsMiddle =
          tt::Vec3{-jets.nozzles[static_cast<size_t>(nearest)].localPosition.x, 0, 0};
      EXPECT_GT(s.velocity.y, 0.f);
      EXPECT_GE(tt::Dot(s.velocity, towardsMiddle), 0.f);
    }
  }
  std::vector<int> expected;
  for (size_t i = 0; i < jets.nozzles.size(); ++i) expected.push_back(static_cast<int>(i));
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace tiltopia::test
