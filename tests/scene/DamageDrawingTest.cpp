// Drawing only what changed must give the same picture as drawing every frame in full. The real play
// scene is played through every screen the busy way a child plays it (fingers streaming and dragging,
// tilts, upside down, pans, the lights dimmed, the collider overlay, a resize), and every frame drawn
// by damage is compared pixel for pixel with the same frame drawn in full.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/art/Image.h"
#include "engine/render/ColliderOverlay.h"
#include "engine/render/Compositor.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class DamageDrawingTest : public RealScene {
 protected:
  void SetUp() override {
    // Small, so hundreds of frames drawn twice stay quick; damage works the same at any size.
    displayWidth = 270;
    displayHeight = 480;
    Load();
    renderer = AddRenderer();
    ASSERT_NE(renderer, nullptr);
    renderer->SetDrawOnDemand(false);  // every frame drawn, as in a window
    colliders = std::make_shared<tt::ColliderOverlay>();
    tt::ColliderOverlay::Install(*renderer, colliders);
    full.SetDamageTracking(false);
    renderer->GetRenderer()->Draws()->SetMirror(&full);
  }
  void TearDown() override {
    if (tt::Compositor* draws = renderer != nullptr ? renderer->GetRenderer()->Draws() : nullptr) draws->SetMirror(nullptr);
    RealScene::TearDown();
  }

  /// Runs frames, comparing each with the full redraw; remembers the first that differs.
  void Play(int inFrames, const char* inWhat) {
    for (int i = 0; i < inFrames; ++i) {
      RunFrames(1);
      tt::Image damaged;
      ASSERT_TRUE(renderer->ReadFrame(damaged));
      tt::Image whole;
      full.Read(whole);
      ASSERT_EQ(damaged.Width(), whole.Width());
      ASSERT_EQ(damaged.Height(), whole.Height());
      const tt::DamageRegion& damage = renderer->GetRenderer()->Draws()->LastDamage();
      if (damage.Empty()) {
        ++untouched;
      } else if (!damage.Full()) {
        ++partial;
      }
      ++frames;
      int differ = 0;
      for (int y = 0; y < whole.Height(); ++y) {
        for (int x = 0; x < whole.Width(); ++x) {
          const tt::Rgba8 a = damaged.At(x, y);
          const tt::Rgba8 b = whole.At(x, y);
          differ += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
        }
      }
      if (differ > 0 && firstDiffering.empty()) {
        firstDiffering = std::string(inWhat) + ", frame " + std::to_string(frames) + ": " + std::to_string(differ) + " pixels";
      }
    }
  }
  void DimLights(float inFactor) {
    for (const auto& object : Scene().Objects()) {
      if (auto* light = object->GetComponent<tt::Light>()) light->intensity *= inFactor;
    }
  }
  /// Finger 1 streams balls or drags whatever it holds in a circle on the current screen.
  void Circle(int inFrames, const char* inWhat) {
    FingerDown(1, OnScreen(-8.f, 4.f));
    for (int i = 0; i < inFrames; ++i) {
      const float a = static_cast<float>(i) * 0.25f;
      FingerMove(1, OnScreen(-8.f + 10.f * std::cos(a), 4.f + 10.f * std::sin(a)));
      Play(1, inWhat);
    }
    FingerUp(1);
  }

  tt::RenderSystem* renderer = nullptr;
  std::shared_ptr<tt::ColliderOverlay> colliders;
  tt::Compositor full;
  std::string firstDiffering;
  int frames = 0;
  int partial = 0;
  int untouched = 0;
};

TEST_F(DamageDrawingTest, EveryFrameOfABusyTourIsTheFullRedrawToThePixel) {
  Play(30, "start");
  for (int screen = 0; screen < 8; ++screen) {
    if (screen > 0) {
      ASSERT_TRUE(FingerDownOn(99, "RightArrow"));
      Play(2, "tap");
      FingerUp(99);
      Play(45, "pan");
    }
    Circle(40, "fingers");
    Play(20, "resting");
    Tilt({-0.8f, -0.6f, 0.f});
    Play(25, "tilted");
    UpsideDown();
    Circle(20, "upside down, fingers");
    Play(25, "upside down");
    Upright();
    if (screen == 1) {
      // The lights dim and come back (the whole world multiplied).
      DimLights(0.5f);
      Play(10, "dimmed");
      DimLights(2.f);
      Play(5, "lights back");
    }
    if (screen == 3) {
      colliders->enabled = true;
      Circle(20, "collider overlay");
      colliders->enabled = false;
      Play(5, "overlay off");
    }
    if (screen == 5) {
      tt::Display::SetSize(300, 450);
      Play(20, "resized");
    }
  }
  EXPECT_EQ(firstDiffering, "") << "frames differing from a full redraw";
  // The tour must exercise the damage: frames drawn in part, and frames in which nothing changed.
  EXPECT_GT(partial, frames / 4) << partial << " of " << frames;
  EXPECT_GT(untouched, 0);
}

}  // namespace
}  // namespace tiltopia::test
