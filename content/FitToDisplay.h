#pragma once
// Keeps an overlay widget the same size relative to the display: its size and offset are given in
// pixels of a display 1080 wide and scaled to the actual width every frame (the window can be
// resized at any time).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace tt {
class Widget;
}

namespace tiltopia::content {

class FitToDisplay : public tt::Behaviour {
 public:
  static constexpr float kReferenceWidth = 1080.f;

  tt::Ref<tt::Widget> widget;
  tt::Vec2 referenceSize{100, 100};
  tt::Vec2 referenceOffset{};

  void Awake() override { Apply(); }
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace tiltopia::content
