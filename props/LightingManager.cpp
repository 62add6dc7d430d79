#include "props/LightingManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/SpriteWidget.h"
#include "ui/UI.h"

namespace tiltopia {

void LightingManager::Awake() {
  Instance = this;
  Apply();
}

void LightingManager::OnDestroy() {
  if (Instance == this) Instance.Reset();
}

void LightingManager::ToggleLights() {
  IsNight = !IsNight;
  Apply();
}

void LightingManager::TurnOnLights() {
  if (!IsNight) return;
  IsNight = false;
  Apply();
}

void LightingManager::TurnOffLights() {
  if (IsNight) return;
  IsNight = true;
  Apply();
}

void LightingManager::Apply() {
  if (tt::Light* main = _MainLight.Get()) main->intensity = IsNight ? _NightIntensity : _DayIntensity;
  // The night light lives on its own object, which is only active at night.
  if (tt::Light* night = _NightLight.Get()) night->GetGameObject().SetActive(IsNight);
  // The bulb is drawn lit at night.
  const char* sprite = IsNight ? "LightBulb_Lit" : "LightBulb_Dim";
  if (UI* ui = UI::Instance.Get()) {
    if (tt::GameObject* bulb = ui->_LightBulb.Get()) {
      if (auto* button = bulb->GetComponent<tt::Button>()) button->spriteName = sprite;
      if (auto* spriteWidget = bulb->GetComponent<tt::SpriteWidget>()) spriteWidget->spriteName = sprite;
    }
  }
}

}  // namespace tiltopia
