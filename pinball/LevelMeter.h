#pragma once
// The table's level meter: a column of bars, one lit for each completed set of reward blinkers.
// When its last bar lights it tells the table (1.3 s later), which moves to the next colour theme
// and empties the meter. The bars shade from the current theme's main colour towards the next
// theme's, so a full meter shows where the colours go next.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace tiltopia {

class LevelRect;
class PinBallModule;

class LevelMeter : public tt::Behaviour {
 public:
  int _SelectedIndex = 0;  // the next bar to light; -1 while full, until the theme changes
  tt::Ref<PinBallModule> _PinBallModule;
  std::vector<tt::Ref<LevelRect>> _LevelRects;

  int SelectedIndex() const { return _SelectedIndex; }

  void ActivateNextBar();
  /// Where the next bar is (bar 0, with a logged error, while the meter is full).
  tt::Vec3 GetNextBarPosition() const;
  /// Empties the meter and shades its bars; inNextColorList is the next theme's main, light, dark.
  void SetColorTheme(const tt::Color& inMainColor, const tt::Color& inLightColor, const tt::Color& inDarkColor,
                     const std::vector<tt::Color>& inNextColorList);

  void Start() override;

 private:
  void DeactivateAllBars();
};

}  // namespace tiltopia
