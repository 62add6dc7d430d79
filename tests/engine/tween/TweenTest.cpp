// Tweens: easing curves, timing (delay, loops), control (pause, rewind, complete, kill) and the
// lifetime rules (silent death with the target, tweens made inside callbacks).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace tt {
namespace {

// Zero is checked with an absolute tolerance, because a comparison relative to the value leaves
// almost no slack near 0. The end is held to float precision, so an eased tween can land on its
// target.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  const Ease eases[] = {Ease::Linear,  Ease::InSine,     Ease::OutSine,    Ease::InOutSine,   Ease::InBack,
                        Ease::OutBack, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic};
  for (Ease e : eases) {
    EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-5f) << static_cast<int>(e);
    EXPECT_FLOAT_EQ(Evaluate(e, 1.f), 1.f) << static_cast<int>(e);
  }
}

TEST(EaseTest, KnownMidpointsAndOvershoot) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The back cases are mirror images: in-back at 0.5 is 0.25 * (1.35079 - 1.70158), about -0.088,
  // and out-back is 1 minus that, about 1.088. The sine pair gives about 0.293 and 0.707.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InSine, 0.5f, 1.f - std::cos(0.25f * 3.14159265f)},
      {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      // Back in dips below zero by the standard overshoot: at t, t^2 ((s+1) t - s).
      {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::OutBack, 0.5f, 1.f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
  };
  for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);

  // Out-back rises past 1 before settling; in-back goes below 0 first.
  float maxOut = 0.f, minIn = 0.f;
  // A scan finds the extremes without naming the time they occur. By the formula above, in-back is
  // lowest near t = 0.42 at about -0.1, and out-back peaks near 0.58 at about 1.1.
  for (int i = 0; i <= 100; ++i) {
    maxOut = std::max(maxOut, Evaluate(Ease::OutBack, i / 100.f));
    minIn = std::min(minIn, Evaluate(Ease::InBack, i / 100.f));
  }
  EXPECT_NEAR(maxOut, 1.1f, 0.01f);
  EXPECT_NEAR(minIn, -0.1f, 0.01f);
  // Out-elastic overshoots and oscillates around 1 before the end.
  bool over = false, under = false;
  // The scan starts at 0.2 because the first climb from 0 would set under without any oscillation.
  // The 0.001 margin on either side keeps rounding around 1 from counting as a swing.
  for (int i = 20; i < 100; ++i) {
    const float v = Evaluate(Ease::OutElastic, i / 100.f);
    over |= v > 1.001f;
    under |= v < 0.999f;
  }
  EXPECT_TRUE(over && under);
}

TEST(EaseTest, CurveInterpolatesKeysWithTangentsAndHoldsOutside) {
  // A key is a time, a value and two tangents. With all tangents 0 the cubic gives 2 * (3 * 0.01 -
  // 2 * 0.001) = 0.056 at 0.1, well below the 0.2 of a straight line.
  const AnimationCurve flat({{0.f, 0.f, 0.f, 0.f}, {1.f, 2.f, 0.f, 0.f}});
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 1.f);  // smoothstep-like: the middle is halfway
  EXPECT_LT(flat.Evaluate(0.1f), 0.2f);       // flat tangents start slowly
  EXPECT_FLOAT_EQ(flat.Evaluate(-1.f), 0.f);
  EXPECT_FLOAT_EQ(flat.Evaluate(3.f), 2.f);
  // Both tangents equal the slope between the keys, so the cubic reduces to the line itself and
  // 0.3 maps to 0.3.
  const AnimationCurve straight({{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}});
  EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-5f);
  // A curve without keys returns its input unchanged.
  EXPECT_NEAR(AnimationCurve().Evaluate(0.7f), 0.7f, 1e-6f);
}

// The members are initialised in the order they are declared: obj and tweens come from scene, and
// tf from obj, so scene must stay first. The references are only good while their owners live, so
// a test that destroys obj must not use tf afterwards.
class TweenTest : public ::testing::Test {
 protected:
  Scene scene{"tween"};
  GameObject* obj = scene.CreateObject("o");
  Transform& tf = obj->GetTransform();
  TweenManager& tweens = scene.GetTweens();

  // Steps the manager directly in fixed steps. The count is rounded because a quotient such as 0.6
  // / 0.01 can fall just under 60 in floating point, and truncating would lose a step. Summed
  // steps can still drift slightly, so tests that need a finished tween run a little past its end.
  void Run(float inSeconds, float inStep = 0.01f) {
    const int n = static_cast<int>(std::lround(inSeconds / inStep));
    for (int i = 0; i < n; ++i) tweens.Update(inStep);
  }
};

TEST_F(TweenTest, MovesFromWhereItStandsWhenItStarts) {
  tf.SetLocalPosition({1, 0, 0});
  Tween t = tweens.LocalMove(tf, {3, 4, 0}, 1.f).SetDelay(0.5f);
  tf.SetLocalPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  Run(0.5f);
  EXPECT_FALSE(t.HasAdvanced());
  Run(0.5f);
  EXPECT_TRUE(t.HasAdvanced());
  // Halfway from x = 2 to 3 is 2.5. A start taken when the tween was created, at x = 1, would give
  // 2 instead.
  EXPECT_NEAR(tf.LocalPosition().x, 2.5f, 1e-3f);
  EXPECT_NEAR(tf.LocalPosition().y, 2.f, 1e-3f);
  Run(0.6f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(tf.LocalPosition().x, 3.f);
  EXPECT_FLOAT_EQ(tf.LocalPosition().y, 4.f);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
  float value = 0.f;
  int completions = 0;
  // Float works through a getter and a setter, so the object whose lifetime it follows has to be
  // passed separately.
  Ref<Object> target(obj);
  // Each loop lasts 1 s and every second one runs backwards: 0 to 10, 10 to 0, 0 to 10. An odd
  // count therefore finishes at 10, and the completion callback runs once for the whole tween, not
  // once a loop.
  Tween t = tweens.Float(target, [&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f)
                .SetLoops(3, LoopType::Yoyo)
                .OnComplete([&] { ++completions; });
  Run(1.5f);
  EXPECT_NEAR(value, 5.f, 0.05f);  // halfway back in the second loop
  Run(1.f);
  EXPECT_NEAR(value, 5.f, 0.05f);  // halfway out again in the third
  Run(0.6f);
  EXPECT_FLOAT_EQ(value, 10.f);  // three loops end at the far end
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, RestartLoopsJumpBackAndEndlessNeverComplete) {
  float value = 0.f;
  Ref<Object> target(obj);
  // A loop count of -1 repeats without end. After 10.25 s ten loops are over and the eleventh is a
  // quarter through. The expected 0.25 also relies on a linear default ease, since in-out sine
  // would give about 0.146 there.
  Tween t = tweens.Float(target, [&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f)
                .SetLoops(-1, LoopType::Restart);
  Run(10.25f);
  EXPECT_NEAR(value, 0.25f, 0.02f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsComplete());
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsBackOnceKillDoesNot) {
  struct Case {
    bool complete;
    float expectedX;
    int expectedCalls;
  };
  // Both cases stop the tween at a quarter of its way, x = 8 * 0.25 = 2. Complete moves on to 8
  // and calls back, while Kill leaves x at 2 with no callback.
  const Case cases[] = {{true, 8.f, 1}, {false, 2.f, 0}};
  for (const Case& c : cases) {
    // Both cases share one object, so the position left by the first must be cleared before the
    // next tween reads its start.
    tf.SetLocalPosition({0, 0, 0});
    int calls = 0;
    Tween t = tweens.LocalMoveX(tf, 8.f, 1.f).OnComplete([&] { ++calls; });
    Run(0.25f);
    if (c.complete) {
      t.Complete();
      t.Complete();  // a second call on the finished tween does nothing
    } else {
      t.Kill();
    }
    // Running well past the original end shows that the stopped tween neither moves the object nor
    // calls back later.
    Run(1.f);
    EXPECT_NEAR(tf.LocalPosition().x, c.expectedX, 1e-3f);
    EXPECT_EQ(calls, c.expectedCalls);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, PauseHoldsRewindGoesBackBeforeTheDelay) {
  tf.SetLocalScale({1, 1, 1});
  Tween t = tweens.Scale(tf, 3.f, 1.f).SetDelay(0.5f);
  Run(1.f);  // 0.5 s into the move: scale 2
  t.Pause();
  Run(1.f);
  EXPECT_NEAR(tf.LocalScale().x, 2.f, 0.02f);
  EXPECT_FALSE(t.IsPlaying());
  // Rewind writes the starting scale back at once, without waiting for an update, and the delay
  // has to pass again before the tween moves.
  t.Rewind();
  EXPECT_FLOAT_EQ(tf.LocalScale().x, 1.f);
  EXPECT_FALSE(t.HasAdvanced());
  t.Play();
  Run(0.4f);  // still inside the delay again
  EXPECT_FLOAT_EQ(tf.LocalScale().x, 1.f);
  // Together with the 0.4 s above this makes 1.6 s, past the 0.5 s delay plus the 1 s move.
  Run(1.2f);
  EXPECT_FLOAT_EQ(tf.LocalScale().x, 3.f);
  EXPECT_FLOAT_EQ(tf.LocalScale().y, 3.f);
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
  int calls = 0;
  Tween t = tweens.LocalMoveY(tf, 5.f, 1.f).OnComplete([&] { ++calls; });
  Run(0.2f);
  scene.Destroy(obj);
  // From here on obj and tf refer to a destroyed object, so the rest of the test uses only the
  // tween handle and the manager.
  scene.FlushDestroyed();
  Run(2.f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.Count(), 0u);
  t.Complete();  // operations on the stale handle are harmless
  t.Rewind();
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, ATweenStartedFromACallbackBeginsNextFrame) {
  float value = 0.f;
  Ref<Object> target(obj);
  auto get = [&] { return value; };
  auto set = [&](float v) { value = v; };
  // The callback captures get and set by reference and builds the second tween from them, so both
  // must outlive the first tween.
  tweens.Float(target, get, set, 1.f, 0.5f).OnComplete([&] { tweens.Float(target, get, set, 0.f, 0.5f); });
  // Single updates are used instead of Run because the exact frame matters. Two steps of 0.25
  // finish the first tween and create the second, and the next two take the value through 0.5 back
  // to 0.
  tweens.Update(0.25f);
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(value, 1.f);  // the chained tween has not moved in the frame it was made
  tweens.Update(0.25f);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(value, 0.f);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
  struct Case {
    float from, to, midway;
  };
  // Interpolating the raw numbers would pass 180 for 350 -> 10 and 0 for 170 -> -170. The short
  // way is 20 degrees in both, through 0 and through 180.
  const Case cases[] = {{350.f, 10.f, 0.f}, {10.f, 350.f, 0.f}, {0.f, 90.f, 45.f}, {170.f, -170.f, 180.f}};
  for (const Case& c : cases) {
    tf.SetLocalEulerAngles({0, 0, c.from});
    tweens.LocalRotate(tf, {0, 0, c.to}, 1.f);
    Run(0.5f);
    const float z = tf.LocalEulerAngles().z;
    // The remainder folds the difference into -180 to 180, so 359.9 and 0 count as 0.1 apart.
    EXPECT_NEAR(std::fabs(std::remainder(z - c.midway, 360.f)), 0.f, 0.5f) << c.from << " -> " << c.to;
    // The tween has to finish before the next case sets its angles, or it would go on writing the
    // rotation.
    Run(0.6f);
  }
}

TEST_F(TweenTest, AlphaChangesOnlyAlphaAndCurveEaseIsUsed) {
  Color colour{0.2f, 0.4f, 0.6f, 1.f};
  Ref<Object> target(obj);
  tweens.Alpha(target, [&] { return colour; }, [&](const Color& c) { colour = c; }, 0.f, 1.f);
  Run(0.5f);
  EXPECT_NEAR(colour.a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(colour.r, 0.2f);
  EXPECT_FLOAT_EQ(colour.b, 0.6f);

  float value = 0.f;
  // The curve stays at 0 until 0.8 and then climbs to 1, so at half time the value is still 0,
  // where a linear ease would give 2.
  const AnimationCurve late({{0.f, 0.f, 0.f, 0.f}, {0.8f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
  tweens.Float(target, [&] { return value; }, [&](float v) { value = v; }, 4.f, 1.f).SetEase(late);
  Run(0.5f);
  EXPECT_NEAR(value, 0.f, 1e-4f);
  Run(0.6f);
  EXPECT_FLOAT_EQ(value, 4.f);
}

TEST_F(TweenTest, KillAllStopsOnlyTheTargetsTweens) {
  GameObject* other = scene.CreateObject("other");
  tweens.LocalMoveX(tf, 5.f, 1.f);
  tweens.ScaleY(tf, 5.f, 1.f);
  tweens.LocalMoveX(other->GetTransform(), 5.f, 1.f);
  tweens.KillAll(*obj);
  // The killed tweens leave the count at once, with no update in between. They never ran, so the
  // object's x stays at 0 below.
  EXPECT_EQ(tweens.Count(), 1u);
  Run(1.1f);
  EXPECT_FLOAT_EQ(tf.LocalPosition().x, 0.f);
  EXPECT_FLOAT_EQ(other->GetTransform().LocalPosition().x, 5.f);
}

}  // namespace
}  // namespace tt
