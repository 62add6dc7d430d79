#pragma once
// The debug console: a text panel developers can show at start through the developer settings.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tt {
class Label;
}

namespace tiltopia {

class DBug : public tt::Behaviour {
 public:
  static inline tt::Ref<DBug> Instance;

  tt::Ref<tt::Label> _DebugLabel;
  tt::Ref<tt::GameObject> _DebugPanelGO;

  void Log(std::string_view inString, bool inShouldClear);
  void Log(std::string_view inString) { Log(inString, false); }
  void SetVisible(bool inVisible);

  void Awake() override;
  void OnDestroy() override;

 private:
  void ClearDebug();
  void ToggleDebug();
};

}  // namespace tiltopia
