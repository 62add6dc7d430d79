// The small scenery behaviours: particle effects that remove themselves, objects kept upright
// against the tilt, billboards that face the camera and follow a parent, walls fitted to the
// display's shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "props/AnimationDelay.h"
#include "props/BillboardSprite.h"
#include "props/KeepUpright.h"
#include "props/ParticleExpiration.h"
#include "props/WallResizer.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

class SmallBehavioursTest : public PlayFixture {
 protected:
  // Particles age in the drawing step; no picture is made.
  SmallBehavioursTest() { engine.Add(std::make_unique<tt::RenderSystem>(nullptr)); }
  void SetUp() override { BuildAndStart(); }
  /// An angle in degrees brought into (-180, 180].
  static float Wrap(float inDegrees) {
    float a = std::fmod(inDegrees, 360.f);
    if (a > 180.f) a -= 360.f;
    if (a <= -180.f) a += 360.f;
    return a;
  }
};

TEST_F(SmallBehavioursTest, ParticleEffectRemovesItselfWhenItsParticlesAreGone) {
  struct Case {
    const char* name;
    bool play;
    float aliveAt;  // seconds: still there (negative: not checked)
    float goneBy;
  };
  // The child system lives longer than the root's, so both must be watched.
  const Case cases[] = {{"never played", false, -1.f, 1.f / 60.f}, {"played", true, 0.9f, 1.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tt::GameObject* go = scene().CreateObject("Effect");
    auto* rootSystem = go->AddComponent<tt::ParticleSystem>();  // plays on awake unless stopped
    auto* childSystem = scene().CreateObject("Sparks", go)->AddComponent<tt::ParticleSystem>();
    for (tt::ParticleSystem* s : {rootSystem, childSystem}) {
      s->looping = false;
      s->duration = 0.1f;
      s->emissionRate = 100.f;
    }
    rootSystem->startLifetime = 0.2f;
    childSystem->startLifetime = 1.f;
    auto* expiration = go->AddComponent<ParticleExpiration>();
    EXPECT_EQ(expiration->_ParticleSystems.size(), 2u);
    EXPECT_FALSE(rootSystem->IsPlaying());
    EXPECT_FALSE(childSystem->IsPlaying());
    if (c.play) {
      rootSystem->Play();
      childSystem->Play();
    }
    tt::Ref<tt::GameObject> ref = go;
    if (c.aliveAt > 0.f) {
      RunSeconds(c.aliveAt);
      EXPECT_TRUE(ref);
      EXPECT_EQ(rootSystem->ParticleCount(), 0);
    }
    RunSeconds(c.goneBy - std::max(c.aliveAt, 0.f));
    EXPECT_FALSE(ref);
  }
}

TEST_F(SmallBehavioursTest, KeepUprightFollowsTheUpAngleKeepingTheOtherAngles) {
  tt::GameObject* go = scene().CreateObject("Sign");
  go->GetTransform().SetEulerAngles({10, 20, 0});
  auto* upright = go->AddComponent<KeepUpright>();
  upright->OffsetAngle = 15.f;
  struct Case {
    float upAngle;
    bool enabled;
    float z;
  };
  const Case cases[] = {{0.f, true, 15.f}, {30.f, true, 45.f}, {-100.f, true, -85.f}, {60.f, false, -85.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upAngle);
    gm().UpAngle = c.upAngle;
    upright->Enabled = c.enabled;
    upright->Update();
    const tt::Vec3 e = go->GetTransform().EulerAngles();
    EXPECT_NEAR(Wrap(e.z), c.z, 1e-3f);
    EXPECT_NEAR(Wrap(e.x), 10.f, 1e-3f);
    EXPECT_NEAR(Wrap(e.y), 20.f, 1e-3f);
  }
}

TEST_F(SmallBehavioursTest, BillboardFacesTheCameraAndFollowsItsParent) {
  cameraRig->GetTransform().SetEulerAngles({0, 0, 12});
  tt::GameObject* parent = scene().CreateObject("Planet");
  parent->GetTransform().SetPosition({3, 4, 500});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  parent->GetTransform().SetEulerAngles({0, 0, 70});  // its turn does not carry the sprite round
  tt::GameObject* go = scene().CreateObject("Face", parent);
  go->GetTransform().SetLocalPosition({1, 1, 0});
  BillboardSprite* board = nullptr;
  {
    tt::BuildScope scope(scene());
    board = go->AddComponent<BillboardSprite>();
    board->_Parent = parent;
  }
  EXPECT_EQ(board->_Camera.Get(), tt::Camera::Main());
  EXPECT_EQ(board->_InitPosition, (tt::Vec3{1, 1, 0}));
  struct Case {
    bool upright;
    float upAngle;
    float z;
  };
  const Case cases[] = {{false, 40.f, 12.f}, {true, 40.f, -40.f}, {true, -25.f, 25.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.upright << " " << c.upAngle);
    board->ShouldUprightToGravity = c.upright;
    gm().UpAngle = c.upAngle;
    board->Update();
    const tt::Transform& t = go->GetTransform();
    EXPECT_NEAR(t.Position().x, 5.f, 1e-4f);
    EXPECT_NEAR(t.Position().y, 6.f, 1e-4f);
    EXPECT_NEAR(t.Position().z, 500.f, 1e-4f);
    EXPECT_NEAR(Wrap(t.EulerAngles().z), c.z, 1e-3f);
    EXPECT_NEAR(tt::Dot(t.Forward(), cameraRig->GetTransform().Forward()), 1.f, 1e-5f);
  }
}

// The wall is as tall as the view, which is the play area's width across: on a landscape display
// that is the centred 3:4 column, not the whole display.
TEST_F(SmallBehavioursTest, WallStretchesToTheViewHeight) {
  struct Case {
    int width, height;
    float padding;
    float yScale;
  };
  // A display wider than 3:4 shows a 3:4 play area between bars: the wall spans that column's height.
  const Case cases[] = {{1920, 1080, 0.f, 102.4f},   {1920, 1080, 4.f, 100.4f}, {1536, 2048, 0.f, 102.4f},
                        {1080, 1920, 0.f, 136.53333f}, {1080, 1920, 4.f, 134.53333f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " padding " << c.padding);
    tt::Display::SetSize(c.width, c.height);
    tt::GameObject* go = scene().CreateObject("SideWall");
    go->GetTransform().SetLocalScale({3, 1, 5});
    go->AddComponent<WallResizer>()->_Padding = c.padding;
    RunFrames(1);
    EXPECT_NEAR(go->GetTransform().LocalScale().y, c.yScale, 1e-3f);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 3.f);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().z, 5.f);
  }
}

TEST_F(SmallBehavioursTest, DelayedClipStartsAtItsSkipAndSpeed) {
  // Two copies of one clip: x = the clip's time, so their positions show where each copy stands.
  struct Copy {
    float skip, speed;
    tt::Animation* animation = nullptr;
    AnimationDelay* delay = nullptr;
  };
  Copy copies[] = {{0.f, 1.f}, {0.5f, 2.f}};
  for (Copy& c : copies) {
    tt::GameObject* go = scene().CreateObject("Sign");
    c.animation = go->AddComponent<tt::Animation>();
    c.animation->playAutomatically = false;
    c.animation->AddClip(tt::AnimationClip("Bob").Position({{0.f, {0, 0, 0}}, {10.f, {10, 0, 0}}}));
    c.delay = go->AddComponent<AnimationDelay>();  // finds the animation on its own object
    c.delay->SkipAmount = c.skip;
    c.delay->PlaySpeed = c.speed;
  }
  RunSeconds(0.05f);
  for (const Copy& c : copies) EXPECT_FALSE(c.animation->IsPlaying());  // not before 0.1 s
  RunSeconds(0.5f);
  for (const Copy& c : copies) {
    ASSERT_TRUE(c.animation->IsPlaying());
    EXPECT_EQ(c.delay->_AnimState.Name(), "Bob");
    EXPECT_EQ(c.delay->_AnimState.Speed(), c.speed);
  }
  const float a = copies[0].animation->GetTransform().LocalPosition().x;
  const float b = copies[1].animation->GetTransform().LocalPosition().x;
  EXPECT_GT(a, 0.3f);
  EXPECT_NEAR(b, 0.5f + 2.f * a, 1e-4f);  // the same moment, from its own offset at its own speed

  // Enabled again: one new start, not a second one piled on the first.
  copies[0].animation->GetGameObject().SetActive(false);
  copies[0].animation->GetGameObject().SetActive(true);
  EXPECT_TRUE(copies[0].delay->IsInvoking("PlayAnim"));
  RunSeconds(0.2f);
  EXPECT_FALSE(copies[0].delay->IsInvoking("PlayAnim"));
}

}  // namespace
}  // namespace tiltopia::test
