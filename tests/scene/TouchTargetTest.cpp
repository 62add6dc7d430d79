// Every toy a child can touch answers a finger anywhere within 8 mm across on a 6-inch phone (about
// 116 px at 1080 x 1920): a tap that far from a star, a flower, a fruit, a pinball target, a staff
// note, the cube, a cloud, the wheel, a cannon or a spawn button still reaches that toy, and not a
// neighbour. Only the scrolling staff notes come closer to each other than a finger (notes a beat
// apart and a step or two apart in pitch); between two such the finger reaches the nearer one.
// Set TILTOPIA_PRINT_TARGETS=1 to print every target's measured size.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/SpawnZone.h"
#include "core/TouchArea.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "field/Wheel.h"
#include "music/StaffNote.h"
#include "pinball/FlipperInputController.h"
#include "pinball/TouchTrigger.h"
#include "props/Cloud.h"
#include "props/NumberBox.h"
#include "props/Pickup.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

// 8 mm on a 6-inch 1080 x 1920 phone (0.069 mm a pixel).
constexpr float kFingerPx = 116.f;
constexpr float kMmPerPx = 0.069f;

class TouchTargetTest : public RealScene {
 protected:
  /// The toy a touch dispatch reaches through the collider on inHit (its touch-only stand-in
  /// resolved), or null for scenery and play objects.
  static tt::GameObject* ToyOf(tt::GameObject* inHit) {
    if (inHit == nullptr) return nullptr;
    if (const TouchArea* area = inHit->GetComponent<TouchArea>()) {
      if (tt::GameObject* target = area->Target.Get()) inHit = target;
    }
    if (inHit->GetComponent<FlipperInputController>() != nullptr || inHit->GetComponent<Pickup>() != nullptr ||
        inHit->GetComponent<StaffNote>() != nullptr || inHit->GetComponent<NumberBox>() != nullptr ||
        inHit->GetComponent<TouchTrigger>() != nullptr || inHit->GetComponent<SpawnZone>() != nullptr) {
      return inHit;
    }
    if (tt::GameObject* parent = inHit->Parent()) {
      if (parent->GetComponent<Wheel>() != nullptr) return parent;
      if (tt::GameObject* grandparent = parent->Parent(); grandparent != nullptr && grandparent->GetComponent<Cloud>()) {
        return grandparent;
      }
    }
    return nullptr;
  }
  /// The toy a finger at display pixel (inX, inY) reaches.
  static tt::GameObject* ToyAt(float inX, float inY) {
    tt::RaycastHit hit;
    if (!tt::Physics::Raycast(tt::Camera::Main()->ScreenPointToRay(inX, inY), 1000.f, hit)) return nullptr;
    return ToyOf(hit.gameObject);
  }

  struct Toy {
    tt::GameObject* object;
    tt::Vec3 centrePx;  // the middle of its touch shape, display pixels
  };
  /// Every toy of the current screen a finger can reach, with the middle of the largest collider
  /// that stands for it. Large spawn areas (wider than a third of the screen) are left out: they are
  /// the screen's ground, not small targets.
  std::vector<Toy> ToysOfCurrentScreen() {
    std::vector<Toy> toys;
    std::vector<float> sizes;
    const float px = tt::Display::Width() / 76.8f;  // at 1080 x 1920 the screen's width fills the display
    for (const auto& owned : Scene().Objects()) {
      tt::GameObject* o = owned.get();
      if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
      const tt::Collider* collider = o->GetComponent<tt::Collider>();
      tt::GameObject* toy = ToyOf(o);
      if (collider == nullptr || toy == nullptr) continue;
      const tt::Bounds b = collider->GetBounds();
      const float across = 2.f * std::min(b.extents.x, b.extents.y);
      if (toy->GetComponent<SpawnZone>() != nullptr && 2.f * b.extents.x * px > tt::Display::Width() / 3.f) continue;
      const tt::Vec3 centre = Pixels(b.center);
      auto it = std::find_if(toys.begin(), toys.end(), [toy](const Toy& t) { return t.object == toy; });
      if (it == toys.end()) {
        toys.push_back({toy, centre});
        sizes.push_back(across);
      } else if (across > sizes[static_cast<size_t>(it - toys.begin())]) {
        it->centrePx = centre;
        sizes[static_cast<size_t>(it - toys.begin())] = across;
      }
    }
    return toys;
  }
  /// How far from inCentre, in display pixels, a finger still reaches inToy along direction inAngle.
  static float Reach(const tt::GameObject* inToy, const tt::Vec3& inCentre, float inAngle) {
    float r = 0.f;
    for (; r < 400.f && ToyAt(inCentre.x + r * std::cos(inAngle), inCentre.y + r * std::sin(inAngle)) == inToy; r += 2.f) {
    }
    return r;
  }
};

TEST_F(TouchTargetTest, EveryToyAnswersAFingerWithin8mmAcrossAndNoNeighbourTakesIt) {
  const bool print = std::getenv("TILTOPIA_PRINT_TARGETS") != nullptr;
  for (int screen = 0; screen < 8; ++screen) {
    GoToScreen(screen);
    RunSeconds(0.6);  // toys that pop in have arrived
    const std::vector<Toy> toys = ToysOfCurrentScreen();
    EXPECT_FALSE(toys.empty());
    for (const Toy& toy : toys) {
      SCOPED_TRACE(testing::Message() << CurrentScreen().Name << ": " << toy.object->Name());
      // The narrowest width through the middle, over sixteen directions.
      float narrowest = 1e9f;
      for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 8.f;
        narrowest = std::min(narrowest, Reach(toy.object, toy.centrePx, a) + Reach(toy.object, toy.centrePx, a + 3.14159265f));
      }
      // Towards a neighbour nearer than a finger, it answers half way to it.
      float nearest = 1e9f;
      for (const Toy& other : toys) {
        if (other.object == toy.object) continue;
        nearest = std::min(nearest, std::hypot(other.centrePx.x - toy.centrePx.x, other.centrePx.y - toy.centrePx.y));
      }
      const float wanted = std::min(kFingerPx, 0.5f * (nearest + kFingerPx) - 6.f);
      if (print) {
        std::printf("%-8s %-22s %4.0f px  %4.1f mm  (nearest toy %4.0f px)\n", CurrentScreen().Name.c_str(),
                    toy.object->Name().c_str(), narrowest, narrowest * kMmPerPx, nearest);
      }
      EXPECT_GE(narrowest, wanted) << "a finger beside it misses";
    }
  }
}

// A finger's circle meets nothing else: a ball falling through a star's circle, clear of the star
// itself, falls straight on and leaves the star where it is.
TEST_F(TouchTargetTest, AFingersCircleRoundAToyDoesNotTouchBalls) {
  GoToScreen(2);
  RunSeconds(0.5);
  tt::GameObject* star = Find("Pickup5");
  ASSERT_NE(star, nullptr);
  const tt::Vec3 s = star->GetTransform().Position();
  const tt::Vec3 zone = Find("PinBallZone")->GetTransform().Position();
  // 6 units beside the star: inside its finger circle's reach (4.4 + the ball's 3.25), outside its box's.
  const std::vector<Spawned> made = SpawnOne(1, {s.x + 6.f, zone.y, zone.z});
  ASSERT_EQ(made.size(), 1u);
  tt::GameObject* ball = made[0].object.Get();
  for (int frame = 0; frame < 90 && ball->GetTransform().Position().y > s.y - 10.f; ++frame) {
    RunFrames(1);
    EXPECT_NEAR(ball->GetTransform().Position().x, s.x + 6.f, 0.3f) << "knocked aside";
  }
  EXPECT_LT(ball->GetTransform().Position().y, s.y - 10.f) << "held up";
  EXPECT_TRUE(star->ActiveSelf()) << "collected by a ball that passed beside it";
}

}  // namespace
}  // namespace tiltopia::test
