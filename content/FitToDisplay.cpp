#include "content/FitToDisplay.h"

#include <cmath>

#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Widget.h"
#include "screens/ScreenManager.h"

namespace tiltopia::content {

int FitToDisplay::CurrentWidth() { return static_cast<int>(std::lround(ScreenManager::PlayAreaWidth())); }

void FitToDisplay::Place(tt::Vec2 inAnchor, tt::Vec2 inPivot, tt::Vec2 inReferenceOffset) {
  if (tt::Widget* w = widget.Get()) {
    w->anchor = inAnchor;
    w->pivot = inPivot;
  }
  referenceOffset = inReferenceOffset;
  Apply();
}

void FitToDisplay::Apply() {
  tt::Widget* w = widget.Get();
  if (w == nullptr) return;
  m_AppliedWidth = CurrentWidth();
  const float k = ScreenManager::PlayAreaWidth() / kReferenceWidth;
  w->size = {referenceSize.x * k, referenceSize.y * k};
  w->offset = {referenceOffset.x * k, referenceOffset.y * k};
  // Text follows too, so a caption stays inside its box on a small play area. The height the
  // builder gave is the one for the reference width.
  float* text = nullptr;
  if (auto* label = dynamic_cast<tt::Label*>(w)) text = &label->textHeight;
  if (auto* button = dynamic_cast<tt::Button*>(w)) text = &button->textHeight;
  if (text != nullptr) {
    if (m_ReferenceTextHeight < 0.f) m_ReferenceTextHeight = *text;
    *text = m_ReferenceTextHeight * k;
  }
}

}  // namespace tiltopia::content
