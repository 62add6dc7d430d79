#pragma once
// The options panel: two volume sliders, four check boxes and a language chooser for the seven user
// settings. Every change takes effect at once; the save button writes all seven settings to the
// settings store, flushes it to disk and closes the panel. The panel fades in and out through its own panel's alpha, and while it
// is open the shown screen's jet streams are quiet. Creating it also schedules the start of the
// background music.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace tt {
class CheckBox;
class Label;
class Panel;
class Slider;
}  // namespace tt

namespace tiltopia {

class OptionsMenu : public tt::Behaviour {
 public:
  static inline tt::Ref<OptionsMenu> Instance;

  tt::Ref<tt::Slider> _MusicSlider;    // value 0 to 1
  tt::Ref<tt::Slider> _EffectsSlider;  // value 0 to 1
  tt::Ref<tt::CheckBox> _TutorialCheckbox;
  tt::Ref<tt::CheckBox> _GravityCheckbox;
  tt::Ref<tt::CheckBox> _ParentLockCheckbox;
  tt::Ref<tt::CheckBox> _SecureLockCheckbox;
  /// Shows the name of the language in use, between the two buttons that step through them.
  tt::Ref<tt::Label> _LanguageName;
  /// Played when the effects slider is let go, so the new effects volume can be heard.
  tt::AudioClipPtr _SampleSoundEffect;
  /// The parent-lock check box's state when the panel was last opened.
  bool _InitialParentLockState = false;
  /// The own object's panel; its alpha fades the whole panel. Taken at creation.
  tt::Ref<tt::Panel> _Panel;

  /// Opens the panel: quiets the shown screen's jet streams and fades in over 0.2 s.
  void Show();
  /// Restarts the shown screen's jet streams and fades out over 0.2 s, then deactivates the panel.
  void Hide();
  /// Writes the seven settings to the store, flushes it to disk, clicks and closes the panel.
  void SaveSettings();
  void OnMusicSliderChange(float inValue);
  void OnEffectsSliderChange(float inValue);
  void HandleEffectsSliderRelease();
  void OnTutorialCheckBoxActivate(bool isChecked);
  void OnGravityCheckBoxActivate(bool isChecked);
  void OnParentLockCheckBoxActivate(bool isChecked);
  void OnSecureLockCheckBoxActivate(bool isChecked);
  /// Steps inStep languages on through the list (wrapping round) and puts the scene in that language
  /// at once; the toy says its name in it.
  void OnLanguageStep(int inStep);
  /// Deactivates the panel's object (the end of the fade-out).
  void Disable();

  /// Binds the controls' change and release events to the handlers above (a scene convenience).
  void BindControls();

  /// Reads the settings into the controls and schedules "StartMusic" on the global sounds. The
  /// settings must already be loaded (the game manager wakes first) and the global sounds exist.
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowSecureLockCheckbox(bool inShown);
  /// Puts the scene's texts and spoken words in the language in use and shows its name.
  void ShowLanguage();
  void StartFade(float inTo, bool inDisableWhenDone);
  tt::Tween m_Fade;
};

}  // namespace tiltopia
