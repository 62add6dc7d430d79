#pragma once
// A tiny world to draw: a headless render system, a camera looking at the origin (half-height 5 world
// units) over a known background, and a test painter whose pictures are plain known colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/art/Image.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace tt::test {

/// Pictures for tests: "White" and "Red"/"Blue" are solid squares, "Split" is red on its left half and
/// blue on its right, "Wide" is a white picture twice as wide as tall. Anything else is unknown.
inline Image PaintTestPicture(std::string_view inName, int inSize) {
  auto solid = [inSize](Rgba8 inColor, int inWidth) {
    Image image(inWidth, inSize);
    for (int y = 0; y < inSize; ++y)
      for (int x = 0; x < inWidth; ++x) image.At(x, y) = inColor;
    return image;
  };
  if (inName == "White") return solid({255, 255, 255, 255}, inSize);
  if (inName == "Red") return solid({255, 0, 0, 255}, inSize);
  if (inName == "Blue") return solid({0, 0, 255, 255}, inSize);
  if (inName == "Wide") return solid({255, 255, 255, 255}, inSize * 2);
  if (inName == "Split") {
    Image image = solid({255, 0, 0, 255}, inSize);
    for (int y = 0; y < inSize; ++y)
      for (int x = inSize / 2; x < inSize; ++x) image.At(x, y) = {0, 0, 255, 255};
    return image;
  }
  return {};
}

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr Color kBackground{0.2f, 0.4f, 0.6f, 1.f};

  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
    Time::Reset();
    Random::Seed(1234);
    Material::ClearShared();
    UseDisplay(400, 600);
  }
  void TearDown() override { Display::SetSize(1080, 1920); }

  /// A fresh render system and camera for a display of this size.
  void UseDisplay(int inWidth, int inHeight) {
    Display::SetSize(inWidth, inHeight);
    render = RenderSystem::CreateHeadless();
    ASSERT_TRUE(render->IsReady());
    render->SetPictureSource(&PaintTestPicture);
    if (camera == nullptr) {
      GameObject* go = scene.CreateObject("Camera");
      go->GetTransform().SetPosition({0, 0, -10});
      camera = go->AddComponent<Camera>();
      camera->orthographicSize = 5.f;
      camera->backgroundColor = kBackground;
    }
  }

  GameObject* MakeBox(std::string_view inName, Vec3 inPosition, Vec3 inScale, Color inColor,
                      MeshKind inKind = MeshKind::Box) {
    GameObject* go = scene.CreateObject(inName);
    go->GetTransform().SetPosition(inPosition);
    go->GetTransform().SetLocalScale(inScale);
    auto* mesh = go->AddComponent<MeshRenderer>(inKind);
    mesh->GetMaterial().SetColor(inColor);
    return go;
  }
  SpriteRenderer* MakeSprite(std::string_view inName, std::string_view inSprite, Vec3 inPosition, Vec3 inScale,
                             Color inColor = Color::White()) {
    GameObject* go = scene.CreateObject(inName);
    go->GetTransform().SetPosition(inPosition);
    go->GetTransform().SetLocalScale(inScale);
    auto* sprite = go->AddComponent<SpriteRenderer>(inSprite);
    sprite->color = inColor;
    return sprite;
  }

  /// Draws the scene as it stands and reads the frame back.
  Image Frame() {
    render->Render(scene);
    Image image;
    EXPECT_TRUE(render->ReadFrame(image));
    return image;
  }
  /// The pixel under a world point.
  static Rgba8 PixelAt(const Image& inImage, const Camera& inCamera, float inX, float inY) {
    const Vec3 p = inCamera.WorldToScreenPoint({inX, inY, 0});
    return inImage.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  Rgba8 At(const Image& inImage, float inX, float inY) const { return PixelAt(inImage, *camera, inX, inY); }

  Scene scene{"render test"};
  Camera* camera = nullptr;
  std::unique_ptr<RenderSystem> render;
};

/// Compares a pixel's colour channels with 8-bit expectations, within inTolerance per channel.
inline ::testing::AssertionResult Near(const Rgba8& inPixel, int inR, int inG, int inB, int inTolerance = 2) {
  auto close = [inTolerance](int a, int b) { return std::abs(a - b) <= inTolerance; };
  if (close(inPixel.r, inR) && close(inPixel.g, inG) && close(inPixel.b, inB)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << int(inPixel.r) << ", " << int(inPixel.g) << ", "
                                       << int(inPixel.b) << ") expected (" << inR << ", " << inG << ", " << inB << ")";
}
inline ::testing::AssertionResult Near(const Rgba8& inPixel, const Color& inColor, int inTolerance = 2) {
  return Near(inPixel, int(inColor.r * 255.f + 0.5f), int(inColor.g * 255.f + 0.5f), int(inColor.b * 255.f + 0.5f),
              inTolerance);
}

}  // namespace tt::test
