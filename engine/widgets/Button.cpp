/*
 * Turns pointer calls into clicks and draws the button with its press feedback. PointerDown sets
 * both flags, PointerMove refreshes whether the finger is still on the button, and PointerUp calls
 * Click when the held finger lifts on it. Draw reads the flags through IsPressed.
 */
#include "engine/widgets/Button.h"

#include "engine/widgets/WidgetSystem.h"

namespace tt {

void Button::Click() {
  if (playsClickSound) WidgetSystem::PlayClickSound();
  onClick.Invoke();
}

void Button::Draw(Canvas& inCanvas, const WidgetDrawState& inState) const {
  PixelRect rect = inState.rect;
  Color tint = FadeColor(color, inState.alpha);
  Color caption = FadeColor(textColor, inState.alpha);
  float captionHeight = textHeight * inState.scale;
  if (IsPressed()) {
    // A width of 100 at pressedScale 0.9 is drawn 90 wide, 5 in from each side; ContainsPoint
    // still tests the unshrunk rectangle.
    rect = ScaleRectAbout(rect, rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f, pressedScale, pressedScale);
    tint = tint * pressedTint;
    caption = caption * pressedTint;
    captionHeight *= pressedScale;
  }
  if (tint.a > 0.f) {
    if (!spriteName.empty()) {
      inCanvas.DrawSprite(spriteName, rect, tint, inState.degrees);
    } else {
      inCanvas.FillRect(rect, tint, cornerRadius * inState.scale);
    }
  }
  if (!text.empty() && caption.a > 0.f) inCanvas.DrawText(text, rect, captionHeight, caption, TextAlign::Center);
}

void Button::PointerDown(float /*inX*/, float /*inY*/) {
  m_Held = true;
  m_Inside = true;
}

void Button::PointerMove(float inX, float inY) {
  if (m_Held) m_Inside = ContainsPoint(inX, inY);
}

void Button::PointerUp(float inX, float inY) {
  const bool click = m_Held && ContainsPoint(inX, inY);
  // Cleared after the test above has read m_Held, and before Click, so callbacks see IsPressed as
  // false.
  m_Held = m_Inside = false;
  if (click) Click();
}

void Button::PointerCancel() { m_Held = m_Inside = false; }

void Button::OnHidden() { m_Held = m_Inside = false; }

}  // namespace tt
