/*
 * Draws the named sprite, or a rounded rectangle when no name is set, and nothing once the tint
 * has faded out.
 */
#include "engine/widgets/SpriteWidget.h"

namespace tt {

void SpriteWidget::Draw(Canvas& inCanvas, const WidgetDrawState& inState) const {
  const Color tint = FadeColor(color, inState.alpha);
  if (tint.a <= 0.f) return;
  if (!spriteName.empty()) {
    inCanvas.DrawSprite(spriteName, inState.rect, tint, inState.degrees);
  } else {
    inCanvas.FillRect(inState.rect, tint, cornerRadius * inState.scale);
  }
}

}  // namespace tt
