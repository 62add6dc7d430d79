#include "content/DisplayWatcher.h"

#include <cmath>
#include <cstdlib>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "content/Screens.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "screens/ScreenModule.h"
#include "screens/ScreenManager.h"

namespace tiltopia::content {

void DisplayWatcher::Start() {
  m_Width = tt::Display::Width();
  m_Height = tt::Display::Height();
  RefitBackdrops();
}

void DisplayWatcher::LateUpdate() {
  if (tt::Display::Width() == m_Width && tt::Display::Height() == m_Height) {
    const ScreenManager* screens = ScreenManager::Instance.Get();
    if (screens != nullptr && !screens->_IsTweening && screens->CurrentScreenID != m_KeptNear) {
      m_KeptNear = screens->CurrentScreenID;
      KeepBackdropsNear(*screens, m_KeptNear);
    }
    return;
  }
  const float oldHalf = ScreenManager::HalfViewHeightFor(m_Width, m_Height);
  m_Width = tt::Display::Width();
  m_Height = tt::Display::Height();
  if (ScreenManager* screens = ScreenManager::Instance.Get()) {
    screens->RefitToDisplay();
    KeepPlayInView(*screens, oldHalf, ScreenManager::HalfViewHeightFor(m_Width, m_Height));
  }
  RefitBackdrops();
  // The backdrops kept are painted at the old height: the neighbours are made again at the new one.
  if (const ScreenManager* screens = ScreenManager::Instance.Get(); screens != nullptr && !screens->_IsTweening) {
    m_KeptNear = screens->CurrentScreenID;
    KeepBackdropsNear(*screens, m_KeptNear);
  } else {
    m_KeptNear = -1;
  }
}

void DisplayWatcher::KeepPlayInView(const ScreenManager& inScreens, float inOldHalf, float inNewHalf) {
  // On a shorter view the balls resting on the old floor (or, upside down, under the old ceiling)
  // would be beyond the new one, and the screen would take them out of the game. The play on the
  // shown screen closes up with the view instead: every play object keeps its place in proportion
  // to the view's height. (On a taller view they simply fall to the new floor.)
  if (!(inNewHalf < inOldHalf) || inOldHalf <= 0.f) return;
  const ScreenModule* shown = inScreens.CurrentScreen.Get();
  const tt::GameObject* container = shown != nullptr ? shown->Container.Get() : nullptr;
  if (container == nullptr) return;
  const float middle = shown->GetTransform().Position().y;
  const float k = inNewHalf / inOldHalf;
  const tt::Transform& objects = container->GetTransform();
  for (size_t i = 0; i < objects.ChildCount(); ++i) {
    tt::Transform& t = objects.Child(i);
    if (t.GetGameObject().GetComponent<tt::Rigidbody>() == nullptr) continue;
    tt::Vec3 p = t.Position();
    p.y = middle + (p.y - middle) * k;
    t.SetPosition(p);
  }
}

void DisplayWatcher::RefitBackdrops() const {
  const ScreenManager* screens = ScreenManager::Instance.Get();
  if (screens == nullptr || m_Height <= 0) return;
  // The view is the play area's 76.8 units wide, so its height follows the play area's shape.
  const float viewHeight = 2.f * ScreenManager::HalfViewHeightFor(m_Width, m_Height);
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

void DisplayWatcher::KeepBackdropsNear(const ScreenManager& inScreens, int inShown) const {
  tt::RenderSystem* render = tt::RenderSystem::Current();
  tt::TextureCache* textures = render != nullptr ? render->Textures() : nullptr;
  const tt::Camera* camera = tt::Camera::Main();
  if (textures == nullptr || camera == nullptr || !(camera->orthographicSize > 0.f)) return;
  // Display pixels per unit, as the drawing works them out.
  const float ppu = static_cast<float>(tt::Display::Height()) / (2.f * camera->orthographicSize);
  for (size_t i = 0; i < inScreens.Screens.size(); ++i) {
    const tt::GameObject* screen = inScreens.Screens[i].Get();
    if (screen == nullptr) continue;
    const tt::Transform& t = screen->GetTransform();
    for (size_t k = 0; k < t.ChildCount(); ++k) {
      tt::GameObject& child = t.Child(k).GetGameObject();
      if (child.Name() != kBackdropName) continue;
      const tt::MeshRenderer* mesh = child.GetComponent<tt::MeshRenderer>();
      if (mesh == nullptr) continue;
      const std::string& picture = mesh->SharedMaterial()->MainTexture();
      if (picture.empty()) continue;
      if (std::abs(static_cast<int>(i) - inShown) <= 1) {
        textures->Prepare(picture, std::abs(child.GetTransform().LocalScale().y) * ppu);
      } else {
        textures->ReleaseLarge(picture);
      }
    }
  }
}

}  // namespace tiltopia::content
