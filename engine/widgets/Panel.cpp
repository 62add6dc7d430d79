/*
 * Draws the panel's background; the alpha from ComputeDrawState already includes this panel's own,
 * so it is not multiplied in here.
 */
#include "engine/widgets/Panel.h"

namespace tt {

void Panel::Draw(Canvas& inCanvas, const WidgetDrawState& inState) const {
  const Color tint = FadeColor(backgroundColor, inState.alpha);
  if (tint.a <= 0.f) return;
  if (!backgroundSprite.empty()) {
    inCanvas.DrawSprite(backgroundSprite, inState.rect, tint, inState.degrees);
  } else {
    inCanvas.FillRect(inState.rect, tint, cornerRadius * inState.scale);
  }
}

}  // namespace tt
