#include "ui/UI.h"

#include "engine/core/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/SpriteWidget.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"
#include "ui/GlobalSounds.h"

namespace tiltopia {
namespace {

constexpr float kPopInStartScale = 0.3f;
constexpr float kLogoPopTime = 0.5f;
constexpr float kBulbPopTime = 0.35f;
constexpr float kBulbFadeTime = 0.2f;
constexpr float kBigPopDelay = 0.2f;
constexpr float kNameDelay = 0.4f;

enum ClipIndex : size_t { kPopClip = 0, kNameClip = 1, kClickClip = 2 };

// The alpha of an overlay sprite: whichever drawn widget its object carries.
float OverlayAlpha(const tt::GameObject& inObject) {
  if (const auto* s = inObject.GetComponent<tt::SpriteWidget>()) return s->Alpha();
  if (const auto* b = inObject.GetComponent<tt::Button>()) return b->Alpha();
  if (const auto* p = inObject.GetComponent<tt::Panel>()) return p->Alpha();
  return 1.f;
}

void SetOverlayAlpha(tt::GameObject& inObject, float inAlpha) {
  if (auto* s = inObject.GetComponent<tt::SpriteWidget>()) {
    s->SetAlpha(inAlpha);
  } else if (auto* b = inObject.GetComponent<tt::Button>()) {
    b->SetAlpha(inAlpha);
  } else if (auto* p = inObject.GetComponent<tt::Panel>()) {
    p->SetAlpha(inAlpha);
  }
}

}  // namespace

void UI::Awake() {
  Instance = this;
  HideLightBulb();
  HideSplashLogo();
}

void UI::Start() {
  RecordScales();
  // The gates and the options panel are put away here once they exist.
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
  if (tt::GameObject* logo = _SplashLogo.Get()) logo->SetActive(false);
}

void UI::ShowLightBulb() {
  tt::GameObject* bulb = _LightBulb.Get();
  if (bulb == nullptr || bulb->ActiveSelf()) return;  // already showing: no second pop
  RecordScales();
  tt::Transform& t = bulb->GetTransform();
  t.SetLocalScale(_LightBulbScale * kPopInStartScale);
  SetOverlayAlpha(*bulb, 0.f);
  bulb->SetActive(true);
  tt::TweenManager& tweens = GetScene().GetTweens();
  m_BulbScaleTween.Kill();
  m_BulbAlphaTween.Kill();
  m_BulbScaleTween = tweens.Scale(t, _LightBulbScale.x, kBulbPopTime).SetEase(_PopInCurve);
  const tt::Ref<tt::GameObject> target(bulb);
  m_BulbAlphaTween = tweens
                         .Float(
                             target,
                             [target] {
                               const tt::GameObject* go = target.Get();
                               return go != nullptr ? OverlayAlpha(*go) : 1.f;
                             },
                             [target](float inAlpha) {
                               if (tt::GameObject* go = target.Get()) SetOverlayAlpha(*go, inAlpha);
                             },
                             1.f, kBulbFadeTime)
                         .SetEase(tt::Ease::InOutSine);
}

void UI::HideLightBulb() {
  if (tt::GameObject* bulb = _LightBulb.Get()) bulb->SetActive(false);
}

void UI::OptionsButtonPressed() {
  // The options panel and its parental gates are not part of the game yet: for now the button only
  // quiets the shown screen's jet streams (as opening the panel will) and clicks. Once they exist it
  // opens the two-question gate if the secure lock is on, else the one-question gate if the parent
  // lock is on, else the panel itself.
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
