#pragma once
// The real play scene at 1080 x 1920 with a headless render system that draws only when asked, made
// busy on any screen as a child would: the ball limit filled with balls, bubbles up to their limit,
// five fingers down across the screen, run for a few seconds so every toy is in motion.
#include <memory>

#include "bench/support/PlayEngine.h"
#include "content/PlayScene.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/widgets/WidgetSystem.h"
#include "screens/ScreenManager.h"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kScreens = 8;  // every screen of the play scene

/// The play scene at 1080 x 1920 with a headless render system that draws only when asked.
struct BusyPlay {
  tt::Engine engine;
  tt::ScriptedInputBackend* input = nullptr;
  tt::RenderSystem* render = nullptr;

  BusyPlay() {
    tt::Display::SetSize(1080, 1920);
    tt::Random::Seed(5);
    input = &bench::AddPlaySystems(engine);
    auto system = tt::RenderSystem::CreateHeadless();
    system->SetDrawOnDemand(true);
    render = system.get();
    engine.Add(std::move(system));
    tiltopia::content::RegisterScenes();
    engine.LoadScene(tiltopia::content::kPlaySceneName);
    Run(30);
  }
  void Run(int inFrames) {
    for (int i = 0; i < inFrames; ++i) engine.Frame(kFrame);
  }

  /// Pans to screen inIndex and fills it with play.
  void MakeBusy(int inIndex) {
    for (int f = 1; f <= 5; ++f) input->TouchUp(f);
    Run(2);
    tiltopia::ScreenManager& screens = *tiltopia::ScreenManager::Instance.Get();
    for (int guard = 0; guard < 10 && screens.CurrentScreenID != inIndex; ++guard) {
      if (screens.CurrentScreenID < inIndex) screens.PanRight();
      else screens.PanLeft();
      Run(45);
    }
    tiltopia::GameManager& game = *tiltopia::GameManager::Instance;
    const tt::Vec3 centre = tt::Camera::Main()->GetTransform().Position();
    for (int i = 0; i < 80; ++i) {
      const tt::Vec3 at{centre.x - 32.f + static_cast<float>(i % 10) * 7.f,
                        centre.y - 40.f + static_cast<float>(i / 10) * 9.f, 500.f};
      game.SpawnBall(at, tiltopia::BallColor::Rnd, {});
    }
    for (int i = 0; i < 50; ++i) {
      game.SpawnBubble({centre.x + tt::Random::Range(-30.f, 30.f), centre.y + tt::Random::Range(-40.f, 40.f), 500.f}, 0,
                       tt::Random::Range(4.f, 7.f), {0, 0.2f, 0});
    }
    // Five fingers across the screen: they spawn, drag, fire and spin whatever is under them.
    const float xs[] = {200, 860, 540, 300, 780};
    const float ys[] = {300, 500, 960, 1400, 1700};
    for (int f = 0; f < 5; ++f) input->TouchDown(f + 1, xs[f], ys[f]);
    Run(150);
  }
};

}  // namespace bench
