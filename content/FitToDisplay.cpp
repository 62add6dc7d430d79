#include "content/FitToDisplay.h"

#include "engine/camera/Display.h"
#include "engine/widgets/Widget.h"

namespace tiltopia::content {

void FitToDisplay::Apply() {
  tt::Widget* w = widget.Get();
  if (w == nullptr) return;
  m_AppliedWidth = tt::Display::Width();
  const float k = static_cast<float>(tt::Display::Width()) / kReferenceWidth;
  w->size = {referenceSize.x * k, referenceSize.y * k};
  w->offset = {referenceOffset.x * k, referenceOffset.y * k};
}

}  // namespace tiltopia::content
