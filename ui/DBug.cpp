/*
 * Writes developer messages into a label and shows or hides its panel, doing nothing when the
 * reference needed is empty.
 */
#include "ui/DBug.h"

#include "engine/widgets/Label.h"

namespace tiltopia {

void DBug::Awake() { Instance = this; }

void DBug::OnDestroy() {
  // A newer console may have taken Instance in its Awake; that one stays registered.
  if (Instance == this) Instance.Reset();
}

void DBug::Log(std::string_view inString, bool inShouldClear) {
  tt::Label* label = _DebugLabel.Get();
  if (label == nullptr) return;
  if (inShouldClear) {
    label->text.assign(inString);
  } else {
    label->text.append(inString);
    // Only appended entries end with a newline.
    label->text.push_back('\n');
  }
}

void DBug::SetVisible(bool inVisible) {
  if (tt::GameObject* panel = _DebugPanelGO.Get()) panel->SetActive(inVisible);
}

void DBug::ClearDebug() {
  if (tt::Label* label = _DebugLabel.Get()) label->text.clear();
}

void DBug::ToggleDebug() {
  if (tt::Label* label = _DebugLabel.Get()) {
    tt::GameObject& go = label->GetGameObject();
    go.SetActive(!go.ActiveSelf());
  }
}

}  // namespace tiltopia
