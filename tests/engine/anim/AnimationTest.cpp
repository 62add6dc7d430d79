// Clip animation: sampling keys, wrap modes with speed and a starting offset, clips that end,
// playing by name, the properties a track can move, and frames that allocate nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "tests/support/AllocationCounter.h"

namespace tt::test {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void Frame(double inDelta) {
    Time::BeginFrame(inDelta);
    scene.RunStarts();
    scene.RunUpdate();
    scene.FlushDestroyed();
  }
  /// inSeconds of frames of 0.05 s (exact in binary steps of the clip's keys used here).
  void Run(double inSeconds) {
    const int frames = static_cast<int>(inSeconds / 0.05 + 0.5);
    for (int i = 0; i < frames; ++i) Frame(0.05);
  }
  Animation* MakeAnimated(AnimationClip inClip, bool inAutoPlay = false) {
    GameObject* o = scene.CreateObject("Animated");
    auto* a = o->AddComponent<Animation>();
    a->playAutomatically = inAutoPlay;
    a->AddClip(std::move(inClip));
    return a;
  }
  static float X(const Animation* inAnimation) {
    return inAnimation->GetGameObject().GetTransform().LocalPosition().x;
  }
  Scene scene{"anim"};
};

TEST_F(AnimationTest, TrackSamplesAtAndBetweenKeys) {
  AnimationClip clip("Path");
  clip.Position({{1.f, {10, 0, 0}}, {0.f, {0, 0, 0}}, {3.f, {10, 20, 0}}});  // keys out of order on purpose
  clip.Position({{0.f, {0, 0, 0}}, {1.f, {10, 0, 0}}}, /*inSmooth=*/true);
  ASSERT_EQ(clip.Length(), 3.f);
  struct Case {
    float time;
    Vec3 linear;
    float smoothX;
  };
  const Case cases[] = {
      {-1.f, {0, 0, 0}, 0.f},      // before the first key: the first key's value
      {0.f, {0, 0, 0}, 0.f},       // at a key
      {0.25f, {2.5f, 0, 0}, 1.5625f},  // smooth: 3t^2 - 2t^3 of the way
      {0.5f, {5, 0, 0}, 5.f},
      {1.f, {10, 0, 0}, 10.f},
      {2.f, {10, 10, 0}, 10.f},    // second segment
      {3.f, {10, 20, 0}, 10.f},
      {7.f, {10, 20, 0}, 10.f},    // after the last key: the last key's value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    float v[4] = {};
    clip.Tracks()[0].Sample(c.time, v);
    EXPECT_NEAR(v[0], c.linear.x, 1e-5f);
    EXPECT_NEAR(v[1], c.linear.y, 1e-5f);
    clip.Tracks()[1].Sample(c.time, v);
    EXPECT_NEAR(v[0], c.smoothX, 1e-5f);
  }
}

TEST_F(AnimationTest, WrapModesSpeedAndSkip) {
  // x = the clip's own time over a clip 2 s long, so x shows where the clip stands.
  struct Case {
    const char* name;
    WrapMode mode;
    float speed;
    float skip;
    double run;
    float x;
    bool playing;
  };
  const Case cases[] = {
      {"loop", WrapMode::Loop, 1.f, 0.f, 2.5, 0.5f, true},
      {"loop twice over", WrapMode::Loop, 1.f, 0.f, 4.5, 0.5f, true},
      {"ping-pong turns back", WrapMode::PingPong, 1.f, 0.f, 2.5, 1.5f, true},
      {"ping-pong comes round again", WrapMode::PingPong, 1.f, 0.f, 4.5, 0.5f, true},
      {"once holds the end", WrapMode::Once, 1.f, 0.f, 2.5, 2.f, false},
      {"once not yet ended", WrapMode::Once, 1.f, 0.f, 1.5, 1.5f, true},
      {"double speed", WrapMode::Loop, 2.f, 0.f, 1.5, 1.f, true},
      {"half speed", WrapMode::Loop, 0.5f, 0.f, 1.f, 0.5f, true},
      {"skip", WrapMode::Loop, 1.f, 0.5f, 1.f, 1.5f, true},
      {"skip past the end wraps", WrapMode::Loop, 1.f, 5.f, 0.f, 1.f, true},
      {"skip with ping-pong", WrapMode::PingPong, 1.f, 1.5f, 1.f, 1.5f, true},
      {"backwards loop", WrapMode::Loop, -1.f, 0.f, 0.5, 1.5f, true},
      {"backwards once ends at the start", WrapMode::Once, -1.f, 1.f, 1.5, 0.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animation* a = MakeAnimated(AnimationClip("Slide", c.mode).Position({{0.f, {0, 0, 0}}, {2.f, {2, 0, 0}}}));
    AnimationState s = a->State("Slide");
    s.SetSpeed(c.speed);
    s.SetTime(c.skip);
    ASSERT_TRUE(a->Play("Slide"));
    Run(c.run);
    EXPECT_NEAR(X(a), c.x, 1e-4f);
    EXPECT_EQ(s.IsPlaying(), c.playing);
    scene.Destroy(&a->GetGameObject());
  }
}

TEST_F(AnimationTest, AClipThatEndsRewindsAndPlaysWholeAgain) {
  Animation* a = MakeAnimated(AnimationClip("Pop", WrapMode::Once).Scale({{0.f, {0, 0, 0}}, {1.f, {2, 2, 2}}}));
  AnimationState pop = a->State("Pop");
  a->Play("Pop");
  EXPECT_EQ(a->GetTransform().LocalScale().x, 0.f);  // the first pose shows at once
  Run(1.5);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(pop.Time(), 0.f);
  EXPECT_EQ(a->GetTransform().LocalScale().x, 2.f);  // the end pose stays
  a->Play("Pop");
  Run(0.5);
  EXPECT_NEAR(a->GetTransform().LocalScale().x, 1.f, 1e-5f);
  EXPECT_TRUE(pop.IsPlaying());
}

TEST_F(AnimationTest, PlayByNameStopAndUnknownNames) {
  AnimationClip up("Up");
  up.Position({{0.f, {0, 0, 0}}, {1.f, {0, 10, 0}}});
  Animation* a = MakeAnimated(up, /*inAutoPlay=*/true);
  a->AddClip(AnimationClip("Side").Position({{0.f, {0, 0, 0}}, {1.f, {10, 0, 0}}}));
  EXPECT_EQ(a->defaultClip, "Up");
  EXPECT_FALSE(a->IsPlaying());
  Run(0.5);
  EXPECT_TRUE(a->IsPlaying("Up"));  // played automatically from the first frame
  EXPECT_NEAR(a->GetTransform().LocalPosition().y, 5.f, 1e-5f);

  EXPECT_FALSE(a->Play("Nothing"));
  EXPECT_TRUE(a->IsPlaying("Up"));  // an unknown name changes nothing
  EXPECT_FALSE(a->State("Nothing").IsValid());

  EXPECT_TRUE(a->Play("Side"));  // one clip at a time: the other stops and rewinds
  EXPECT_FALSE(a->IsPlaying("Up"));
  EXPECT_EQ(a->State("Up").Time(), 0.f);
  Run(0.25);
  EXPECT_NEAR(X(a), 2.5f, 1e-5f);
  EXPECT_TRUE(a->Play("Side"));  // playing it again does not restart it
  Run(0.25);
  EXPECT_NEAR(X(a), 5.f, 1e-5f);

  a->Stop();
  Run(0.5);
  EXPECT_NEAR(X(a), 5.f, 1e-5f);  // stopped: the pose stays, time rewound
  EXPECT_EQ(a->State("Side").Time(), 0.f);

  AnimationState stale = a->State("Side");
  scene.Destroy(&a->GetGameObject());
  Frame(0.05);
  EXPECT_FALSE(stale.IsValid());
  stale.SetSpeed(3.f);  // a handle to a destroyed animation does nothing
  EXPECT_EQ(stale.Speed(), 0.f);
}

TEST_F(AnimationTest, TracksMoveRotationColourAlphaFloatsAndNamedDescendants) {
  GameObject* root = scene.CreateObject("Sign");
  GameObject* board = scene.CreateObject("Board", root);
  auto* sprite = board->AddComponent<SpriteRenderer>("Board");
  sprite->color = Color(1, 1, 1, 1);
  GameObject* glow = scene.CreateObject("Glow", root);
  auto* mesh = glow->AddComponent<MeshRenderer>(MeshKind::Quad);
  mesh->GetMaterial().SetColor(Color(0, 0, 1, 1));
  float written = -1.f;
  AnimationClip clip("Idle", WrapMode::Once);
  clip.Rotation({{0.f, {0, 0, 0}}, {1.f, {0, 0, 40}}}, false, "Board")
      .Tint({{0.f, Color(1, 0, 0, 1)}, {1.f, Color(0, 1, 0, 0)}}, false, "Board")
      .Alpha({{0.f, 1.f}, {1.f, 0.f}}, false, "Glow")
      .Float([&written](float v) { written = v; }, {{0.f, 2.f}, {1.f, 4.f}})
      .Position({{0.f, {0, 0, 0}}, {1.f, {9, 9, 9}}}, false, "NoSuchChild");
  auto* a = root->AddComponent<Animation>();
  a->AddClip(clip);  // plays automatically
  Run(0.5);
  EXPECT_NEAR(board->GetTransform().LocalEulerAngles().z, 20.f, 1e-3f);
  EXPECT_NEAR(sprite->color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(sprite->color.g, 0.5f, 1e-5f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5f);
  const Color glowColor = mesh->GetMaterial().GetColor();
  EXPECT_NEAR(glowColor.a, 0.5f, 1e-5f);
  EXPECT_EQ(glowColor.b, 1.f);  // alpha alone: the colour is kept
  EXPECT_NEAR(written, 3.f, 1e-5f);
  EXPECT_EQ(root->GetTransform().LocalPosition().x, 0.f);  // a missing target moves nothing
}

TEST_F(AnimationTest, SteadyFramesAllocateNothing) {
  GameObject* root = scene.CreateObject("Plant");
  root->AddComponent<SpriteRenderer>("Leaf");
  float sink = 0.f;
  auto* a = root->AddComponent<Animation>();
  a->AddClip(AnimationClip("Sway", WrapMode::PingPong)
                 .Rotation({{0.f, {0, 0, -8}}, {0.7f, {0, 0, 8}}}, true)
                 .Scale({{0.f, {1, 1, 1}}, {0.7f, {1.1f, 0.9f, 1}}})
                 .Tint({{0.f, Color(1, 1, 1, 1)}, {0.7f, Color(1, 0.8f, 0.8f, 0.7f)}})
                 .Float([&sink](float v) { sink += v; }, {{0.f, 0.f}, {0.7f, 1.f}}));
  Frame(0.05);  // the first frame binds the tracks
  const long before = support::AllocationCount();
  for (int i = 0; i < 120; ++i) Frame(1.0 / 60.0);
  EXPECT_EQ(support::AllocationCount() - before, 0);
  EXPECT_GT(sink, 0.f);
}

}  // namespace
}  // namespace tt::test
