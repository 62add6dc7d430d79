// Flat pictures that turn in three dimensions, seen in the real play scene: a planet spins about its
// upright axis, so it narrows to a sliver and widens again smoothly, frame by frame, instead of
// flipping between upright and upside down.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/art/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class TurnedPicturesTest : public RealScene {
 protected:
  void SetUp() override {
    // A small display keeps drawing cheap; the picture's shape does not depend on the size.
    displayWidth = 270;
    displayHeight = 480;
    Load();
    renderer = AddRenderer();
    ASSERT_NE(renderer, nullptr);
  }

  /// Pixels of the row through inObject's centre that its picture changes (drawn with and without it).
  int DrawnWidth(tt::GameObject& inObject, tt::SpriteRenderer& inPicture) {
    const tt::Vec3 p = tt::Camera::Main()->WorldToScreenPoint(inObject.GetTransform().Position());
    const int row = static_cast<int>(p.y);
    tt::Image with;
    tt::Image without;
    renderer->Render(Scene());
    EXPECT_TRUE(renderer->ReadFrame(with));
    inPicture.SetEnabled(false);
    renderer->Render(Scene());
    EXPECT_TRUE(renderer->ReadFrame(without));
    inPicture.SetEnabled(true);
    int changed = 0;
    for (int x = 0; x < with.Width(); ++x) {
      const tt::Rgba8 a = with.At(x, row);
      const tt::Rgba8 b = without.At(x, row);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24 ? 1 : 0;
    }
    return changed;
  }

  tt::RenderSystem* renderer = nullptr;
};

TEST_F(TurnedPicturesTest, APlanetSpinsSmoothlyThroughEdgeOn) {
  GoToScreen(2);
  tt::GameObject* planet = Find("Planet");
  ASSERT_NE(planet, nullptr);
  auto* picture = planet->GetComponentInChildren<tt::SpriteRenderer>();
  ASSERT_NE(picture, nullptr);
  tt::GameObject* sphere = &picture->GetGameObject();

  // One full turn, every frame.
  std::vector<int> widths;
  for (int frame = 0; frame < 130; ++frame) {
    RunFrames(1);
    widths.push_back(DrawnWidth(*sphere, *picture));
  }
  const int widest = *std::max_element(widths.begin(), widths.end());
  const int narrowest = *std::min_element(widths.begin(), widths.end());
  ASSERT_GT(widest, 10) << "the planet is on screen";
  EXPECT_LT(narrowest, widest / 4) << "seen edge on, the planet is a sliver";
  int largestStep = 0;
  for (size_t i = 1; i < widths.size(); ++i) largestStep = std::max(largestStep, std::abs(widths[i] - widths[i - 1]));
  // A few degrees a frame change the width by a small part of it, never by a jump.
  EXPECT_LE(largestStep, widest / 6 + 2);
}

}  // namespace
}  // namespace tiltopia::test
