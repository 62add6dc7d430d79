#pragma once
// A picture from the sprite atlas, by name, stretched over the widget's rectangle and tinted by its
// colour. With no name it draws a plain rectangle of its colour (generated interface shapes).
#include <string>

#include "engine/math/Color.h"
#include "engine/widgets/Widget.h"

namespace tt {

class SpriteWidget : public Widget {
 public:
  /// The atlas name of the picture; empty draws a filled rectangle instead.
  std::string spriteName;
  /// Tint, alpha included (panels multiply it further).
  Color color = Color::White();
  /// Corner radius of the filled rectangle drawn when no sprite is named (layout units).
  float cornerRadius = 0.f;

  SpriteWidget() : Widget(false) {}
  std::string_view Kind() const override { return "sprite"; }

  float Alpha() const override { return color.a; }
  void SetAlpha(float inAlpha) override { color.a = inAlpha; }

  void Draw(Canvas& inCanvas, const WidgetDrawState& inState) const override;
};

}  // namespace tt
