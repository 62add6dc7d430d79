#include "props/WallResizer.h"

#include "engine/camera/Display.h"
#include "screens/ScreenManager.h"
#include "ui/Utils.h"

namespace tiltopia {

namespace {
constexpr float kHalfScreenWidth = 38.4f;  // world units: a screen is 76.8 wide
}  // namespace

void WallResizer::FitToView() {
  // The view is the play area's width across, and the play area is narrower than the display on a
  // square or landscape one.
  const float aspect = static_cast<float>(tt::Display::Height()) / ScreenManager::PlayAreaWidth();
  Utils::SetLocalScaleY(GetTransform(), 2.f * aspect * kHalfScreenWidth - 0.5f * _Padding);
}

}  // namespace tiltopia
