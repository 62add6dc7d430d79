#pragma once
// The state dump of the automation interface: one JSON object describing the running toy, for tests
// outside the project. Keys, once published, stay as they are; the game adds its own through hooks.
#include <functional>
#include <string>

#include "engine/automation/JsonWriter.h"

namespace tt {
class GameObject;
class Scene;
}  // namespace tt

namespace tiltopia::app {

struct DumpHooks {
  /// Writes extra top-level members (Key + value pairs) after the engine's own.
  std::function<void(tt::JsonWriter&, tt::Scene&)> topLevel;
  /// Writes extra members of one object's entry after the engine's own.
  std::function<void(tt::JsonWriter&, const tt::GameObject&)> perObject;
};

/// The dump of the scene as it stands now.
std::string DumpState(tt::Scene& inScene, const DumpHooks& inHooks);

/// A component's class name without its namespace ("Ball", "SphereCollider").
std::string ClassName(const void* inObjectTypeInfo);

}  // namespace tiltopia::app
