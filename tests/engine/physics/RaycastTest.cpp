// Ray casts: nearest hit, triggers included, layer masks, objects moved by hand.
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tt::test {
namespace {

// The wall's near face is at z = 19 and the zone's at z = 9, so from z = -10 the distances are 29
// and 19. The trigger must win because it is nearer, with the normal pointing back at the ray.
TEST_F(PhysicsTest, RayMeetsTriggerInFrontOfSolidWall) {
  GameObject* wall = Box("wall", {0, 0, 20}, {10, 10, 2});
  GameObject* zone = Box("zone", {0, 0, 10}, {4, 4, 2}, true);
  zone->SetLayer(3);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 1000.f, hit));
  EXPECT_EQ(hit.gameObject, zone);
  EXPECT_NEAR(hit.distance, 19.f, 1e-2f);
  EXPECT_NEAR(hit.point.z, 9.f, 1e-2f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
  // Masking the trigger's layer out finds the wall behind it.
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 1000.f, hit, kAllLayers & ~(1u << 3)));
  EXPECT_EQ(hit.gameObject, wall);
  // The wall was made without a Rigidbody, so the hit reports none.
  EXPECT_EQ(hit.rigidbody, nullptr);
}

// The ray needs 29 units to reach the face at z = 19. At 25 it ends at z = 15, and the second ray
// passes at x = 20, well beyond the wall's half width of 5.
TEST_F(PhysicsTest, RayStopsAtItsLengthAndMissesOffToTheSide) {
  Box("wall", {0, 0, 20}, {10, 10, 2});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 25.f, hit));
  EXPECT_FALSE(Physics::Raycast(Ray{{20, 0, -10}, {0, 0, 1}}, 1000.f, hit));
}

TEST_F(PhysicsTest, RaySeesNewAndMovedObjectsAtOnceAndFindsTheChildCollider) {
  GameObject* ball = Ball("ball", {0, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 100.f, hit));  // before any step
  EXPECT_EQ(hit.gameObject, ball);
  EXPECT_EQ(hit.rigidbody, ball->GetComponent<Rigidbody>());
  // No Step follows the move, so the cast itself has to take up the new position: the old place
  // must be empty and the new one filled.
  ball->GetTransform().SetPosition({30, 0, 0});
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 100.f, hit));
  EXPECT_TRUE(Physics::Raycast(Ray{{30, 0, -10}, {0, 0, 1}}, 100.f, hit));

  // The parent has the Rigidbody but no collider of its own, and its two children sit at y = 5 and
  // y = -5. A ray at y = -5 must name the child it struck as the object and the parent's body as
  // the rigidbody.
  GameObject* body = scene().CreateObject("body");
  body->GetTransform().SetPosition({-30, 0, 0});
  body->AddComponent<Rigidbody>();
  GameObject* a = scene().CreateObject("a", body);
  a->GetTransform().SetLocalPosition({0, 5, 0});
  a->AddComponent<SphereCollider>();
  GameObject* b = scene().CreateObject("b", body);
  b->GetTransform().SetLocalPosition({0, -5, 0});
  b->AddComponent<SphereCollider>();
  ASSERT_TRUE(Physics::Raycast(Ray{{-30, -5, -10}, {0, 0, 1}}, 100.f, hit));
  EXPECT_EQ(hit.gameObject, b);
  EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
}

// Switching the object off and on again takes effect without a Step on either side, and the same
// ray is used for both casts.
TEST_F(PhysicsTest, DeactivatedColliderIsNotHit) {
  GameObject* wall = Box("wall", {0, 0, 20}, {10, 10, 2});
  wall->SetActive(false);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 1000.f, hit));
  wall->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 1000.f, hit));
}

// A prism is the rounded outline it is given, seen in its plane: rays across it meet the outline
// grown by the rounding, and miss where a circle around the same piece would be hit.
TEST_F(PhysicsTest, RayMeetsAPrismAtItsRoundedOutline) {
  GameObject* piece = scene().CreateObject("triangle");
  auto* prism = piece->AddComponent<PrismCollider>();
  prism->SetCorners({{0.f, 3.f}, {-3.f, -2.f}, {3.f, -2.f}});
  prism->SetRounding(0.5f);
  prism->SetDepth(4.f);
  struct Case {
    float y;      // height of a ray from the left, along +x
    bool hits;
    float x;      // where it meets the outline
  };
  // The side from the top corner down to the left: its outward normal is (-5, 3) over its length.
  const float side = -0.3f - 0.5f * std::sqrt(34.f) / 5.f;
  for (const Case c : {Case{-2.f, true, -3.5f}, Case{2.5f, true, side}, Case{3.4f, true, -std::sqrt(0.5f * 0.5f - 0.4f * 0.4f)},
                       Case{3.8f, false, 0.f}, Case{-2.8f, false, 0.f}}) {
    SCOPED_TRACE(c.y);
    RaycastHit hit;
    const bool met = Physics::Raycast(Ray{{-10, c.y, 0}, {1, 0, 0}}, 100.f, hit);
    ASSERT_EQ(met, c.hits);
    if (met) {
      EXPECT_NEAR(hit.point.x, c.x, 0.03f);
    }
  }
  // Turned upside down it points the other way.
  piece->GetTransform().SetRotation(Quat::Euler(0, 0, 180.f));
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Ray{{-10, -3.4f, 0}, {1, 0, 0}}, 100.f, hit));
  EXPECT_FALSE(Physics::Raycast(Ray{{-10, 2.8f, 0}, {1, 0, 0}}, 100.f, hit));
}

}  // namespace
}  // namespace tt::test
