#pragma once
// The zoomer's display: a pivot that swings back and forth, arrows whose colours chase along them
// and one rainbow fill per colour theme with a glow running down them. While anything stays in its
// volume (and half a second after) it shows its excited colours; a ball that enters cycles through
// the theme colours for 5 s, and any entry speeds the rainbow up until the meter is idle again.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenManager.h"
#include "pinball/PinBallModule.h"

namespace tt {
class SpriteRenderer;
}

namespace tiltopia {

class ZoomMeter : public tt::Behaviour {
 public:
  bool ShouldTriggerOnTouch = true;  // declared for the scene, not read
  float Rotation = 0.f;              // the pivot's angle about z, degrees; driven by the swing
  // The table's theme lists themselves (set by the table at start-up).
  SharedColorList MainColorPallette = std::make_shared<ColorList>();
  SharedColorList LightColorPallette = std::make_shared<ColorList>();
  SharedColorList DarkColorPallette = std::make_shared<ColorList>();
  int _ColorIndex = 0;
  int _RainbowColorIndex = 0;
  bool _IsTriggered = false;
  /// Arrow palette in use: &_InactiveColors or &_ActiveColors (members of this meter).
  const ColorList* _SelectedColorPalette = nullptr;
  /// Rainbow palettes in use: one of the shared theme lists, none until the first Resume or entry.
  SharedColorList _SelectedRainbowPalette;
  SharedColorList _SelectedRainbowGlowPalette;
  tt::Tween _RotationTweener;
  float _RotationSpeed = 5.f;
  float _RotationAmount = 30.f;
  tt::Ref<tt::GameObject> _Pivot;
  float _CycleRate = 0.2f;
  float _RainbowCycleRate = 0.3f;
  tt::Ref<tt::SpriteRenderer> _ZoomerBgSprite;
  std::vector<tt::Ref<tt::SpriteRenderer>> _ArrowSprites;
  std::vector<tt::Ref<tt::SpriteRenderer>> _RainbowFills;
  ColorList _InactiveColors;
  ColorList _ActiveColors;
  ColorList _ZoomerBgColors;
  ColorList _BackgroundColors;  // declared for the scene, not read
  float _TriggerClipVolume = 1.f;
  tt::AudioClipPtr _TriggerClip;

  void Resume();
  void Pause();
  void SetColorTheme(const tt::Color& inMainColor, const tt::Color& inLightColor, const tt::Color& inDarkColor);
  void CycleColors();
  void CycleRainbowColors();
  void SwitchToInactiveColors();

  void Update() override;
  void OnTriggerEnter(tt::Collider& inOther) override;
  void OnTriggerStay(tt::Collider& inOther) override;

 private:
  void SetBackground(size_t inIndex);
};

}  // namespace tiltopia
