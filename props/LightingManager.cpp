/*
 * Switches the scene between two light states, with IsDaylight as the record of the current one.
 * The public calls test that flag, and ToNight and ToDay carry out the whole change: flag, bulb
 * picture, lights, then sound. TurnOnLights and TurnOffLights do nothing when the state already
 * holds, so repeating them makes no sound.
 */
#include "props/LightingManager.h"

#include "engine/render/Light.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/SpriteWidget.h"
#include "ui/GlobalSounds.h"
#include "ui/UI.h"

namespace tiltopia {

namespace {
constexpr float kLightsOnPitch = 1.f;    // going dark
constexpr float kLightsOffPitch = 1.5f;  // daylight coming back
}  // namespace

void LightingManager::Awake() { Instance = this; }

void LightingManager::Start() {
  // The main light keeps its own intensity until the first switch writes _NightIntensity or
  // _DayIntensity.
  if (tt::Light* night = _ObjectLight.Get()) night->GetGameObject().SetActive(false);
}

void LightingManager::OnDestroy() {
  // Another instance may have taken the slot in its Awake, so just the current holder clears it.
  if (Instance == this) Instance.Reset();
}

void LightingManager::ToggleLights() {
  if (IsDaylight) {
    ToNight();
  } else {
    ToDay();
  }
}

void LightingManager::TurnOnLights() {
  if (!IsDaylight) ToDay();
}

void LightingManager::TurnOffLights() {
  if (IsDaylight) ToNight();
}

void LightingManager::ToNight() {
  IsDaylight = false;
  SetBulbSprite("LightBulb_Lit");
  if (tt::Light* main = _DayLight.Get()) main->intensity = _NightIntensity;
  if (tt::Light* night = _ObjectLight.Get()) night->GetGameObject().SetActive(true);
  PlaySwitchSound(kLightsOnPitch);
}

void LightingManager::ToDay() {
  IsDaylight = true;
  SetBulbSprite("LightBulb_Dim");
  if (tt::Light* main = _DayLight.Get()) main->intensity = _DayIntensity;
  if (tt::Light* night = _ObjectLight.Get()) night->GetGameObject().SetActive(false);
  PlaySwitchSound(kLightsOffPitch);
}

void LightingManager::SetBulbSprite(const char* inSpriteName) {
  tt::GameObject* bulb = _LightBulb.Get();
  if (bulb == nullptr) {
    if (UI* ui = UI::Instance.Get()) bulb = ui->_LightBulb.Get();
  }
  if (bulb == nullptr) return;
  if (auto* button = bulb->GetComponent<tt::Button>()) button->spriteName = inSpriteName;
  if (auto* sprite = bulb->GetComponent<tt::SpriteWidget>()) sprite->spriteName = inSpriteName;
}

void LightingManager::PlaySwitchSound(float inPitch) {
  GlobalSounds* sounds = GlobalSounds::Instance.Get();
  // With fewer than two clips neither plays, so the click is not heard alone.
  if (sounds == nullptr || _Clips.size() < 2) return;
  sounds->PlayClip(_Clips[0], _ClickVolume, inPitch);
  sounds->PlayClip(_Clips[1], _ToneVolume, inPitch);
}

}  // namespace tiltopia
