// The toy on displays of every shape, and on a window resized (or turned fullscreen) during play:
// what a child sees and touches stays where it is drawn, and the pieces of each screen stay in
// sight and apart.
#include <cmath>
#include <vector>

#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class DisplayShapeTest : public RealScene {
 protected:
  /// Half the view's height in world units, as the camera shows it now.
  static float HalfView() { return tt::Camera::Main()->orthographicSize; }
  /// The window takes a new size, and a frame passes for the toy to see it.
  void Resize(int inWidth, int inHeight) {
    tt::Display::SetSize(inWidth, inHeight);
    RunFrames(1);
  }
  /// The current screen's balls, as heights from its middle.
  std::vector<float> BallHeights() {
    std::vector<float> out;
    const float centre = ScreenCentre(Screens().CurrentScreenID).y;
    for (const auto& ball : CurrentScreen().ActiveBalls) {
      if (const tt::GameObject* b = ball.Get()) out.push_back(b->GetTransform().Position().y - centre);
    }
    return out;
  }
};

// The floor and the ceiling a ball meets are the ones drawn at the edges of the new view: after a
// resize to a shorter view balls must not fall through the bottom of the window onto the old floor,
// nor, upside down on a taller one, stop short of the new ceiling.
TEST_F(DisplayShapeTest, BallsRestOnTheEdgesOfTheViewAfterAResize) {
  struct Case {
    int fromWidth, fromHeight, toWidth, toHeight;
    bool upsideDown;
  };
  for (const Case c : {Case{1080, 1920, 1000, 1000, false}, Case{1080, 1920, 1280, 720, true},
                       Case{1000, 1000, 1080, 2400, true}, Case{1000, 1000, 1080, 1920, false}}) {
    SCOPED_TRACE(testing::Message() << c.fromWidth << "x" << c.fromHeight << " to " << c.toWidth << "x"
                                    << c.toHeight << (c.upsideDown ? " upside down" : ""));
    displayWidth = c.fromWidth;
    displayHeight = c.fromHeight;
    Load();
    RunSeconds(0.5);
    Resize(c.toWidth, c.toHeight);
    if (c.upsideDown) UpsideDown();
    Hold(1, OnScreen(0.f, 0.f), 0.6);  // the big area in the middle streams balls
    RunSeconds(3.0);
    const std::vector<float> heights = BallHeights();
    ASSERT_FALSE(heights.empty());
    const float half = HalfView();
    for (const float y : heights) {
      EXPECT_LT(std::abs(y), half) << "a ball out of the view, at " << y;
      // Piled on the edge it fell to (a few balls high at most).
      if (c.upsideDown) EXPECT_GT(y, half - 20.f); else EXPECT_LT(y, -half + 20.f);
    }
  }
}

}  // namespace
}  // namespace tiltopia::test
