#pragma once
// The engine the play scene runs in without a window or a sound card, as the frame benchmarks and
// the picture tool build it.
#include <memory>

#include "content/PlayScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/widgets/WidgetSystem.h"

namespace bench {

/// Adds the systems the play scene needs (physics, scripted touches, widgets, a mixer with no
/// device) to ioEngine and returns the touch backend that plays it.
inline tt::ScriptedInputBackend& AddPlaySystems(tt::Engine& ioEngine) {
  ioEngine.Add(std::make_unique<tt::PhysicsWorld>());
  auto backend = std::make_unique<tt::ScriptedInputBackend>();
  tt::ScriptedInputBackend& input = *backend;
  ioEngine.Add(std::make_unique<tt::InputSystem>(std::move(backend)));
  ioEngine.Add(std::make_unique<tt::WidgetSystem>());
  tt::AudioSystemDef audio;
  audio.useDevice = false;
  ioEngine.Add(std::make_unique<tt::AudioSystem>(audio));
  return input;
}

/// The play scene's systems added to ioEngine and its scene loaded.
inline tt::ScriptedInputBackend& LoadPlayScene(tt::Engine& ioEngine) {
  tt::ScriptedInputBackend& input = AddPlaySystems(ioEngine);
  tiltopia::content::RegisterScenes();
  ioEngine.LoadScene(tiltopia::content::kPlaySceneName);
  return input;
}

}  // namespace bench
