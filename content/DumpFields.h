#pragma once
// The game's additions to the automation state dump: top-level members and per-object members.
namespace tt {
class GameObject;
class JsonWriter;
class Scene;
}  // namespace tt

namespace tiltopia::content {

/// Writes the game's top-level members (Key + value pairs).
void WriteGameState(tt::JsonWriter& ioWriter, tt::Scene& inScene);
/// Writes the game's members of one object's entry.
void WriteObjectState(tt::JsonWriter& ioWriter, const tt::GameObject& inObject);

}  // namespace tiltopia::content
