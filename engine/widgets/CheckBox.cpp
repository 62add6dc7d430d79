/*
 * Keeps an on/off state that a tap flips, and draws it as a box with an optional mark. Taps go
 * from PointerUp through Toggle to SetIsOn, which runs the callbacks.
 */
#include "engine/widgets/CheckBox.h"

#include "engine/widgets/WidgetSystem.h"

namespace tt {

void CheckBox::SetIsOn(bool inIsOn) {
  if (m_IsOn == inIsOn) return;
  // Stored before the callbacks run, so one that calls IsOn reads the new state.
  m_IsOn = inIsOn;
  onValueChanged.Invoke(m_IsOn);
}

void CheckBox::Toggle() {
  if (playsClickSound) WidgetSystem::PlayClickSound();
  SetIsOn(!m_IsOn);
}

void CheckBox::Draw(Canvas& inCanvas, const WidgetDrawState& inState) const {
  const PixelRect& r = inState.rect;
  const Color box = FadeColor(boxColor, inState.alpha);
  if (box.a > 0.f) {
    if (!boxSprite.empty()) {
      inCanvas.DrawSprite(boxSprite, r, box, inState.degrees);
    } else {
      inCanvas.FillRect(r, box, cornerRadius * inState.scale);
    }
  }
  if (!m_IsOn) return;
  const Color mark = FadeColor(checkColor, inState.alpha);
  if (mark.a <= 0.f) return;
  if (!checkSprite.empty()) {
    inCanvas.DrawSprite(checkSprite, r, mark, inState.degrees);
  } else {
    // With markInset 0.2, a box 100 wide gets a mark 60 wide starting 20 in, its corner radius
    // scaled by the same 0.6.
    const PixelRect inner{r.x + r.w * markInset, r.y + r.h * markInset, r.w * (1.f - 2.f * markInset),
                          r.h * (1.f - 2.f * markInset)};
    inCanvas.FillRect(inner, mark, cornerRadius * inState.scale * (1.f - 2.f * markInset));
  }
}

void CheckBox::PointerDown(float /*inX*/, float /*inY*/) { m_Held = true; }

void CheckBox::PointerUp(float inX, float inY) {
  const bool tap = m_Held && ContainsPoint(inX, inY);
  m_Held = false;
  if (tap) Toggle();
}

}  // namespace tt
