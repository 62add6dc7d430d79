#include "ui/UI.h"

#include "engine/core/Scene.h"
#include "engine/widgets/Widget.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"
#include "ui/GlobalSounds.h"
#include "ui/OptionsMenu.h"
#include "ui/ParentLock.h"

namespace tiltopia {
namespace {

constexpr float kPopInStartScale = 0.3f;
constexpr float kLogoPopTime = 0.5f;
constexpr float kBulbPopTime = 0.35f;
constexpr float kBulbFadeTime = 0.2f;
constexpr float kBigPopDelay = 0.2f;
constexpr float kNameDelay = 0.4f;

enum ClipIndex : size_t { kPopClip = 0, kNameClip = 1, kClickClip = 2 };

}  // namespace

void UI::Awake() {
  Instance = this;
  HideLightBulb();
  HideSplashLogo();
}

void UI::Start() {
  RecordScales();
  // The gates and the options panel are active while the scene loads, so that the panel reads the
  // settings into its controls at creation; they stay hidden until the options button opens them.
  const struct {
    tt::GameObject* object;
    tt::Vec3 position;
  } hidden[] = {
      {_ParentLock ? &_ParentLock->GetGameObject() : nullptr, {0, 0, -10}},
      {_SecureLock ? &_SecureLock->GetGameObject() : nullptr, {0, 0, -10}},
      {_OptionsMenu ? &_OptionsMenu->GetGameObject() : nullptr, {0, 0, -20}},
  };
  for (const auto& h : hidden) {
    if (h.object == nullptr) continue;
    h.object->SetActive(false);
    h.object->GetTransform().SetLocalPosition(h.position);
  }
}

void UI::RecordScales() {
  // Another behaviour's first frame may pop a sprite in before this one's: record on first need.
  if (m_ScalesRecorded) return;
  m_ScalesRecorded = true;
  if (tt::GameObject* bulb = _LightBulb.Get()) _LightBulbScale = bulb->GetTransform().LocalScale();
  if (tt::GameObject* logo = _SplashLogo.Get()) _SplashLogoScale = logo->GetTransform().LocalScale();
}

void UI::OnDestroy() {
  m_LogoTween.Kill();
  m_BulbScaleTween.Kill();
  m_BulbAlphaTween.Kill();
  if (Instance == this) Instance.Reset();
}

void UI::ShowSplashLogo() {
  RecordScales();
  if (tt::GameObject* logo = _SplashLogo.Get()) {
    tt::Transform& t = logo->GetTransform();
    t.SetLocalScale(_SplashLogoScale * kPopInStartScale);
    logo->SetActive(true);
    m_LogoTween.Kill();
    m_LogoTween = GetScene().GetTweens().Scale(t, _SplashLogoScale.x, kLogoPopTime).SetEase(_PopInCurve);
  }
  CancelInvoke("PlayBigPopClip");
  Invoke<&UI::PlayBigPopClip>("PlayBigPopClip", kBigPopDelay);
  CancelInvoke("PlayTumoClip");
  Invoke<&UI::PlayTumoClip>("PlayTumoClip", kNameDelay);
}

void UI::HideSplashLogo() {
  // A pop-in still pending from the first screen (the child left it within half a second) would
  // bring the logo back over the next screen.
  CancelInvoke("ShowSplashLogo");
  if (tt::GameObject* logo = _SplashLogo.Get()) logo->SetActive(false);
}

void UI::ShowLightBulb() {
  tt::GameObject* bulb = _LightBulb.Get();
  if (bulb == nullptr || bulb->ActiveSelf()) return;  // already showing: no second pop
  RecordScales();
  tt::Transform& t = bulb->GetTransform();
  t.SetLocalScale(_LightBulbScale * kPopInStartScale);
  // The bulb's drawn widget (a button or a sprite); a bulb without one pops in without fading.
  tt::Widget* widget = bulb->GetComponent<tt::Widget>();
  if (widget != nullptr) widget->SetAlpha(0.f);
  bulb->SetActive(true);
  tt::TweenManager& tweens = GetScene().GetTweens();
  m_BulbScaleTween.Kill();
  m_BulbAlphaTween.Kill();
  m_BulbScaleTween = tweens.Scale(t, _LightBulbScale.x, kBulbPopTime).SetEase(_PopInCurve);
  if (widget != nullptr)
    m_BulbAlphaTween = tt::FadeAlpha(*widget, 1.f, kBulbFadeTime).SetEase(tt::Ease::InOutSine);
}

void UI::HideLightBulb() {
  if (tt::GameObject* bulb = _LightBulb.Get()) bulb->SetActive(false);
}

void UI::OptionsButtonPressed() {
  // The secure lock is asked first, whatever the parent lock says. A missing gate is skipped, never
  // replaced by the open panel.
  if (SecureLockEnabled) {
    if (ParentLock* gate = _SecureLock.Get()) gate->Show(LockMode::Options);
  } else if (ParentLockEnabled) {
    if (ParentLock* gate = _ParentLock.Get()) gate->Show(LockMode::Options);
  } else if (OptionsMenu* menu = _OptionsMenu.Get()) {
    menu->Show();
  }
  if (ScreenManager* screens = ScreenManager::Instance.Get()) {
    if (ScreenModule* current = screens->CurrentScreen.Get()) current->StopJetstreams();
  }
  PlayButtonSound();
}

void UI::PlayClipAt(size_t inIndex, float inVolume, float inPitch) {
  GlobalSounds* sounds = GlobalSounds::Instance.Get();
  if (sounds == nullptr) return;
  // A missing clip goes through as none, so the sound pool reports it.
  sounds->PlayClip(inIndex < _Clips.size() ? _Clips[inIndex] : tt::AudioClipPtr{}, inVolume, inPitch);
}

void UI::PlayButtonSound() { PlayClipAt(kClickClip, 0.2f, 0.4f); }
void UI::PlayBigPopClip() { PlayClipAt(kPopClip, 0.6f, 0.5f); }
void UI::PlaySmallPopClip() { PlayClipAt(kPopClip, 0.3f, 0.75f); }
void UI::PlayTumoClip() { PlayClipAt(kNameClip, 0.9f, 1.f); }

}  // namespace tiltopia
