// Pickups and their group: collection by rolling objects in the allowed attitude and by touch, the
// collect and return animations, the picture cycle, the one-by-one and all-at-once returns, ending
// animations when the screen freezes, placeholders replaced by template copies, the spinning fruit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/widgets/SpriteWidget.h"
#include "props/FruitPickup.h"
#include "props/Pickup.h"
#include "props/PickupManager.h"
#include "props/PrefabReplacer.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

const tt::Color kRed{1, 0, 0, 1};

class PickupTest : public PlayFixture {
 protected:
  void SetUp() override {
    BuildAndStart();
    RunSeconds(0.5f);
  }

  /// A pickup object under inParent at a local position: sprite, burst, collect sound, trigger box.
  static tt::GameObject* BuildPickup(tt::Scene& inScene, tt::GameObject* inParent, const tt::Vec3& inLocal) {
    tt::GameObject* go = inScene.CreateObject("Pickup", inParent);
    go->GetTransform().SetLocalPosition(inLocal);
    go->GetTransform().SetLocalScale({2, 2, 2});
    auto* box = go->AddComponent<tt::BoxCollider>();
    box->SetSize({3, 3, 3});
    box->SetTrigger(true);
    go->AddComponent<tt::AudioSource>()->clip = TestClip("collect");
    auto* sprite = go->AddComponent<tt::SpriteWidget>();
    sprite->worldSpace = true;
    sprite->size = {3, 3};
    tt::GameObject* burst = inScene.CreateObject("Burst", go);
    auto* particle = burst->AddComponent<tt::ParticleSystem>();
    particle->playOnAwake = false;
    auto* pickup = go->AddComponent<Pickup>();
    pickup->_Sprite = sprite;
    pickup->_Particle = particle;
    return go;
  }

  /// A manager in screen 0 with inCount pickups as its children, 6 units apart; listed by hand
  /// unless the manager gathers them itself.
  PickupManager& MakeGroup(int inCount, bool inAutoAdd, std::vector<std::string> inNames = {"StarGold"},
                           std::vector<tt::Color> inColors = {}) {
    tt::BuildScope scope(scene());
    tt::GameObject* root = scene().CreateObject("Pickups", &screen(0).GetGameObject());
    auto* manager = root->AddComponent<PickupManager>();
    manager->ShouldAutoAddPickups = inAutoAdd;
    manager->_SpriteNames = std::move(inNames);
    manager->_ParticleColors = std::move(inColors);
    for (int i = 0; i < inCount; ++i) {
      tt::GameObject* go = BuildPickup(scene(), root, {-6.f + 6.f * static_cast<float>(i), 5, 0});
      go->GetComponent<Pickup>()->SetPickupManager(manager);
      if (!inAutoAdd) manager->Pickups.emplace_back(go);
    }
    return *manager;
  }
  static Pickup& At(const PickupManager& inManager, size_t inIndex) {
    return *inManager.Pickups[inIndex]->GetComponent<Pickup>();
  }
  static const tt::SpriteWidget& Sprite(const Pickup& inPickup) { return *inPickup._Sprite; }
  static int ActiveCount(const PickupManager& inManager) {
    int n = 0;
    for (const auto& p : inManager.Pickups) n += p->ActiveSelf() ? 1 : 0;
    return n;
  }

  /// A body without gravity sent through the pickup from 6 units to its left.
  void RollInto(const Pickup& inPickup) {
    tt::GameObject* go = scene().CreateObject("Roller");
    go->GetTransform().SetPosition(inPickup.GetTransform().Position() + tt::Vec3{-6, 0, 0});
    go->AddComponent<tt::SphereCollider>()->SetRadius(0.5f);
    auto* body = go->AddComponent<tt::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({30, 0, 0});
  }
};

TEST_F(PickupTest, RollingObjectsCollectOnlyInTheAllowedAttitudeWhileTouchesAlwaysDo) {
  struct Case {
    PickupActiveState state;
    bool inverted;
    bool byBall;
  };
  const Case cases[] = {
      {PickupActiveState::Upright, false, true},   {PickupActiveState::Upright, true, false},
      {PickupActiveState::Inverted, false, false}, {PickupActiveState::Inverted, true, true},
      {PickupActiveState::Always, false, true},    {PickupActiveState::Always, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << " inverted " << c.inverted);
    Tilt(c.inverted ? tt::Vec3{0, 0.5f, 0} : tt::Vec3{0, -1, 0});
    PickupManager& group = MakeGroup(1, false);
    Pickup& pickup = At(group, 0);
    pickup.PickupActiveState = c.state;
    RunFrames(2);
    ASSERT_EQ(gm().IsInverted, c.inverted);
    RollInto(pickup);
    RunSeconds(0.3f);
    EXPECT_EQ(pickup._HasBeenHit, c.byBall);
    // Whatever the attitude, a touch collects a pickup that is still there.
    pickup.DoTouched();
    EXPECT_TRUE(pickup._HasBeenHit);
    scene().Destroy(&group.GetGameObject());
    RunFrames(1);
  }
}

TEST_F(PickupTest, TouchOnlyWhenAllowedAndEachPickupCountsOnce) {
  PickupManager& group = MakeGroup(2, false);
  Pickup& shy = At(group, 1);
  shy.CanBeTouchActivated = false;
  shy.DoTouched();
  EXPECT_FALSE(shy._HasBeenHit);

  Pickup& pickup = At(group, 0);
  pickup.DoTouched();
  ASSERT_TRUE(pickup._HasBeenHit);
  const tt::Tween swell = pickup._ScaleTween;
  RunSeconds(0.1f);
  pickup.DoTouched();
  RollInto(pickup);
  RunSeconds(0.2f);
  EXPECT_EQ(pickup._ScaleTween, swell);  // the collect animation was not started again
  RunSeconds(0.5f);
  EXPECT_FALSE(pickup.GetGameObject().ActiveSelf());
  EXPECT_EQ(group._NumVisiblePickups, 1);
  EXPECT_FALSE(pickup._HasBeenHit);
}

TEST_F(PickupTest, CollectBurstsSoundsAndThenVanishesOrFades) {
  struct Case {
    bool fadeOut;
    float alphaAfterAFrame;  // the sprite's alpha just after the touch
    float stillCountedAt;    // seconds: not yet hidden
    float hiddenBy;          // seconds: hidden and counted off
  };
  const Case cases[] = {{true, 1.f, 0.45f, 0.55f}, {false, 0.f, 0.75f, 0.85f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fadeOut ? "fade" : "vanish");
    PickupManager& group = MakeGroup(2, false);
    Pickup& pickup = At(group, 0);
    pickup.ShouldFadeOut = c.fadeOut;
    pickup._LowPitch = 0.8f;
    pickup._HighPitch = 1.2f;
    RunFrames(1);
    pickup.DoTouched();
    EXPECT_TRUE(pickup._Particle->IsPlaying());
    const auto& sound = *pickup.GetGameObject().GetComponent<tt::AudioSource>();
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_GE(sound.pitch, 0.8f);
    EXPECT_LE(sound.pitch, 1.2f);
    RunFrames(1);
    EXPECT_NEAR(Sprite(pickup).Alpha(), c.alphaAfterAFrame, 0.02f);
    RunSeconds(c.stillCountedAt);
    EXPECT_TRUE(pickup.GetGameObject().ActiveSelf());
    EXPECT_EQ(group._NumVisiblePickups, 2);
    if (c.fadeOut) {
      // Swelling towards five times its size while fading.
      EXPECT_GT(pickup.GetTransform().LocalScale().x, 6.f);
      EXPECT_LT(Sprite(pickup).Alpha(), 0.5f);
    }
    RunSeconds(c.hiddenBy - c.stillCountedAt);
    EXPECT_FALSE(pickup.GetGameObject().ActiveSelf());
    EXPECT_EQ(group._NumVisiblePickups, 1);
    // Put away ready for its return: resting size, full alpha.
    EXPECT_FLOAT_EQ(pickup.GetTransform().LocalScale().x, 2.f);
    EXPECT_FLOAT_EQ(Sprite(pickup).Alpha(), 1.f);
    scene().Destroy(&group.GetGameObject());
    RunFrames(1);
  }
}

TEST_F(PickupTest, AFadingPickupRemovedMidSwellLeavesItsObjectAlone) {
  PickupManager& group = MakeGroup(2, false);
  Pickup& pickup = At(group, 0);
  pickup.ShouldFadeOut = true;
  RunFrames(1);
  pickup.DoTouched();
  RunSeconds(0.2f);
  tt::GameObject& object = pickup.GetGameObject();
  scene().Destroy(&pickup);  // the swell on the object's transform runs on
  RunSeconds(0.6f);
  EXPECT_TRUE(object.ActiveSelf()) << "the swell's end must not reach the removed pickup";
  EXPECT_EQ(group._NumVisiblePickups, 2);
}

TEST_F(PickupTest, GroupReturnsWithTheNextPictureOneByOneOrAllAtOnce) {
  struct Case {
    bool autoAdd;
    std::vector<int> activeAfterSteps;  // shown pickups at 0, 1 and 2 return intervals after the delay
  };
  const Case cases[] = {{false, {1, 2, 3}}, {true, {3, 3, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.autoAdd ? "all at once" : "one by one");
    PickupManager& group = MakeGroup(3, c.autoAdd, {"StarGold", "Sparkle"}, {kRed});
    RunFrames(1);
    ASSERT_EQ(group.Pickups.size(), 3u);
    EXPECT_EQ(group._NumVisiblePickups, 3);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Sprite(At(group, i)).spriteName, "StarGold");
      EXPECT_EQ(At(group, i)._Particle->startColor, kRed);
    }
    for (int cycle = 0; cycle < 2; ++cycle) {
      SCOPED_TRACE(cycle);
      for (size_t i = 0; i < 3; ++i) At(group, i).DoTouched();
      RunSeconds(0.45f);
      EXPECT_EQ(Sprite(At(group, 0)).spriteName, cycle == 0 ? "StarGold" : "Sparkle");
      RunSeconds(0.1f);
      // The last one is hidden: the whole group shows the next picture; the second name has no
      // burst colour of its own, so the burst keeps its colour.
      EXPECT_EQ(group._NumVisiblePickups, 0);
      EXPECT_EQ(ActiveCount(group), 0);
      const char* next = cycle == 0 ? "Sparkle" : "StarGold";
      for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Sprite(At(group, i)).spriteName, next);
        EXPECT_EQ(At(group, i)._Particle->startColor, kRed);
      }
      RunSeconds(4.9f);
      EXPECT_EQ(ActiveCount(group), 0);
      RunSeconds(0.1f);
      EXPECT_EQ(ActiveCount(group), c.activeAfterSteps[0]);
      RunSeconds(0.15f);
      EXPECT_EQ(ActiveCount(group), c.activeAfterSteps[1]);
      RunSeconds(0.15f);
      EXPECT_EQ(ActiveCount(group), c.activeAfterSteps[2]);
      EXPECT_EQ(group._NumVisiblePickups, 3);
      EXPECT_FALSE(group.IsInvoking());
      EXPECT_EQ(group._PickupRefreshAttemptCounter, 0);
      // The pop ends at the resting size and full alpha.
      RunSeconds(0.6f);
      for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(At(group, i).GetTransform().LocalScale().x, 2.f, 1e-4f);
        EXPECT_NEAR(Sprite(At(group, i)).Alpha(), 1.f, 1e-4f);
      }
    }
    scene().Destroy(&group.GetGameObject());
    RunFrames(1);
  }
}

TEST_F(PickupTest, PickupCollectedDuringAOneByOneReturnComesBackInTheSameReturn) {
  PickupManager& group = MakeGroup(4, false);
  RunFrames(1);
  for (size_t i = 0; i < 4; ++i) At(group, i).DoTouched();
  RunSeconds(5.6f);  // hidden at 0.5 s; the first returns at 5.5 s, one more every 0.15 s
  ASSERT_EQ(ActiveCount(group), 1);
  Pickup& first = At(group, 0);
  ASSERT_TRUE(first.GetGameObject().ActiveSelf());
  first.TweenSpeed = 0.1f;  // counted off again before the return is over
  first.DoTouched();
  RunSeconds(0.15f);
  EXPECT_FALSE(first.GetGameObject().ActiveSelf());
  EXPECT_EQ(group._NumVisiblePickups, 1);
  RunSeconds(0.5f);
  EXPECT_EQ(group._NumVisiblePickups, 4);
  EXPECT_EQ(ActiveCount(group), 4);
  EXPECT_FALSE(group.IsInvoking("RefreshPickups"));
}

TEST_F(PickupTest, ReturnEndsWhenEveryPickupIsShownThoughTheCountIsLow) {
  // The count runs ahead of the pickups (as when some start hidden in the scene): two count-offs
  // by hand and one collected pickup end the cycle while two pickups are still shown.
  PickupManager& group = MakeGroup(3, false);
  RunFrames(1);
  At(group, 0).DoTouched();
  group.SubtractPickup();
  group.SubtractPickup();
  RunSeconds(0.6f);  // the collected one is hidden: the count reaches 0 and the return is scheduled
  RunSeconds(5.f);
  EXPECT_EQ(ActiveCount(group), 3);
  RunSeconds(0.2f);
  EXPECT_EQ(group._NumVisiblePickups, 3);
  EXPECT_FALSE(group.IsInvoking("RefreshPickups"));
}

TEST_F(PickupTest, CancelTweensEndsRunningAnimationsAtOnce) {
  PickupManager& group = MakeGroup(3, false);
  RunFrames(1);
  Pickup& collecting = At(group, 0);
  collecting.DoTouched();
  Pickup& untouched = At(group, 2);
  RunSeconds(0.1f);
  // A pickup popping back in, its pop under way.
  Pickup& returning = At(group, 1);
  returning.GetGameObject().SetActive(false);
  returning.FadeIn();
  RunSeconds(0.1f);
  ASSERT_LT(Sprite(returning).Alpha(), 1.f);

  group.CancelTweens();
  EXPECT_FALSE(collecting.GetGameObject().ActiveSelf());
  EXPECT_EQ(group._NumVisiblePickups, 2);
  EXPECT_FLOAT_EQ(returning.GetTransform().LocalScale().x, 2.f);
  EXPECT_FLOAT_EQ(Sprite(returning).Alpha(), 1.f);
  EXPECT_FALSE(returning._ScaleTween.IsActive());
  EXPECT_TRUE(untouched.GetGameObject().ActiveSelf());
  // Nothing is counted off twice afterwards.
  RunSeconds(1.f);
  EXPECT_EQ(group._NumVisiblePickups, 2);
  // A destroyed member of the list is skipped.
  scene().Destroy(&untouched.GetGameObject());
  RunFrames(1);
  group.CancelTweens();
}

TEST_F(PickupTest, PlaceholderIsReplacedByATemplateCopy) {
  const tt::Template pickupTemplate("StarPickup", [](tt::Scene& inScene) {
    tt::GameObject* go = BuildPickup(inScene, nullptr, {});
    go->AddComponent<PrefabReplacer>();  // the template's own stand-in logic must not run again
    return go;
  });
  tt::GameObject* placeholder = nullptr;
  PickupManager* manager = nullptr;
  {
    tt::BuildScope scope(scene());
    tt::GameObject* root = scene().CreateObject("Pickups", &screen(0).GetGameObject());
    manager = root->AddComponent<PickupManager>();
    manager->_SpriteNames = {"Sparkle"};
    // The placeholder sits one level down, so the manager is found on the grandparent.
    tt::GameObject* row = scene().CreateObject("Row", root);
    placeholder = scene().CreateObject("Star7", row);
    placeholder->GetTransform().SetLocalPosition({4, 3, 0});
    placeholder->GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
    placeholder->GetTransform().SetLocalEulerAngles({0, 0, 30});
    placeholder->AddComponent<PrefabReplacer>()->_SourcePrefab = pickupTemplate;
    manager->Pickups.emplace_back(placeholder);
  }
  tt::Ref<tt::GameObject> placeholderRef = placeholder;
  RunFrames(2);
  EXPECT_FALSE(placeholderRef);
  ASSERT_EQ(manager->Pickups.size(), 1u);
  tt::GameObject* copy = manager->Pickups[0].Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Star7");
  EXPECT_EQ(copy->Parent()->Name(), "Row");
  EXPECT_FLOAT_EQ(copy->GetTransform().LocalPosition().x, 4.f);
  EXPECT_FLOAT_EQ(copy->GetTransform().LocalScale().y, 1.5f);
  EXPECT_NEAR(copy->GetTransform().LocalEulerAngles().z, 30.f, 1e-3f);
  EXPECT_EQ(copy->GetComponent<PrefabReplacer>(), nullptr);
  Pickup* pickup = copy->GetComponent<Pickup>();
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->GetPickupManager(), manager);
  // The copy is a working member of the group.
  pickup->DoTouched();
  RunSeconds(0.6f);
  EXPECT_EQ(manager->_NumVisiblePickups, 0);
  EXPECT_TRUE(manager->IsInvoking("RefreshPickups"));
}

TEST_F(PickupTest, ReplacerWithoutAutoReplaceMakesItsCopyOnFirstAsk) {
  const tt::Template plain("Plain", [](tt::Scene& inScene) { return inScene.CreateObject("Plain"); });
  tt::GameObject* holder = scene().CreateObject("Holder", &screen(0).GetGameObject());
  PrefabReplacer* replacer = nullptr;
  {
    tt::BuildScope scope(scene());
    replacer = holder->AddComponent<PrefabReplacer>();
    replacer->_ShouldAutoReplace = false;
    replacer->_SourcePrefab = plain;
  }
  RunFrames(1);
  EXPECT_FALSE(replacer->_Child);
  tt::GameObject* child = replacer->Child();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(replacer->Child(), child);  // made once
  EXPECT_EQ(child->Name(), "Holder");
  EXPECT_FALSE(replacer->_PickupManager);
}

TEST_F(PickupTest, FruitSpinsAStepEveryFrameAboutItsOwnUpAxis) {
  tt::GameObject* sphere = scene().CreateObject("Sphere");
  sphere->GetTransform().SetLocalEulerAngles({90, 0, 0});  // its own up axis now points along z
  auto* fruit = scene().CreateObject("Fruit")->AddComponent<FruitPickup>();
  fruit->_Sphere = sphere;
  fruit->RotationSpeed = 2.f;
  RunFrames(1);
  const tt::Vec3 before = sphere->GetTransform().Right();
  RunFrames(30);
  const tt::Vec3 after = sphere->GetTransform().Right();
  // 60 degrees about the sphere's own axis (world z), whatever the frame rate.
  EXPECT_NEAR(tt::Dot(before, after), 0.5f, 1e-3f);
  EXPECT_NEAR(after.z, 0.f, 1e-4f);
}

}  // namespace
}  // namespace tiltopia::test
