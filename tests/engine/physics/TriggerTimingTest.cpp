// Trigger volumes hear a ball in the very step it arrives and in the very step it leaves, however it
// got there: struck by another ball (the solver moves it, not its own speed), carried by a volume
// that moves, or brought back into play inside a volume after waiting out of it.
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tt::test {
namespace {

// A zone: an axis-aligned box trigger with a behaviour that keeps whom it holds right now.
struct Holder : Behaviour {
  void OnTriggerEnter(Collider& inOther) override { held.push_back(&inOther.GetGameObject()); }
  void OnTriggerExit(Collider& inOther) override { std::erase(held, &inOther.GetGameObject()); }
  bool Holds(const GameObject* inObject) const { return std::find(held.begin(), held.end(), inObject) != held.end(); }
  std::vector<const GameObject*> held;
};

struct TimingScene;
struct TimingCase {
  const char* name;
  void (*build)(TimingScene&);
  void (*beforeStep)(TimingScene&, int step);  // may be null
  int steps;
};

struct TimingScene {
  Scene* scene = nullptr;
  GameObject* zone = nullptr;
  Vec3 zoneSize;
  GameObject* ball = nullptr;  // the ball watched
  float radius = 1.f;
  GameObject* extra = nullptr;
};

class TriggerTimingTest : public PhysicsTest, public ::testing::WithParamInterface<TimingCase> {};

// How far the ball's surface is inside the zone's box (positive: overlapping), from their poses.
float Overlap(const TimingScene& inScene) {
  const Vec3 c = inScene.ball->GetTransform().Position();
  const Vec3 z = inScene.zone->GetTransform().Position();
  const Vec3 h = inScene.zoneSize * 0.5f;
  const float dx = std::max(std::abs(c.x - z.x) - h.x, 0.f);
  const float dy = std::max(std::abs(c.y - z.y) - h.y, 0.f);
  const float dz = std::max(std::abs(c.z - z.z) - h.z, 0.f);
  return inScene.radius - std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEST_P(TriggerTimingTest, ZoneHoldsTheBallExactlyInTheStepsItOverlaps) {
  TimingScene s;
  s.scene = &scene();
  GetParam().build(s);
  ASSERT_NE(s.zone, nullptr);
  ASSERT_NE(s.ball, nullptr);
  auto* holder = s.zone->AddComponent<Holder>();
  int inside = 0;
  int outside = 0;
  for (int step = 0; step < GetParam().steps; ++step) {
    if (GetParam().beforeStep != nullptr) GetParam().beforeStep(s, step);
    Step();
    const float overlap = Overlap(s);
    if (std::abs(overlap) < 0.1f) continue;  // within the shapes' margins: either answer is right
    const bool overlaps = overlap > 0.f && s.ball->ActiveInHierarchy();
    (overlaps ? inside : outside) += 1;
    EXPECT_EQ(holder->Holds(s.ball), overlaps)
        << GetParam().name << ": step " << step << ", ball at " << s.ball->GetTransform().Position().x << ", "
        << s.ball->GetTransform().Position().y << ", overlap " << overlap;
  }
  // Each case sees the ball both in and out of the zone.
  EXPECT_GT(inside, 0) << GetParam().name;
  EXPECT_GT(outside, 0) << GetParam().name;
}

TimingScene& Zone(TimingScene& s, const Vec3& inAt, const Vec3& inSize) {
  s.zone = s.scene->CreateObject("zone");
  s.zone->GetTransform().SetPosition(inAt);
  auto* box = s.zone->AddComponent<BoxCollider>();
  box->SetSize(inSize);
  box->SetTrigger(true);
  s.zoneSize = inSize;
  return s;
}

GameObject* MakeBall(TimingScene& s, const char* inName, const Vec3& inAt, const Vec3& inVelocity) {
  GameObject* go = s.scene->CreateObject(inName);
  go->GetTransform().SetPosition(inAt);
  go->AddComponent<SphereCollider>()->SetRadius(1.f);
  auto* body = go->AddComponent<Rigidbody>();
  body->SetVelocity(inVelocity);
  return go;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerTimingTest,
    ::testing::Values(
        // A resting ball struck by a fast one: its box in the broadphase is where it rested, and it
        // is already well inside the zone ahead when the step ends.
        TimingCase{"StruckBallShotIntoAZoneAhead",
                   [](TimingScene& s) {
                     Zone(s, {10, 0, 0}, {14, 6, 6});
                     s.ball = MakeBall(s, "struck", {0, 0, 0}, {});
                     s.extra = MakeBall(s, "striker", {-2.5f, 0, 0}, {600, 0, 0});
                   },
                   nullptr, 12},
        // A zone carried by a body sweeps over a resting ball and away.
        TimingCase{"ZoneRidingABodySweepsOverABall",
                   [](TimingScene& s) {
                     Zone(s, {-12, 0, 0}, {2, 4, 4});
                     auto* body = s.zone->AddComponent<Rigidbody>();
                     body->SetUseGravity(false);
                     body->SetVelocity({60, 0, 0});
                     s.ball = MakeBall(s, "resting", {0, 0, 0}, {});
                   },
                   nullptr, 20},
        // A zone without a body moved by hand in big jumps, on and off a resting ball.
        TimingCase{"ZoneMovedByHandJumpsOnAndOff",
                   [](TimingScene& s) {
                     Zone(s, {-9, 0, 0}, {2, 4, 4});
                     s.ball = MakeBall(s, "resting", {0, 0, 0}, {});
                   },
                   [](TimingScene& s, int step) {
                     s.zone->GetTransform().SetPosition({step % 3 == 1 ? 0.f : -9.f + static_cast<float>(step), 0, 0});
                   },
                   12},
        // A ball taken out of play while inside, moved far, and brought back inside another place.
        TimingCase{"BallParkedAndBroughtBackElsewhere",
                   [](TimingScene& s) {
                     Zone(s, {20, 0, 0}, {4, 4, 4});
                     s.ball = MakeBall(s, "pooled", {0, 0, 0}, {});
                   },
                   [](TimingScene& s, int step) {
                     if (step == 2) s.ball->SetActive(false);
                     if (step == 4) {
                       s.ball->GetTransform().SetPosition({20, 0, 0});
                       s.ball->SetActive(true);
                     }
                     if (step == 7) s.ball->SetActive(false);
                     if (step == 8) {
                       s.ball->GetTransform().SetPosition({0, 0, 0});
                       s.ball->SetActive(true);
                     }
                   },
                   11}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

}  // namespace
}  // namespace tt::test
