// The row of screens and the camera pans between them. A pan wakes the screen coming into view at
// once and freezes the screen left when the camera tween completes; _IsTweening serialises pans.
#include "screens/ScreenManager.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "props/LightingManager.h"
#include "screens/ScreenModule.h"
#include "ui/GlobalSounds.h"
#include "ui/UI.h"

namespace tiltopia {
namespace {

// Screens stand this far apart along local x, at this local depth.
constexpr float kScreenZ = 500.f;
// Half the visible height per unit of (height / width): the visible width is always 76.8 units.
constexpr float kHalfWidth = 38.4f;
// Aligned objects sit this far outside the visible edge.
constexpr float kAlignMargin = 0.5f;
constexpr float kPanSeconds = 0.5f;
constexpr float kSplashDelay = 0.5f;

bool SameIgnoringCase(std::string_view inA, std::string_view inB) {
  return inA.size() == inB.size() && std::equal(inA.begin(), inA.end(), inB.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

void SetLocalY(tt::GameObject& inObject, float inY) {
  tt::Transform& t = inObject.GetTransform();
  tt::Vec3 p = t.LocalPosition();
  if (p.y == inY) return;
  p.y = inY;
  t.SetLocalPosition(p);
  // A floor or ceiling already in the physics (the window was resized on this screen) must be met
  // where it is now drawn, not where it stood.
  ScreenModule::ReseatStaticColliders(inObject);
}

}  // namespace

void ScreenManager::Awake() {
  Instance = this;
  HideButton(_LeftButton.Get());  // the app starts on the first screen
}

void ScreenManager::Start() {
  CurrentScreen = ModuleAt(0);
  UnfreezeActiveScreen();
}

void ScreenManager::OnDestroy() {
  m_CameraTween.Kill();
  if (Instance == this) Instance.Reset();
}

ScreenModule* ScreenManager::ModuleAt(int inIndex) const {
  if (inIndex < 0 || static_cast<size_t>(inIndex) >= Screens.size()) return nullptr;
  tt::GameObject* go = Screens[static_cast<size_t>(inIndex)].Get();
  return go != nullptr ? go->GetComponent<ScreenModule>() : nullptr;
}

void ScreenManager::PositionModulesByListOrder() {
  for (size_t i = 0; i < Screens.size(); ++i) {
    tt::GameObject* go = Screens[i].Get();
    if (go == nullptr) continue;
    go->GetTransform().SetLocalPosition({kScreenSpacing * static_cast<float>(i), 0.f, kScreenZ});
    go->SetActive(false);
    if (ScreenModule* module = go->GetComponent<ScreenModule>()) module->ScreenID = static_cast<int>(i);
    // The search covers the whole scene and finds active objects only.
    ScreenModule::SetStaticObjectsWithTag("Wall", true);
  }
  if (!Screens.empty()) {
    if (tt::GameObject* first = Screens.front().Get()) first->SetActive(true);
  }
}

tt::GameObject* ScreenManager::GetScreenByName(std::string_view inName) const {
  for (const tt::Ref<tt::GameObject>& s : Screens) {
    tt::GameObject* go = s.Get();
    if (go == nullptr) continue;
    const ScreenModule* module = go->GetComponent<ScreenModule>();
    if (module != nullptr && SameIgnoringCase(module->Name, inName)) return go;
  }
  return nullptr;
}

float ScreenManager::PlayAreaWidth() { return PlayAreaWidthFor(tt::Display::Width(), tt::Display::Height()); }

float ScreenManager::PlayAreaWidthFor(int inWidth, int inHeight) {
  const auto w = static_cast<float>(inWidth);
  const auto h = static_cast<float>(inHeight);
  return std::min(w, h * kWidestPlayAspect);
}

float ScreenManager::HalfViewHeight() { return HalfViewHeightFor(tt::Display::Width(), tt::Display::Height()); }

float ScreenManager::HalfViewHeightFor(int inWidth, int inHeight) {
  return kHalfWidth * static_cast<float>(inHeight) / PlayAreaWidthFor(inWidth, inHeight);
}

void ScreenManager::SetScreensToDeviceDimensions() {
  // The visible width of the play area is always the screen's width; its height follows its shape.
  const float s = kHalfWidth * (static_cast<float>(tt::Display::Height()) / PlayAreaWidth());
  if (tt::Camera* camera = tt::Camera::Main()) camera->orthographicSize = s;
  // Only active objects are found: each screen's aligned objects are placed when it comes into view.
  std::vector<tt::GameObject*> found;
  GetScene().FindActiveWithTag("BottomAlign", found);
  for (tt::GameObject* go : found) SetLocalY(*go, -kAlignMargin - s);
  found.clear();
  GetScene().FindActiveWithTag("TopAlign", found);
  for (tt::GameObject* go : found) SetLocalY(*go, s + kAlignMargin);
}

void ScreenManager::PanRight() {
  if (_IsTweening) return;
  const int count = static_cast<int>(Screens.size());
  // With no screen to the right there is nothing to do (only a single-screen row shows the arrow).
  if (CurrentScreenID >= count - 1) return;
  _IsTweening = true;
  if (CurrentScreenID == 0) {
    if (UI* ui = UI::Instance.Get()) ui->HideSplashLogo();
    ShowButton(_LeftButton.Get());
    HideButton(_OptionsButton.Get());
  }
  if (CurrentScreenID + 2 == count) HideButton(_RightButton.Get());
  ++CurrentScreenID;
  CurrentScreen = ModuleAt(CurrentScreenID);
  if (tt::GameObject* target = Screens[static_cast<size_t>(CurrentScreenID)].Get()) {
    AnimateCameraToScreen(target->GetTransform());
  }
  UnfreezeActiveScreen();
  if (UI* ui = UI::Instance.Get()) ui->PlayButtonSound();
}

void ScreenManager::PanLeft() {
  if (_IsTweening) return;
  const int count = static_cast<int>(Screens.size());
  if (CurrentScreenID <= 0) return;
  _IsTweening = true;
  if (CurrentScreenID == 1) {
    HideButton(_LeftButton.Get());
    ShowButton(_OptionsButton.Get());
  }
  if (CurrentScreenID == count - 1) ShowButton(_RightButton.Get());
  --CurrentScreenID;
  CurrentScreen = ModuleAt(CurrentScreenID);
  if (tt::GameObject* target = Screens[static_cast<size_t>(CurrentScreenID)].Get()) {
    AnimateCameraToScreen(target->GetTransform());
  }
  UnfreezeActiveScreen();
  if (UI* ui = UI::Instance.Get()) ui->PlayButtonSound();
}

void ScreenManager::SnapCameraToScreen(int inScreenID) {
  const int count = static_cast<int>(Screens.size());
  // Snapping onto the screen shown would freeze it: that, and an index outside the row, do nothing.
  if (inScreenID < 0 || inScreenID >= count || inScreenID == CurrentScreenID) return;
  // A pan still under way ends first, so the screen it left is frozen before the jump.
  if (_IsTweening) m_CameraTween.Complete();

  if (CurrentScreenID == 0) {
    if (UI* ui = UI::Instance.Get()) ui->HideSplashLogo();
  }
  // The buttons end as a pan would leave them: left arrow and options button by the first screen,
  // right arrow by the last.
  if (inScreenID == 0) {
    HideButton(_LeftButton.Get());
    ShowButton(_OptionsButton.Get());
  } else {
    ShowButton(_LeftButton.Get());
    HideButton(_OptionsButton.Get());
  }
  if (inScreenID + 1 == count) {
    HideButton(_RightButton.Get());
  } else {
    ShowButton(_RightButton.Get());
  }

  CurrentScreenID = inScreenID;
  CurrentScreen = ModuleAt(inScreenID);
  UpdateLightBulb();
  tt::GameObject* cameraGO = _CameraTransform.Get();
  tt::GameObject* target = Screens[static_cast<size_t>(inScreenID)].Get();
  if (cameraGO != nullptr && target != nullptr) {
    tt::Transform& t = cameraGO->GetTransform();
    const tt::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({target->GetTransform().LocalPosition().x, p.y, p.z});
  }
  UnfreezeActiveScreen();
  FreezeInactiveScreen();
}

void ScreenManager::AnimateCameraToScreen(tt::Transform& inScreenTransform) {
  tt::GameObject* cameraGO = _CameraTransform.Get();
  if (cameraGO == nullptr) {
    // Nothing to move: the pan ends at once.
    FreezeInactiveScreen();
    return;
  }
  const tt::Ref<ScreenManager> self(this);
  m_CameraTween = GetScene()
                      .GetTweens()
                      .LocalMoveX(cameraGO->GetTransform(), inScreenTransform.LocalPosition().x, kPanSeconds)
                      .SetEase(tt::Ease::InOutSine)
                      .OnComplete([self] {
                        if (ScreenManager* manager = self.Get()) manager->FreezeInactiveScreen();
                      });
}

void ScreenManager::UnfreezeActiveScreen() {
  if (!_OldScreen) _OldScreen = CurrentScreen;
  ScreenModule* current = CurrentScreen.Get();
  if (current == nullptr) return;

  if (CurrentScreenID == 0) {
    if (UI* ui = UI::Instance.Get()) {
      ui->CancelInvoke("ShowSplashLogo");
      ui->Invoke<&UI::ShowSplashLogo>("ShowSplashLogo", kSplashDelay);
    }
    current->ShootJetstreamCircleBurst();
  }
  UpdateLightBulb();
  if (GameManager::ShouldShowTutorial) current->_ShouldShowFingerAnim = true;
  current->RestartCannons();
  current->GetGameObject().SetActive(true);
  current->RestartPinBallModule();

  // The background music plays on screens without a track of their own and is muted (not stopped)
  // on screens with one; a screen's own track plays only while it is shown.
  GlobalSounds* sounds = GlobalSounds::Instance.Get();
  ScreenModule* old = _OldScreen.Get();
  if (old != nullptr && old != current && old->HasCustomMusicTrack) {
    old->StopCustomMusic();
  } else if (sounds != nullptr) {
    sounds->MuteMusic();
  }
  if (current->HasCustomMusicTrack) {
    current->PlayCustomMusic();
  } else if (sounds != nullptr) {
    sounds->UnmuteMusic();
  }
  SetScreensToDeviceDimensions();
}

void ScreenManager::FreezeInactiveScreen() {
  if (ScreenModule* old = _OldScreen.Get()) {
    old->PauseCannons();
    old->PausePinBallModule();
    old->CancelPickupTweens();
    old->StopJetstreams();
    old->ClearStaffNotes();
    old->GetGameObject().SetActive(false);  // destroys its balls if the screen is marked to
  }
  if (GameManager* game = GameManager::Instance.Get()) game->ReturnAllBubblesToCache();
  _IsTweening = false;
  _OldScreen = CurrentScreen;
}

void ScreenManager::ShowButton(tt::GameObject* inButtonSprite) {
  if (inButtonSprite != nullptr) inButtonSprite->SetActive(true);
}

void ScreenManager::HideButton(tt::GameObject* inButtonSprite) {
  if (inButtonSprite != nullptr) inButtonSprite->SetActive(false);
}

void ScreenManager::UpdateLightBulb() {
  ScreenModule* current = CurrentScreen.Get();
  if (current == nullptr) return;
  UI* ui = UI::Instance.Get();
  if (current->ShouldShowLightBulb) {
    if (ui != nullptr) ui->ShowLightBulb();
    return;
  }
  if (ui != nullptr) ui->HideLightBulb();
  // Leaving the bulb's screens always brings daylight back.
  if (LightingManager* lights = LightingManager::Instance.Get()) lights->TurnOnLights();
}

}  // namespace tiltopia
