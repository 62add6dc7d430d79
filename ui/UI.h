#pragma once
// The overlay's few elements: the splash logo that pops in on the first screen with a pop and the
// spoken name, the light-bulb button, the options button, the button click; and the two lock
// settings. It also puts the parental gates and the options panel away before the first frame and
// routes the options button to them.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace tiltopia {

class OptionsMenu;
class ParentLock;

class UI : public tt::Behaviour {
 public:
  static inline tt::Ref<UI> Instance;
  static inline bool ParentLockEnabled = false;
  static inline bool SecureLockEnabled = false;

  tt::Ref<tt::GameObject> _LightBulb;   // overlay sprite
  tt::Ref<tt::GameObject> _SplashLogo;  // overlay sprite
  tt::AnimationCurve _PopInCurve;
  tt::Ref<ParentLock> _ParentLock;       // the one-question gate
  tt::Ref<ParentLock> _SecureLock;       // the two-question gate
  tt::Ref<OptionsMenu> _OptionsMenu;     // the options panel
  std::vector<tt::AudioClipPtr> _Clips;  // 0: pop, 1: the spoken name, 2: button click
  tt::Vec3 _LightBulbScale{1, 1, 1};
  tt::Vec3 _SplashLogoScale{1, 1, 1};

  void ShowSplashLogo();
  void HideSplashLogo();
  void ShowLightBulb();
  void HideLightBulb();
  void PlayButtonSound();
  /// Opens the two-question gate when the secure lock is on, else the one-question gate when the
  /// parent lock is on, else the options panel; then quiets the shown screen's jet streams and clicks.
  void OptionsButtonPressed();
  void PlayBigPopClip();
  void PlayTumoClip();
  void PlaySmallPopClip();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayClipAt(size_t inIndex, float inVolume, float inPitch);
  /// Records the two sprites' scene scales once (before the first pop-in, whichever comes first).
  void RecordScales();
  bool m_ScalesRecorded = false;
  tt::Tween m_LogoTween, m_BulbScaleTween, m_BulbAlphaTween;
};

}  // namespace tiltopia
