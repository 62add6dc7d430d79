/*
 * Lends the two arrow buttons a place in the top corners while the component is enabled. Enabling
 * saves each button's anchor, pivot and offset before giving its FitToDisplay the new place;
 * disabling gives the saved values back.
 */
#include "content/RaisedArrows.h"

#include "content/FitToDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/Widget.h"
#include "screens/ScreenManager.h"

namespace tiltopia::content {
namespace {

FitToDisplay* ArrowFit(const ScreenManager& inScreens, int inSide) {
  tt::GameObject* o = (inSide == 0 ? inScreens._LeftButton : inScreens._RightButton).Get();
  return o != nullptr ? o->GetComponent<FitToDisplay>() : nullptr;
}

}  // namespace

void RaisedArrows::OnEnable() {
  const ScreenManager* screens = ScreenManager::Instance.Get();
  // Without the m_Raised test, a second enable would save the raised place over the original one.
  if (screens == nullptr || m_Raised) return;
  for (int side = 0; side < 2; ++side) {
    FitToDisplay* fit = ArrowFit(*screens, side);
    const tt::Widget* w = fit != nullptr ? fit->widget.Get() : nullptr;
    if (w == nullptr) continue;
    m_Saved[static_cast<size_t>(side)] = {w->anchor, w->pivot, fit->referenceOffset};
    const float x = side == 0 ? 0.f : 1.f;
    // Mirrored by side: with the default inset the left button gets x 0 and offset 30, the right
    // one x 1 and offset -30.
    fit->Place({x, 0.f}, {x, 0.f}, {side == 0 ? inset.x : -inset.x, inset.y});
  }
  m_Raised = true;
}

void RaisedArrows::OnDisable() {
  const ScreenManager* screens = ScreenManager::Instance.Get();
  if (screens == nullptr || !m_Raised) return;
  for (int side = 0; side < 2; ++side) {
    FitToDisplay* fit = ArrowFit(*screens, side);
    if (fit == nullptr) continue;
    const Saved& s = m_Saved[static_cast<size_t>(side)];
    fit->Place(s.anchor, s.pivot, s.offset);
  }
  m_Raised = false;
}

}  // namespace tiltopia::content
