// Killers removing play objects by kind, colour and orientation; teleporters moving them between
// each other without sending them straight back; one-way walls turning back what crosses the wrong
// way.
#include <cmath>
#include <string>
#include <vector>

#include "field/Killer.h"
#include "field/OneWayCollider.h"
#include "field/Teleporter.h"
#include "objects/Bubble.h"
#include "objects/Planet.h"
#include "tests/field/FieldFixture.h"

namespace tiltopia::test {
namespace {

// What a case drops into the element.
enum class Drop { RedBall, RandomBall, Comet, SunBeam, Bubble, Planet };

// The killer and teleporter filter tests both feed on DropAt and FilterCases. Each treats a bubble
// as pooled and hands whatever else it dropped to DestroyBall, so a new Drop value used in the
// table must suit both clean-up paths.
class PassagesTest : public FieldFixture {
 protected:
  // Puts a play object of the dropped kind at a world point of screen 0; returns its root object.
  tt::GameObject* DropAt(Drop inDrop, const tt::Vec3& inPoint) {
    // The spawn results are not used here, so Newest() has to be read straight after its spawn;
    // another spawn in between could make it return a different object.
    switch (inDrop) {
      case Drop::RedBall:
        gm().SpawnBall(inPoint, BallColor::Red, {});
        return Newest();
      case Drop::RandomBall:
        gm().SpawnBall(inPoint, BallColor::Rnd, {});
        return Newest();
      case Drop::Comet:
        gm().SpawnComet(inPoint, {});
        return Newest();
      case Drop::SunBeam:
        gm().SpawnSunBeam(inPoint, {});
        return Newest();
      case Drop::Bubble:
        gm().SpawnBubble(inPoint, 0, 5.f, {});
        // Bubbles are picked up from the end of the active list, which relies on a fresh bubble
        // being the last entry there.
        return gm()._ActiveBubbles.back().Get();
      case Drop::Planet: {
        // A planet standing in the scene, its collider on its own object.
        tt::GameObject* go = scene().CreateObject("Planet", screen(0).Container.Get());
        go->GetTransform().SetPosition(inPoint);
        // The collider, the rigidbody and the Planet component share one object, so a trigger that
        // meets the collider finds the planet itself and not a child piece of it.
        go->AddComponent<tt::SphereCollider>();
        go->AddComponent<tt::Rigidbody>();
        go->AddComponent<Planet>()->ObjectType = ObjectType::Planet;
        return go;
      }
    }
    // Each enumerator returns from its own case, so this is reached just for a value outside the
    // enum.
    return nullptr;
  }
};

// One row of the table shared by both filter tests. The types, colors and state are copied into
// the element, inverted sets how the device is held before the drop, and affected is the expected
// outcome: removed for a killer, moved for a teleporter.
struct FilterCase {
  const char* name;
  std::vector<ObjectType> types;
  std::vector<BallColor> colors;
  KillerActiveState state;
  bool inverted;
  Drop drop;
  bool affected;
};

// The rows pin down some surprising rules. With no kinds listed the colours are ignored: {Blue}
// still takes a random ball. A listed colour takes a matching ball even though the kind list names
// just Bubble. Sun beams answer to Comet, and a SunBeam entry does not match them.
const std::vector<FilterCase>& FilterCases() {
  static const std::vector<FilterCase> cases = {
      {"empty kinds take every ball",
       {},
       {BallColor::Blue},
       KillerActiveState::Always,
       false,
       Drop::RandomBall,
       true},
      {"empty kinds take bubbles", {}, {}, KillerActiveState::Always, false, Drop::Bubble, true},
      {"kind match", {ObjectType::Bubble}, {}, KillerActiveState::Always, false, Drop::Bubble, true},
      {"kind mismatch", {ObjectType::Ball}, {}, KillerActiveState::Always, false, Drop::Bubble, false},
      {"colour match",
       {ObjectType::Bubble},
       {BallColor::Red},
       KillerActiveState::Always,
       false,
       Drop::RedBall,
       true},
      {"a random ball is not red",
       {ObjectType::Bubble},
       {BallColor::Red},
       KillerActiveState::Always,
       false,
       Drop::RandomBall,
       false},
      {"Rnd takes random balls",
       {ObjectType::Bubble},
       {BallColor::Rnd},
       KillerActiveState::Always,
       false,
       Drop::RandomBall,
       true},
      {"Comet takes sun beams",
       {ObjectType::Comet},
       {},
       KillerActiveState::Always,
       false,
       Drop::SunBeam,
       true},
      {"Comet takes comets", {ObjectType::Comet}, {}, KillerActiveState::Always, false, Drop::Comet, true},
      {"SunBeam does not take sun beams",
       {ObjectType::SunBeam},
       {},
       KillerActiveState::Always,
       false,
       Drop::SunBeam,
       false},
      {"upright state, upside down", {}, {}, KillerActiveState::Upright, true, Drop::RedBall, false},
      {"upright state, upright", {}, {}, KillerActiveState::Upright, false, Drop::RedBall, true},
      {"inverted state, upright", {}, {}, KillerActiveState::Inverted, false, Drop::RedBall, false},
      {"inverted state, upside down", {}, {}, KillerActiveState::Inverted, true, Drop::RedBall, true},
      {"always, upside down", {}, {}, KillerActiveState::Always, true, Drop::RedBall, true},
  };
  return cases;
}

// One killer serves every row, so each pass must overwrite all its filters and leave nothing of
// its own drop behind.
TEST_F(PassagesTest, KillerRemovesWhatItsFiltersAndOrientationAllow) {
  BuildAndStart();
  const tt::Vec3 at = FreePoint(0);
  Killer* killer = AddTrigger<Killer>("Killer", at, {16, 16, 20});
  for (const FilterCase& c : FilterCases()) {
    SCOPED_TRACE(c.name);
    killer->TypesToKill = c.types;
    killer->ColorsToKill = c.colors;
    killer->_ActiveState = c.state;
    // The orientation is set and given a frame before the drop, so the object does not meet the
    // killer in the previous row's orientation.
    HoldInverted(c.inverted);
    RunFrames(1);
    // The Ref turns false once its object is destroyed, which is how removal is detected below; a
    // plain pointer would dangle.
    tt::Ref<tt::GameObject> object = DropAt(c.drop, at);
    RunFrames(3);
    if (c.drop == Drop::Bubble) {
      // Bubbles go back to the pool: inactive, under the pool's container, never destroyed.
      ASSERT_TRUE(object);
      const bool pooled = !object->ActiveSelf() && object->Parent() == gm()._PoolContainer.Get();
      EXPECT_EQ(pooled, c.affected);
      // A bubble the killer spared is still active, so it is returned by hand; one already pooled
      // must not be returned a second time.
      if (!pooled) gm().ReturnBubbleToCache(object.Get());
    } else {
      EXPECT_EQ(!object, c.affected);
      if (object) gm().DestroyBall(object.Get());
    }
    RunFrames(1);
  }
}

TEST_F(PassagesTest, KillerNeverRemovesAPlanetsOwnCollider) {
  BuildAndStart();
  const tt::Vec3 at = FreePoint(0);
  // The filters stay at their defaults here, so the planet's survival does not come from a kind or
  // colour list set by the test.
  AddTrigger<Killer>("Killer", at, {16, 16, 20});
  tt::Ref<tt::GameObject> planet = DropAt(Drop::Planet, at);
  RunFrames(3);
  EXPECT_TRUE(planet);
}

TEST_F(PassagesTest, KillerRemovesTheOwnerOfAChildCollider) {
  BuildAndStart();
  const tt::Vec3 at = FreePoint(0);
  AddTrigger<Killer>("Killer", at, {16, 16, 20})->TypesToKill = {ObjectType::Comet};
  // A comet whose collider is a piece on a child object.
  gm().SpawnComet(at + tt::Vec3{0, 30, 0}, {});
  tt::Ref<tt::GameObject> comet = Newest();
  // With the root's collider off, the child's is the one left to touch the killer. The comet was
  // spawned 30 units up, well beyond the trigger's half height of 8, so it cannot be removed
  // before this setup is done.
  comet->GetComponent<tt::SphereCollider>()->SetEnabled(false);
  tt::GameObject* piece = scene().CreateObject("Piece", comet.Get());
  piece->AddComponent<tt::SphereCollider>();
  comet->GetTransform().SetPosition(at);
  RunFrames(3);
  EXPECT_FALSE(comet);
  // Removing the comet must also take it out of the live count, not just destroy the object.
  EXPECT_EQ(LiveCounted(), 0);
}

TEST_F(PassagesTest, TeleporterMovesWhatItsFiltersAndOrientationAllow) {
  BuildAndStart();
  const tt::Vec3 at = FreePoint(0, -20);
  Teleporter* gate = AddTrigger<Teleporter>("Gate", at, {16, 16, 20});
  tt::GameObject* target = scene().CreateObject("Target", &screen(0).GetGameObject());
  target->GetTransform().SetPosition(FreePoint(0, 20) + tt::Vec3{0, -10, 0});
  gate->_Destination = target;
  for (const FilterCase& c : FilterCases()) {
    SCOPED_TRACE(c.name);
    gate->TypesToEffect = c.types;
    gate->ColorsToEffect = c.colors;
    gate->_ActiveState = c.state;
    HoldInverted(c.inverted);
    RunFrames(1);
    tt::Ref<tt::GameObject> object = DropAt(c.drop, at);
    RunFrames(2);
    // A teleporter must not destroy what it handles, whether or not the filters match, and the
    // position is read from the object next.
    ASSERT_TRUE(object);
    const tt::Vec3 p = object->GetTransform().Position();
    const tt::Vec3 dest = target->GetTransform().Position();
    // Both axes must agree with the target to within 1 unit, which leaves room for some drift
    // after the send. Depth is left out because a teleport keeps the object's own z.
    const bool moved = std::abs(p.x - dest.x) < 1.f && std::abs(p.y - dest.y) < 1.f;
    EXPECT_EQ(moved, c.affected) << "at " << p.x << ", " << p.y;
    EXPECT_NEAR(p.z, at.z, 0.5f);  // depth is kept
    if (c.drop == Drop::Bubble) {
      gm().ReturnBubbleToCache(object.Get());
    } else {
      gm().DestroyBall(object.Get());
    }
    RunFrames(1);
  }
}

TEST_F(PassagesTest, TeleporterSkipsABallAFingerHolds) {
  BuildAndStart();
  const tt::Vec3 at = FreePoint(0, -20);
  Teleporter* gate = AddTrigger<Teleporter>("Gate", at, {16, 16, 20});
  tt::GameObject* target = scene().CreateObject("Target", &screen(0).GetGameObject());
  target->GetTransform().SetPosition(FreePoint(0, 20));
  gate->_Destination = target;
  tt::Ref<tt::GameObject> ball = SpawnBallAt(at, BallColor::Red);
  // The ball starts inside the gate, so the drag flag is what has to hold it there.
  ball->GetComponent<BallBase>()->SetIsDragging(true);
  RunFrames(2);
  EXPECT_NEAR(ball->GetTransform().Position().x, at.x, 0.5f);
}

// A teleporter moved onto a ball (the layout placing it for a resized window) sends it nowhere:
// the ball did not come in through it. Once the ball has left, coming in sends it as usual.
TEST_F(PassagesTest, TeleporterMovedOntoABallLeavesItWhereItIs) {
  BuildAndStart();
  Teleporter* gate = AddTrigger<Teleporter>("Gate", FreePoint(0, -20), {10, 10, 20});
  tt::GameObject* target = scene().CreateObject("Target", &screen(0).GetGameObject());
  target->GetTransform().SetPosition(FreePoint(0, 20));
  gate->_Destination = target;
  const tt::Vec3 resting = FreePoint(0, 0);
  tt::Ref<tt::GameObject> ball = SpawnBallAt(resting, BallColor::Red, {}, 1.f);
  RunFrames(2);

  // The trigger now overlaps the ball although the ball itself has not moved.
  gate->GetTransform().SetPosition(resting);
  RunFrames(3);
  EXPECT_NEAR(ball->GetTransform().Position().x, resting.x, 0.1f) << "the moved teleporter sent the ball";
  // The gate is recorded as if it had just delivered the ball, and that record is what blocks the
  // send until the ball leaves.
  EXPECT_TRUE(ball->GetComponent<BallBase>()->LastTeleporter == gate);

  // The ball goes 25 units off, past the gate's half width of 5, and the frames let the exit be
  // noticed. Without them the ball would return with the record still set.
  ball->GetTransform().SetPosition(FreePoint(0, -25));
  RunFrames(2);
  ball->GetTransform().SetPosition(resting);
  RunFrames(2);
  EXPECT_NEAR(ball->GetTransform().Position().x, FreePoint(0, 20).x, 0.5f) << "a ball coming in is not sent";
}

TEST_F(PassagesTest, TwoTeleportersSendBackAndForthOnlyAfterLeaving) {
  BuildAndStart();
  const tt::Vec3 a = FreePoint(0, -20);
  const tt::Vec3 b = FreePoint(0, 20);
  Teleporter* gateA = AddTrigger<Teleporter>("GateA", a, {10, 10, 20});
  Teleporter* gateB = AddTrigger<Teleporter>("GateB", b, {10, 10, 20});
  // Each gate is the other's destination, so without the LastTeleporter record an arriving ball
  // would be sent back again and again.
  gateA->_Destination = &gateB->GetGameObject();
  gateB->_Destination = &gateA->GetGameObject();

  // In at A, moving slowly upwards: out at B with the same velocity, and B leaves it there.
  tt::Ref<tt::GameObject> ball = SpawnBallAt(a, BallColor::Red, {0, 1, 0}, 1.f);
  BallBase* base = ball->GetComponent<BallBase>();
  RunFrames(2);
  EXPECT_NEAR(ball->GetTransform().Position().x, b.x, 0.1f);
  EXPECT_NEAR(ball->GetTransform().Position().y, b.y, 0.5f);
  EXPECT_NEAR(VelocityOf(ball).y, 1.f, 1e-3f);
  EXPECT_TRUE(base->LastTeleporter == gateB);
  // At 1 unit/s the ball drifts about 0.5 units in this time, still inside B's half height of 5,
  // so staying at B's x shows that B is holding back and not that the ball has left.
  RunSeconds(0.5f);
  EXPECT_NEAR(ball->GetTransform().Position().x, b.x, 0.1f);

  // Once it has left B, B forgets it; entering A again sends it to B again.
  ball->GetComponent<tt::Rigidbody>()->SetVelocity({});
  // This point is 25 units below the row of gates, outside both triggers.
  ball->GetTransform().SetPosition(FreePoint(0) + tt::Vec3{0, -25, 0});
  RunFrames(2);
  EXPECT_FALSE(base->LastTeleporter);
  ball->GetTransform().SetPosition(a);
  RunFrames(2);
  EXPECT_NEAR(ball->GetTransform().Position().x, b.x, 0.1f);
}

// A thin one-way wall 8 units from a small ball (radius 0.5), which moves at 30 units/s; after
// 0.4 s it has either been turned back or crossed.
struct OneWayCase {
  const char* name;
  // Names the way a ball is sent, not the way it is stopped: Left turns a velocity of 30 along x
  // into -30 and lets -30 through.
  ReflectDirection direction;
  tt::Vec3 start;  // offset of the ball from the wall
  tt::Vec3 velocity;
  // The velocity after the run. A reflection flips just the component across the wall, so {30, -5,
  // 0} becomes {-30, -5, 0}.
  tt::Vec3 expected;
};

TEST_F(PassagesTest, OneWayWallTurnsBackOnlyTheWrongWay) {
  const OneWayCase cases[] = {
      {"left wall, moving right", ReflectDirection::Left, {-8, 0, 0}, {30, -5, 0}, {-30, -5, 0}},
      {"left wall, moving left", ReflectDirection::Left, {8, 0, 0}, {-30, -5, 0}, {-30, -5, 0}},
      {"right wall, moving left", ReflectDirection::Right, {8, 0, 0}, {-30, 5, 0}, {30, 5, 0}},
      {"right wall, moving right", ReflectDirection::Right, {-8, 0, 0}, {30, 5, 0}, {30, 5, 0}},
      {"up wall, moving down", ReflectDirection::Up, {0, 8, 0}, {4, -30, 0}, {4, 30, 0}},
      {"up wall, moving up", ReflectDirection::Up, {0, -8, 0}, {4, 30, 0}, {4, 30, 0}},
      {"down wall, moving up", ReflectDirection::Down, {0, -8, 0}, {-4, 30, 0}, {-4, -30, 0}},
      {"down wall, moving down", ReflectDirection::Down, {0, 8, 0}, {-4, -30, 0}, {-4, -30, 0}},
      {"no direction", ReflectDirection::None, {-8, 0, 0}, {30, 0, 0}, {30, 0, 0}},
  };
  BuildAndStart();
  const tt::Vec3 at = FreePoint(0) + tt::Vec3{0, -8, 0};
  for (const OneWayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The start offset lies along the axis of travel, so it also decides which way the wall is
    // thin: 1 unit along the motion and 20 across it.
    const bool horizontalMotion = c.start.x != 0.f;
    OneWayCollider* wall = AddTrigger<OneWayCollider>(
        "OneWay", at, horizontalMotion ? tt::Vec3{1, 20, 20} : tt::Vec3{20, 1, 20});
    wall->ReflectDirection = c.direction;
    tt::Ref<tt::GameObject> ball = SpawnBallAt(at + c.start, BallColor::Red, c.velocity, 1.f);
    // The ball's edge has 8 - 0.5 - 0.5 = 7 units to go before contact, about 0.23 s at 30
    // units/s. In 0.4 s it covers 12 units, enough to clear the far side at 9 if it is let
    // through.
    RunSeconds(0.4f);
    const tt::Vec3 v = VelocityOf(ball);
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
    gm().DestroyBall(ball.Get());
    // The next row puts its own wall at the same point, so this one has to go or both would act on
    // the next ball.
    scene().Destroy(&wall->GetGameObject());
    RunFrames(1);
  }
}

}  // namespace
}  // namespace tiltopia::test
