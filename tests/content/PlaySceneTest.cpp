// The first playable scene as built: its screens, the overlay widgets tests outside the project tap
// by name, and the view following a display that changes size.
#include <gtest/gtest.h>

#include <iterator>

#include <memory>

#include "content/PlayScene.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/settings/Prefs.h"
#include "engine/time/Time.h"
#include "engine/widgets/WidgetSystem.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"

namespace tiltopia::content {
namespace {

class PlaySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tt::Time::Reset();
    tt::Physics::ResetSettings();
    tt::Display::SetSize(1080, 1920);
    engine.Add(std::make_unique<tt::PhysicsWorld>());
    engine.Add(std::make_unique<tt::InputSystem>(std::make_unique<tt::ScriptedInputBackend>()));
    engine.Add(std::make_unique<tt::WidgetSystem>());
    tt::AudioSystemDef audio;
    audio.useDevice = false;
    engine.Add(std::make_unique<tt::AudioSystem>(audio));
    RegisterScenes();
    ASSERT_TRUE(engine.LoadScene(kPlaySceneName));
  }
  void TearDown() override { tt::Display::SetSize(1080, 1920); }
  void Run(int inFrames) {
    for (int i = 0; i < inFrames; ++i) engine.Frame(1.0 / 60.0);
  }
  tt::Engine engine;
};

TEST_F(PlaySceneTest, TheScreensAndTheNamedOverlayButtons) {
  Run(2);
  const ScreenManager* screens = ScreenManager::Instance.Get();
  ASSERT_NE(screens, nullptr);
  // Screens are found by name: the row grows as toys get screens of their own.
  const ScreenModule* bubbles = nullptr;
  for (const auto& root : screens->Screens) {
    if (const ScreenModule* m = root->GetComponent<ScreenModule>(); m != nullptr && m->Name == "Bubbles") bubbles = m;
  }
  ASSERT_NE(bubbles, nullptr);
  EXPECT_TRUE(bubbles->ShouldDestroyBallsOnExit);
  EXPECT_EQ(bubbles->MaxBallsOnScreen, 10);
  tt::WidgetSystem* widgets = tt::WidgetSystem::Current();
  EXPECT_NE(widgets->FindActive("RightArrow"), nullptr);
  EXPECT_NE(widgets->FindActive("OptionsButton"), nullptr);
  EXPECT_EQ(widgets->FindActive("LeftArrow"), nullptr);  // hidden on the first screen
  for (const char* strip : {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"}) {
    EXPECT_NE(engine.GetScene().FindActive(strip), nullptr) << strip;
  }
  EXPECT_EQ(GameManager::Instance->_BubblePool.size(), 50u);
}

TEST_F(PlaySceneTest, TheViewFollowsADisplayThatChangesShape) {
  Run(2);
  EXPECT_NEAR(tt::Camera::Main()->orthographicSize, 38.4f * 1920.f / 1080.f, 1e-3f);
  tt::Display::SetSize(1536, 2048);
  Run(1);
  EXPECT_NEAR(tt::Camera::Main()->orthographicSize, 51.2f, 1e-3f);
  const tt::GameObject* floor = engine.GetScene().FindActive("Floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_NEAR(floor->GetTransform().LocalPosition().y, -51.7f, 1e-3f);
  // Turned to landscape, the play area keeps its 3:4 shape between two bars.
  tt::Display::SetSize(2048, 1536);
  Run(1);
  EXPECT_NEAR(tt::Camera::Main()->orthographicSize, 51.2f, 1e-3f);
  EXPECT_NEAR(floor->GetTransform().LocalPosition().y, -51.7f, 1e-3f);
  // The backdrop is as tall as the view again: one copy at the display's size.
  const tt::GameObject* backdrop = engine.GetScene().FindActive("Backdrop");
  ASSERT_NE(backdrop, nullptr);
  EXPECT_NEAR(backdrop->GetTransform().LocalScale().y, 2.f * tt::Camera::Main()->orthographicSize, 1e-3f);
}

}  // namespace
}  // namespace tiltopia::content
