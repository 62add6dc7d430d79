// The orthographic camera: display points to world points and back, rays, and which camera is main.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Scene.h"

namespace tt::test {
namespace {

// Fixture holding one scene whose cameras the tests build by hand. Each test sets the Display size
// it needs before converting anything, because the conversions depend on that size as well as on
// the camera.
class CameraTest : public ::testing::Test {
 protected:
  // Display keeps its size in static state, so a size set here would carry over into later tests.
  // Restoring it in the destructor also covers a test that stops at a failed assertion.
  ~CameraTest() override { Display::SetSize(1080, 1920); }
  // The scene owns the object, so the returned pointer is good until that object is destroyed and
  // flushed. The size is set after AddComponent, so it is in place before the first conversion but
  // not while the component is being added.
  Camera* MakeCamera(const char* inName, Vec3 inPosition, float inSize) {
    GameObject* go = scene.CreateObject(inName);
    go->GetTransform().SetPosition(inPosition);
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographicSize = inSize;
    return cam;
  }
  Scene scene{"camera"};
};

TEST_F(CameraTest, DisplayToWorldAndBackAtManySizesAndPlaces) {
  struct Size {
    int w, h;
  };
  const Size displays[] = {{1080, 1920}, {1920, 1080}, {800, 600}, {333, 777}, {1, 1}};
  const Vec3 positions[] = {{0, 0, -10}, {80, -5, -50}, {-240.5f, 37.25f, 0}};
  const float sizes[] = {0.5f, 5.f, 60.f};
  const float pixels[][2] = {{0, 0}, {0.5f, 0.5f}, {17, 913}, {540, 960}, {1079, 1919}};
  for (const Size& d : displays) {
    Display::SetSize(d.w, d.h);
    for (const Vec3& p : positions) {
      for (float size : sizes) {
        SCOPED_TRACE(::testing::Message()
                     << d.w << "x" << d.h << " at " << p.x << "," << p.y << " size " << size);
        Camera* cam = MakeCamera("cam", p, size);
        EXPECT_FLOAT_EQ(cam->Aspect(), static_cast<float>(d.w) / static_cast<float>(d.h));
        // The orthographic size is half the visible height: size 5 on a display 600 pixels high
        // shows 10 units, or 10/600 of a unit per pixel.
        EXPECT_FLOAT_EQ(cam->WorldPerPixel(), 2.f * size / static_cast<float>(d.h));
        // Float rounding of the world coordinates, a few units in the last place, seen in pixels.
        const float worldTolerance =
            1e-6f * (std::fabs(p.x) + std::fabs(p.y) + 4.f * size * cam->Aspect() + 1.f);
        // Dividing by the units per pixel turns the world error into pixels. Size 0.5 at (-240.5,
        // 37.25) on 1080x1920 gives about 2.8e-4 units, and times 1920 that is roughly 0.54 of a
        // pixel.
        const float pixelTolerance = worldTolerance / cam->WorldPerPixel() + 1e-3f;
        // The same points are used on the smaller displays too, so many of them lie outside the
        // visible area, such as (1079, 1919) on 1x1. The mapping has to stay linear there and not
        // clamp.
        for (const auto& px : pixels) {
          const Vec3 world = cam->ScreenToWorldPoint(px[0], px[1], 4.f);
          EXPECT_EQ(world.z, 4.f);
          const Vec3 back = cam->WorldToScreenPoint(world);
          EXPECT_NEAR(back.x, px[0], pixelTolerance);
          EXPECT_NEAR(back.y, px[1], pixelTolerance);
          const Vec3 again = cam->ScreenToWorldPoint(back.x, back.y, world.z);
          EXPECT_NEAR(again.x, world.x, 2.f * worldTolerance);
          EXPECT_NEAR(again.y, world.y, 2.f * worldTolerance);
        }
        // Destroy marks the object and FlushDestroyed removes it, so each pass begins without the
        // previous camera.
        scene.Destroy(&cam->GetGameObject());
        scene.FlushDestroyed();
      }
    }
  }
}

TEST_F(CameraTest, TheDisplayCornersAreTheVisibleRectangle) {
  Display::SetSize(1080, 1920);
  Camera* cam = MakeCamera("cam", {80, 10, -30}, 60.f);
  // 60 * 1080 / 1920 is 33.75, so x runs from 46.25 to 113.75, while y runs from 10 - 60 to 10 +
  // 60.
  const float halfWidth = 60.f * 1080.f / 1920.f;
  const Vec3 centre = cam->ScreenToWorldPoint(540, 960, 0);
  EXPECT_FLOAT_EQ(centre.x, 80.f);
  EXPECT_FLOAT_EQ(centre.y, 10.f);
  const Vec3 topLeft = cam->ScreenToWorldPoint(0, 0, 0);  // y down on the display, up in the world
  EXPECT_FLOAT_EQ(topLeft.x, 80.f - halfWidth);
  EXPECT_FLOAT_EQ(topLeft.y, 70.f);
  const Vec3 bottomRight = cam->ScreenToWorldPoint(1080, 1920, 0);
  EXPECT_FLOAT_EQ(bottomRight.x, 80.f + halfWidth);
  EXPECT_FLOAT_EQ(bottomRight.y, -50.f);
  const Vec3 screen = cam->WorldToScreenPoint({80.f + halfWidth, -50.f, 7.f});
  EXPECT_FLOAT_EQ(screen.x, 1080.f);
  EXPECT_FLOAT_EQ(screen.y, 1920.f);
  EXPECT_EQ(screen.z, 7.f);

  // A parent moves the camera: conversions use its world position.
  GameObject* rig = scene.CreateObject("rig");
  rig->GetTransform().SetPosition({100, 0, 0});
  // Passing false keeps the local position, so x = 80 now counts from the rig at 100 and the
  // centre lands on 180.
  cam->GetTransform().SetParent(&rig->GetTransform(), false);
  EXPECT_FLOAT_EQ(cam->ScreenToWorldPoint(540, 960, 0).x, 180.f);
}

TEST_F(CameraTest, ARayStartsAtTheCameraDepthAndLooksIntoTheScreen) {
  Display::SetSize(800, 600);
  Camera* cam = MakeCamera("cam", {3, 4, -25}, 5.f);
  const Ray ray = cam->ScreenPointToRay(200, 450);
  const Vec3 onPlane = cam->ScreenToWorldPoint(200, 450, -25);
  EXPECT_EQ(ray.origin, onPlane);
  EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
  // The centre pixel is (400, 300), so the point is 200 pixels left and 150 below it. At 10/600 of
  // a unit each, the origin is about (-0.333, 1.5).
  EXPECT_NEAR(ray.origin.x, 3.f - 200.f * 10.f / 600.f, 1e-5f);
  EXPECT_NEAR(ray.origin.y, 4.f - 150.f * 10.f / 600.f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheNewestEnabledCameraThatIsStillActive) {
  // The record of cameras is shared by all scenes, so this also shows that earlier tests left none
  // behind.
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* a = MakeCamera("a", {}, 5);
  Camera* b = MakeCamera("b", {}, 5);
  Camera* c = MakeCamera("c", {}, 5);
  EXPECT_EQ(Camera::Main(), c);
  c->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), b);
  b->GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), a);  // two steps back, not just one
  c->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), c);
  b->GetGameObject().SetActive(true);
  EXPECT_EQ(Camera::Main(), b);  // re-enabling makes it the newest
  scene.Destroy(&b->GetGameObject());
  EXPECT_EQ(Camera::Main(), c);  // a destroyed camera is gone at once
  scene.FlushDestroyed();
  // The flush finishes tearing down b, and that must not disturb the choice already made.
  EXPECT_EQ(Camera::Main(), c);
  scene.Destroy(&c->GetGameObject());
  scene.Destroy(&a->GetGameObject());
  scene.FlushDestroyed();
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace tt::test
