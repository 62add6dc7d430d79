// Transform hierarchy and rotation helpers.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"

namespace tt::test {
namespace {

// Compares each axis separately, so the tolerance is per component and not a distance.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Compares rotations and not the angles themselves, since different sets of angles can describe
// the same turn.
TEST(EulerTest, RoundTripsThroughQuaternions) {
  const Vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 270}, {30, 0, 0}, {0, 45, 0}, {10, 20, 30}, {80, 170, 350}};
  for (const Vec3& e : cases) {
    const Quat q = Quat::Euler(e);
    const Quat back = Quat::Euler(q.EulerAngles());
    EXPECT_LT(Angle(q, back), 0.01f) << e.x << " " << e.y << " " << e.z;
  }
  // A turn about z is a turn in the screen plane: right becomes up.
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
  // Here the angles themselves are checked, as a turn about z alone should be reported as it was
  // given.
  ExpectNear(Quat::Euler(0, 0, 90).EulerAngles(), {0, 0, 90}, 1e-3f);
}

TEST(TransformTest, WorldPoseFollowsParents) {
  Scene scene("t");
  GameObject* parent = scene.CreateObject("p");
  GameObject* child = scene.CreateObject("c", parent);
  Transform& p = parent->GetTransform();
  Transform& c = child->GetTransform();
  p.SetLocalPosition({10, 0, 0});
  p.SetLocalEulerAngles({0, 0, 90});
  p.SetLocalScale({2, 2, 2});
  c.SetLocalPosition({1, 0, 0});
  // Scale, then turn, then move: (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0).
  ExpectNear(c.Position(), {10, 2, 0});
  ExpectNear(c.Up(), {-1, 0, 0});
  ExpectNear(c.LossyScale(), {2, 2, 2});
  // A world position equal to the parent's own must come back as a local position of zero, through
  // the parent's turn and scale.
  c.SetPosition({10, 0, 0});
  ExpectNear(c.LocalPosition(), {0, 0, 0});
  ExpectNear(p.InverseTransformPoint(p.TransformPoint({3, 4, 5})), {3, 4, 5});
}

TEST(TransformTest, AChildReadBeforeAnAncestorChangesFollowsTheChange) {
  // World poses are remembered between reads: every change above a child must reach it.
  Scene scene("t");
  GameObject* top = scene.CreateObject("top");
  GameObject* mid = scene.CreateObject("mid", top);
  GameObject* leaf = scene.CreateObject("leaf", mid);
  GameObject* other = scene.CreateObject("other");
  Transform& t = top->GetTransform();
  Transform& m = mid->GetTransform();
  Transform& l = leaf->GetTransform();
  m.SetLocalPosition({1, 0, 0});
  l.SetLocalPosition({1, 0, 0});
  struct Step {
    const char* what;
    std::function<void()> change;
    Vec3 leafPosition;
    Vec3 leafScale;
  };
  // The changes add up, so order matters. The leaf starts at (2, 0, 0), moves to (2, 5, 0), and
  // the turn swings its offset of 2 upwards to y = 7. Tripling mid, which is at y = 6, gives 6 + 3
  // = 9, and bringing top back to the origin takes off 5. Under the other object mid keeps its
  // local (1, 0, 0) and scale of 3, so the leaf is at x = 1 + 3 = 4.
  const Step steps[] = {
      {"top moves", [&] { t.SetLocalPosition({0, 5, 0}); }, {2, 5, 0}, {1, 1, 1}},
      {"top turns", [&] { t.SetLocalEulerAngles({0, 0, 90}); }, {0, 7, 0}, {1, 1, 1}},
      {"mid grows", [&] { m.SetLocalScale({3, 3, 3}); }, {0, 9, 0}, {3, 3, 3}},
      {"top set in world", [&] { t.SetPosition({0, 0, 0}); }, {0, 4, 0}, {3, 3, 3}},
      {"mid goes under another", [&] { m.SetParent(&other->GetTransform(), false); }, {4, 0, 0}, {3, 3, 3}},
      {"the other moves", [&] { other->GetTransform().SetLocalPosition({0, 0, 2}); }, {4, 0, 2}, {3, 3, 3}},
  };
  for (const Step& s : steps) {
    (void)l.Position();  // remembered now
    s.change();
    ExpectNear(l.LossyScale(), s.leafScale);  // the scale asked alone, before the rest of the pose
    ExpectNear(l.Position(), s.leafPosition);
    ExpectNear(l.LossyScale(), s.leafScale);
  }
}

TEST(TransformTest, PointMappingsFollowEveryTurnAndScaleOfALevel) {
  // A level with no turn and a scale of one maps points by a move alone: each way of turning or
  // scaling it, and of making it plain again, must switch the mapping over.
  Scene scene("t");
  GameObject* grown = scene.CreateObject("grown");
  GameObject* parent = scene.CreateObject("p");
  GameObject* child = scene.CreateObject("c", parent);
  // Prepared with a scale of 2 but kept apart from the others until the parent is moved under it
  // near the end of the steps.
  grown->GetTransform().SetLocalScale({2, 2, 2});
  Transform& p = parent->GetTransform();
  Transform& c = child->GetTransform();
  p.SetLocalPosition({10, 0, 0});
  c.SetLocalPosition({1, 0, 0});
  struct Step {
    const char* what;
    std::function<void()> change;
    Vec3 worldOfLocalX;  // where the child's local point (1, 0, 0) lands
  };
  // The child's point is 2 along the parent's x axis, so the plain result is 10 + 2, a half turn
  // gives 10 - 2, and a scale of 3 gives 10 + 6. Moving under the grown object with the pose kept
  // halves the parent's local values to position 5 and scale 0.5. When the grown object returns to
  // one, those values remain and give 5 + 0.5 * 2 = 6.
  const Step steps[] = {
      {"plain", [] {}, {12, 0, 0}},
      {"turned by quaternion", [&] { p.SetLocalRotation(Quat::Euler(0, 0, 90)); }, {10, 2, 0}},
      {"turned back", [&] { p.SetLocalRotation(Quat::Identity()); }, {12, 0, 0}},
      {"turned by angles", [&] { p.SetLocalEulerAngles({0, 0, 180}); }, {8, 0, 0}},
      {"turned in the world", [&] { p.SetRotation(Quat::Identity()); }, {12, 0, 0}},
      {"scaled", [&] { p.SetLocalScale({3, 1, 1}); }, {16, 0, 0}},
      {"scale one again", [&] { p.SetLocalScale({1, 1, 1}); }, {12, 0, 0}},
      {"under a grown parent, pose kept", [&] { p.SetParent(&grown->GetTransform(), true); }, {12, 0, 0}},
      {"grown parent back to one", [&] { grown->GetTransform().SetLocalScale({1, 1, 1}); }, {6, 0, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    ExpectNear(c.TransformPoint({1, 0, 0}), s.worldOfLocalX);
    // The inverse must switch over together with the forward mapping, so each step checks both.
    ExpectNear(c.InverseTransformPoint(s.worldOfLocalX), {1, 0, 0});
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({3, 4, 5})), {3, 4, 5});
  }
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
  Scene scene("t");
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  a->GetTransform().SetLocalPosition({5, 5, 0});
  b->GetTransform().SetLocalPosition({1, 2, 3});
  ASSERT_TRUE(b->GetTransform().SetParent(&a->GetTransform(), true));
  ExpectNear(b->GetTransform().Position(), {1, 2, 3});
  // The world position stays, so the local one becomes the difference: (1, 2, 3) - (5, 5, 0).
  ExpectNear(b->GetTransform().LocalPosition(), {-4, -3, 3});
  // Detaching with the pose kept makes the local position (1, 2, 3) again. Attaching with false
  // then reuses it as an offset from a, which gives (6, 7, 3).
  ASSERT_TRUE(b->GetTransform().SetParent(nullptr, true));
  ASSERT_TRUE(b->GetTransform().SetParent(&a->GetTransform(), false));
  ExpectNear(b->GetTransform().Position(), {6, 7, 3});
  // A parent cannot go under its own child.
  EXPECT_FALSE(a->GetTransform().SetParent(&b->GetTransform()));
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDisablesAndBack) {
  struct Flag : Behaviour {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  Scene scene("t");
  GameObject* off = scene.CreateObject("off");
  off->SetActive(false);
  GameObject* x = scene.CreateObject("x");
  auto* f = x->AddComponent<Flag>();
  // Reparenting alone must call OnDisable, though SetActive is not called on x and its own flag
  // stays on.
  x->GetTransform().SetParent(&off->GetTransform());
  EXPECT_FALSE(x->ActiveInHierarchy());
  EXPECT_EQ(f->disables, 1);
  x->GetTransform().SetParent(nullptr);
  EXPECT_TRUE(x->ActiveInHierarchy());
  // The first enable came from AddComponent on an active object, the second from leaving the
  // inactive parent.
  EXPECT_EQ(f->enables, 2);
}

TEST(MathTest, AngleHelpers) {
  // The result is the shortest signed turn: 10 - 350 is -340, and adding a full turn gives 20.
  EXPECT_FLOAT_EQ(DeltaAngle(350.f, 10.f), 20.f);
  EXPECT_FLOAT_EQ(DeltaAngle(10.f, 350.f), -20.f);
  // 540 - 360 is 180, which stays positive and does not become -180. For -190, adding 360 gives
  // 170.
  EXPECT_FLOAT_EQ(WrapAngle(540.f), 180.f);
  EXPECT_FLOAT_EQ(WrapAngle(-190.f), 170.f);
}

}  // namespace
}  // namespace tt::test
