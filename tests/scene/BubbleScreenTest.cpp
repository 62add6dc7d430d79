// The bubble screen as a child plays it: bubbles blown by a finger rise against gravity (whichever
// way the device is held) and pop into smaller ones under a finger once they are a second old; the
// two cannons sweep, blow bubbles by themselves and fire their projectile when touched; a ball that
// falls into one portal comes out of the other; the rain cloud sways, rains along the tilt, bursts
// under a finger and comes back; the screen holds at most ten balls and clears them when it is left.
#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "emitters/BubbleCannon.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "objects/Ball.h"
#include "objects/Bubble.h"
#include "objects/Comet.h"
#include "props/Cloud.h"
#include "engine/camera/Camera.h"
#include "tests/support/RealScene.h"

namespace tiltopia::test {
namespace {

class BubbleScreenTest : public RealScene {
 protected:
  void SetUp() override {
    RealScene::SetUp();
    GoToScreen(1);
  }

  /// The newest bubble in play that a finger (not a cannon) blew at inNear: phase 0, within 3 units.
  tt::GameObject* BubbleBlownAt(const tt::Vec3& inNear) {
    tt::GameObject* found = nullptr;
    for (tt::GameObject* b : BubblesInPlay()) {
      const Bubble* bubble = b->GetComponent<Bubble>();
      if (bubble->Phase != 0 || (b->GetTransform().Position() - inNear).Magnitude() > 3.f) continue;
      if (found == nullptr || bubble->_SpawnTime > found->GetComponent<Bubble>()->_SpawnTime) found = b;
    }
    return found;
  }

  std::vector<BubbleCannon*> Cannons() {
    std::vector<BubbleCannon*> out;
    for (const auto& c : Screen(1)->_Cannons) out.push_back(c.Get());
    return out;
  }
};

TEST_F(BubbleScreenTest, ABlownBubbleRisesAndAFingerPopsItOnceItIsASecondOld) {
  for (const bool upsideDown : {false, true}) {
    SCOPED_TRACE(upsideDown ? "upside down" : "upright");
    if (upsideDown) UpsideDown();
    RunSeconds(0.5);
    for (BubbleCannon* c : Cannons()) c->Pause();  // their bubbles would crowd the finger
    const tt::Vec3 finger = OnScreen(10.f, upsideDown ? 10.f : -20.f);
    // A short touch blows one bubble, after the repeat interval.
    Hold(1, finger, 0.15);
    const tt::Ref<tt::GameObject> blown(BubbleBlownAt(finger));
    ASSERT_NE(blown.Get(), nullptr);
    const Bubble* bubble = blown->GetComponent<Bubble>();
    const float scale = blown->GetTransform().LocalScale().x;
    EXPECT_GE(scale, 4.f);
    EXPECT_LE(scale, 9.f);

    // It floats away from the floor, however the device is held.
    const float startY = blown->GetTransform().Position().y;
    RunSeconds(0.5);
    const float rose = blown->GetTransform().Position().y - startY;
    EXPECT_GT(upsideDown ? -rose : rose, 2.f);

    // A finger on it at half a second does nothing; staying on it past one second pops it into two
    // to four smaller bubbles there.
    const auto fingerOnIt = [&] { return blown->GetTransform().Position(); };
    ASSERT_LT(tt::Time::Now() - bubble->_SpawnTime, 1.f);
    FingerDown(2, fingerOnIt());
    RunFrames(2);
    EXPECT_FALSE(bubble->IsPopped) << "popped younger than a second";
    int frames = 0;
    for (; frames < 60 && !bubble->IsPopped; ++frames) {
      FingerMove(2, fingerOnIt());
      RunFrames(1);
    }
    const tt::Vec3 poppedAt = blown->GetTransform().Position();
    FingerUp(2);
    RunFrames(1);
    ASSERT_TRUE(bubble->IsPopped) << "a finger on a bubble over a second old did not pop it";
    EXPECT_GT(tt::Time::Now() - bubble->_SpawnTime, 1.f);
    EXPECT_FALSE(blown->ActiveSelf()) << "a popped bubble stays on screen";
    int pieces = 0;
    for (tt::GameObject* b : BubblesInPlay()) {
      const Bubble* piece = b->GetComponent<Bubble>();
      if (piece->Phase != 1 || (b->GetTransform().Position() - poppedAt).Magnitude() > 2.f * scale) continue;
      ++pieces;
      EXPECT_LT(b->GetTransform().LocalScale().x, scale);
    }
    EXPECT_GE(pieces, 2);
    EXPECT_LE(pieces, 4);
    Upright();
    for (BubbleCannon* c : Cannons()) c->Resume();
  }
}

TEST_F(BubbleScreenTest, TheCannonsSweepAndBlowBubblesByThemselves) {
  const std::vector<BubbleCannon*> cannons = Cannons();
  ASSERT_EQ(cannons.size(), 2u);
  std::vector<float> lowest(2, 1e9f), highest(2, -1e9f);
  std::vector<int> bubbles(2, 0);
  for (int frame = 0; frame < 8 * 60; ++frame) {
    RunFrames(1);
    for (size_t i = 0; i < cannons.size(); ++i) {
      float angle = cannons[i]->GetTransform().LocalEulerAngles().z;
      if (angle > 180.f) angle -= 360.f;
      lowest[i] = std::min(lowest[i], angle);
      highest[i] = std::max(highest[i], angle);
      const tt::Vec3 muzzle = cannons[i]->_BarrellTip->GetTransform().Position();
      for (tt::GameObject* b : BubblesInPlay()) {
        const Bubble* bubble = b->GetComponent<Bubble>();
        if (bubble->Phase == 0 && bubble->_SpawnTime >= tt::Time::Now() &&
            (b->GetTransform().Position() - muzzle).Magnitude() < 1.f) {
          ++bubbles[i];
        }
      }
    }
  }
  for (size_t i = 0; i < cannons.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "cannon " << i);
    // From one side to the other, through upright.
    EXPECT_LT(lowest[i], -0.8f * cannons[i]->_BarrelMaxAngle);
    EXPECT_GT(highest[i], 0.8f * cannons[i]->_BarrelMaxAngle);
    EXPECT_GT(bubbles[i], 3) << "no burst of bubbles in 8 s";
  }
}

TEST_F(BubbleScreenTest, ATouchFiresTheCannonsProjectileOutOfTheMuzzle) {
  RunSeconds(1.0);
  struct Case {
    size_t cannon;
    bool comet;  // else a ball
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(testing::Message() << "cannon " << c.cannon);
    BubbleCannon* cannon = Cannons()[c.cannon];
    // A finger on the cannon's body.
    const std::vector<Spawned> made = SpawnOne(1, cannon->GetTransform().Position());
    ASSERT_EQ(made.size(), 1u) << "one touch, one shot";
    tt::GameObject* shot = made[0].object.Get();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetComponent<Comet>() != nullptr, c.comet);
    EXPECT_EQ(shot->GetComponent<Ball>() != nullptr, !c.comet);
    const tt::Vec3 muzzle = cannon->_BarrellTip->GetTransform().Position();
    EXPECT_LT((made[0].at - muzzle).Magnitude(), 2.f);
    // Out along the barrel.
    RunFrames(1);
    const tt::Vec3 v = shot->GetComponent<tt::Rigidbody>()->Velocity();
    const tt::Vec3 aim = cannon->_BarrellTip->GetTransform().Up();
    EXPECT_GT(v.Magnitude(), 50.f);
    EXPECT_GT((v.x * aim.x + v.y * aim.y) / v.Magnitude(), 0.8f);
    RunSeconds(1.0);
  }
}

TEST_F(BubbleScreenTest, ABallThatFallsIntoOnePortalComesOutOfTheOther) {
  const tt::Vec3 a = Find("TeleporterA")->GetTransform().Position();
  const tt::Vec3 b = Find("TeleporterB")->GetTransform().Position();
  struct Case {
    const char* way;
    bool upsideDown;
    tt::Vec3 from, to;
  };
  // The cannons blow their bursts at random moments, and a bubble in the way knocks the ball off
  // its line; the portals are what this checks, so the cannons rest.
  Screen(1)->PauseCannons();
  for (const Case& c : {Case{"down into A", false, a, b}, Case{"up into B", true, b, a}}) {
    SCOPED_TRACE(c.way);
    if (c.upsideDown) UpsideDown();
    RunSeconds(0.5);
    // A ball from the strip of balls, straight above (or below) the portal.
    const tt::Vec3 strip = Find("RandomBalls")->GetTransform().Position();
    const std::vector<Spawned> made = SpawnOne(1, {c.from.x, strip.y, strip.z});
    ASSERT_EQ(made.size(), 1u);
    tt::GameObject* ball = made[0].object.Get();
    bool arrived = false;
    for (int frame = 0; frame < 120 && !arrived; ++frame) {
      RunFrames(1);
      ASSERT_NE(ball, nullptr);
      const tt::Vec3 p = ball->GetTransform().Position();
      arrived = std::fabs(p.x - c.to.x) < 4.f && std::fabs(p.y - c.to.y) < 8.f;
    }
    EXPECT_TRUE(arrived) << "the ball never came out of the other portal";
    // And it falls on from there, on the screen (further down, the post under the arrow button may
    // turn it aside).
    RunSeconds(0.3);
    const tt::Vec3 p = ball->GetTransform().Position();
    EXPECT_NEAR(p.x, c.to.x, 6.f);
    EXPECT_LT(std::fabs(p.x - OnScreen(0, 0).x), 38.4f);
    EXPECT_LT(std::fabs(p.y), tt::Camera::Main()->orthographicSize);
    Upright();
    RunSeconds(0.5);
  }
}

TEST_F(BubbleScreenTest, ABallHeldByAFingerIsNotSentThroughAPortal) {
  // A ball from the strip, left to fall and come to rest on the floor until it may be grabbed.
  FingerDown(1, OnScreen(0.f, Find("RandomBalls")->GetTransform().Position().y));
  const std::vector<Spawned> made = WatchSpawns(0.15);
  FingerUp(1);
  ASSERT_EQ(made.size(), 1u);
  const tt::Ref<tt::GameObject> ball = made[0].object;
  RunSeconds(3.0);
  ASSERT_NE(ball.Get(), nullptr);
  ASSERT_TRUE(ball->GetComponent<Ball>()->IsDragReady);
  // Carried slowly into the portal low on the left and held there: it stays under the finger.
  tt::Vec3 finger = ball->GetTransform().Position();
  const tt::Vec3 portal = Find("TeleporterA")->GetTransform().Position();
  FingerDown(2, finger);
  RunFrames(1);
  const tt::Vec3 step = (tt::Vec3{portal.x, portal.y, finger.z} - finger) * (1.f / 40.f);
  for (int i = 0; i < 40; ++i) {
    finger = finger + step;
    FingerMove(2, finger);
    RunFrames(1);
  }
  RunSeconds(0.5);
  const tt::Vec3 p = ball->GetTransform().Position();
  EXPECT_LT(std::hypot(p.x - finger.x, p.y - finger.y), 4.f) << "the held ball jumped away";
  FingerUp(2);
}

TEST_F(BubbleScreenTest, TheCloudSwaysRainsAlongTheTiltBurstsUnderAFingerAndComesBack) {
  tt::GameObject* cloudObject = Find("Cloud");
  ASSERT_NE(cloudObject, nullptr);
  Cloud* cloud = cloudObject->GetComponent<Cloud>();
  const float screenX = OnScreen(0, 0).x;
  const float startX = cloudObject->GetTransform().Position().x - screenX;
  // From its side of the screen over to the other.
  RunSeconds(7.0);
  const float swayedX = cloudObject->GetTransform().Position().x - screenX;
  EXPECT_LT(startX, -10.f);
  EXPECT_GT(swayedX, 5.f) << "the cloud does not sway";

  // The drops are drawn leaning the way they fall, upright and tilted either way.
  const tt::ParticleSystem* rain = cloud->_RainParticle.Get();
  ASSERT_NE(rain, nullptr);
  for (const tt::Vec3& g : {tt::Vec3{0.f, -1.f, 0.f}, tt::Vec3{-0.7f, -0.7f, 0.f}, tt::Vec3{0.6f, -0.8f, 0.f}}) {
    SCOPED_TRACE(testing::Message() << "tilt " << g.x << ", " << g.y);
    Tilt(g);
    RunSeconds(1.0);
    // A drop's picture points down; its start rotation turns it counter-clockwise as seen.
    const float turn = rain->startRotation.min;
    const tt::Vec3 drop{std::sin(turn), -std::cos(turn), 0.f};
    const tt::Vec3 fall = tt::Physics::gravity.Normalized();
    EXPECT_GT(drop.x * fall.x + drop.y * fall.y, 0.9f) << "drops drawn at " << drop.x << ", " << drop.y
                                                       << " fall along " << fall.x << ", " << fall.y;
  }
  Upright();
  RunSeconds(0.5);

  // A finger on it bursts it, and it comes back a few seconds later, raining again.
  FingerDown(1, cloudObject->GetTransform().Position());
  RunFrames(2);
  FingerUp(1);
  RunFrames(1);
  EXPECT_FALSE(cloud->_Container->ActiveSelf());
  EXPECT_FALSE(rain->IsPlaying());
  RunSeconds(1.9);
  EXPECT_FALSE(cloud->_Container->ActiveSelf()) << "back too soon";
  RunSeconds(2.2);
  EXPECT_TRUE(cloud->_Container->ActiveSelf()) << "the cloud never came back";
  EXPECT_TRUE(rain->IsPlaying());
}

TEST_F(BubbleScreenTest, TheRainFallsWithTheTilt) {
  ASSERT_NE(AddRenderer(), nullptr);
  for (const tt::Vec3& g : {tt::Vec3{0.f, -1.f, 0.f}, tt::Vec3{-0.7f, -0.7f, 0.f}, tt::Vec3{0.f, 1.f, 0.f}}) {
    SCOPED_TRACE(testing::Message() << "tilt " << g.x << ", " << g.y);
    Tilt(g);
    RunSeconds(0.5);
    // The drops fall the way everything else does, and as fast as the scene means them to.
    const tt::Vec3 drops = tt::ParticleSystem::Gravity();
    const tt::Vec3 world = tt::Physics::gravity;
    EXPECT_GT(drops.Normalized().x * world.Normalized().x + drops.Normalized().y * world.Normalized().y, 0.999f)
        << "drops fall along " << drops.x << ", " << drops.y << ", the world along " << world.x << ", " << world.y;
    EXPECT_NEAR(drops.Magnitude(), world.Magnitude(), 0.01f * world.Magnitude());
  }
}

TEST_F(BubbleScreenTest, TheScreenHoldsTenBallsAndClearsThemWhenLeft) {
  FingerDownOn(1, "RandomBalls");
  size_t most = 0;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    RunFrames(1);
    most = std::max(most, Screen(1)->ActiveBalls.size());
  }
  FingerUp(1);
  EXPECT_EQ(most, 10u);
  GoToScreen(0);
  EXPECT_TRUE(Screen(1)->ActiveBalls.empty());
  EXPECT_TRUE(Counted().empty());
}

// The pieces of a popped bubble scatter around the pop up to their own size on each axis; beside a
// wall, the floor or the ceiling they are held inside on that axis only, never born beyond it.
TEST_F(BubbleScreenTest, BubblePiecesScatterFullyInOpenSpaceAndStayInsideBesideAWall) {
  Screen(1)->PauseCannons();
  Screen(1)->StopJetstreams();
  RunSeconds(0.3);
  const float half = tt::Camera::Main()->orthographicSize;
  const tt::Vec3 c = OnScreen(0, 0);
  struct Case {
    const char* where;
    tt::Vec3 at;
  };
  constexpr float kPiece = 4.f;  // a piece's size (twice its radius)
  for (const Case& k : {Case{"open space", c}, Case{"at the left wall", c + tt::Vec3{-37.f, 0, 0}},
                        Case{"on the floor", c + tt::Vec3{0, -half + 1.f, 0}},
                        Case{"at the ceiling", c + tt::Vec3{10.f, half - 1.f, 0}},
                        Case{"against the back of the slab", c + tt::Vec3{0, 0, 4.f}}}) {
    SCOPED_TRACE(k.where);
    constexpr int kPieces = 40;
    int beyondHalf = 0;
    for (int i = 0; i < kPieces; ++i) {
      // What a pop does for each piece: a bubble of the next generation at the popped one's point.
      GameManager::Instance->SpawnBubble(k.at, 1, kPiece, {});
      const tt::Vec3 p = GameManager::Instance->_ActiveBubbles.back()->GetTransform().Position();
      const float r = 0.5f * kPiece;
      EXPECT_LE(std::fabs(p.x - c.x), 38.4f - r + 1e-3f);
      EXPECT_LE(std::fabs(p.y - c.y), half - r + 1e-3f);
      EXPECT_LE(std::fabs(p.z - c.z), 5.f - r + 1e-3f);
      const tt::Vec3 d = p - k.at;
      EXPECT_LE(std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}), kPiece + 1e-3f);
      beyondHalf += std::max(std::fabs(d.x), std::fabs(d.y)) > 0.5f * kPiece ? 1 : 0;
    }
    // Across and up and down alone, 3/4 of uniform pieces land past half their size from the pop;
    // a wall takes away at most half of one axis.
    EXPECT_GT(beyondHalf, kPieces / 2) << "the pieces burst tight";
    GameManager::Instance->ReturnAllBubblesToCache();
  }
}

}  // namespace
}  // namespace tiltopia::test
