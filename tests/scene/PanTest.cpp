// The arrows take the camera along the row of screens and back, and each screen wakes as it comes.
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

using PanTest = RealScene;

TEST_F(PanTest, TheArrowsVisitEveryScreenAndComeBack) {
  RunSeconds(0.5);
  const int count = static_cast<int>(Screens().Screens.size());
  ASSERT_GE(count, 5);
  for (int i = 1; i < count; ++i) {
    GoToScreen(i);
    const float screenX = Screens().Screens[static_cast<size_t>(i)]->GetTransform().Position().x;
    EXPECT_NEAR(tt::Camera::Main()->GetTransform().Position().x, screenX, 0.01f) << "screen " << i;
    EXPECT_TRUE(Screens().Screens[static_cast<size_t>(i)]->ActiveInHierarchy()) << "screen " << i;
  }
  GoToScreen(0);
  EXPECT_NEAR(tt::Camera::Main()->GetTransform().Position().x,
              Screens().Screens[0]->GetTransform().Position().x, 0.01f);
  EXPECT_FALSE(Screens().Screens[1]->ActiveInHierarchy());
}

}  // namespace
}  // namespace tiltopia::test
