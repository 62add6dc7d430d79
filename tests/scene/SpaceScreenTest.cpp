// The space screen as a child plays it: the three areas along the top drop comets, sun beams and
// silver pinballs (which fly up when the device is upside down); the stars are collected by a finger
// or by a falling pinball and come back with a new picture; a planet follows the finger directly,
// the big one springs home when let go and the moon stays; tilted, the fruit rolls to the creature,
// which eats it, while the sports balls roll along and are not eaten.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "engine/widgets/SpriteWidget.h"
#include "objects/Ball.h"
#include "objects/Comet.h"
#include "objects/Fruit.h"
#include "objects/Planet.h"
#include "objects/SportsBall.h"
#include "props/Pickup.h"
#include "props/PickupManager.h"
#include "screens/ScreenBounds.h"
#include "engine/camera/Camera.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class SpaceScreenTest : public RealScene {
 protected:
  void SetUp() override {
    RealScene::SetUp();
    GoToScreen(2);
  }

  PickupManager& Stars() { return *Screen(2)->_PickupManager.Get(); }
  std::vector<Pickup*> ShownStars() {
    std::vector<Pickup*> out;
    for (const auto& p : Stars().Pickups) {
      if (p.Get() != nullptr && p->ActiveSelf()) out.push_back(p->GetComponent<Pickup>());
    }
    return out;
  }
  /// The planet whose home object has the given name ("PlanetRingedHome", "MoonHome").
  tt::GameObject* PlanetAt(std::string_view inHome) {
    tt::GameObject* home = Find(inHome);
    if (home == nullptr) return nullptr;
    for (size_t i = 0; i < home->GetTransform().ChildCount(); ++i) {
      tt::GameObject& child = home->GetTransform().Child(i).GetGameObject();
      if (child.GetComponent<Planet>() != nullptr) return &child;
    }
    return nullptr;
  }
};

TEST_F(SpaceScreenTest, TheAreasAlongTheTopDropCometsSunBeamsAndPinballs) {
  enum class Kind { Comet, SunBeam, PinBall };
  struct Case {
    const char* zone;
    Kind kind;
    bool upsideDown;
  };
  for (const Case& c : {Case{"CometZone", Kind::Comet, false}, Case{"SunBeamZone", Kind::SunBeam, false},
                        Case{"PinBallZone", Kind::PinBall, false}, Case{"CometZone", Kind::Comet, true},
                        Case{"PinBallZone", Kind::PinBall, true}}) {
    SCOPED_TRACE(testing::Message() << c.zone << (c.upsideDown ? " upside down" : ""));
    if (c.upsideDown) UpsideDown();
    RunSeconds(0.5);
    const tt::Vec3 zone = Find(c.zone)->GetTransform().Position();
    FingerDown(1, zone);
    const std::vector<Spawned> made = WatchSpawns(1.0);
    FingerUp(1);
    ASSERT_GE(made.size(), 3u);
    for (const Spawned& s : made) {
      tt::GameObject* o = s.object.Get();
      ASSERT_NE(o, nullptr);
      EXPECT_NEAR(s.at.x, zone.x, 0.5f);
      EXPECT_NEAR(s.at.y, zone.y, 0.5f);
      switch (c.kind) {
        case Kind::Comet:
        case Kind::SunBeam:
          EXPECT_NE(o->GetComponent<Comet>(), nullptr);
          EXPECT_EQ(o->GetComponent<Comet>()->ObjectType, ObjectType::Comet);
          break;
        case Kind::PinBall: {
          const Ball* ball = o->GetComponent<Ball>();
          ASSERT_NE(ball, nullptr);
          EXPECT_EQ(ball->BallColor, BallColor::Reflective);
          EXPECT_EQ(o->Name(), "PinBall");
          EXPECT_FALSE(ball->IsDraggable);
          break;
        }
      }
    }
    if (c.kind == Kind::SunBeam) {
      // A sun beam is not a comet's copy: it looks different.
      EXPECT_NE(made[0].object->Name(), "Comet");
    }
    // They fall the way the device is held. Each is made into the last ones, still at the finger,
    // and they jostle apart, so the fall is judged over all of them.
    RunSeconds(0.2);
    float fell = 0.f;
    for (const Spawned& s : made) {
      ASSERT_NE(s.object.Get(), nullptr);
      fell += (s.at.y - s.object->GetTransform().Position().y) / static_cast<float>(made.size());
    }
    EXPECT_GT(c.upsideDown ? -fell : fell, 3.f);
    for (tt::GameObject* o : Counted()) GameManager::Instance->DestroyBall(o);
    Upright();
    RunSeconds(0.5);
  }
}

TEST_F(SpaceScreenTest, AFingerCollectsEveryStarAndTheyComeBackAsANewPicture) {
  RunSeconds(0.5);
  std::vector<Pickup*> stars = ShownStars();
  ASSERT_EQ(stars.size(), 6u);
  const std::string before = stars[0]->_Sprite->spriteName;
  for (Pickup* star : stars) {
    const tt::Ref<tt::GameObject> ref(&star->GetGameObject());
    FingerDown(1, star->GetTransform().Position());
    RunFrames(2);
    FingerUp(1);
    EXPECT_TRUE(star->_HasBeenHit) << ref->Name() << " was not collected by the finger";
    RunSeconds(0.7);  // it swells and fades, then goes
    EXPECT_FALSE(ref->ActiveSelf()) << ref->Name();
  }
  EXPECT_TRUE(ShownStars().empty());
  // They come back, a new picture.
  RunSeconds(6.5);
  stars = ShownStars();
  EXPECT_EQ(stars.size(), 6u);
  for (Pickup* star : stars) EXPECT_NE(star->_Sprite->spriteName, before);
}

TEST_F(SpaceScreenTest, AFallingPinballCollectsTheStarsInItsWay) {
  RunSeconds(0.5);
  // The star under the pinball area, on the right.
  Pickup* target = nullptr;
  const tt::Vec3 zone = Find("PinBallZone")->GetTransform().Position();
  for (Pickup* star : ShownStars()) {
    if (target == nullptr ||
        std::fabs(star->GetTransform().Position().x - zone.x) < std::fabs(target->GetTransform().Position().x - zone.x)) {
      target = star;
    }
  }
  ASSERT_NE(target, nullptr);
  const tt::Vec3 star = target->GetTransform().Position();
  FingerDown(1, {star.x, zone.y, zone.z});
  WatchSpawns(0.15);
  FingerUp(1);
  bool collected = false;
  for (int frame = 0; frame < 90 && !collected; ++frame) {
    RunFrames(1);
    collected = target->_HasBeenHit || !target->GetGameObject().ActiveSelf();
  }
  EXPECT_TRUE(collected);
  for (const auto& p : Stars().Pickups) {
    const Pickup* other = p->GetComponent<Pickup>();
    if (other == target) continue;
    EXPECT_TRUE(p->ActiveSelf() && !other->_HasBeenHit) << p->Name() << " was collected too";
  }
}

TEST_F(SpaceScreenTest, APlanetFollowsTheFingerAndTheBigOneSpringsHome) {
  RunSeconds(1.5);  // scene objects may be grabbed 2.5 s after the start
  struct Case {
    const char* home;
    bool springsBack;
  };
  for (const Case& c : {Case{"PlanetRingedHome", true}, Case{"MoonHome", false}}) {
    SCOPED_TRACE(c.home);
    tt::GameObject* planet = PlanetAt(c.home);
    ASSERT_NE(planet, nullptr);
    const tt::Vec3 home = planet->GetTransform().Position();
    tt::Vec3 finger = home + tt::Vec3{1.f, 1.f, 0.f};
    FingerDown(1, finger);
    RunFrames(2);
    ASSERT_TRUE(planet->GetComponent<Planet>()->IsDragging());
    // Carried 12 units to the side and 6 down over half a second: the planet is under the finger
    // every frame.
    float worst = 0.f;
    for (int i = 0; i < 30; ++i) {
      finger = finger + tt::Vec3{0.4f, -0.2f, 0.f};
      FingerMove(1, finger);
      RunFrames(1);
      const tt::Vec3 p = planet->GetTransform().Position();
      worst = std::max(worst, std::hypot(p.x - finger.x, p.y - finger.y));
    }
    EXPECT_LT(worst, 0.1f);
    EXPECT_FLOAT_EQ(planet->GetTransform().Position().z, home.z);
    FingerUp(1);
    RunSeconds(1.5);
    const tt::Vec3 p = planet->GetTransform().Position();
    if (c.springsBack) {
      EXPECT_NEAR(p.x, home.x, 0.1f);
      EXPECT_NEAR(p.y, home.y, 0.1f);
    } else {
      EXPECT_NEAR(p.x, finger.x, 0.1f);
      EXPECT_NEAR(p.y, finger.y, 0.1f);
    }
  }
}

// A child holding a planet while another finger turns to the next screen: the finger's point sweeps
// over the next screen with the view, but the planet stays on its own screen, and is there, in
// sight, when the child comes back.
TEST_F(SpaceScreenTest, APlanetHeldThroughATurnToTheNextScreenStaysOnItsOwn) {
  RunSeconds(1.5);  // scene objects may be grabbed 2.5 s after the start
  tt::GameObject* moon = PlanetAt("MoonHome");  // it stays where it is let go
  ASSERT_NE(moon, nullptr);
  FingerDown(1, moon->GetTransform().Position());
  RunFrames(2);
  ASSERT_TRUE(moon->GetComponent<Planet>()->IsDragging());
  ASSERT_TRUE(Tap("RightArrow", 2));
  RunSeconds(1.0);
  ASSERT_EQ(Screens().CurrentScreenID, 3);
  FingerUp(1);
  RunSeconds(0.5);
  GoToScreen(2);
  RunSeconds(0.5);
  const tt::Vec3 p = moon->GetTransform().Position();
  const tt::Vec3 centre = ScreenCentre(2);
  const float half = Screen(2)->GetGameObject().GetComponent<ScreenBounds>()->halfWidth;
  EXPECT_LE(std::abs(p.x - centre.x), half) << "the moon at x " << p.x << " left its screen";
  EXPECT_LE(std::abs(p.y - centre.y), tt::Camera::Main()->orthographicSize);
}

TEST_F(SpaceScreenTest, TiltedTheFruitRollsToTheCreatureWhichEatsIt) {
  RunSeconds(0.5);
  const tt::Ref<tt::GameObject> strawberry(Find("Strawberry"));
  const tt::Ref<tt::GameObject> soccer(Find("Soccerball"));
  ASSERT_NE(strawberry.Get(), nullptr);
  ASSERT_NE(soccer.Get(), nullptr);
  const float soccerX = soccer->GetTransform().Position().x;
  // Everything rolls right, towards the creature in the corner.
  Tilt({0.8f, -0.6f, 0.f});
  RunSeconds(3.0);
  EXPECT_EQ(strawberry.Get(), nullptr) << "the strawberry was not eaten";
  ASSERT_NE(soccer.Get(), nullptr) << "a sports ball was eaten";
  EXPECT_GT(soccer->GetTransform().Position().x, soccerX + 10.f) << "the sports ball did not roll";
  EXPECT_NE(Find("Basketball"), nullptr);
  EXPECT_NE(Find("Tennisball"), nullptr);
  // Tilted back the other way, the sports balls roll left.
  Tilt({-0.8f, -0.6f, 0.f});
  RunSeconds(3.0);
  EXPECT_LT(soccer->GetTransform().Position().x, soccerX);
}

}  // namespace
}  // namespace tiltopia::test
