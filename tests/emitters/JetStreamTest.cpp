// Jet streams: the managed and plain bursts of a nozzle (first bubble at once, one interval drawn
// per burst, pitch by bubble size), the manager's circle burst in list order handing over to random
// bursts, and stopping and restarting them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "emitters/JetStream.h"
#include "emitters/JetStreamManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "tests/emitters/EmitterFixture.h"

namespace tiltopia::test {
namespace {

constexpr float kNozzleSpacing = 20.f;
constexpr float kFrameTime = 1.f / 60.f;

/// A nozzle's tunables; the defaults make every managed burst exactly one bubble (the stop comes
/// long before the second), so each bubble marks one burst.
struct NozzleSetup {
  float initRate = 1.f;
  float initDuration = 0.1f;
  float rate = 0.1f;
  float minDuration = 0.35f, maxDuration = 0.35f;
};

/// One burst start: which nozzle, when.
struct Fire {
  int nozzle = -1;
  float time = 0.f;
};

class JetStreamTest : public EmitterFixture {
 protected:
  JetStreamManager& MakeJets(int inCount, const NozzleSetup& inNozzle = {}, float inMinRandom = 4.f,
                             float inMaxRandom = 4.f) {
    SetUpScene();
    tt::GameObject* root = &screen(0).GetGameObject();
    tt::GameObject* managerGO = scene().CreateObject("JetStreams", root);
    auto* m = managerGO->AddComponent<JetStreamManager>();
    m->_InitialBurstRate = 0.6f;
    m->_MinRandomBurstRate = inMinRandom;
    m->_MaxRandomBurstRate = inMaxRandom;
    nozzles.clear();
    for (int i = 0; i < inCount; ++i) {
      const float x = kNozzleSpacing * (static_cast<float>(i) - static_cast<float>(inCount - 1) * 0.5f);
      tt::GameObject* go = scene().CreateObject("Nozzle" + std::to_string(i), managerGO);
      go->GetTransform().SetLocalPosition({x, 0, 0});
      go->AddComponent<tt::AudioSource>();
      auto* jet = go->AddComponent<JetStream>();
      jet->_BubbleVelocity = 10.f;
      jet->_InitBubbleShootRate = inNozzle.initRate;
      jet->_InitBubbleShootDuration = inNozzle.initDuration;
      jet->_BubbleShootRate = inNozzle.rate;
      jet->_MinBubbleShootDuration = inNozzle.minDuration;
      jet->_MaxBubbleShootDuration = inNozzle.maxDuration;
      jet->_Clips = {blowClip};
      m->_JetStreams.emplace_back(go);
      nozzles.emplace_back(jet);
    }
    manager = m;
    return *m;
  }

  /// The nozzle nearest to a shot.
  int NozzleOf(const Shot& inShot) const {
    int best = -1;
    float bestDistance = 1e9f;
    for (size_t i = 0; i < nozzles.size(); ++i) {
      const float d = std::abs(inShot.position.x - nozzles[i]->GetTransform().Position().x);
      if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
    }
    return best;
  }
  /// Every shot as a burst start (with one-bubble bursts), in order.
  std::vector<Fire> Fires() const {
    std::vector<Fire> fires;
    for (const Shot& s : shots) fires.push_back({NozzleOf(s), s.time});
    return fires;
  }
  bool AnyNozzleBlowing() const {
    return std::any_of(nozzles.begin(), nozzles.end(),
                       [](const tt::Ref<JetStream>& j) { return j->IsInvoking("ShootBubble"); });
  }

  tt::AudioClipPtr blowClip = TestClip("blow", 2.f);
  tt::Ref<JetStreamManager> manager;
  std::vector<tt::Ref<JetStream>> nozzles;
};

TEST_F(JetStreamTest, CircleBurstFiresInListOrderThenHandsOverToRandomBursts) {
  // Seconds after the request: the circle starts 2.5 s in, one nozzle every 0.6 s; after the last,
  // random bursts every 4 s on any nozzle (-1 in the table).
  const struct {
    int count;
    std::vector<Fire> expected;
  } kCases[] = {
      {3, {{0, 2.5f}, {1, 3.1f}, {2, 3.7f}, {-1, 7.7f}, {-1, 11.7f}}},
      {1, {{0, 2.5f}, {0, 6.5f}, {0, 10.5f}}},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(std::to_string(k.count) + " nozzles");
    JetStreamManager& m = MakeJets(k.count);
    m.ShootJetstreamCircleBurst();
    const auto t0 = static_cast<float>(tt::Time::NowPrecise());
    StepUntil(t0 + 12.5);
    const std::vector<Fire> fires = Fires();
    ASSERT_EQ(fires.size(), k.expected.size());
    for (size_t i = 0; i < fires.size(); ++i) {
      if (k.expected[i].nozzle >= 0) {
        EXPECT_EQ(fires[i].nozzle, k.expected[i].nozzle) << "fire " << i;
      }
      // The first bubble leaves in the frame the burst starts.
      EXPECT_NEAR(fires[i].time - t0, k.expected[i].time, kFrameTime + 1e-3f) << "fire " << i;
    }
    EXPECT_FALSE(m.IsInvoking("ShootInitJetStream"));
    EXPECT_TRUE(m.IsInvoking("ShootRandomJetStream"));
  }
}

TEST_F(JetStreamTest, RandomBurstsReachEveryNozzle) {
  JetStreamManager& m = MakeJets(3, {}, 0.5f, 1.f);
  m.RestartRandomJetStreams();
  StepSeconds(40.0);
  std::vector<int> perNozzle(3, 0);
  for (const Fire& f : Fires()) ++perNozzle[static_cast<size_t>(f.nozzle)];
  for (int n : perNozzle) EXPECT_GT(n, 5);
  EXPECT_GE(m._BurstCounter, 0);
  EXPECT_LE(m._BurstCounter, 2);
}

TEST_F(JetStreamTest, StopDuringTheCircleThenRestartGoesStraightToRandomBursts) {
  JetStreamManager& m = MakeJets(3);
  m.ShootJetstreamCircleBurst();
  const auto t0 = static_cast<float>(tt::Time::NowPrecise());
  StepUntil(t0 + 3.3);  // nozzles 0 and 1 have fired
  ASSERT_EQ(Fires().size(), 2u);
  m.StopJetStreams();
  EXPECT_EQ(m._BurstCounter, 0);
  EXPECT_FALSE(m.IsInvoking());
  StepUntil(t0 + 5.0);
  EXPECT_EQ(Fires().size(), 2u) << "the circle does not go on";

  m.RestartRandomJetStreams();
  StepUntil(t0 + 8.9);
  EXPECT_EQ(Fires().size(), 2u);
  StepUntil(t0 + 9.1);
  ASSERT_EQ(Fires().size(), 3u);
  EXPECT_NEAR(Fires().back().time - t0, 9.f, kFrameTime + 1e-3f);
  EXPECT_FALSE(m.IsInvoking("ShootInitJetStream"));
}

TEST_F(JetStreamTest, StopSilencesANozzleInMidBurst) {
  JetStreamManager& m = MakeJets(2, {.initRate = 0.05f, .initDuration = 2.f});
  m._InitialDelay = 0.1f;
  m.ShootJetstreamCircleBurst();
  StepSeconds(0.5);
  ASSERT_TRUE(AnyNozzleBlowing());
  m.StopJetStreams();
  EXPECT_FALSE(AnyNozzleBlowing());
  const size_t before = shots.size();
  StepSeconds(3.0);
  EXPECT_EQ(shots.size(), before);
}

TEST_F(JetStreamTest, EachRestartAddsAChainUntilTheJetsAreStopped) {
  // Two restarts without a stop leave two pending bursts: two chains run side by side.
  const struct {
    int restarts;
    int shotsIn5Seconds;
  } kCases[] = {{1, 2}, {2, 4}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(std::to_string(k.restarts) + " restarts");
    JetStreamManager& m = MakeJets(3, {}, 2.f, 2.f);
    for (int i = 0; i < k.restarts; ++i) m.RestartRandomJetStreams();
    const auto t0 = static_cast<float>(tt::Time::NowPrecise());
    StepUntil(t0 + 5.0);
    EXPECT_EQ(ShotsBetween(t0, t0 + 5.f), k.shotsIn5Seconds);
    m.StopJetStreams();
    StepUntil(t0 + 10.0);
    EXPECT_EQ(ShotsBetween(t0 + 5.f, t0 + 10.f), 0) << "a stop ends every chain";
  }
}

TEST_F(JetStreamTest, ManagedBurstKeepsOneIntervalAndPitchFollowsBubbleSize) {
  MakeJets(1, {.initRate = 0.1f, .initDuration = 1.f});
  JetStream& jet = *nozzles[0];
  jet.ShootInitBubbleBurst();
  ASSERT_EQ(shots.size(), 0u);  // recorded after the next frame, but blown now:
  Record();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FLOAT_EQ(shots[0].time, tt::Time::Now());
  tt::AudioSource& source = *jet.GetGameObject().GetComponent<tt::AudioSource>();
  EXPECT_FLOAT_EQ(source.pitch, 2.f / shots[0].scale + 1.f);
  EXPECT_TRUE(source.IsPlaying());

  StepSeconds(1.5);
  ASSERT_GE(shots.size(), 3u);
  float lo = 1e9f, hi = 0.f;
  for (size_t i = 1; i < shots.size(); ++i) {
    const float gap = shots[i].time - shots[i - 1].time;
    lo = std::min(lo, gap);
    hi = std::max(hi, gap);
  }
  // One interval in [0.11, 0.4] for the whole burst (seen through whole frames).
  EXPECT_GE(lo, 0.11f - kFrameTime - 1e-3f);
  EXPECT_LE(hi, 0.4f + kFrameTime + 1e-3f);
  EXPECT_LE(hi - lo, kFrameTime + 1e-3f);
  // The burst lasts 1.01 to 1.04 s: the last bubble is no later than that.
  EXPECT_LE(shots.back().time - shots.front().time, 1.04f + 1e-3f);
  EXPECT_GT(shots.back().time - shots.front().time, 1.01f - 0.4f - kFrameTime);
  EXPECT_FALSE(jet.IsInvoking("ShootBubble"));
  for (const Shot& s : shots) {
    EXPECT_GE(s.scale, 3.f);
    EXPECT_LE(s.scale, 9.f);
    EXPECT_GT(s.velocity.y, 0.f);  // along the nozzle's up axis
  }
}

TEST_F(JetStreamTest, PlainBurstBlowsAtItsOwnRateForItsDrawnLength) {
  MakeJets(1);
  JetStream& jet = *nozzles[0];
  jet.ShootBubbleBurst();
  const auto t0 = static_cast<float>(tt::Time::NowPrecise());
  StepSeconds(1.0);
  EXPECT_EQ(ShotsBetween(t0, t0 + 1.f), 4);  // at 0, 0.1, 0.2 and 0.3 s; stopped at 0.35 s
  jet.ShootBubbleBurst();
  jet.Pause();
  Record();
  const size_t before = shots.size();
  EXPECT_EQ(before, 5u) << "a burst's first bubble leaves at once, before any pause";
  StepSeconds(1.0);
  EXPECT_EQ(shots.size(), before);
}

}  // namespace
}  // namespace tiltopia::test
