// The letter board's coloured tile, drawn in the real scene: a tap on the number cube turns it to the
// step's colour, and that colour reaches the screen around the cube.
#include <cstdlib>

#include "engine/art/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "props/BgSprites.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class LetterBoardTileTest : public RealScene {
 protected:
  void SetUp() override {
    displayWidth = 270;  // small: drawing stays cheap
    displayHeight = 480;
    Load();
    renderer = AddRenderer();
    ASSERT_NE(renderer, nullptr);
  }

  tt::Rgba8 PixelAt(const tt::Vec3& inWorld) {
    renderer->Render(Scene());
    tt::Image frame;
    EXPECT_TRUE(renderer->ReadFrame(frame));
    const tt::Vec3 p = Pixels(inWorld);
    return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  tt::RenderSystem* renderer = nullptr;
};

TEST_F(LetterBoardTileTest, TheStepsColourShowsAroundTheCube) {
  GoToScreen(3);
  tt::GameObject* cube = Find("NumberCube");
  ASSERT_NE(cube, nullptr);
  auto* board = Find("LetterBoard")->GetComponent<BgSprites>();
  ASSERT_NE(board, nullptr);
  // Just above the cube, inside the tile's border.
  const tt::Vec3 probe = cube->GetTransform().Position() + tt::Vec3{0.f, 9.f, 0.f};
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(Tap("NumberCube"));
    RunSeconds(2.0);
    ASSERT_EQ(board->_LetterID, step);
    const tt::Color want = board->_Colors[static_cast<size_t>(step)];
    const tt::Rgba8 got = PixelAt(probe);
    const auto near = [](float inWant, uint8_t inGot) { return std::abs(inWant * 255.f - inGot) < 40.f; };
    EXPECT_TRUE(near(want.r, got.r) && near(want.g, got.g) && near(want.b, got.b))
        << "drawn " << int{got.r} << "," << int{got.g} << "," << int{got.b} << " for " << want.r * 255.f << ","
        << want.g * 255.f << "," << want.b * 255.f;
  }
}

}  // namespace
}  // namespace tiltopia::test
