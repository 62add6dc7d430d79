// The software compositor on a small frame of its own: each way a picture reaches the frame (plain
// copy, resampled, white pictures tinted as colour, coloured pictures tinted through kept copies),
// fills, triangles and the world multiply land the colours they should, and the shortcuts (skipped
// backdrop, kept tints) do not change what is drawn.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/art/Image.h"
#include "engine/render/Compositor.h"
#include "tests/engine/render/RenderFixture.h"

namespace tt::test {
namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.f};

Image Solid(int inW, int inH, Rgba8 inColor) {
  Image image(inW, inH);
  for (int y = 0; y < inH; ++y)
    for (int x = 0; x < inW; ++x) image.At(x, y) = inColor;
  return image;
}

class CompositorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    draws.Allocate(64, 64);
    draws.Clear(kGrey);
  }
  void TearDown() override {
    draws.ForgetTints();
    for (Picture& p : pictures) FreePicture(p);
  }
  const Picture& Make(const Image& inImage) {
    pictures.push_back(MakePicture(inImage));
    return pictures.back();
  }
  Rgba8 At(int inX, int inY) {
    draws.Read(frame);
    return frame.At(inX, inY);
  }

  Compositor draws;
  std::vector<Picture> pictures;
  Image frame;
};

struct TintCase {
  const char* name;
  Rgba8 picture;
  Color tint;
  bool turned;   // a quarter turn and a stretch, so the picture is resampled
  int r, g, b;   // expected over the grey frame
};

class CompositorTintTest : public CompositorTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(CompositorTintTest, LandsTheTintedColour) {
  const TintCase& c = GetParam();
  pictures.reserve(2);
  const Picture& picture = Make(Solid(16, 16, c.picture));
  const Vec2 across = c.turned ? Vec2{0, 24} : Vec2{16, 0};
  const Vec2 down = c.turned ? Vec2{-24, 0} : Vec2{0, 16};
  draws.Draw(picture, {32, 32}, across, down, c.tint);
  EXPECT_TRUE(Near(At(32, 32), c.r, c.g, c.b, 3));
  EXPECT_TRUE(Near(At(2, 2), kGrey)) << "nothing outside the picture";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CompositorTintTest,
    ::testing::Values(TintCase{"PlainCopy", {200, 100, 50, 255}, Color::White(), false, 200, 100, 50},
                      TintCase{"PlainHalfAlpha", {200, 100, 50, 255}, {1, 1, 1, 0.5f}, false, 164, 114, 89},
                      TintCase{"ColouredTinted", {200, 100, 50, 255}, {0.5f, 1, 0, 1}, false, 100, 100, 0},
                      TintCase{"TurnedColouredTinted", {200, 100, 50, 255}, {0.5f, 1, 0, 1}, true, 100, 100, 0},
                      TintCase{"WhiteAsColour", {255, 255, 255, 128}, {1, 0, 0, 1}, false, 192, 64, 64},
                      TintCase{"TurnedWhiteAsColour", {255, 255, 255, 128}, {1, 0, 0, 1}, true, 192, 64, 64},
                      TintCase{"OpaqueWhiteIsAFill", {255, 255, 255, 255}, {0, 0, 1, 1}, false, 0, 0, 255},
                      TintCase{"StretchedWhite", {255, 255, 255, 255}, {0, 1, 0, 0.5f}, true, 64, 192, 64}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

TEST_F(CompositorTest, ATintIsMadeOnceAndKept) {
  const Picture& picture = Make(Solid(8, 8, {200, 100, 50, 255}));
  for (int round = 0; round < 3; ++round) {
    draws.Clear(kGrey);
    draws.Draw(picture, {20, 20}, {8, 0}, {0, 8}, {0.5f, 0.5f, 0.5f, 1});
    draws.Draw(picture, {40, 40}, {8, 0}, {0, 8}, {1, 0, 0, 1});
    draws.Finish();  // a frame is drawn when it is finished
  }
  EXPECT_EQ(draws.TintedCopies(), 2u);
  EXPECT_TRUE(Near(At(20, 20), 100, 50, 25, 2));
  EXPECT_TRUE(Near(At(40, 40), 200, 0, 0, 2));
}

TEST_F(CompositorTest, ALargeStretchedPictureIsKeptAtItsSizeOnlyWhileTheSizeHolds) {
  // Left half red, right half blue, stretched over 600 x 600 pixels about the frame's centre.
  Image image = Solid(16, 16, {255, 0, 0, 255});
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) image.At(x, y) = {0, 0, 255, 255};
  const Picture& picture = Make(image);
  auto drawFrame = [&](float inSize) {
    draws.Clear(kGrey);
    draws.Draw(picture, {32, 32}, {inSize, 0}, {0, inSize}, {1, 1, 1, 0.5f});
  };
  drawFrame(600.f);
  const Rgba8 first = At(20, 32);  // where the halves blend into each other
  EXPECT_EQ(draws.StretchedCopies(), 0u) << "one frame at a size is not enough to keep it";
  drawFrame(600.f);
  EXPECT_EQ(draws.StretchedCopies(), 1u);
  EXPECT_TRUE(Near(At(20, 32), first.r, first.g, first.b, 2)) << "the kept copy draws the same";
  EXPECT_TRUE(Near(At(2, 32), 192, 64, 64, 3));
  EXPECT_TRUE(Near(At(61, 32), 64, 64, 192, 3));
  // Growing every frame (a tween): nothing more is kept, and the copy of the old size goes once it
  // is not drawn for two frames.
  drawFrame(610.f);
  drawFrame(620.f);
  EXPECT_EQ(draws.StretchedCopies(), 1u);
  for (int i = 3; i <= 5; ++i) drawFrame(600.f + 10.f * static_cast<float>(i));
  EXPECT_EQ(draws.StretchedCopies(), 0u);
}

TEST_F(CompositorTest, ABackdropOfTheClearColourIsSkippedOnlyOnACleanFrame) {
  const Picture& square = Make(Solid(8, 8, {255, 255, 255, 255}));
  // On a clean frame the backdrop changes nothing, so skipping it is invisible.
  draws.Draw(square, {32, 32}, {64, 0}, {0, 64}, kGrey);
  EXPECT_TRUE(Near(At(32, 32), kGrey));
  // Once something is drawn, a fill of the clear colour must cover it.
  draws.Fill(0, 0, 64, 64, {1, 0, 0, 1});
  draws.Draw(square, {32, 32}, {64, 0}, {0, 64}, kGrey);
  EXPECT_TRUE(Near(At(32, 32), kGrey)) << "the red fill is covered";
}

// The clear of a frame waits for the first draw that needs it, and an opaque draw of the whole frame
// replaces it. Each frame here is drawn twice over what the frame before left (a red that must never
// show through): once so, and once with the clear made at once; both must be the same to the pixel.
TEST(CompositorClearTest, TheClearIsMadeWheneverAnythingOfItCouldShow) {
  const Picture cover = MakePicture(Solid(64, 64, {20, 120, 220, 255}));
  const Picture shortCover = MakePicture(Solid(64, 63, {20, 120, 220, 255}));
  const Picture see = MakePicture(Solid(64, 64, {20, 120, 220, 128}));
  const Picture small = MakePicture(Solid(8, 8, {250, 200, 0, 200}));
  const ColorVertex corners[3] = {{0, 0, {0, 1, 0, 1}}, {64, 0, {0, 1, 0, 1}}, {0, 64, {0, 1, 0, 1}}};
  const int indices[3] = {0, 1, 2};
  struct Case {
    const char* name;
    std::function<void(Compositor&)> draw;
  };
  const Case cases[] = {
      {"nothing drawn", [](Compositor&) {}},
      {"an opaque picture over the whole frame", [&](Compositor& c) { c.Draw(cover, {32, 32}, {64, 0}, {0, 64}, Color::White()); }},
      {"an opaque picture a row short", [&](Compositor& c) { c.Draw(shortCover, {32, 32.5f}, {64, 0}, {0, 63}, Color::White()); }},
      {"an opaque picture a column aside", [&](Compositor& c) { c.Draw(cover, {33, 32}, {64, 0}, {0, 64}, Color::White()); }},
      {"a see-through picture over the whole frame", [&](Compositor& c) { c.Draw(see, {32, 32}, {64, 0}, {0, 64}, Color::White()); }},
      {"an opaque picture faded", [&](Compositor& c) { c.Draw(cover, {32, 32}, {64, 0}, {0, 64}, {1, 1, 1, 0.5f}); }},
      {"an opaque picture turned", [&](Compositor& c) { c.Draw(cover, {32, 32}, {0, 64}, {-64, 0}, Color::White()); }},
      {"an opaque picture stretched", [&](Compositor& c) { c.Draw(small, {32, 32}, {70, 0}, {0, 70}, Color::White()); }},
      {"an opaque fill of the whole frame", [](Compositor& c) { c.Fill(0, 0, 64, 64, {0.2f, 0.4f, 0.6f, 1}); }},
      {"an opaque fill of a part", [](Compositor& c) { c.Fill(8, 8, 20, 20, {0.2f, 0.4f, 0.6f, 1}); }},
      {"a fill of the clear colour", [](Compositor& c) { c.Fill(0, 0, 64, 64, kGrey); }},
      {"triangles", [&](Compositor& c) { c.FillTriangles(corners, indices, 3); }},
      {"a multiply", [](Compositor& c) { c.Multiply({0.5f, 1, 1, 1}); }},
      {"a part of a picture", [&](Compositor& c) { c.DrawPart(small, 0, 0, 4, 4, 10, 10, 20, 20, Color::White()); }},
      {"the cover, then more over it", [&](Compositor& c) {
         c.Draw(cover, {32, 32}, {64, 0}, {0, 64}, Color::White());
         c.Draw(small, {20, 20}, {8, 0}, {0, 8}, Color::White());
       }},
      {"the cover, then a clear of another colour", [&](Compositor& c) {
         c.Draw(cover, {32, 32}, {64, 0}, {0, 64}, Color::White());
         c.Clear({0.9f, 0.1f, 0.1f, 1});
         c.Draw(small, {20, 20}, {8, 0}, {0, 8}, Color::White());
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Image frames[2];
    for (int eager = 0; eager < 2; ++eager) {
      Compositor c;
      c.Allocate(64, 64);
      c.Clear({1, 0, 0, 1});  // the frame before
      c.FlushClear();
      c.Clear(kGrey);
      if (eager == 1) c.FlushClear();
      k.draw(c);
      c.Read(frames[eager]);
      if (eager == 0) {
        // Read and the pixels themselves agree.
        const uint32_t* pixels = c.Pixels();
        EXPECT_EQ(pixels[0] >> 16 & 0xFF, frames[0].At(0, 0).r);
      }
      c.ForgetTints();
    }
    int differing = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) differing += frames[0].At(x, y) == frames[1].At(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0);
  }
  for (const Picture* p : {&cover, &shortCover, &see, &small}) FreePicture(const_cast<Picture&>(*p));
}

// Drawing only what changed: a frame drawn after another must be what drawing it in full gives,
// whatever changed between the two, and a frame in which nothing changed draws nothing.
TEST(CompositorDamageTest, TheNextFrameIsTheFullRedrawWhateverChanged) {
  Picture a = MakePicture(Solid(16, 16, {200, 40, 40, 255}));
  Picture b = MakePicture(Solid(16, 16, {40, 40, 200, 160}));
  const Picture white = MakePicture(Solid(8, 8, {255, 255, 255, 200}));
  const int indices[3] = {0, 1, 2};
  auto corners = [](float inGreen) {
    return std::array<ColorVertex, 3>{ColorVertex{40, 40, {0, inGreen, 0, 1}}, ColorVertex{60, 40, {0, 1, 0, 0.5f}},
                                      ColorVertex{40, 60, {0, 1, 0, 1}}};
  };
  struct Case {
    const char* name;
    std::function<void(Compositor&, bool)> draw;  // the frame before (false) and after (true)
    std::function<void()> between = {};
    bool nothingChanged = false;
    bool whole = false;  // the change covers the whole frame
  };
  const Case cases[] = {
      {"nothing changed", [&](Compositor& c, bool) { c.Draw(a, {20, 20}, {16, 0}, {0, 16}, Color::White()); }, {}, true},
      {"a picture moved", [&](Compositor& c, bool after) { c.Draw(a, {after ? 30.f : 20.f, 20}, {16, 0}, {0, 16}, Color::White()); }},
      {"a tint changed", [&](Compositor& c, bool after) { c.Draw(a, {20, 20}, {16, 0}, {0, 16}, {1, after ? 0.5f : 1.f, 1, 1}); }},
      {"a fade", [&](Compositor& c, bool after) { c.Draw(white, {20, 20}, {16, 0}, {0, 16}, {1, 1, 1, after ? 0.3f : 0.6f}); }},
      {"a turn under another picture", [&](Compositor& c, bool after) {
         c.Draw(a, {30, 30}, {after ? 14.f : 16.f, after ? 8.f : 0.f}, {after ? -8.f : 0.f, 16}, Color::White());
         c.Draw(b, {36, 36}, {16, 0}, {0, 16}, Color::White());
       }},
      {"two pictures swap their order", [&](Compositor& c, bool after) {
         c.Draw(after ? b : a, {30, 30}, {16, 0}, {0, 16}, Color::White());
         c.Draw(after ? a : b, {36, 36}, {16, 0}, {0, 16}, Color::White());
       }},
      {"one picture gone, another new", [&](Compositor& c, bool after) {
         c.Draw(b, {10, 50}, {16, 0}, {0, 16}, Color::White());
         if (!after) c.Draw(a, {30, 30}, {16, 0}, {0, 16}, Color::White());
         c.Fill(0, 0, 64, 8, {0, 0, 0, 0.5f});
         if (after) c.Draw(a, {50, 12}, {16, 0}, {0, 16}, Color::White());
       }},
      {"a picture painted again where the old one was",
       [&](Compositor& c, bool) { c.Draw(a, {20, 20}, {16, 0}, {0, 16}, Color::White()); },
       [&] {
         FreePicture(a);
         a = MakePicture(Solid(16, 16, {40, 200, 40, 255}));
       }},
      {"a triangle's corner changed colour", [&](Compositor& c, bool after) {
         const auto v = corners(after ? 0.2f : 1.f);
         c.FillTriangles(v.data(), indices, 3);
       }},
      {"the lights changed", [&](Compositor& c, bool after) {
         c.Draw(a, {20, 20}, {16, 0}, {0, 16}, Color::White());
         c.Multiply({after ? 0.5f : 0.8f, 0.8f, 0.8f, 1});
       },
       {}, false, true},
      {"the clear colour changed", [&](Compositor& c, bool after) {
         if (after) c.Clear({0.1f, 0.2f, 0.3f, 1});
         c.Draw(a, {20, 20}, {16, 0}, {0, 16}, Color::White());
       },
       {}, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Compositor full;
    full.SetDamageTracking(false);
    Compositor damage;
    damage.SetMirror(&full);
    damage.Allocate(64, 64);
    damage.Clear(kGrey);
    k.draw(damage, false);
    damage.Finish();
    // Drawn at once over the finished frame, and gone in the next.
    damage.Draw(b, {50, 50}, {16, 0}, {0, 16}, Color::White());
    if (k.between) k.between();
    damage.Clear(kGrey);
    k.draw(damage, true);
    Image drawn;
    Image whole;
    damage.Read(drawn);
    full.Read(whole);
    int differing = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) differing += drawn.At(x, y) == whole.At(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(damage.LastDamage().Full(), k.whole) << "only what changed is drawn again";
    if (k.nothingChanged) {
      damage.Clear(kGrey);
      k.draw(damage, true);
      damage.Finish();
      EXPECT_TRUE(damage.LastDamage().Empty());
    }
    damage.SetMirror(nullptr);
  }
  FreePicture(a);
  FreePicture(b);
  FreePicture(const_cast<Picture&>(white));
}

TEST_F(CompositorTest, TrianglesBlendTheirCornersAndMultiplyDarkens) {
  const ColorVertex corners[3] = {{0, 0, {1, 0, 0, 1}}, {64, 0, {1, 0, 0, 1}}, {0, 64, {1, 0, 0, 1}}};
  const int indices[3] = {0, 1, 2};
  draws.FillTriangles(corners, indices, 3);
  EXPECT_TRUE(Near(At(10, 10), 255, 0, 0));
  EXPECT_TRUE(Near(At(60, 60), kGrey)) << "outside the triangle";
  draws.Multiply({0.5f, 1, 1, 1});
  EXPECT_TRUE(Near(At(10, 10), 128, 0, 0));
  EXPECT_TRUE(Near(At(60, 60), 64, 128, 128));
}

TEST_F(CompositorTest, APartOfAPictureLandsOnItsRectangleOnly) {
  // Left half red, right half blue; the right half stretched over a 20 x 20 square.
  Image image = Solid(16, 16, {255, 0, 0, 255});
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) image.At(x, y) = {0, 0, 255, 255};
  const Picture& picture = Make(image);
  draws.DrawPart(picture, 8, 0, 8, 16, 10, 10, 20, 20, Color::White());
  EXPECT_TRUE(Near(At(20, 20), 0, 0, 255));
  EXPECT_TRUE(Near(At(11, 11), 0, 0, 255, 40)) << "the left half stays off the rectangle";
  EXPECT_TRUE(Near(At(8, 20), kGrey));
  EXPECT_TRUE(Near(At(32, 20), kGrey));
}

TEST_F(CompositorTest, OnlyTheVisiblePartOfAPictureIsKept) {
  Image image = Solid(32, 32, {0, 0, 0, 0});
  for (int y = 10; y < 14; ++y)
    for (int x = 20; x < 26; ++x) image.At(x, y) = {0, 255, 0, 255};
  const Picture& picture = Make(image);
  EXPECT_EQ(picture.width, 6);
  EXPECT_EQ(picture.height, 4);
  // Drawn at twice its size with its top-left corner at (0, 0): the green lands at 40..52, 20..28.
  draws.Draw(picture, {32, 32}, {64, 0}, {0, 64}, Color::White());
  EXPECT_TRUE(Near(At(46, 24), 0, 255, 0));
  EXPECT_TRUE(Near(At(36, 24), kGrey));
  EXPECT_TRUE(Near(At(46, 32), kGrey));
}


struct PlacementCase {
  const char* name;
  Vec2 centre;
  Vec2 across;
  Vec2 down;
  int left, top, right, bottom;  // the first and last pixel rows and columns it should cover
};

class CompositorPlacementTest : public CompositorTest, public ::testing::WithParamInterface<PlacementCase> {};

// A picture lands on the box its placement names, not a pixel beside it: each edge's pixel just
// inside is mostly the picture, the one just outside mostly the frame, on all four sides alike (a
// half-pixel slip in the sampling shows on one side of each pair).
TEST_P(CompositorPlacementTest, CoversExactlyItsBox) {
  const PlacementCase& c = GetParam();
  // A red picture as it is, and a white one tinted red with a touch of transparency at its rim
  // (white pictures are drawn as their tint through their coverage, another way through pixman).
  Image white = Solid(4, 4, {255, 255, 255, 255});
  white.At(0, 0) = {255, 255, 255, 250};
  const struct {
    const char* what;
    Image image;
    Color tint;
  } kinds[] = {{"red picture", Solid(4, 4, {255, 0, 0, 255}), Color::White()}, {"white picture", white, {1, 0, 0, 1}}};
  for (const auto& p : kinds) {
    draws.Clear(kGrey);
    draws.Draw(Make(p.image), c.centre, c.across, c.down, p.tint);
    const int midX = (c.left + c.right) / 2;
    const int midY = (c.top + c.bottom) / 2;
    auto mostlyRed = [this](int inX, int inY) { return At(inX, inY).g < 64; };
    const std::string what = std::string(c.name) + ", " + p.what;
    EXPECT_TRUE(mostlyRed(c.left, midY)) << what << ": left edge";
    EXPECT_TRUE(mostlyRed(c.right, midY)) << what << ": right edge";
    EXPECT_TRUE(mostlyRed(midX, c.top)) << what << ": top edge";
    EXPECT_TRUE(mostlyRed(midX, c.bottom)) << what << ": bottom edge";
    EXPECT_FALSE(mostlyRed(c.left - 1, midY)) << what << ": left of it";
    EXPECT_FALSE(mostlyRed(c.right + 1, midY)) << what << ": right of it";
    EXPECT_FALSE(mostlyRed(midX, c.top - 1)) << what << ": above it";
    EXPECT_FALSE(mostlyRed(midX, c.bottom + 1)) << what << ": below it";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, CompositorPlacementTest,
    ::testing::Values(PlacementCase{"plain copy", {20, 20}, {4, 0}, {0, 4}, 18, 18, 21, 21},
                      PlacementCase{"twice its size", {20, 20}, {8, 0}, {0, 8}, 16, 16, 23, 23},
                      PlacementCase{"stretched unevenly", {30, 20}, {20, 0}, {0, 6}, 20, 17, 39, 22},
                      PlacementCase{"on a half pixel", {20.5f, 20.5f}, {9, 0}, {0, 9}, 16, 16, 24, 24},
                      PlacementCase{"a quarter turn", {20, 20}, {0, 8}, {-8, 0}, 16, 16, 23, 23},
                      PlacementCase{"mirrored", {20, 20}, {-8, 0}, {0, 8}, 16, 16, 23, 23},
                      PlacementCase{"upside down", {20, 20}, {-8, 0}, {0, -8}, 16, 16, 23, 23}),
    [](const ::testing::TestParamInfo<PlacementCase>& inInfo) {
      std::string name = inInfo.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
}  // namespace tt::test
