// A finger holds, carries, lets go of and throws each kind of grabbable ball in the real scene: the
// ball sits still under a still finger, keeps pace with a moving one, drops when let go after a hold
// and flies off at the speed of a swipe.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "core/GameManager.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "objects/BallBase.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

struct DragCase {
  const char* kind;
  int screen;
  /// The object's name in the scene; empty for a ball a finger spawns first.
  const char* name;
  /// x of a column clear of other toys (from the screen's centre): a spawned ball is made there and
  /// every object is thrown up it.
  float column;
};

void PrintTo(const DragCase& inCase, std::ostream* outStream) { *outStream << inCase.kind; }

class DragTest : public RealScene, public ::testing::WithParamInterface<DragCase> {
 protected:
  /// The object to drag: the named one, or a ball spawned by a short hold on the screen's
  /// random-ball area, once it may be grabbed and has come to rest on the floor.
  tt::GameObject* Subject(const DragCase& inCase) {
    GoToScreen(inCase.screen);
    if (inCase.name[0] != '\0') {
      RunSeconds(2.0);
      return Find(inCase.name);
    }
    const float x = Screens().Screens[static_cast<size_t>(inCase.screen)]->GetTransform().Position().x;
    FingerDown(1, {x + inCase.column, -44.f, 500.f});
    RunSeconds(0.15);
    FingerUp(1);
    RunSeconds(3.0);
    const auto& balls = GameManager::Instance->_ActiveBalls;
    return balls.empty() ? nullptr : balls.back().Get();
  }

  static float RadiusOf(const tt::GameObject& inObject) {
    const tt::Vec3 s = inObject.GetTransform().LossyScale();
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return inObject.GetComponent<tt::SphereCollider>()->Radius() * scale;
  }

  /// Distance in the plane of the screen between the finger and the object's centre.
  static float Gap(const tt::GameObject& inObject, const tt::Vec3& inFinger) {
    const tt::Vec3 p = inObject.GetTransform().Position();
    return std::hypot(p.x - inFinger.x, p.y - inFinger.y);
  }

  /// Moves finger inId from ioFinger by inVelocity (units per second) for inSeconds, one step a frame.
  void Carry(int inId, tt::Vec3& ioFinger, const tt::Vec3& inVelocity, double inSeconds) {
    const int frames = static_cast<int>(std::lround(inSeconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      ioFinger = ioFinger + inVelocity * static_cast<float>(kFrame);
      FingerMove(inId, ioFinger);
      RunFrames(1);
    }
  }

  /// Holds the finger still for inSeconds; the largest gap over the hold.
  float Hold(const tt::GameObject& inObject, const tt::Vec3& inFinger, double inSeconds) {
    float worst = 0.f;
    for (int i = 0; i < static_cast<int>(std::lround(inSeconds / kFrame)); ++i) {
      RunFrames(1);
      worst = std::max(worst, Gap(inObject, inFinger));
    }
    return worst;
  }

  /// Finger inId goes down a little above the object's centre and grabs it.
  tt::Vec3 Grab(int inId, const tt::GameObject& inObject) {
    const tt::Vec3 finger = inObject.GetTransform().Position() + tt::Vec3{0.f, RadiusOf(inObject) * 0.4f, 0.f};
    FingerDown(inId, finger);
    RunFrames(1);
    return finger;
  }
};

TEST_P(DragTest, FollowsTheFingerDropsWhenLetGoAndFliesWhenSwiped) {
  const DragCase& c = GetParam();
  tt::GameObject* o = Subject(c);
  ASSERT_NE(o, nullptr) << c.kind;
  const tt::Ref<tt::GameObject> ref(o);
  auto* body = o->GetComponent<tt::Rigidbody>();
  ASSERT_NE(body, nullptr);
  const float r = RadiusOf(*o);

  // A still finger: the ball settles under it within 0.3 s and stays.
  tt::Vec3 finger = Grab(0, *o);
  ASSERT_TRUE(o->GetComponent<BallBase>()->IsDragging()) << c.kind << " was not grabbed";
  RunSeconds(0.3 - kFrame);
  EXPECT_LT(Gap(*o, finger), r) << c.kind << " 0.3 s under a still finger";
  EXPECT_LT(Hold(*o, finger, 0.7), r) << c.kind << " drifted from a still finger";

  // A finger moving steadily up carries it at the finger's own speed.
  const tt::Vec3 slow{0.f, 150.f, 0.f};
  Carry(0, finger, slow, 0.15);
  const float before = o->GetTransform().Position().y;
  Carry(0, finger, slow, 0.1);
  const float carried = (o->GetTransform().Position().y - before) / 0.1f;
  EXPECT_NEAR(carried, slow.y, 0.15f * slow.y) << c.kind << " speed behind a steady finger";

  // Held still again, then lifted: it drops from where it was rather than being thrown.
  Hold(*o, finger, 0.5);
  EXPECT_LT(Gap(*o, finger), r) << c.kind;
  FingerUp(0);
  RunFrames(1);
  const float letGo = body->Velocity().Magnitude();
  EXPECT_LT(letGo, 20.f) << c.kind << " thrown by a gentle release";
  const float heldAt = o->GetTransform().Position().y;
  RunSeconds(0.3);
  EXPECT_LT(o->GetTransform().Position().y, heldAt - 4.f) << c.kind << " did not fall when let go";
  RunSeconds(1.5);
  ASSERT_TRUE(ref.Get() != nullptr) << c.kind;

  // A swipe up a clear column throws it at about the swipe's speed. The drag runs every frame and
  // the physics every 0.02 s, so the velocity it is let go with swings with that beat, by about a
  // fifth either way.
  finger = Grab(2, *o);
  ASSERT_TRUE(o->GetComponent<BallBase>()->IsDragging()) << c.kind << " was not grabbed again";
  Carry(2, finger, slow, 0.1);
  finger.x = Screens().Screens[static_cast<size_t>(c.screen)]->GetTransform().Position().x + c.column;
  FingerMove(2, finger);
  Hold(*o, finger, 0.3);
  const tt::Vec3 swipe{0.f, 400.f, 0.f};
  Carry(2, finger, swipe, 0.25);
  FingerUp(2);
  RunFrames(1);
  const tt::Vec3 thrown = body->Velocity();
  EXPECT_NEAR(thrown.y, swipe.y, 0.3f * swipe.y) << c.kind << " thrown at " << thrown.y;
  EXPECT_NEAR(thrown.x, 0.f, 0.05f * swipe.y) << c.kind;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DragTest,
                         ::testing::Values(DragCase{"Ball", 3, "", -18.f}, DragCase{"SportsBall", 2, "Basketball", 0.f},
                                           DragCase{"Fruit", 2, "Apple", 0.f}),
                         [](const ::testing::TestParamInfo<DragCase>& inInfo) { return std::string(inInfo.param.kind); });

}  // namespace
}  // namespace tiltopia::test
