// The engine's random source: inclusive ranges, repeatability, and one thread that draws.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "engine/random/Random.h"

namespace tt::test {
namespace {

TEST(RandomTest, WholeNumbersCoverBothEndsAndNothingElse) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int v = Random::Range(4, 9);
    ASSERT_GE(v, 4);
    ASSERT_LE(v, 9);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(-2147483647 - 1, 2147483647) == 0, false);  // the full range does not trap
}

TEST(RandomTest, FloatsStayInsideTheClosedRange) {
  Random::Seed(11);
  float lo = 2, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = Random::Range(0.8f, 1.2f);
    ASSERT_GE(v, 0.8f);
    ASSERT_LE(v, 1.2f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.8001f);
  EXPECT_GT(hi, 1.1999f);
  EXPECT_EQ(Random::Range(5.f, 5.f), 5.f);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random::Seed(42);
  std::vector<uint32_t> a, b;
  for (int i = 0; i < 16; ++i) a.push_back(Random::NextBits());
  Random::Seed(42);
  for (int i = 0; i < 16; ++i) b.push_back(Random::NextBits());
  EXPECT_EQ(a, b);
  Random::Seed(43);
  EXPECT_NE(Random::NextBits(), a[0]);
}

// Worker threads make sounds and pictures that must not depend on how they are timed: a draw from
// one of them would make a run's draws depend on it. A debug build stops at such a draw.
TEST(RandomDeathTest, ADrawFromAnotherThreadStopsADebugBuild) {
  Random::Seed(3);  // this thread draws
  EXPECT_DEBUG_DEATH(std::thread([] { Random::Value(); }).join(), "off the main thread");
  EXPECT_DEBUG_DEATH(std::thread([] { Random::Seed(4); }).join(), "off the main thread");
}

}  // namespace
}  // namespace tt::test
