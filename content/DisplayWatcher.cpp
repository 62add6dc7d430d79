#include "content/DisplayWatcher.h"

#include "engine/camera/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "content/Screens.h"
#include "engine/render/MeshRenderer.h"
#include "screens/ScreenManager.h"

namespace tiltopia::content {

void DisplayWatcher::Start() {
  m_Width = tt::Display::Width();
  m_Height = tt::Display::Height();
  RefitBackdrops();
}

void DisplayWatcher::LateUpdate() {
  if (tt::Display::Width() == m_Width && tt::Display::Height() == m_Height) return;
  m_Width = tt::Display::Width();
  m_Height = tt::Display::Height();
  if (ScreenManager* screens = ScreenManager::Instance.Get()) screens->RefitToDisplay();
  RefitBackdrops();
}

void DisplayWatcher::RefitBackdrops() const {
  const ScreenManager* screens = ScreenManager::Instance.Get();
  if (screens == nullptr || m_Height <= 0) return;
  // The view is the play area's 76.8 units wide, so its height follows the play area's shape.
  const float viewHeight = 2.f * 38.4f * static_cast<float>(m_Height) / ScreenManager::PlayAreaWidth();
  for (const tt::Ref<tt::GameObject>& root : screens->Screens) {
    const tt::GameObject* screen = root.Get();
    if (screen == nullptr) continue;
    const tt::Transform& t = screen->GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
      tt::GameObject& child = t.Child(i).GetGameObject();
      if (child.Name() != kBackdropName) continue;
      // Only a picture is fitted; a plain wash is tall enough as it is.
      const tt::MeshRenderer* mesh = child.GetComponent<tt::MeshRenderer>();
      if (mesh == nullptr || mesh->SharedMaterial()->MainTexture().empty()) continue;
      tt::Vec3 scale = child.GetTransform().LocalScale();
      scale.y = viewHeight;
      child.GetTransform().SetLocalScale(scale);
    }
  }
}

}  // namespace tiltopia::content
