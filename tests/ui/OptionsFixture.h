#pragma once
// The play test scene with the options panel and both parental gates built into it the way the play
// scene builds them (after the game manager, before the first frame), plus helpers to find the
// panel's controls and the pool source that plays a clip.
#include <gtest/gtest.h>

#include <string_view>

#include "content/OptionsPanels.h"
#include "engine/audio/AudioSource.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Slider.h"
#include "tests/support/PlayFixture.h"
#include "ui/OptionsMenu.h"
#include "ui/ParentLock.h"

namespace tiltopia::test {

class OptionsFixture : public PlayFixture {
 protected:
  /// Builds the scene and the panels; the first frame has not run yet.
  void BuildWithPanels() {
    Build();
    parts = content::BuildOptionsPanels(scene(), sample, UI::Instance.Get());
  }
  /// BuildWithPanels() and one frame, so the UI has put the panels away.
  void BuildWithPanelsAndStart() {
    BuildWithPanels();
    RunFrames(1);
  }

  OptionsMenu& menu() { return *parts.optionsMenu; }
  ParentLock& plainGate() { return *parts.parentLock; }
  ParentLock& secureGate() { return *parts.secureLock; }

  /// A component of type W on the first object of that name (active or not).
  template <class W>
  W* Find(std::string_view inName) {
    for (const auto& o : scene().Objects()) {
      if (o->Name() == inName) return o->GetComponent<W>();
    }
    return nullptr;
  }

  /// The pool source playing inClip now, or null.
  static tt::AudioSource* Playing(const tt::AudioClipPtr& inClip) {
    for (const auto& s : GlobalSounds::Instance->_AudioSources) {
      if (s && s->clip == inClip && s->IsPlaying()) return s.Get();
    }
    return nullptr;
  }
  static void StopAllSounds() {
    for (const auto& s : GlobalSounds::Instance->_AudioSources) {
      if (s) s->Stop();
    }
  }

  tt::AudioClipPtr sample = TestClip("sample", 0.05f);
  content::OptionsPanelParts parts;
};

}  // namespace tiltopia::test
