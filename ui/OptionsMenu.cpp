/*
 * Runs the settings panel: it shows the current settings in its controls, applies each change at
 * once and writes them to the store on saving. The values live in static members of other classes;
 * the control handlers update those, and SaveSettings reads them back, not the controls. Opening
 * and closing both go through StartFade, which keeps a single fade alive and deactivates the
 * object after a fade-out. A language step changes Language::Current first and then has the scene
 * rewritten from it.
 */
#include "ui/OptionsMenu.h"

#include "core/GameManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/settings/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/WidgetSystem.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"
#include "ui/GlobalSounds.h"
#include "ui/Language.h"
#include "ui/Localizer.h"
#include "ui/UI.h"

namespace tiltopia {
namespace {

constexpr float kFadeTime = 0.2f;
constexpr float kMusicStartDelay = 2.5f;

// The switches are stored as these words, so changing them changes the format of the saved
// settings.
const char* BoolText(bool inValue) { return inValue ? "True" : "False"; }

// Null when there is no screen manager or no current screen, so callers test the result.
ScreenModule* ShownScreen() {
  ScreenManager* screens = ScreenManager::Instance.Get();
  return screens != nullptr ? screens->CurrentScreen.Get() : nullptr;
}

}  // namespace

void OptionsMenu::Awake() {
  Instance = this;
  _Panel = GetGameObject().GetComponent<tt::Panel>();
  // Showing the stored settings must not act on them: on a first run the listener volume stays at
  // the engine's default until the child moves the effects slider.
  if (tt::Slider* s = _MusicSlider.Get()) s->SetValueWithoutNotify(GlobalSounds::MusicVolume);
  if (tt::Slider* s = _EffectsSlider.Get()) s->SetValueWithoutNotify(GlobalSounds::EffectsVolume);
  if (tt::CheckBox* c = _TutorialCheckbox.Get()) c->SetIsOnWithoutNotify(GameManager::ShouldShowTutorial);
  if (tt::CheckBox* c = _GravityCheckbox.Get())
    c->SetIsOnWithoutNotify(GameManager::ShouldUseAccelerometerGravity);
  if (tt::CheckBox* c = _ParentLockCheckbox.Get()) c->SetIsOnWithoutNotify(UI::ParentLockEnabled);
  if (tt::CheckBox* c = _SecureLockCheckbox.Get()) c->SetIsOnWithoutNotify(UI::SecureLockEnabled);
  // The settings have been read: the whole scene takes their language.
  ShowLanguage();
  // The background music begins a moment after launch.
  if (GlobalSounds* sounds = GlobalSounds::Instance.Get()) {
    // A start still waiting under this name is replaced, so the music is not started twice.
    sounds->CancelInvoke("StartMusic");
    sounds->Invoke<&GlobalSounds::StartMusic>("StartMusic", kMusicStartDelay);
  }
}

void OptionsMenu::OnDestroy() {
  m_Fade.Kill();
  // Another menu may have registered itself meanwhile; its entry must survive the end of this one.
  if (Instance == this) Instance.Reset();
}

// Call once per menu: handlers are added and none is removed here, so a second call could handle
// each change twice. Each handler holds a Ref and looks the menu up when it runs, so it does
// nothing once the menu is gone.
void OptionsMenu::BindControls() {
  const tt::Ref<OptionsMenu> self(this);
  if (tt::Slider* s = _MusicSlider.Get()) {
    s->onValueChanged.Add([self](float inValue) {
      if (OptionsMenu* m = self.Get()) m->OnMusicSliderChange(inValue);
    });
  }
  if (tt::Slider* s = _EffectsSlider.Get()) {
    s->onValueChanged.Add([self](float inValue) {
      if (OptionsMenu* m = self.Get()) m->OnEffectsSliderChange(inValue);
    });
    s->onDragEnd.Add([self] {
      if (OptionsMenu* m = self.Get()) m->HandleEffectsSliderRelease();
    });
  }
  const struct {
    tt::Ref<tt::CheckBox> box;
    void (OptionsMenu::*handler)(bool);
  } boxes[] = {
      {_TutorialCheckbox, &OptionsMenu::OnTutorialCheckBoxActivate},
      {_GravityCheckbox, &OptionsMenu::OnGravityCheckBoxActivate},
      {_ParentLockCheckbox, &OptionsMenu::OnParentLockCheckBoxActivate},
      {_SecureLockCheckbox, &OptionsMenu::OnSecureLockCheckBoxActivate},
  };
  for (const auto& b : boxes) {
    tt::CheckBox* box = b.box.Get();
    if (box == nullptr) continue;
    // The member pointer is copied into the handler because the table it comes from is local to
    // this call.
    box->onValueChanged.Add([self, handler = b.handler](bool inChecked) {
      if (OptionsMenu* m = self.Get()) (m->*handler)(inChecked);
    });
  }
}

void OptionsMenu::Show() {
  if (ScreenModule* screen = ShownScreen()) screen->StopJetstreams();
  // A fade-out still running would deactivate the panel as it reopens.
  m_Fade.Kill();
  // Made transparent before it is activated, so the panel cannot flash at its earlier opacity.
  if (tt::Panel* panel = _Panel.Get()) panel->SetAlpha(0.f);
  GetGameObject().SetActive(true);
  const tt::CheckBox* parentLock = _ParentLockCheckbox.Get();
  // A missing check box counts as off, which also hides the secure lock's box.
  _InitialParentLockState = parentLock != nullptr && parentLock->IsOn();
  ShowSecureLockCheckbox(_InitialParentLockState);
  StartFade(1.f, false);
}

// Stores nothing and undoes nothing: changes made in the panel have already taken effect.
void OptionsMenu::Hide() {
  if (ScreenModule* screen = ShownScreen()) screen->RestartRandomJetstreams();
  StartFade(0.f, true);
}

// Without a panel there is nothing to fade, so a hide deactivates the object at once and a show is
// already complete.
void OptionsMenu::StartFade(float inTo, bool inDisableWhenDone) {
  m_Fade.Kill();
  tt::Panel* panel = _Panel.Get();
  if (panel == nullptr) {
    if (inDisableWhenDone) Disable();
    return;
  }
  m_Fade = tt::FadeAlpha(*panel, inTo, kFadeTime).SetEase(tt::Ease::InOutSine);
  if (inDisableWhenDone) {
    const tt::Ref<OptionsMenu> self(this);
    m_Fade.OnComplete([self] {
      if (OptionsMenu* m = self.Get()) m->Disable();
    });
  }
}

void OptionsMenu::Disable() { GetGameObject().SetActive(false); }

void OptionsMenu::SaveSettings() {
  tt::SettingsStore& store = tt::Prefs::Store();
  store.SetFloat("MusicVolume", GlobalSounds::MusicVolume);
  store.SetFloat("EffectsVolume", GlobalSounds::EffectsVolume);
  store.SetString("ShowTutorial", BoolText(GameManager::ShouldShowTutorial));
  store.SetString("RealGravity", BoolText(GameManager::ShouldUseAccelerometerGravity));
  store.SetString("ParentLock", BoolText(UI::ParentLockEnabled));
  store.SetString("SecureLock", BoolText(UI::SecureLockEnabled));
  store.SetString("Language", Language::Current);
  store.Save();
  if (UI* ui = UI::Instance.Get()) ui->PlayButtonSound();
  Hide();
}

void OptionsMenu::OnMusicSliderChange(float inValue) {
  if (GlobalSounds* sounds = GlobalSounds::Instance.Get()) {
    sounds->SetMusicVolume(inValue);
  } else {
    // Keeps the choice even with no sound object: SaveSettings still stores it, and GlobalSounds
    // applies it to the music in its Awake.
    GlobalSounds::MusicVolume = inValue;
  }
}

// The music source ignores the listener volume, so this slider leaves the music alone.
void OptionsMenu::OnEffectsSliderChange(float inValue) {
  GlobalSounds::EffectsVolume = inValue;
  tt::AudioListener::volume = inValue;
  tt::WidgetSystem::soundVolume = inValue;
}

// The sample plays on release, not on each change, so a drag does not set off a burst of sounds.
// It plays at full clip volume because the listener volume already carries the setting.
void OptionsMenu::HandleEffectsSliderRelease() {
  if (GlobalSounds* sounds = GlobalSounds::Instance.Get()) sounds->PlayClip(_SampleSoundEffect, 1.f);
}

void OptionsMenu::OnTutorialCheckBoxActivate(bool isChecked) {
  GameManager::ShouldShowTutorial = isChecked;
  // A hint showing now goes too: with the setting off no touch would clear it, and it would stay over
  // the screen until the child left it.
  if (!isChecked) {
    if (ScreenModule* screen = ShownScreen()) screen->HideFingerAnim();
  }
}

void OptionsMenu::OnGravityCheckBoxActivate(bool isChecked) {
  GameManager::ShouldUseAccelerometerGravity = isChecked;
}

void OptionsMenu::OnParentLockCheckBoxActivate(bool isChecked) {
  UI::ParentLockEnabled = isChecked;
  // The secure lock sits behind the parent lock in the panel; its own setting is left as it is.
  ShowSecureLockCheckbox(UI::ParentLockEnabled);
}

void OptionsMenu::OnSecureLockCheckBoxActivate(bool isChecked) { UI::SecureLockEnabled = isChecked; }

// Steps through the list in a circle. With 15 languages, a step of -1 from index 0 gives -1 % 15 =
// -1, then 14, the last one; +1 from 14 gives 0. The new language is not stored until SaveSettings
// runs.
void OptionsMenu::OnLanguageStep(int inStep) {
  const std::span<const LanguageInfo> all = Language::All();
  const auto count = static_cast<int>(all.size());
  // A current code that is not in the list counts as the first entry.
  int index = 0;
  for (int i = 0; i < count; ++i) {
    if (all[static_cast<size_t>(i)].code == Language::Current) index = i;
  }
  // In C++ the remainder of a negative number is negative or zero, so count is added before the
  // second remainder.
  index = ((index + inStep) % count + count) % count;
  Language::Current = all[static_cast<size_t>(index)].code;
  ShowLanguage();
  // The parent hears the new language at once: the toy says its name in it.
  if (UI* ui = UI::Instance.Get()) ui->PlayTumoClip();
}

void OptionsMenu::ShowLanguage() {
  Localizer::Apply(GetScene(), Language::Current);
  if (tt::Label* name = _LanguageName.Get()) {
    const LanguageInfo* language = Language::Find(Language::Current);
    // A code without an entry is shown as it is, so the label is not left blank.
    name->text.assign(language != nullptr ? language->name : Language::Current);
  }
}

// Used on opening and on each change of the parent lock, so the box follows that lock in both
// cases.
void OptionsMenu::ShowSecureLockCheckbox(bool inShown) {
  if (tt::CheckBox* box = _SecureLockCheckbox.Get()) box->GetGameObject().SetActive(inShown);
}

}  // namespace tiltopia
