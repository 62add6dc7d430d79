#pragma once
// The play scene and its builders.
namespace tiltopia::content {

inline constexpr const char* kPlaySceneName = "Scene";

/// Registers the app's scenes with the engine's scene registry ("Scene" is the play scene).
void RegisterScenes();

}  // namespace tiltopia::content
