#include "content/DisplayWatcher.h"

#include "engine/camera/Display.h"
#include "screens/ScreenManager.h"

namespace tiltopia::content {

void DisplayWatcher::Start() {
  m_Width = tt::Display::Width();
  m_Height = tt::Display::Height();
}

void DisplayWatcher::LateUpdate() {
  if (tt::Display::Width() == m_Width && tt::Display::Height() == m_Height) return;
  m_Width = tt::Display::Width();
  m_Height = tt::Display::Height();
  if (ScreenManager* screens = ScreenManager::Instance.Get()) screens->RefitToDisplay();
}

}  // namespace tiltopia::content
