// Bubbles: lifetimes, the pops (lifetime, contact, finger), splitting and the pop sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "objects/Bubble.h"
#include "tests/objects/ObjectsTestKit.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

class BubbleTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildAndStart();
    RunSeconds(1.f);
  }
  /// Spawns a bubble on the shown screen and returns it (the newest in play).
  Bubble& Spawn(float inScale, int inPhase = 0) {
    gm().SpawnBubble(FreePoint(0), inPhase, inScale, {});
    Bubble& b = *gm()._ActiveBubbles.back()->GetComponent<Bubble>();
    b._Clip = popClip;
    return b;
  }
  /// Makes the bubble inAge seconds old.
  static void Age(Bubble& ioBubble, float inAge) { ioBubble._SpawnTime = tt::Time::Now() - inAge; }
  int ActiveBubbles() const { return static_cast<int>(GameManager::Instance->_ActiveBubbles.size()); }
  /// Bubbles in play other than inExcept.
  std::vector<Bubble*> OthersInPlay(const Bubble* inExcept = nullptr) const {
    std::vector<Bubble*> out;
    for (const auto& r : GameManager::Instance->_ActiveBubbles) {
      if (Bubble* b = r ? r->GetComponent<Bubble>() : nullptr; b != nullptr && b != inExcept)
        out.push_back(b);
    }
    return out;
  }
  /// The pool source that plays the pop clip now, or null.
  tt::AudioSource* PopSource() const {
    for (const auto& s : GlobalSounds::Instance->_AudioSources) {
      if (s && s->clip == popClip && s->IsPlaying()) return s.Get();
    }
    return nullptr;
  }
  /// Stops every pool source, so the next pop sound is the only one.
  static void Silence() {
    for (const auto& s : GlobalSounds::Instance->_AudioSources) {
      if (s) s->Stop();
    }
  }
  tt::AudioClipPtr popClip = FlatClip("pop", 0.5f);
};

TEST_F(BubbleTest, LifetimeShrinksWithTheGeneration) {
  const float bounds[4][2] = {{2.f, 8.f}, {1.f, 4.f}, {2.f / 3, 8.f / 3}, {0.5f, 2.f}};
  for (int phase = 0; phase < 4; ++phase) {
    SCOPED_TRACE(phase);
    float lo = 100.f, hi = 0.f;
    for (int i = 0; i < 40; ++i) {
      Bubble& b = Spawn(2.f, phase);
      EXPECT_EQ(b.Phase, phase);
      EXPECT_FALSE(b.IsPopped);
      EXPECT_FLOAT_EQ(b._SpawnTime, tt::Time::Now());
      lo = std::min(lo, b._LifeTime);
      hi = std::max(hi, b._LifeTime);
    }
    EXPECT_GE(lo, bounds[phase][0]);
    EXPECT_LE(hi, bounds[phase][1]);
    // The draws spread over most of the range.
    EXPECT_LT(lo, bounds[phase][0] + 0.25f * (bounds[phase][1] - bounds[phase][0]));
    EXPECT_GT(hi, bounds[phase][1] - 0.25f * (bounds[phase][1] - bounds[phase][0]));
    gm().ReturnAllBubblesToCache();
  }
}

// A fragment lands anywhere up to its own size from its parent's point on each axis, uniformly: most
// of them further than half its size on some axis (with nothing near to hold them in).
TEST_F(BubbleTest, FragmentsScatterUniformlyUpToTheirSizeOnEachAxis) {
  constexpr int kFragments = 200;
  int beyondHalf = 0;
  float farthest = 0.f;
  for (int i = 0; i < kFragments; ++i) {
    Bubble& b = Spawn(2.f, 1);
    const tt::Vec3 d = b.GetTransform().Position() - FreePoint(0);
    const float axis = std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
    EXPECT_LE(axis, 2.f + 1e-4f);
    beyondHalf += axis > 1.f ? 1 : 0;
    farthest = std::max(farthest, axis);
  }
  // Uniform on three axes: 1 - 0.5^3 = 7/8 of them reach past half their size on some axis.
  EXPECT_GT(beyondHalf, kFragments * 3 / 4);
  EXPECT_GT(farthest, 1.9f);
}

TEST_F(BubbleTest, PopsWhenItsLifetimeRunsOut) {
  Bubble& b = Spawn(2.f, 3);
  tt::Ref<Bubble> ref(&b);
  b._LifeTime = 0.5f;
  RunSeconds(0.45f);
  EXPECT_FALSE(ref->IsPopped);
  EXPECT_TRUE(ref->GetGameObject().ActiveSelf());
  RunSeconds(0.1f);
  EXPECT_TRUE(ref->IsPopped);
  EXPECT_FALSE(ref->GetGameObject().ActiveSelf());
  EXPECT_EQ(ActiveBubbles(), 0);
}

TEST_F(BubbleTest, FingerPopsOnlyAfterTheFirstSecond) {
  const struct {
    float age;
    bool pops;
  } cases[] = {{0.f, false}, {0.5f, false}, {0.98f, false}, {1.01f, true}, {3.f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    Bubble& b = Spawn(2.f, 3);
    Age(b, c.age);
    b.FingerPopBubble();
    EXPECT_EQ(b.IsPopped, c.pops);
    gm().ReturnAllBubblesToCache();
  }
}

TEST_F(BubbleTest, ContactsPopOnlyFastBubblesHittingNonBubbles) {
  tt::GameObject* wall = scene().CreateObject("Wall");
  tt::GameObject* otherBubble = scene().CreateObject("Shell");
  otherBubble->SetTag("Bubble");
  const struct {
    const char* name;
    tt::GameObject* other;
    float speed;
    bool pops;
  } cases[] = {
      {"a fast bubble on a wall", wall, 200.f, true},
      {"a slow bubble never pops", wall, 1.5f, false},
      {"bubbles never pop each other", otherBubble, 200.f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bubble& b = Spawn(2.f, 3);
    RunFrames(1);  // Start: the body is looked up
    for (int i = 0; i < 20 && !b.IsPopped; ++i) {
      b._Rigidbody->SetVelocity({c.speed, 0, 0});
      b.OnCollisionEnter(HitBy(*c.other, c.speed));
    }
    EXPECT_EQ(b.IsPopped, c.pops);
    gm().ReturnAllBubblesToCache();
  }
}

TEST_F(BubbleTest, APoppedBubbleIgnoresEveryFurtherPop) {
  tt::GameObject* wall = scene().CreateObject("Wall");
  Bubble& b = Spawn(9.f, 0);
  RunFrames(1);
  // Mid-pop (or pooled): marked popped while still in play.
  b.IsPopped = true;
  Age(b, 5.f);
  b._LifeTime = 0.1f;
  b._Rigidbody->SetVelocity({500, 0, 0});
  const size_t pooled = gm()._BubblePool.size();
  b.FingerPopBubble();
  b.OnCollisionEnter(HitBy(*wall, 500.f));
  RunFrames(3);  // lifetime checks in the physics steps
  EXPECT_EQ(ActiveBubbles(), 1);
  EXPECT_EQ(gm()._BubblePool.size(), pooled);
  EXPECT_TRUE(b.GetGameObject().ActiveSelf());
  EXPECT_EQ(PopSource(), nullptr);
}

TEST_F(BubbleTest, BigYoungBubblesSplitIntoTheNextGeneration) {
  int seenCounts[5] = {};
  for (int trial = 0; trial < 30; ++trial) {
    Bubble& b = Spawn(9.f, 0);
    Age(b, 2.f);
    b.FingerPopBubble();
    const std::vector<Bubble*> fragments = OthersInPlay(&b);
    ASSERT_GE(fragments.size(), 2u);
    ASSERT_LE(fragments.size(), 4u);
    ++seenCounts[fragments.size()];
    const float expected = 9.f / static_cast<float>(fragments.size()) * 1.3f;
    for (const Bubble* f : fragments) {
      EXPECT_EQ(f->Phase, 1);
      EXPECT_FLOAT_EQ(f->GetTransform().LocalScale().x, expected);
      EXPECT_FALSE(f->IsPopped);
    }
    EXPECT_TRUE(b.IsPopped);
    EXPECT_FALSE(b.GetGameObject().ActiveSelf());
    gm().ReturnAllBubblesToCache();
  }
  EXPECT_GT(seenCounts[2], 0);
  EXPECT_GT(seenCounts[3], 0);  // three fragments of 3.9
  EXPECT_GT(seenCounts[4], 0);
}

TEST_F(BubbleTest, SplitChanceFallsWithTheGenerationAndSmallBubblesNeverSplit) {
  const struct {
    float scale;
    int phase;
    float minShare;
    float maxShare;
  } cases[] = {
      {3.f, 0, 0.f, 0.f},     // exactly 3 never splits
      {2.5f, 1, 0.f, 0.f},    // the fragments of a 3.9 bubble are at most 2.5
      {3.01f, 0, 1.f, 1.f},   // just above 3, phase 0 always splits
      {5.f, 1, 0.5f, 0.8f},   // two chances in three
      {5.f, 2, 0.2f, 0.47f},  // one in three
      {5.f, 3, 0.f, 0.f},     // never
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " phase " << c.phase);
    const int trials = 120;
    int splits = 0;
    for (int i = 0; i < trials; ++i) {
      Bubble& b = Spawn(c.scale, c.phase);
      Age(b, 2.f);
      b.FingerPopBubble();
      const bool split = !OthersInPlay(&b).empty();
      splits += split ? 1 : 0;
      // Only splitting pops sound.
      EXPECT_EQ(PopSource() != nullptr, split);
      gm().ReturnAllBubblesToCache();
      Silence();
    }
    const float share = static_cast<float>(splits) / trials;
    EXPECT_GE(share, c.minShare);
    EXPECT_LE(share, c.maxShare);
  }
}

TEST_F(BubbleTest, PopSoundFollowsTheSize) {
  const struct {
    float scale;
    float volume;
    float pitch;
  } cases[] = {{5.f, 0.45f, 1.f}, {9.f, 0.57f, 0.4f + 3.f / 9.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    Bubble& b = Spawn(c.scale, 0);
    Age(b, 2.f);
    b.FingerPopBubble();
    tt::AudioSource* s = PopSource();
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->volume, c.volume, 1e-5f);
    EXPECT_NEAR(s->pitch, c.pitch, 1e-5f);
    gm().ReturnAllBubblesToCache();
    Silence();
  }
}

TEST_F(BubbleTest, FastBubblesAreBraked) {
  Bubble& b = Spawn(2.f, 3);
  RunFrames(1);
  b._Rigidbody->SetVelocity({100, 0, 0});
  b.Update();
  EXPECT_NEAR(b._Rigidbody->Velocity().x, 60.f, 1e-3f);
  b._Rigidbody->SetVelocity({70, 0, 0});
  b.Update();
  EXPECT_NEAR(b._Rigidbody->Velocity().x, 70.f, 1e-3f);
}

TEST_F(BubbleTest, TheTouchDispatchPopsABubbleUnderAFinger) {
  Bubble& b = Spawn(2.5f, 0);
  tt::Ref<Bubble> ref(&b);
  b._LifeTime = 100.f;
  b.GetGameObject().GetComponent<tt::Rigidbody>()->SetKinematic(true);  // stays under the finger
  RunFrames(1);
  FingerDown(1, FreePoint(0));
  RunSeconds(0.5f);
  EXPECT_FALSE(ref->IsPopped);  // too young: every frame tries again
  RunSeconds(0.6f);
  EXPECT_TRUE(ref->IsPopped);
  FingerUp(1);
}

}  // namespace
}  // namespace tiltopia::test
