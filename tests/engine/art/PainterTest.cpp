// The art painter: outline distances, gradients, edge coverage and compositing at known pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/art/Painter.h"

namespace tt {
namespace {

// Each test paints or measures simple geometry whose answer can be worked out by hand, then
// compares single points or pixels. Distances are signed: negative inside a shape, zero on its
// outline, positive outside. Painting tests fill a Painter and read it back either as float pixels
// through At, or through ToImage as 8-bit colours with straight alpha. Table-driven tests carry a
// label in each row, which is printed when that row fails.
struct DistanceCase {
  const char* what;
  Shape shape;
  Point at;
  float expected;
};

TEST(ShapeTest, SignedDistancesAtKnownPoints) {
  // An L made of two arms: its notch (top right) is outside although it lies inside the bounding box.
  const Shape ell = Shape::Polygon({{0, 0}, {4, 0}, {4, 6}, {10, 6}, {10, 10}, {0, 10}});
  // Sizes are half extents and radii, while a stroke's last number is its full width: the line of
  // width 2 reaches 1 to each side, so (5, 3) is 3 - 1 = 2 away. The arc's nearest point to (0,
  // -5) is its start (5, 0), giving 5√2 - 1. Cut removes the side its second vector points to and
  // takes the larger distance: at (0, -2) the circle gives -1 and the cut 2, so 2.
  const DistanceCase cases[] = {
      {"circle centre", Shape::Circle({5, 5}, 3), {5, 5}, -3},
      {"circle outside", Shape::Circle({5, 5}, 3), {5, 10}, 2},
      {"ellipse on its long edge", Shape::Ellipse({0, 0}, 6, 2), {6, 0}, 0},
      {"ellipse on its short edge", Shape::Ellipse({0, 0}, 6, 2), {0, -2}, 0},
      {"ellipse turned upright", Shape::Ellipse({0, 0}, 6, 2, 90), {0, 6}, 0},
      {"box side", Shape::RoundRect({0, 0}, 4, 2, 0), {6, 0}, 2},
      {"box inside", Shape::RoundRect({0, 0}, 4, 2, 0), {0, 0}, -2},
      {"rounded corner", Shape::RoundRect({0, 0}, 4, 4, 2), {4, 4}, 2.f * 1.41421356f - 2.f},
      {"polygon arm", ell, {2, 3}, -2},
      {"polygon notch", ell, {7, 3}, 3},
      {"polygon below", ell, {5, 12}, 2},
      {"taper, wide end", Shape::Taper({0, 0}, 4, {10, 0}, 1), {-6, 0}, 2},
      {"taper, narrow end", Shape::Taper({0, 0}, 4, {10, 0}, 1), {13, 0}, 2},
      {"segment side", Shape::Line({0, 0}, {10, 0}, 2), {5, 3}, 2},
      {"segment cap", Shape::Line({0, 0}, {10, 0}, 2), {13, 0}, 2},
      {"arc within its sweep", Shape::Arc({0, 0}, 5, 0, 90, 2), {0, 8}, 2},
      {"arc past its end", Shape::Arc({0, 0}, 5, 0, 90, 2), {0, -5}, 5.f * 1.41421356f - 1.f},
      {"ring inside its hole", Shape::Ring({0, 0}, 5, 2), {0, 0}, 4},
      {"grown circle", Shape::Circle({0, 0}, 3).Grown(1), {5, 0}, 1},
      {"moved circle", Shape::Circle({0, 0}, 3).Moved(10, 0), {10, 0}, -3},
      {"cut keeps the lower half", Shape::Circle({0, 0}, 3).Cut({0, 0}, {0, -1}), {0, -2}, 2},
      {"cut leaves the other half", Shape::Circle({0, 0}, 3).Cut({0, 0}, {0, -1}), {0, 2}, -1},
  };
  for (const DistanceCase& c : cases) {
    EXPECT_NEAR(c.shape.Distance(c.at), c.expected, 1e-3f) << c.what;
  }
}

TEST(ShapeTest, BoundsHoldTheWholeShape) {
  // Rotation, growth and moving each change the extent, so a box computed from the unturned or
  // unmoved shape would miss some points.
  const Shape shapes[] = {Shape::Ellipse({20, 20}, 8, 3, 30), Shape::RoundRect({20, 20}, 6, 2, 1, 45),
                          Shape::Taper({10, 10}, 2, {30, 25}, 5), Shape::Arc({20, 20}, 8, 200, 300, 3),
                          Shape::Polygon({{5, 5}, {30, 12}, {18, 35}}).Grown(2).Moved(1, -2)};
  for (const Shape& s : shapes) {
    const Box b = s.Bounds();
    for (float y = 0; y < 40; y += 0.25f) {
      for (float x = 0; x < 40; x += 0.25f) {
        // Only points inside or on the outline are tested, so this catches a box that is too
        // small, not one that is too large.
        if (s.Distance({x, y}) <= 0) {
          // ASSERT stops at the first stray point instead of reporting up to 25600 samples for
          // each shape.
          ASSERT_TRUE(x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1) << x << "," << y;
        }
      }
    }
  }
}

TEST(PaintTest, GradientsRunBetweenTheirStops) {
  const Color red{1, 0, 0, 1};
  const Color blue{0, 0, 1, 1};
  const Paint linear = Paint::Linear({0, 0}, {10, 0}, red, blue);
  EXPECT_NEAR(linear.At({-5, 3}).r, 1.f, 1e-6f);  // clamped before the start
  // Only the position along the axis counts: (5, 3) projects to 5 of 10, so red and blue are each
  // half, whatever y is.
  EXPECT_NEAR(linear.At({5, 3}).r, 0.5f, 0.01f);
  EXPECT_NEAR(linear.At({5, 3}).b, 0.5f, 0.01f);
  EXPECT_NEAR(linear.At({15, 0}).b, 1.f, 1e-6f);  // clamped past the end

  Paint radial = Paint::Radial({0, 0}, 10, Color{1, 1, 1, 1}, Color{1, 1, 1, 0});
  // The sample at distance 5 of radius 10 lands exactly on this stop. Without it the middle would
  // still hold white, and red would not be 0.
  radial.Stop(0.5f, Color{0, 1, 0, 1});
  EXPECT_NEAR(radial.At({0, 0}).a, 1.f, 1e-6f);
  EXPECT_NEAR(radial.At({0, 5}).r, 0.f, 0.01f);
  EXPECT_NEAR(radial.At({0, 5}).g, 1.f, 0.01f);
  EXPECT_NEAR(radial.At({10, 0}).a, 0.f, 1e-6f);

  // A translucent stop comes out premultiplied.
  const Premul half = Paint(Color{1, 0.5f, 0, 0.5f}).At({0, 0});
  // Each colour channel is multiplied by alpha: red 1 × 0.5 = 0.5, green 0.5 × 0.5 = 0.25, and
  // alpha itself stays 0.5.
  EXPECT_NEAR(half.r, 0.5f, 1e-6f);
  EXPECT_NEAR(half.g, 0.25f, 1e-6f);
  EXPECT_NEAR(half.a, 0.5f, 1e-6f);
}

struct CompositeCase {
  const char* what;
  Color below;  // painted first over the whole canvas (alpha 0 = nothing)
  Color above;
  Blend blend;
  Rgba8 expected;
};

TEST(PainterTest, CompositingAtKnownPixels) {
  // Half white over half black: alpha is 0.5 + 0.5 × 0.5 = 0.75, or 191; the premultiplied grey
  // 0.5 divided by 0.75 gives 0.667, or 170. Erase and Inside change only the alpha and ignore the
  // colour above: 1 × (1 - 0.5) gives 128, and 1 × 0.25 gives 64.
  const CompositeCase cases[] = {
      {"half blue over red", {1, 0, 0, 1}, {0, 0, 1, 0.5f}, Blend::Over, {128, 0, 128, 255}},
      {"half blue over nothing keeps pure blue",
       {0, 0, 0, 0},
       {0, 0, 1, 0.5f},
       Blend::Over,
       {0, 0, 255, 128}},
      {"half white over half black", {0, 0, 0, 0.5f}, {1, 1, 1, 0.5f}, Blend::Over, {170, 170, 170, 191}},
      {"atop nothing paints nothing", {0, 0, 0, 0}, {1, 0, 0, 1}, Blend::Atop, {0, 0, 0, 0}},
      {"atop keeps the alpha below", {0, 0, 1, 0.5f}, {0, 1, 0, 1}, Blend::Atop, {0, 255, 0, 128}},
      {"half erase", {1, 0, 0, 1}, {0, 0, 0, 0.5f}, Blend::Erase, {255, 0, 0, 128}},
      {"inside a quarter", {1, 0, 0, 1}, {1, 1, 1, 0.25f}, Blend::Inside, {255, 0, 0, 64}},
  };
  for (const CompositeCase& c : cases) {
    Painter p(3, 3, 1.f);
    // The box spans -3.5 to 6.5, far beyond the canvas, so the centre pixel is fully covered and
    // the result depends on blending alone.
    const Shape all = Shape::RoundRect({1.5f, 1.5f}, 5, 5, 0);
    if (c.below.a > 0) p.Fill(all, c.below);
    p.Fill(all, c.above, 0.f, c.blend);
    EXPECT_EQ(p.ToImage().At(1, 1), c.expected) << c.what;
  }
}

TEST(PainterTest, EdgesAreAntiAliasedOverOnePixel) {
  // A box whose right edge runs through the middle of pixel 2: that pixel is half covered.
  Painter p(5, 1, 1.f);
  // The box ends at x = 2.5, the centre of pixel 2, where the distance is 0 and coverage one half.
  // The centres of pixels 1 and 3 lie a whole pixel to either side, so they are full and empty.
  // The half height of 5 keeps the top and bottom edges away from the single row.
  p.Fill(Shape::RoundRect({0, 0.5f}, 2.5f, 5, 0), Color{1, 1, 1, 1});
  const Image img = p.ToImage();
  EXPECT_EQ(img.At(1, 0).a, 255);
  EXPECT_EQ(img.At(2, 0).a, 128);
  EXPECT_EQ(img.At(3, 0).a, 0);
}

TEST(PainterTest, UnitsScaleToPixels) {
  // The same 100-unit drawing at 10 px and at 40 px covers the same share of the picture.
  for (int size : {10, 40}) {
    // The last argument is pixels per unit: 0.1 for the small canvas and 0.4 for the large one.
    Painter p(size, size, static_cast<float>(size) / 100.f);
    p.Fill(Shape::RoundRect({25, 50}, 25, 50, 0), Color{1, 1, 1, 1});  // the left half
    const Image img = p.ToImage();
    // The edge at 50 units falls on a pixel border, at 5 or 20 pixels, so the pixels on either
    // side are fully covered or empty with no partial one between.
    EXPECT_EQ(img.At(size / 2 - 1, size / 2).a, 255) << size;
    EXPECT_EQ(img.At(size / 2, size / 2).a, 0) << size;
  }
}

TEST(PainterTest, ShapesPartlyOffTheCanvasPaintOnlyTheirVisiblePart) {
  Painter p(8, 8, 1.f);
  // This circle touches no pixel at all; the next two are centred on opposite corners, so a
  // quarter of each is visible.
  p.Fill(Shape::Circle({-100, -100}, 5), Color{1, 0, 0, 1});
  p.Fill(Shape::Circle({0, 0}, 3), Color{1, 0, 0, 1});
  p.Fill(Shape::Circle({8, 8}, 3), Color{0, 0, 1, 1}, 2.f);
  const Image img = p.ToImage();
  EXPECT_EQ(img.At(0, 0).a, 255);
  EXPECT_EQ(img.At(7, 7).b, 255);
  EXPECT_EQ(img.At(4, 0).a, 0);
  EXPECT_EQ(img.At(0, 4).a, 0);
}

TEST(PainterTest, FeatherSoftensTheEdge) {
  Painter hard(40, 1, 1.f);
  Painter soft(40, 1, 1.f);
  const Shape left = Shape::RoundRect({0, 0.5f}, 20, 5, 0);
  hard.Fill(left, Color{1, 1, 1, 1});
  soft.Fill(left, Color{1, 1, 1, 1}, 8.f);
  // Counts the pixels of row 0 that are neither clear nor opaque, which is the width of the soft
  // edge.
  auto partial = [](const Image& inImage) {
    int n = 0;
    for (int x = 0; x < inImage.Width(); ++x)
      n += (inImage.At(x, 0).a > 0 && inImage.At(x, 0).a < 255) ? 1 : 0;
    return n;
  };
  EXPECT_LE(partial(hard.ToImage()), 1);
  // The bound is below the feather width of 8, so the test does not depend on how the ramp's faint
  // ends round.
  EXPECT_GE(partial(soft.ToImage()), 6);
}

TEST(PainterTest, LayersCompositeWithOpacityAndOffset) {
  Painter base(4, 4, 1.f);
  base.Fill(Shape::RoundRect({2, 2}, 2, 2, 0), Color{1, 0, 0, 1});
  Painter layer(4, 4, 1.f);
  layer.Fill(Shape::RoundRect({0.5f, 0.5f}, 0.5f, 0.5f, 0), Color{0, 0, 1, 1});  // just pixel (0, 0)
  // The layer's pixel (0, 0) lands on (2, 1) at half opacity, mixing half red with half blue. The
  // check at (0, 0) would fail if the offset were ignored.
  base.Draw(layer, 0.5f, Blend::Over, 2, 1);
  const Image img = base.ToImage();
  EXPECT_EQ(img.At(2, 1), (Rgba8{128, 0, 128, 255}));
  EXPECT_EQ(img.At(0, 0), (Rgba8{255, 0, 0, 255}));
}

TEST(PainterTest, ClearedCanvasCanBeReused) {
  Painter p(6, 6, 1.f);
  p.Fill(Shape::Circle({3, 3}, 2), Color{1, 0, 0, 1});
  p.Clear();
  // Atop paints only where alpha already exists, so any red left behind by Clear would show up
  // here as green.
  p.Fill(Shape::Circle({3, 3}, 3), Color{0, 1, 0, 1}, 0.f, Blend::Atop);  // nothing to paint on
  for (int y = 0; y < 6; ++y) {
    // Reads the float pixels, because a tiny leftover alpha would round to 0 in the 8-bit image.
    for (int x = 0; x < 6; ++x) ASSERT_EQ(p.At(x, y).a, 0.f) << x << "," << y;
  }
  p.Fill(Shape::RoundRect({1, 1}, 1, 1, 0), Color{0, 0, 1, 1});
  EXPECT_EQ(p.ToImage().At(0, 0), (Rgba8{0, 0, 255, 255}));
}

TEST(PainterTest, DrawingInsideALayerKeepsOnlyWhereTheLayerIs) {
  Painter base(6, 1, 1.f);
  base.Fill(Shape::RoundRect({3, 0.5f}, 3, 5, 0), Color{1, 1, 0, 1});  // all six pixels
  Painter mask(6, 1, 1.f);
  mask.Fill(Shape::RoundRect({1, 0.5f}, 1, 5, 0), Color{1, 1, 1, 1});  // pixels 0 and 1
  // Inside must also clear base pixels the moved layer does not reach: pixels 0 and 1 map to -2
  // and -1 in the layer and count as empty.
  base.Draw(mask, 1.f, Blend::Inside, 2, 0);                           // moved onto pixels 2 and 3
  const Image img = base.ToImage();
  const int expected[6] = {0, 0, 255, 255, 0, 0};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(img.At(x, 0).a, expected[x]) << x;
}

TEST(PainterTest, ClearPixelsBesidePaintCarryItsColour) {
  Painter p(6, 1, 1.f);
  p.Fill(Shape::RoundRect({1.5f, 0.5f}, 1.5f, 5, 0), Color{0, 1, 0, 1});  // pixels 0..2
  const Image img = p.ToImage();
  // The clear pixel takes its painted neighbour's colour at alpha 0, so smooth scaling does not
  // blend a dark rim into the edge. Pixel 5 is too far from the paint and stays zero.
  EXPECT_EQ(img.At(3, 0), (Rgba8{0, 255, 0, 0}));
  EXPECT_EQ(img.At(5, 0), (Rgba8{0, 0, 0, 0}));
}

TEST(PainterTest, ACanvasHoldingSomeRowsPaintsThemAsTheWholeCanvasDoes) {
  // Every blend and a layer, on a canvas holding rows 7..18 of 30 and on the whole canvas. Edges,
  // soft feathers and the clear fringe next to painted pixels must agree row for row.
  const auto paint = [](Painter& p) {
    // The gradient runs down the canvas, so rows painted with a wrong vertical offset would differ
    // in colour.
    p.Fill(Shape::Circle({12, 12}, 9), Paint::Linear({0, 0}, {0, 30}, Color{1, 0.5f, 0.25f, 1}, Color{0.25f, 0.5f, 1, 1}), 2.f);
    p.Fill(Shape::RoundRect({20, 15}, 6, 4, 1), Color{0.2f, 0.75f, 0.4f, 1}, 0.f, Blend::Atop, 0.7f);
    p.Fill(Shape::Circle({10, 10}, 3), Color{0, 0, 0, 1}, 0.5f, Blend::Erase);
    // The layer is made from p, so the same steps serve both the whole canvas and the partial one.
    Painter layer = p.Layer();
    layer.Fill(Shape::Ellipse({15, 18}, 8, 3, 30), Color{1, 1, 1, 1}, 1.f);
    layer.Fill(Shape::Circle({15, 18}, 1.5f), Color{0, 0, 0, 1}, 0.f, Blend::Erase);
    p.Draw(layer, 0.5f);
    p.Fill(Shape::Circle({14, 14}, 11), Color{1, 1, 1, 1}, 1.f, Blend::Inside);
  };
  Painter whole(30, 30, 1.f);
  paint(whole);
  // Holds rows 7 up to but not including 19, which is 12 rows.
  Painter rows(30, 30, 1.f, 7, 19);
  paint(rows);
  ASSERT_EQ(rows.Width(), 30);
  // Width and Height still describe the full picture, while the image made from it has only the
  // held rows.
  ASSERT_EQ(rows.Height(), 30);
  const Image a = whole.ToImage();
  const Image b = rows.ToImage();
  ASSERT_EQ(b.Height(), 12);
  // The held rows' first and last take their fringe from rows the canvas does not hold, so only the
  // rows inside are compared for the picture; the float pixels must agree on every held row.
  for (int y = 7; y < 19; ++y) {
    for (int x = 0; x < 30; ++x) {
      // Exact equality is intended: a held row must go through the same arithmetic as in the whole
      // canvas. At takes full-canvas coordinates on both.
      EXPECT_EQ(rows.At(x, y).a, whole.At(x, y).a) << x << "," << y;
      EXPECT_EQ(rows.At(x, y).r, whole.At(x, y).r) << x << "," << y;
      if (y > 7 && y < 18) {
        // Image rows count from the first held row, so canvas row 8 is row 1 of b.
        EXPECT_EQ(b.At(x, y - 7), a.At(x, y)) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace tt
