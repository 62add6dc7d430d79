#pragma once
// A panel: a widget whose alpha multiplies the alpha of everything drawn on its object and below it
// (nested panels multiply), with an optional background. Fading a panel in and out fades its whole
// content; the options panel and the parental gates are panels.
#include <string>

#include "engine/math/Color.h"
#include "engine/widgets/Widget.h"

namespace tt {

class Panel : public Widget {
 public:
  /// 0 (invisible) to 1; multiplies the alpha of every widget on this object and its descendants.
  float alpha = 1.f;
  /// Drawn under the content when its alpha is above zero: the sprite of that name tinted by the
  /// colour, or a plain (rounded) rectangle of the colour when no sprite is named.
  Color backgroundColor = Color::Clear();
  std::string backgroundSprite;
  float cornerRadius = 0.f;

  Panel() : Widget(false) {}
  std::string_view Kind() const override { return "panel"; }

  float Alpha() const override { return alpha; }
  void SetAlpha(float inAlpha) override { alpha = inAlpha; }

  void Draw(Canvas& inCanvas, const WidgetDrawState& inState) const override;
};

}  // namespace tt
