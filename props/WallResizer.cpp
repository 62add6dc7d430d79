#include "props/WallResizer.h"

#include "engine/camera/Display.h"
#include "screens/ScreenManager.h"
#include "ui/Utils.h"

namespace tiltopia {

namespace {
constexpr float kHalfScreenWidth = 38.4f;  // world units: a screen is 76.8 wide
}  // namespace

void WallResizer::Start() {
  // The play area's shape, not the display's: on a display wider than the play area the screen is a
  // column between bars, as tall in world units as the play area's height over its width says.
  const float aspect = static_cast<float>(tt::Display::Height()) / ScreenManager::PlayAreaWidth();
  Utils::SetLocalScaleY(GetTransform(), 2.f * aspect * kHalfScreenWidth - 0.5f * _Padding);
}

}  // namespace tiltopia
