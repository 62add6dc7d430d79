// The rain cloud on the bubble screen is as big as it looks: a finger on it bursts it and a finger
// beside it does not, a comet bursts it only by reaching it, and bubbles rise past it.
#include <algorithm>

#include "core/GameManager.h"
#include "props/Cloud.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class CloudShapeTest : public RealScene {
 protected:
  void SetUp() override {
    RealScene::SetUp();
    GoToScreen(1);
    cloud = Find("Cloud")->GetComponent<Cloud>();
    ASSERT_NE(cloud, nullptr);
  }

  bool IsThere() const { return cloud->_Container->ActiveSelf(); }
  tt::Vec3 Centre() const { return cloud->GetTransform().Position(); }
  /// Waits until a burst cloud has come back (2 to 4 s).
  void WaitForReturn() {
    for (int i = 0; i < 300 && !IsThere(); ++i) RunFrames(1);
    ASSERT_TRUE(IsThere());
  }

  Cloud* cloud = nullptr;
};

TEST_F(CloudShapeTest, AFingerOnTheCloudBurstsItAndBesideItDoesNot) {
  // Offsets from the cloud's centre, in world units; the picture is 16 x 9, its puffs about 13 x 7.
  struct Case {
    float dx, dy;
    bool bursts;
  };
  for (const Case& c : {Case{0, 0, true}, Case{5, 1.5f, true}, Case{-5, 0, true}, Case{0, 3, true},
                        Case{0, -9, false}, Case{12, 0, false}, Case{-12, 0, false}, Case{0, -25, false},
                        Case{20, -10, false}}) {
    SCOPED_TRACE(testing::Message() << "(" << c.dx << ", " << c.dy << ")");
    WaitForReturn();
    FingerDown(1, Centre() + tt::Vec3{c.dx, c.dy, 0});
    RunFrames(2);
    FingerUp(1);
    RunFrames(1);
    EXPECT_EQ(!IsThere(), c.bursts);
  }
}

TEST_F(CloudShapeTest, ACometBurstsItOnlyByReachingIt) {
  // Dropped well below the cloud, a comet falls away and the cloud stays.
  Upright();
  RunSeconds(0.3);
  GameManager::Instance->SpawnComet(Centre() + tt::Vec3{0, -40, 0}, {});
  RunSeconds(1.0);
  EXPECT_TRUE(IsThere());
  // Upside down, one released under the cloud rises into it and bursts it.
  UpsideDown();
  RunSeconds(0.5);
  GameManager::Instance->SpawnComet(Centre() + tt::Vec3{0, -20, 0}, {});
  bool burst = false;
  for (int i = 0; i < 90 && !burst; ++i) {
    RunFrames(1);
    burst = !IsThere();
  }
  EXPECT_TRUE(burst);
}

TEST_F(CloudShapeTest, BubblesRiseBesideTheCloudToTheTop) {
  // Bubbles blown from the middle of the screen rise past the cloud to the ceiling: nothing
  // invisible around the cloud holds them down.
  const float screenX = Screens().CurrentScreen->GetTransform().Position().x;
  FingerDown(1, {screenX + 20.f, -30.f, 500.f});
  RunSeconds(1.0);
  FingerUp(1);
  float highest = -1e9f;
  for (int i = 0; i < 240; ++i) {
    RunFrames(1);
    for (const auto& bubble : GameManager::Instance->_ActiveBubbles) {
      if (const tt::GameObject* b = bubble.Get(); b != nullptr && b->ActiveInHierarchy()) {
        highest = std::max(highest, b->GetTransform().Position().y);
      }
    }
  }
  EXPECT_GT(highest, 40.f);
}

}  // namespace
}  // namespace tiltopia::test
