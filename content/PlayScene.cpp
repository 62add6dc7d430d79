#include "content/PlayScene.h"

#include "engine/core/Engine.h"

namespace tiltopia::content {

void RegisterScenes() {
  tt::SceneRegistry::Register(kPlaySceneName, [](tt::Scene& inScene) {
    // The world's root; the screens and their toys are built under it.
    inScene.CreateObject("World");
  });
}

}  // namespace tiltopia::content
