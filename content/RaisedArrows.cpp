#include "content/RaisedArrows.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Widget.h"
#include "screens/ScreenManager.h"

namespace tiltopia::content {
namespace {

tt::Widget* ArrowWidget(const ScreenManager& inScreens, int inSide) {
  tt::GameObject* o = (inSide == 0 ? inScreens._LeftButton : inScreens._RightButton).Get();
  return o != nullptr ? o->GetComponent<tt::Widget>() : nullptr;
}

}  // namespace

void RaisedArrows::OnEnable() {
  const ScreenManager* screens = ScreenManager::Instance.Get();
  if (screens == nullptr || m_Raised) return;
  for (int side = 0; side < 2; ++side) {
    tt::Widget* w = ArrowWidget(*screens, side);
    if (w == nullptr) continue;
    m_Saved[static_cast<size_t>(side)] = {w->anchor, w->pivot, w->offset};
    const float x = side == 0 ? 0.f : 1.f;
    w->anchor = {x, 0.f};
    w->pivot = {x, 0.f};
    w->offset = {side == 0 ? inset.x : -inset.x, inset.y};
  }
  m_Raised = true;
}

void RaisedArrows::OnDisable() {
  const ScreenManager* screens = ScreenManager::Instance.Get();
  if (screens == nullptr || !m_Raised) return;
  for (int side = 0; side < 2; ++side) {
    tt::Widget* w = ArrowWidget(*screens, side);
    if (w == nullptr) continue;
    const Saved& s = m_Saved[static_cast<size_t>(side)];
    w->anchor = s.anchor;
    w->pivot = s.pivot;
    w->offset = s.offset;
  }
  m_Raised = false;
}

}  // namespace tiltopia::content
