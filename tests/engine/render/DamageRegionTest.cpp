// The damage region: whatever boxes come, its rectangles cover every one of them (inside the frame),
// never overlap and never outnumber the room it has; near boxes join, far ones stay apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/DamageRegion.h"

namespace tt {
namespace {

// The width and height differ, so a region that mixed up its axes would fail the bounds check
// below.
constexpr int kW = 200;
constexpr int kH = 300;

/// Checks the region's promises against the boxes given to it.
void ExpectCovers(const DamageRegion& inRegion, const std::vector<PixelBox>& inBoxes) {
  const auto rects = inRegion.Rects();
  ASSERT_LE(rects.size(), static_cast<size_t>(DamageRegion::kMaxRects));
  // One byte a pixel, row by row, at y * kW + x. Boxes are half-open, so x1 and y1 are the first
  // column and row outside.
  std::vector<uint8_t> covered(static_cast<size_t>(kW * kH), 0);
  for (const PixelBox& r : rects) {
    ASSERT_FALSE(r.Empty());
    // This has to hold before the painting below, which uses the coordinates as indices into the
    // vector.
    ASSERT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= kW && r.y1 <= kH) << "inside the frame";
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) {
        ASSERT_EQ(covered[static_cast<size_t>(y * kW + x)], 0) << "rectangles overlap at " << x << "," << y;
        covered[static_cast<size_t>(y * kW + x)] = 1;
      }
  }
  for (const PixelBox& b : inBoxes) {
    // Only the part inside the frame is owed: {-10, -10, 10, 10} asks for the 100 pixels of {0, 0,
    // 10, 10}. A box with nothing inside asks for none.
    const PixelBox c = b.Intersection({0, 0, kW, kH});
    for (int y = c.y0; y < c.y1; ++y)
      for (int x = c.x0; x < c.x1; ++x) ASSERT_EQ(covered[static_cast<size_t>(y * kW + x)], 1) << x << "," << y;
  }
}

TEST(DamageRegionTest, CoversEveryBoxWithFewDisjointRectangles) {
  std::mt19937 random(7);
  // Starts from -40 to 20 past the far edge, with sizes from 0 to 60, give boxes that are empty,
  // cut by the frame's edge or wholly outside it, besides ordinary ones.
  std::uniform_int_distribution<int> x(-40, kW + 20);
  std::uniform_int_distribution<int> y(-40, kH + 20);
  std::uniform_int_distribution<int> size(0, 60);
  for (int round = 0; round < 40; ++round) {
    DamageRegion region;
    region.Reset(kW, kH);
    std::vector<PixelBox> boxes;
    // From 1 box in the first round to 118 in the last, each round on a region that was just
    // reset.
    const int count = 1 + round * 3;
    for (int i = 0; i < count; ++i) {
      const int x0 = x(random);
      const int y0 = y(random);
      boxes.push_back({x0, y0, x0 + size(random), y0 + size(random)});
      region.Add(boxes.back());
    }
    ExpectCovers(region, boxes);
  }
}

TEST(DamageRegionTest, NearBoxesJoinFarOnesStayApart) {
  struct Case {
    const char* name;
    std::vector<PixelBox> boxes;
    size_t rects;
    int64_t area;
  };
  // Areas are those of the joined rectangles, not of the pixels asked for: the two overlapping
  // boxes touch 2500 + 2500 - 100 = 4900 pixels but become one 90 x 90 rectangle of 8100. The far
  // corners would waste nearly the whole frame if joined, so they stay 400 + 400.
  const std::vector<Case> cases = {
      {"nothing", {}, 0, 0},
      {"an empty box", {{10, 10, 10, 40}}, 0, 0},
      {"a box outside the frame", {{-50, -50, -1, -1}}, 0, 0},
      {"a box cut at the frame's edge", {{-10, -10, 10, 10}}, 1, 100},
      {"one box inside another", {{0, 0, 50, 50}, {10, 10, 20, 20}}, 1, 2500},
      {"overlapping boxes", {{0, 0, 50, 50}, {40, 40, 90, 90}}, 1, 8100},
      {"side by side", {{0, 0, 50, 50}, {50, 0, 100, 50}}, 1, 5000},
      {"far corners", {{0, 0, 20, 20}, {180, 280, 200, 300}}, 2, 800},
  };
  for (const Case& c : cases) {
    DamageRegion region;
    region.Reset(kW, kH);
    for (const PixelBox& b : c.boxes) region.Add(b);
    EXPECT_EQ(region.Rects().size(), c.rects) << c.name;
    EXPECT_EQ(region.Area(), c.area) << c.name;
    ExpectCovers(region, c.boxes);
  }
}

TEST(DamageRegionTest, TheWholeFrameIsFullAndTakesNothingMore) {
  DamageRegion region;
  region.Reset(kW, kH);
  region.Add({5, 5, 10, 10});
  // The box added before must be swallowed: counted besides the whole frame it would make the area
  // 60025 instead of 60000.
  region.AddAll();
  EXPECT_TRUE(region.Full());
  region.Add({20, 20, 30, 30});
  EXPECT_TRUE(region.Full());
  EXPECT_EQ(region.Area(), int64_t{kW} * kH);
}

}  // namespace
}  // namespace tt
