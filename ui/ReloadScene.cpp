#include "ui/ReloadScene.h"

#include "engine/core/Engine.h"

namespace tiltopia {

void ReloadScene::Awake() {
  // The load happens at the end of the frame, so the scene that holds this component is not torn
  // down under its own feet.
  if (tt::Engine* engine = tt::Engine::Current()) engine->RequestLoadScene("Scene");
}

}  // namespace tiltopia
