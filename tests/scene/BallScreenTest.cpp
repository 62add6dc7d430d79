// The first screen as a child plays it: a finger held on a colour strip streams balls of that colour,
// the big area streams balls of every colour, the bottom strip blows bubbles upright and makes comets
// upside down, the jets round the walls blow bubbles in when the screen opens, the balls roll where
// the device is tilted, and the light bulb turns night on and off.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/GameManager.h"
#include "emitters/JetStreamManager.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "engine/widgets/Button.h"
#include "objects/Ball.h"
#include "objects/Bubble.h"
#include "objects/Comet.h"
#include "props/LightingManager.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

using BallScreenTest = RealScene;

TEST_F(BallScreenTest, AFingerOnAColourStripStreamsBallsOfThatColourAtTheFinger) {
  struct Case {
    const char* strip;
    BallColor color;
    const char* name;
    bool upsideDown;
  };
  for (const Case& c : {Case{"Red", BallColor::Red, "Red Ball", false}, Case{"Orange", BallColor::Orange, "Orange Ball", false},
                        Case{"Yellow", BallColor::Yellow, "Yellow Ball", false},
                        Case{"Green", BallColor::Green, "Green Ball", false}, Case{"Blue", BallColor::Blue, "Blue Ball", false},
                        Case{"Purple", BallColor::Purple, "Purple Ball", false},
                        // The strips do not change when the device is turned over.
                        Case{"Red", BallColor::Red, "Red Ball", true}, Case{"Blue", BallColor::Blue, "Blue Ball", true}}) {
    SCOPED_TRACE(testing::Message() << c.strip << (c.upsideDown ? " upside down" : ""));
    Load();
    if (c.upsideDown) UpsideDown();
    RunSeconds(0.3);
    const tt::Vec3 strip = Find(c.strip)->GetTransform().Position();
    // A still finger. The new balls lie under it until they have fallen clear, and the finger's
    // ray goes through them to the strip: a ball every eighth frame, seven in the first second.
    const tt::Vec3 finger{strip.x + 2.f, strip.y - 1.f, strip.z};
    FingerDown(1, finger);
    const std::vector<Spawned> made = WatchSpawns(1.0);
    FingerUp(1);
    // The first ball after the repeat interval, not at the touch.
    ASSERT_FALSE(made.empty());
    EXPECT_NEAR(made.front().time - 0.3, 7 * kFrame, 1.5 * kFrame);
    EXPECT_EQ(made.size(), 7u);
    for (size_t i = 0; i < made.size(); ++i) {
      const Spawned& s = made[i];
      if (i > 0) {
        EXPECT_NEAR(s.time - made[i - 1].time, 8 * kFrame, 0.5 * kFrame) << "a pause in the stream";
      }
      tt::GameObject* o = s.object.Get();
      ASSERT_NE(o, nullptr);
      const Ball* ball = o->GetComponent<Ball>();
      ASSERT_NE(ball, nullptr);
      EXPECT_EQ(ball->BallColor, c.color);
      EXPECT_EQ(o->Name(), c.name);
      EXPECT_EQ(ball->ScreenID, 0);
      ASSERT_NE(o->GetTransform().Parent(), nullptr);
      EXPECT_EQ(&o->GetTransform().Parent()->GetGameObject(), Screen(0)->Container.Get());
      // At the finger, in front of the strip.
      EXPECT_NEAR(s.at.x, finger.x, 0.5f);
      EXPECT_NEAR(s.at.y, finger.y, 0.5f);
      EXPECT_LT(s.at.z, strip.z);
    }
  }
}

TEST_F(BallScreenTest, TwoFingersOnTwoStripsStreamTwoColoursAtOnce) {
  RunSeconds(0.3);
  ASSERT_TRUE(FingerDownOn(1, "Red"));
  ASSERT_TRUE(FingerDownOn(2, "Blue"));
  const std::vector<Spawned> made = WatchSpawns(1.5);
  FingerUp(1);
  FingerUp(2);
  int red = 0, blue = 0;
  for (const Spawned& s : made) {
    const BallColor color = s.object->GetComponent<Ball>()->BallColor;
    red += color == BallColor::Red ? 1 : 0;
    blue += color == BallColor::Blue ? 1 : 0;
  }
  EXPECT_GE(red, 4);
  EXPECT_GE(blue, 4);
  EXPECT_EQ(red + blue, static_cast<int>(made.size()));
}

TEST_F(BallScreenTest, TheBigAreaStreamsBallsOfManyColours) {
  Hold(1, OnScreen(-10.f, -5.f), 3.0);
  std::set<std::string> names;
  for (tt::GameObject* o : Counted()) {
    EXPECT_EQ(o->GetComponent<Ball>()->BallColor, BallColor::Rnd);
    names.insert(o->Name());
  }
  EXPECT_GE(Counted().size(), 8u);
  EXPECT_GE(names.size(), 3u) << "of six colours in about ten balls";
}

TEST_F(BallScreenTest, TheBottomStripBlowsBubblesUprightAndMakesCometsUpsideDown) {
  // The jets would blow bubbles of their own from 2.5 s on.
  RunFrames(1);
  CurrentScreen().StopJetstreams();
  RunSeconds(0.3);
  const tt::Vec3 zone = Find("FlipZone")->GetTransform().Position();
  const tt::Vec3 finger{zone.x + 5.f, zone.y, zone.z};
  // Upright: bubbles that rise from the finger, and no counted object. A bubble lingers under the
  // finger, which holds the stream back (and pops it once it is a second old).
  Hold(1, finger, 1.0);
  EXPECT_GE(BubblesInPlay().size(), 2u);
  EXPECT_TRUE(Counted().empty());
  RunSeconds(0.5);
  for (tt::GameObject* b : BubblesInPlay()) EXPECT_GT(b->GetTransform().Position().y, zone.y) << "a bubble sank";

  // Upside down: comets, which fall towards the top of the screen, and no new bubble. (A comet too
  // lingers under the finger for a while.)
  UpsideDown();
  RunSeconds(0.5);
  ASSERT_TRUE(GameManager::Instance->IsInverted);
  const float now = tt::Time::Now();
  Hold(1, finger, 1.0);
  // Only the pieces of bubbles already blown may appear.
  for (tt::GameObject* b : BubblesInPlay()) {
    const Bubble* bubble = b->GetComponent<Bubble>();
    if (bubble->_SpawnTime >= now) {
      EXPECT_GT(bubble->Phase, 0) << "a new bubble upside down";
    }
  }
  const std::vector<tt::GameObject*> comets = Counted();
  EXPECT_GE(comets.size(), 3u);
  for (tt::GameObject* o : comets) EXPECT_NE(o->GetComponent<Comet>(), nullptr) << o->Name();
  RunSeconds(0.5);
  for (tt::GameObject* o : Counted()) EXPECT_GT(o->GetTransform().Position().y, zone.y + 5.f) << "a comet did not rise";

  // Upright again: bubbles again.
  Upright();
  RunSeconds(0.5);
  const size_t countedBefore = Counted().size();
  const float upright = tt::Time::Now();
  Hold(1, finger, 0.5);
  EXPECT_EQ(Counted().size(), countedBefore);
  bool blown = false;
  for (tt::GameObject* b : BubblesInPlay()) {
    const Bubble* bubble = b->GetComponent<Bubble>();
    blown = blown || (bubble->_SpawnTime >= upright && bubble->Phase == 0);
  }
  EXPECT_TRUE(blown);
}

TEST_F(BallScreenTest, TheJetsBlowBubblesInFromEveryNozzleWhenTheScreenOpens) {
  RunFrames(1);  // the screens are laid out
  auto* jets = Find("JetStreams")->GetComponent<JetStreamManager>();
  ASSERT_NE(jets, nullptr);
  std::vector<tt::Vec3> nozzles;
  for (const auto& n : jets->_JetStreams) nozzles.push_back(n->GetTransform().Position());
  // Which nozzle each new bubble came from, by where it appeared (pieces of popped bubbles aside).
  std::vector<int> shots(nozzles.size(), 0);
  float firstShot = -1.f;
  for (int frame = 1; frame < 8 * 60; ++frame) {
    RunFrames(1);
    for (tt::GameObject* b : BubblesInPlay()) {
      const Bubble* bubble = b->GetComponent<Bubble>();
      if (bubble->Phase != 0 || bubble->_SpawnTime < tt::Time::Now()) continue;
      if (firstShot < 0.f) firstShot = tt::Time::Now();
      const tt::Vec3 p = b->GetTransform().Position();
      size_t nearest = 0;
      for (size_t i = 1; i < nozzles.size(); ++i) {
        if ((nozzles[i] - p).Magnitude() < (nozzles[nearest] - p).Magnitude()) nearest = i;
      }
      EXPECT_LT((nozzles[nearest] - p).Magnitude(), 6.f) << "a bubble appeared away from every nozzle";
      ++shots[nearest];
    }
  }
  // Nothing before the opening pause, then every nozzle in turn.
  EXPECT_GE(firstShot, 2.4f);
  EXPECT_LE(firstShot, 3.0f);
  for (size_t i = 0; i < shots.size(); ++i) EXPECT_GT(shots[i], 0) << "nozzle " << i << " never blew";
  // Blown in: the bubbles rise into the screen, inside its walls.
  RunSeconds(1.0);
  const tt::Vec3 centre = OnScreen(0, 0);
  float meanY = 0.f;
  const std::vector<tt::GameObject*> bubbles = BubblesInPlay();
  ASSERT_FALSE(bubbles.empty());
  for (tt::GameObject* b : bubbles) {
    const tt::Vec3 p = b->GetTransform().Position();
    EXPECT_LT(std::fabs(p.x - centre.x), 38.4f);
    meanY += (p.y - centre.y) / static_cast<float>(bubbles.size());
  }
  EXPECT_GT(meanY, -20.f) << "the bubbles stay low, by the nozzles";
}

TEST_F(BallScreenTest, BallsRollWhereTheDeviceIsTilted) {
  struct Case {
    const char* tilt;
    tt::Vec3 accelerometer;
    tt::Vec3 way;  // where the balls must go, in the screen's plane
  };
  for (const Case& c : {Case{"left", {-0.8f, -0.6f, 0}, {-1, 0, 0}}, Case{"right", {0.8f, -0.6f, 0}, {1, 0, 0}},
                        Case{"upside down", {0, 1, 0}, {0, 1, 0}}, Case{"upright", {0, -1, 0}, {0, -1, 0}}}) {
    SCOPED_TRACE(c.tilt);
    Load();
    RunFrames(1);
    CurrentScreen().StopJetstreams();
    Tilt(c.accelerometer);
    // A handful of balls from the middle of the screen.
    Hold(1, OnScreen(0, 0), 1.2);
    RunSeconds(2.0);
    const std::vector<tt::GameObject*> balls = Counted();
    ASSERT_GE(balls.size(), 3u);
    const tt::Vec3 centre = OnScreen(0, 0);
    for (tt::GameObject* o : balls) {
      const tt::Vec3 d = o->GetTransform().Position() - centre;
      EXPECT_GT(d.x * c.way.x + d.y * c.way.y, 20.f) << o->Name() << " at " << d.x << ", " << d.y;
      // Still on the screen, inside its walls.
      EXPECT_LT(std::fabs(d.x), 38.4f);
      EXPECT_LT(std::fabs(d.y), tt::Camera::Main()->orthographicSize);
    }
  }
}

TEST_F(BallScreenTest, TheLightBulbTurnsNightOnAndOff) {
  RunSeconds(1.0);
  LightingManager* lighting = LightingManager::Instance.Get();
  ASSERT_NE(lighting, nullptr);
  tt::GameObject* nightLight = Find("NightLight");
  EXPECT_TRUE(lighting->IsDaylight);
  EXPECT_EQ(nightLight, nullptr) << "the night light is on by day";
  const float day = Find("Sun")->GetComponent<tt::Light>()->intensity;

  ASSERT_TRUE(Tap("LightBulb"));
  EXPECT_FALSE(lighting->IsDaylight);
  EXPECT_LT(Find("Sun")->GetComponent<tt::Light>()->intensity, day);
  EXPECT_NE(Find("NightLight"), nullptr);
  const auto* bulb = tt::WidgetSystem::Current()->FindActive("LightBulb")->GetGameObject().GetComponent<tt::Button>();
  EXPECT_EQ(bulb->spriteName, "LightBulb_Lit");

  // Night lasts across a pan and back.
  GoToScreen(1);
  EXPECT_FALSE(lighting->IsDaylight);
  GoToScreen(0);
  ASSERT_TRUE(Tap("LightBulb"));
  EXPECT_TRUE(lighting->IsDaylight);
  EXPECT_FLOAT_EQ(Find("Sun")->GetComponent<tt::Light>()->intensity, day);
  EXPECT_EQ(Find("NightLight"), nullptr);
  EXPECT_EQ(bulb->spriteName, "LightBulb_Dim");
}

}  // namespace
}  // namespace tiltopia::test
