#pragma once
// A line of text. Its height is in display pixels for an overlay label and in world units for a
// world-space one; overlay scales and the camera's zoom scale it with the rest of the layout.
#include <string>

#include "engine/math/Color.h"
#include "engine/widgets/Widget.h"

namespace tt {

class Label : public Widget {
 public:
  std::string text;
  /// Height of the text: display pixels (overlay) or world units (world space).
  float textHeight = 32.f;
  /// Colour of the text, alpha included (panels multiply it further).
  Color color = Color::White();
  TextAlign align = TextAlign::Center;

  Label() : Widget(false) {}
  std::string_view Kind() const override { return "label"; }

  float Alpha() const override { return color.a; }
  void SetAlpha(float inAlpha) override { color.a = inAlpha; }

  void Draw(Canvas& inCanvas, const WidgetDrawState& inState) const override;
  std::string_view ReportText() const override { return text; }
};

}  // namespace tt
