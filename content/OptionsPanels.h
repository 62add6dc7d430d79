#pragma once
// The options panel and the two parental gates, laid out for a display 1080 pixels wide (sizes and
// offsets follow the actual width). Each is a root object of its own, drawn above the rest of the
// overlay, with a full-display backdrop that keeps touches from the play screens while it is open.
// The options button hands over to them through the UI; they start hidden (the UI puts them away
// before the first frame).
//
// Widget object names (scripted runs tap them by name):
//   Options panel: "OptionsPanel" (the backdrop, whose alpha fades everything), "MusicSlider",
//     "EffectsSlider", "TutorialCheckbox", "GravityCheckbox", "ParentLockCheckbox",
//     "SecureLockCheckbox" (shown only while the parent-lock box is on), "LanguagePrevious" and
//     "LanguageNext" (the buttons either side of "LanguageName"), "SaveButton".
//   Gates, with <Gate> = "ParentLock" (one question) or "SecureLock" (two questions):
//     "<Gate>" (the backdrop), "<Gate>Prompt", "<Gate>Question1", "<Gate>Slider1",
//     "<Gate>Answer1_0" .. "<Gate>Answer1_6" (the answers along slider 1, left to right), and on the
//     secure gate "<Gate>Question2", "<Gate>Slider2", "<Gate>Answer2_0" .. "<Gate>Answer2_6";
//     "<Gate>Close" closes the gate without an answer.
//   An answer is chosen by letting go of its slider under that answer: answer k covers the slider
//   values from k/7 up to (not including) (k+1)/7, and its label stands over the middle of that
//   stretch of the handle's travel.
//
// Build them after the game manager and the global sounds (the panel reads the loaded settings and
// schedules the music start when it wakes).
#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"

namespace tiltopia {
class OptionsMenu;
class ParentLock;
class UI;
}  // namespace tiltopia

namespace tiltopia::content {

struct OptionsPanelParts {
  OptionsMenu* optionsMenu = nullptr;
  ParentLock* parentLock = nullptr;
  ParentLock* secureLock = nullptr;
};

/// Builds the panel and both gates with their controls bound. inSampleClip is played when the
/// effects slider is let go. When inUI is given, its _OptionsMenu, _ParentLock and _SecureLock are set.
OptionsPanelParts BuildOptionsPanels(tt::Scene& inScene, const tt::AudioClipPtr& inSampleClip, UI* inUI);

}  // namespace tiltopia::content
