#include "props/WallResizer.h"

#include "engine/camera/Display.h"
#include "ui/Utils.h"

namespace tiltopia {

namespace {
constexpr float kHalfScreenWidth = 38.4f;  // world units: a screen is 76.8 wide
}  // namespace

void WallResizer::Start() {
  const float aspect = static_cast<float>(tt::Display::Height()) / static_cast<float>(tt::Display::Width());
  Utils::SetLocalScaleY(GetTransform(), 2.f * aspect * kHalfScreenWidth - 0.5f * _Padding);
}

}  // namespace tiltopia
