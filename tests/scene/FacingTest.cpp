// The round play objects are flat pictures: however they roll, bounce, are dragged and thrown, they
// turn only about the axis through the glass, so the child always sees them whole and the right way
// round (a picture turned about another axis is drawn squeezed, and mirrored past a quarter turn).
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/GameManager.h"
#include "emitters/BubbleCannon.h"
#include "engine/physics/Rigidbody.h"
#include "objects/BallBase.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class FacingTest : public RealScene {
 protected:
  /// How squarely inObject faces the camera: 1 whole, 0 edge-on, below 0 mirrored.
  static float Facing(const tt::GameObject& inObject) {
    return (inObject.GetTransform().Rotation() * tt::Vec3{0.f, 0.f, 1.f}).z;
  }
  /// Every round play object now on the current screen.
  std::vector<tt::GameObject*> RoundObjects() {
    std::vector<tt::GameObject*> out = BubblesInPlay();
    for (tt::GameObject* o : Counted()) out.push_back(o);
    const tt::GameObject* container = CurrentScreen().Container.Get();
    for (size_t i = 0; i < container->GetTransform().ChildCount(); ++i) {
      tt::GameObject& child = container->GetTransform().Child(i).GetGameObject();
      if (child.ActiveSelf() && child.GetComponent<BallBase>() != nullptr && child.GetComponent<tt::Rigidbody>() != nullptr &&
          std::find(out.begin(), out.end(), &child) == out.end()) {
        out.push_back(&child);
      }
    }
    return out;
  }
  /// Fingers on the named areas make objects; the device is tilted each way and turned over; and a
  /// finger grabs whatever may be grabbed, carries it and throws it.
  void Play(std::initializer_list<const char*> inAreas) {
    int finger = 1;
    for (const char* area : inAreas) {
      ASSERT_TRUE(FingerDownOn(finger, area)) << area;
      RunSeconds(1.5);
      FingerUp(finger++);
    }
    for (const tt::Vec3& g : {tt::Vec3{-0.8f, -0.6f, 0.f}, tt::Vec3{0.8f, -0.6f, 0.f}, tt::Vec3{0.f, 1.f, 0.f},
                              tt::Vec3{0.3f, -0.9f, 0.3f}}) {
      Tilt(g);
      RunSeconds(1.0);
    }
    Upright();
    RunSeconds(1.0);
    for (tt::GameObject* o : RoundObjects()) {
      const BallBase* base = o->GetComponent<BallBase>();
      if (!base->IsDragReady) continue;
      tt::Vec3 at = o->GetTransform().Position();
      FingerDown(9, at);
      for (int i = 0; i < 12; ++i) {
        at = at + tt::Vec3{1.5f, 2.f, 0.f};
        FingerMove(9, at);
        RunFrames(1);
      }
      FingerUp(9);
      RunSeconds(0.5);
      // Let go of, it may still not tumble.
      const auto turns = o->GetComponent<tt::Rigidbody>()->Constraints();
      EXPECT_TRUE(tt::Has(turns, tt::RigidbodyConstraints::FreezeRotationX) &&
                  tt::Has(turns, tt::RigidbodyConstraints::FreezeRotationY))
          << o->Name() << " may tumble after a drag";
      break;
    }
    RunSeconds(1.5);
  }
};

TEST_F(FacingTest, RoundObjectsKeepFacingTheChildOnEveryScreen) {
  struct Case {
    int screen;
    std::initializer_list<const char*> areas;
  };
  for (const Case& c : {Case{0, {"RandomBalls", "FlipZone"}}, Case{1, {"BubbleZone", "RandomBalls"}},
                        Case{2, {"CometZone", "PinBallZone"}}, Case{3, {"RandomBalls"}}, Case{4, {}},
                        Case{5, {}}}) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen);
    Load();
    GoToScreen(c.screen);
    // The cannons of the music screen fire notes when touched.
    for (const auto& cannon : CurrentScreen()._Cannons) {
      FingerDown(7, cannon->GetTransform().Position());
      RunSeconds(0.6);
      FingerUp(7);
    }
    Play(c.areas);
    const std::vector<tt::GameObject*> objects = RoundObjects();
    EXPECT_GE(objects.size(), c.screen == 5 ? 1u : 3u);  // the table plays one ball at a time
    for (tt::GameObject* o : objects) EXPECT_GT(Facing(*o), 0.999f) << o->Name() << " turned away from the child";
  }
}

}  // namespace
}  // namespace tiltopia::test
