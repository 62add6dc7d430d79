#pragma once
// Keeps an overlay widget the same size relative to the display: its size and offset are given in
// pixels of a display 1080 wide and scaled to the actual width every frame (the window can be
// resized at any time).
#include <string_view>

#include "engine/camera/Display.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/math/Vec3.h"
#include "engine/widgets/Widget.h"

namespace tiltopia::content {

class FitToDisplay : public tt::Behaviour {
 public:
  static constexpr float kReferenceWidth = 1080.f;

  tt::Ref<tt::Widget> widget;
  tt::Vec2 referenceSize{100, 100};
  tt::Vec2 referenceOffset{};

  void Awake() override { Apply(); }
  void OnEnable() override { Apply(); }
  void LateUpdate() override {
    if (m_AppliedWidth != tt::Display::Width()) Apply();
  }

 private:
  void Apply();
  int m_AppliedWidth = 0;
};

/// A new overlay widget of type W under inParent, placed by its anchor and pivot (fractions of the
/// parent) with a size and offset in pixels of a 1080-wide display that follow the actual width.
template <class W>
W* PlaceWidget(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent, tt::Vec2 inAnchor,
               tt::Vec2 inPivot, tt::Vec2 inOffset, tt::Vec2 inSize) {
  tt::GameObject* o = inScene.CreateObject(inName, inParent);
  W* w = o->AddComponent<W>();
  w->anchor = inAnchor;
  w->pivot = inPivot;
  auto* fit = o->AddComponent<FitToDisplay>();
  fit->widget = w;
  fit->referenceSize = inSize;
  fit->referenceOffset = inOffset;
  return w;
}

}  // namespace tiltopia::content
