#pragma once
// Keeps an overlay widget the same size relative to the play area: its size and offset are given in
// pixels of a play area 1080 wide and scaled to the actual width whenever it changes (the window can
// be resized at any time). A label's or a button's text height follows the same way. The play area is the display, or its centred portrait part on a display
// wider than the screens are laid out for (see ScreenManager::PlayAreaWidth).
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

  /// Moves the widget to another place of the play area (anchor and pivot as fractions, the offset
  /// in pixels of the reference width), kept there through every later change of the display.
  void Place(tt::Vec2 inAnchor, tt::Vec2 inPivot, tt::Vec2 inReferenceOffset);

  void Awake() override { Apply(); }
  void OnEnable() override { Apply(); }
  void LateUpdate() override {
    if (m_AppliedWidth != CurrentWidth()) Apply();
  }

 private:
  void Apply();
  /// The play area's width in whole pixels.
  static int CurrentWidth();
  int m_AppliedWidth = 0;
  float m_ReferenceTextHeight = -1.f;  // a label's or button's text height at the reference width
};

/// A new overlay widget of type W under inParent, placed by its anchor and pivot (fractions of the
/// parent) with a size and offset in pixels of a 1080-wide play area that follow the actual width.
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
