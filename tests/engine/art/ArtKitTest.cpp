// The art kit's pictures: every name paints at the size asked for, edges are smooth, and the pieces
// that the game swaps or layers (blink frames, the face overlay) line up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/art/ArtKit.h"
#include "engine/art/ArtPieces.h"
#include "engine/art/Painter.h"

namespace tt {
namespace {

int CountAlpha(const Image& inImage, int inLo, int inHi) {
  int n = 0;
  for (int y = 0; y < inImage.Height(); ++y) {
    for (int x = 0; x < inImage.Width(); ++x) {
      const int a = inImage.At(x, y).a;
      n += (a >= inLo && a <= inHi) ? 1 : 0;
    }
  }
  return n;
}

bool IsBackdrop(const std::string& inName) { return inName.rfind("Backdrop", 0) == 0; }

TEST(ArtKitTest, EveryNamePaintsAPictureOfTheRequestedHeight) {
  std::set<std::string> seen;
  for (const std::string& name : ArtKit::Names()) {
    EXPECT_TRUE(seen.insert(name).second) << "listed twice: " << name;
    EXPECT_TRUE(ArtKit::Has(name)) << name;
    for (int size : {24, 97, 256}) {
      const Image img = ArtKit::Paint(name, size);
      ASSERT_FALSE(img.Empty()) << name << " at " << size;
      EXPECT_EQ(img.Height(), size) << name;
      EXPECT_GE(img.Width(), 1) << name;  // square, wider or narrower, with the height as asked
      const int painted = CountAlpha(img, 1, 255);
      EXPECT_GT(painted, img.Width() * size / 50) << name << " at " << size << " is nearly blank";
      if (IsBackdrop(name)) {
        // A backdrop fills its frame: nothing behind it may show through.
        EXPECT_EQ(CountAlpha(img, 255, 255), img.Width() * img.Height()) << name << " at " << size;
      } else if (img.Width() >= 8) {
        // Pictures are cut-outs: something around them stays clear (the particle square is the
        // exception only in its corners).
        EXPECT_LT(painted, img.Width() * img.Height()) << name << " at " << size << " has no clear pixel";
      }
    }
  }
  EXPECT_TRUE(ArtKit::Has("BallEyesOpen"));
  EXPECT_TRUE(ArtKit::Has("SplashLogo"));
}

TEST(ArtKitTest, UnknownNamesAndSizesGiveAnEmptyImage) {
  for (const char* name : {"", "NoSuchPicture", "balleyesopen", "BallEyesOpen "}) {
    EXPECT_FALSE(ArtKit::Has(name)) << '"' << name << '"';
    EXPECT_TRUE(ArtKit::Paint(name, 64).Empty()) << '"' << name << '"';
  }
  EXPECT_TRUE(ArtKit::Paint("Bubble", 0).Empty());
  EXPECT_TRUE(ArtKit::Paint("Bubble", -5).Empty());
}

TEST(ArtKitTest, WideAndTallPicturesKeepTheirShape) {
  const Image logo = ArtKit::Paint("SplashLogo", 100);
  EXPECT_GT(logo.Width(), 2 * logo.Height());
  const Image comet = ArtKit::Paint("Comet", 100);
  EXPECT_GT(comet.Width(), comet.Height());
  const Image rail = ArtKit::Paint("Rail", 40);
  EXPECT_EQ(rail.Width(), 16 * 40);
  const Image post = ArtKit::Paint("Post", 100);  // tall pictures keep theirs too
  EXPECT_EQ(post.Width(), 17);
}

TEST(ArtKitTest, PaintingIsRepeatable) {
  for (const char* name : {"BallEyesHalf", "Bubble", "SplashLogo"}) {
    const Image a = ArtKit::Paint(name, 80);
    const Image b = ArtKit::Paint(name, 80);
    ASSERT_EQ(a.Width(), b.Width());
    EXPECT_TRUE(std::equal(a.Data(), a.Data() + a.Width() * a.Height(), b.Data())) << name;
  }
}

TEST(ArtKitTest, EdgesAreAntiAliasedButSharp) {
  // Across the middle row of the plain circle, alpha climbs from clear to solid within two pixels.
  const int size = 64;
  const Image circle = ArtKit::Paint("Circle", size);
  const int y = size / 2;
  int firstPainted = -1, firstSolid = -1;
  for (int x = 0; x < size; ++x) {
    if (firstPainted < 0 && circle.At(x, y).a > 0) firstPainted = x;
    if (firstSolid < 0 && circle.At(x, y).a == 255) firstSolid = x;
  }
  ASSERT_GE(firstPainted, 0);
  EXPECT_LE(firstSolid - firstPainted, 2);
  EXPECT_EQ(circle.At(0, 0).a, 0);

  // Every picture but the frame-filling backdrops has soft edge pixels somewhere, none is a hard
  // cut-out.
  for (const std::string& name : ArtKit::Names()) {
    if (IsBackdrop(name)) continue;
    EXPECT_GT(CountAlpha(ArtKit::Paint(name, 64), 1, 254), 0) << name;
  }
}

TEST(ArtKitTest, BubbleIsClearInTheMiddleAndBallIsSolid) {
  const int size = 128;
  const Image bubble = ArtKit::Paint("Bubble", size);
  const Image ball = ArtKit::Paint("BallEyesOpen", size);
  const int c = size / 2;
  EXPECT_LT(bubble.At(c, c).a, 50);
  EXPECT_GT(bubble.At(c, 2).a, bubble.At(c, c).a);  // the rim is denser than the middle
  for (int x : {c, 8, size - 9}) EXPECT_EQ(ball.At(x, c).a, 255) << x;
  EXPECT_EQ(ball.At(0, 0).a, 0);
  EXPECT_EQ(bubble.At(0, 0).a, 0);
}

TEST(ArtKitTest, BlinkFramesDifferOnlyAroundTheEyes) {
  const int size = 128;
  const Image open = ArtKit::Paint("BallEyesOpen", size);
  const Image half = ArtKit::Paint("BallEyesHalf", size);
  const Image closed = ArtKit::Paint("BallEyesClosed", size);
  // The eyes sit in a band across the upper middle of the ball; outside it the frames are equal.
  const int top = size * 20 / 100;
  const int bottom = size * 62 / 100;
  for (const Image* frame : {&half, &closed}) {
    int differing = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (open.At(x, y) == frame->At(x, y)) continue;
        ++differing;
        ASSERT_TRUE(y >= top && y < bottom) << "frames differ at " << x << "," << y;
      }
    }
    EXPECT_GT(differing, size * size / 50);
  }
}

TEST(ArtKitTest, FaceOverlayLinesUpWithTheBall) {
  // Drawing "EyesOpen" over "Ball" gives "BallEyesOpen", so the game may tint the ball alone and lay
  // the untinted face on top; and the overlay is clear beyond the face, so the tint shows there.
  const int size = 96;
  const Image ball = ArtKit::Paint("Ball", size);
  const Image face = ArtKit::Paint("EyesOpen", size);
  const Image both = ArtKit::Paint("BallEyesOpen", size);
  int worst = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgba8 b = ball.At(x, y);
      const Rgba8 f = face.At(x, y);
      const float fa = f.a / 255.f;
      auto over = [fa](uint8_t inTop, uint8_t inBottom) {
        return static_cast<int>(inTop * fa + inBottom * (1.f - fa) + 0.5f);
      };
      if (b.a != 255) continue;  // compare where the ball is solid
      worst =
          std::max({worst, std::abs(over(f.r, b.r) - both.At(x, y).r),
                    std::abs(over(f.g, b.g) - both.At(x, y).g), std::abs(over(f.b, b.b) - both.At(x, y).b)});
    }
  }
  EXPECT_LE(worst, 3);
  EXPECT_EQ(face.At(size / 2, size * 9 / 10).a, 0);  // lower ball, below the smile
  EXPECT_EQ(face.At(size / 2, size / 20).a, 0);      // top of the ball
}

TEST(ArtKitTest, LitBulbIsBrighterThanDimBulb) {
  const int size = 64;
  auto warmth = [size](const Image& inImage) {
    long sum = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const Rgba8 p = inImage.At(x, y);
        sum += (p.r + p.g - 2 * p.b) * p.a / 255;
      }
    }
    return sum;
  };
  EXPECT_GT(warmth(ArtKit::Paint("BulbLit", size)),
            warmth(ArtKit::Paint("BulbDim", size)) + size * size * 10);
}

TEST(ArtKitTest, BackdropsPaintedInBandsMatchPaintingThemWhole) {
  // Backdrops are painted a band of rows at a time; every pixel, band edges and the machine's gear
  // layers included, must come out as on one whole canvas. 601 rows leave a short last band.
  struct Case {
    const char* name;
    void (*paint)(Painter&);
  };
  const Case cases[] = {
      {"BackdropBalls", art::PaintBackdropBalls},     {"BackdropBubbles", art::PaintBackdropBubbles},
      {"BackdropSpace", art::PaintBackdropSpace},     {"BackdropNumbers", art::PaintBackdropNumbers},
      {"BackdropMusic", art::PaintBackdropMusic},     {"BackdropMachine", art::PaintBackdropMachine},
      {"BackdropGarden", art::PaintBackdropGarden},   {"BackdropPinball", art::PaintBackdropPinball},
  };
  constexpr int kHeight = 601;
  for (const Case& c : cases) {
    const Image banded = ArtKit::Paint(c.name, kHeight);
    Painter whole(banded.Width(), kHeight, static_cast<float>(kHeight) / 100.f);
    c.paint(whole);
    const Image expected = whole.ToImage();
    ASSERT_EQ(banded.Width(), expected.Width()) << c.name;
    ASSERT_EQ(banded.Height(), expected.Height()) << c.name;
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < banded.Width(); ++x) differing += banded.At(x, y) == expected.At(x, y) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << c.name;
  }
}

}  // namespace
}  // namespace tt
