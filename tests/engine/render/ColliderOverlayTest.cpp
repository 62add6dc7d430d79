// The collider overlay draws each collider's outline where the physics has it: circles for spheres
// (the largest scale axis), the seen outline of boxes (also when turned out of the screen's plane),
// capsules end to end, triggers in their own colour, nothing when switched off.
#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/ColliderOverlay.h"
#include "tests/engine/render/RenderFixture.h"

namespace tt::test {
namespace {

class ColliderOverlayTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    overlay.enabled = true;
    render->AddOverlay([this](Canvas& inCanvas) { overlay.Draw(scene, *camera, inCanvas); });
  }

  ColliderOverlay overlay;
};

TEST_F(ColliderOverlayTest, OutlinesSolidsAndTriggersInTheirColours) {
  // 60 pixels a world unit (half-height 5 on a 600-pixel display).
  GameObject* ball = scene.CreateObject("Ball");
  ball->GetTransform().SetPosition({-2.f, 2.f, 0});
  ball->GetTransform().SetLocalScale({1.f, 3.f, 1.f});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);  // radius 1.5 with the largest scale
  GameObject* zone = scene.CreateObject("Zone");
  zone->GetTransform().SetPosition({1.f, -2.f, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->SetSize({2.f, 1.f, 1.f});
  box->SetTrigger(true);

  const Image frame = Frame();
  // The circle passes 1.5 units right of the ball's centre and above it, not through the centre.
  EXPECT_TRUE(Near(At(frame, -0.5f, 2.f), overlay.solidColor, 40));
  EXPECT_TRUE(Near(At(frame, -2.f, 3.5f), overlay.solidColor, 40));
  EXPECT_TRUE(Near(At(frame, -2.f, 2.f), kBackground));
  // The box's left edge and its top edge, in the trigger colour; its middle is untouched.
  EXPECT_TRUE(Near(At(frame, 0.f, -2.f), overlay.triggerColor, 40));
  EXPECT_TRUE(Near(At(frame, 1.f, -1.5f - 0.01f), overlay.triggerColor, 40));
  EXPECT_TRUE(Near(At(frame, 1.f, -2.f), kBackground));

  overlay.enabled = false;
  const Image off = Frame();
  EXPECT_TRUE(Near(At(off, -0.5f, 2.f), kBackground));
  EXPECT_TRUE(Near(At(off, 0.f, -2.f), kBackground));
}

TEST_F(ColliderOverlayTest, OutlinesFollowTheShapeAsTheCameraSeesIt) {
  struct Case {
    const char* what;
    float width, height;  // expected extent on the display, world units
  };
  std::vector<Vec2> points;
  const auto extent = [&](const Collider& inCollider) {
    overlay.Outline(inCollider, *camera, points);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vec2& p : points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return Vec2{(maxX - minX) / 60.f, (maxY - minY) / 60.f};
  };

  // A box 1 x 2 x 4 turned a quarter about y shows its depth across: 4 wide, 2 high.
  GameObject* turned = scene.CreateObject("Turned");
  turned->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  auto* box = turned->AddComponent<BoxCollider>();
  box->SetSize({1.f, 2.f, 4.f});
  // A capsule along x, 6 long with caps of radius 1 on an object of scale 0.5: 3 by 1.
  GameObject* lying = scene.CreateObject("Lying");
  lying->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  auto* capsule = lying->AddComponent<CapsuleCollider>();
  capsule->SetDirection(CapsuleCollider::Axis::X);
  capsule->SetRadius(1.f);
  capsule->SetHeight(6.f);
  for (const auto& [what, collider, want] : {std::tuple<const char*, Collider*, Vec2>{"box", box, {4.f, 2.f}},
                                              std::tuple<const char*, Collider*, Vec2>{"capsule", capsule, {3.f, 1.f}}}) {
    SCOPED_TRACE(what);
    const Vec2 got = extent(*collider);
    EXPECT_NEAR(got.x, want.x, 0.05f);
    EXPECT_NEAR(got.y, want.y, 0.05f);
  }
}

}  // namespace
}  // namespace tt::test
