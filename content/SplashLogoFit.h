#pragma once
// Places the splash logo of the first screen. Where the view is tall enough (a phone) the logo
// stands as laid out for it, under the corner buttons, at the top of a view that leaves room for it
// above the colour strips. A shorter view (a tablet, or the 3:4 play area of a square or landscape
// display) shows the strips closer below the ceiling: the logo then moves up into the row of the
// options button and the light bulb, between them, and is made as large as fits above the strips,
// so that a child always sees every strip. It follows the display whenever it changes.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "engine/widgets/Widget.h"

namespace tiltopia::content {

class SplashLogoFit : public tt::Behaviour {
 public:
  /// The logo's widget, anchored and pivoted at the top middle of the play area.
  tt::Ref<tt::Widget> widget;
  /// Screen-local height (world units, up from the screen's middle) of the top of what the logo
  /// must leave in sight.
  float keepAboveY = 0.f;

  struct Placement {
    tt::Vec2 offset;  // display pixels, from the top middle of the play area (y down)
    tt::Vec2 size;    // display pixels
  };
  /// Where the logo stands on a display of inWidth x inHeight pixels.
  static Placement For(int inWidth, int inHeight, float inKeepAboveY);

  void Awake() override { Apply(); }
  void OnEnable() override { Apply(); }
  void LateUpdate() override;

 private:
  void Apply();
  int m_Width = 0;
  int m_Height = 0;
};

}  // namespace tiltopia::content
