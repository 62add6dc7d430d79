/*
 * Draws the text at its scaled height, skipping empty text and text faded to nothing.
 */
#include "engine/widgets/Label.h"

namespace tt {

void Label::Draw(Canvas& inCanvas, const WidgetDrawState& inState) const {
  const Color tint = FadeColor(color, inState.alpha);
  if (text.empty() || tint.a <= 0.f) return;
  inCanvas.DrawText(text, inState.rect, textHeight * inState.scale, tint, align);
}

}  // namespace tt
