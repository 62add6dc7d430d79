#include "content/DumpFields.h"

#include "engine/automation/JsonWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tiltopia::content {

void WriteGameState(tt::JsonWriter& /*ioWriter*/, tt::Scene& /*inScene*/) {}

void WriteObjectState(tt::JsonWriter& /*ioWriter*/, const tt::GameObject& /*inObject*/) {}

}  // namespace tiltopia::content
