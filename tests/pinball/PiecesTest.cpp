// The table's pieces on their own: blinkers and bumpers, touch triggers, flippers and their touch
// areas through the touch dispatch, reward particles, the zoom meter and the level meter.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/HingeJoint.h"
#include <cmath>

#include "pinball/Flipper.h"
#include "pinball/FlipperGuard.h"
#include "pinball/FlipperInputController.h"
#include "pinball/IncrementLevelMeter.h"
#include "pinball/TouchTrigger.h"
#include "pinball/ZoomMeter.h"
#include "tests/pinball/PinballFixture.h"

namespace tiltopia::test {
namespace {

using PinballPieces = PinballFixture;

struct BlinkCase {
  const char* name;
  std::vector<float> hits;  // seconds after the previous hit (the first after start), at speed 40
  std::vector<int> colours;  // the colour index shown right after each hit (0 dark, 1 main)
  int reports;               // hits reported to the table
};
class BlinkerToggles : public PinballFixture, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkerToggles, EachHitThatChangesTheLookStepsTwiceAndOnlyLightingReports) {
  BuildTable({.blinkers = 2});  // two, so one lit blinker completes nothing
  BlinkerSprite& b = Blinker(0);
  const tt::Color dark = table->DarkColor;
  const tt::Color main = table->MainColor;
  int reports = 0;
  for (size_t i = 0; i < GetParam().hits.size(); ++i) {
    RunSeconds(GetParam().hits[i]);
    const bool wasLit = b.CurrentColor() == main;
    HitBlinker(b);
    const bool lit = b.CurrentColor() == main;
    EXPECT_EQ(lit ? 1 : 0, GetParam().colours[i]) << "hit " << i;
    reports += !wasLit && lit && b._IsChanging ? 1 : 0;
  }
  EXPECT_EQ(reports, GetParam().reports);
  RunSeconds(0.3f);
  EXPECT_EQ(b.CurrentColor() == main || b.CurrentColor() == dark, true);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, BlinkerToggles,
    ::testing::Values(BlinkCase{"OnThenOff", {0.f, 0.5f}, {1, 0}, 1},
                      BlinkCase{"ASecondHitWithinTheChangeChangesNothing", {0.f, 0.1f}, {1, 1}, 1},
                      BlinkCase{"OnOffOn", {0.f, 0.3f, 0.3f}, {1, 0, 1}, 2}),
    [](const auto& inInfo) { return std::string(inInfo.param.name); });

TEST_F(PinballPieces, SoftHitsAndDisabledBlinkersDoNothingAtAll) {
  BuildTable({.blinkers = 2});
  BlinkerSprite& b = Blinker(0);
  const tt::Color before = b.CurrentColor();
  HitBlinker(b, 5.f);  // at 5 or less: not even a sound
  EXPECT_EQ(b.CurrentColor(), before);
  EXPECT_FALSE(b._IsChanging);
  EXPECT_FALSE(b._Particle->IsPlaying());
  b.IsEnabled = false;
  HitBlinker(b, 50.f);
  EXPECT_EQ(b.CurrentColor(), before);
  b.Reset();
  EXPECT_TRUE(b.IsEnabled);
  HitBlinker(b, 5.5f);
  EXPECT_NE(b.CurrentColor(), before);
  EXPECT_TRUE(b._Particle->IsPlaying());
}

TEST_F(PinballPieces, LightingEveryBlinkerDisablesThemSendsParticlesAndLightsTheNextBar) {
  BuildTable({.blinkers = 3, .bars = 3});
  HitBlinker(Blinker(2));
  RunSeconds(0.3f);
  HitBlinker(Blinker(2));  // off again: the set needs all three lit at once
  RunSeconds(0.3f);
  HitBlinker(Blinker(0));
  HitBlinker(Blinker(1));
  EXPECT_TRUE(table->_BlinkerRewardParticles.empty());
  HitBlinker(Blinker(2));
  ASSERT_EQ(table->_BlinkerRewardParticles.size(), 3u);
  for (const auto& b : table->_Blinkers) EXPECT_FALSE(b->IsEnabled);
  RunSeconds(1.2f);
  EXPECT_EQ(LitBars(), 0);
  RunSeconds(0.1f);
  EXPECT_EQ(LitBars(), 1);
  EXPECT_EQ(meter->SelectedIndex(), 1);
  for (const auto& b : table->_Blinkers) {
    EXPECT_TRUE(b->IsEnabled);
    EXPECT_EQ(b->CurrentColor(), table->DarkColor);
  }
}

TEST_F(PinballPieces, ATriangleBumperFlashesWhiteForAFifthOfASecond) {
  BuildTable();
  tt::GameObject* o = scene().CreateObject("Bumper");
  auto* bumper = o->AddComponent<BlinkerSprite>();
  bumper->_Sprite = scene().CreateObject("Look", o)->AddComponent<tt::SpriteRenderer>();
  bumper->_Colors = {tt::Color::Black(), tt::Color::Black()};
  table->_TriangleBumpers.emplace_back(bumper);
  table->RefreshColorTheme();
  EXPECT_EQ(bumper->CurrentColor(), table->LightColor);
  HitBlinker(*bumper);
  EXPECT_EQ(bumper->CurrentColor(), tt::Color::White());
  RunSeconds(0.25f);
  EXPECT_EQ(bumper->CurrentColor(), table->LightColor);
}

TEST_F(PinballPieces, WithoutCyclingABlinkerKeepsItsSecondColourUntilReset) {
  BuildTable();
  tt::GameObject* o = scene().CreateObject("Steady");
  auto* b = o->AddComponent<BlinkerSprite>();
  b->_Sprite = scene().CreateObject("Look", o)->AddComponent<tt::SpriteRenderer>();
  b->_Colors = {tt::Color::Black(), tt::Color::White(), tt::Color::Clear()};
  b->ShouldCycleColors = false;
  RunFrames(1);
  for (int i = 0; i < 3; ++i) {
    HitBlinker(*b);
    RunSeconds(0.3f);
    EXPECT_EQ(b->CurrentColor(), tt::Color::White());
  }
  b->Reset();
  EXPECT_EQ(b->CurrentColor(), tt::Color::Black());
}

TEST_F(PinballPieces, AnEmptyColourListIsReportedAtStartUp) {
  BuildTable();
  tt::GameObject* o = scene().CreateObject("Empty");
  auto* b = o->AddComponent<BlinkerSprite>();
  b->_Sprite = scene().CreateObject("Look", o)->AddComponent<tt::SpriteRenderer>();
  auto* named = scene().CreateObject("EmptyNames")->AddComponent<BlinkerSprite>();
  named->Mode = BlinkerSprite::TriggerMode::SpriteName;
  RunFrames(1);
  EXPECT_TRUE(Logged("BlinkerSprite - Need Colors in _Colors Array"));
  EXPECT_TRUE(Logged("BlinkerSprite - Need Sprite Names in _SpriteNames Array"));
}

TEST_F(PinballPieces, ARestingFingerRetriggersATouchTriggerTwiceASecond) {
  BuildTable();
  tt::GameObject* o = scene().CreateObject("Touchable");
  auto* trigger = o->AddComponent<TouchTrigger>();
  auto* idle = scene().CreateObject("Idle", o)->AddComponent<tt::ParticleSystem>();
  idle->playOnAwake = false;
  auto* busy = scene().CreateObject("Busy", o)->AddComponent<tt::ParticleSystem>();
  busy->looping = true;
  busy->emissionRate = 0.f;
  busy->Play();
  trigger->_TouchParticles = {idle, busy};
  trigger->SetColorTheme(tt::Color::Black(), tt::Color::White(), tt::Color::Clear());
  EXPECT_EQ(idle->startColor, tt::Color::Black());  // main, the default shade
  int fired = 0;
  for (int frame = 0; frame < 60; ++frame) {  // a finger resting for a second
    const bool locked = trigger->_PreventTouchTrigger;
    trigger->DoTouched();
    fired += locked ? 0 : 1;
    RunFrames(1);
  }
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(idle->IsPlaying());
  EXPECT_GE(busy->ParticleCount(), 15);  // the playing one got its bursts, 0.11 s after each touch
}

TEST_F(PinballPieces, ARewardParticleBurstsAndGoesOnItsOwnSchedule) {
  BuildTable();
  for (float delay : {0.35f, 0.5f}) {
    SCOPED_TRACE(delay);
    tt::GameObject* p = table->SpawnParticleAtPosition(table->_BlinkerParticlePrefab, FreePoint(0));
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->GetTransform().LocalPosition().z, -40.f, 1e-4f);
    auto* reward = p->GetComponent<PinBallRewardParticle>();
    reward->Init(tt::Color::White(), delay);
    table->Pause();  // the table's routines stop; the particle's schedule does not
    EXPECT_FALSE(reward->_TrailParticle->GetGameObject().ActiveSelf());
    RunSeconds(delay + 0.05f);
    EXPECT_TRUE(reward->_TrailParticle->GetGameObject().ActiveSelf());
    RunSeconds(0.96f - 0.1f);
    EXPECT_TRUE(reward->_CoreParticle->GetGameObject().ActiveSelf());
    RunSeconds(0.1f);
    EXPECT_FALSE(reward->_CoreParticle->GetGameObject().ActiveSelf());
    const tt::Ref<tt::GameObject> ref(p);
    RunSeconds(1.9f);
    EXPECT_TRUE(ref.IsAlive());
    RunSeconds(0.15f);
    EXPECT_FALSE(ref.IsAlive());
  }
}

TEST_F(PinballPieces, TheLevelMeterFillsWithNActivationsAndTellsTheTableLater) {
  BuildTable({.bars = 3});
  for (int i = 0; i < 3; ++i) meter->ActivateNextBar();
  EXPECT_EQ(meter->SelectedIndex(), -1);
  EXPECT_EQ(LitBars(), 3);
  meter->ActivateNextBar();  // ignored while full
  EXPECT_EQ(meter->SelectedIndex(), -1);
  RunSeconds(1.25f);
  EXPECT_EQ(table->SelectedColorIndex, 0);
  RunSeconds(0.1f);
  EXPECT_EQ(table->SelectedColorIndex, 1);
  EXPECT_EQ(LitBars(), 0);
  // Anything striking an incrementing piece lights the next bar of the shown screen's meter.
  auto* piece = scene().CreateObject("Incrementer")->AddComponent<IncrementLevelMeter>();
  piece->OnCollisionEnter(tt::Collision{});
  EXPECT_EQ(LitBars(), 1);
}

TEST_F(PinballPieces, ThePressedControllerMovesAllItsFlippersUntilAnyFingerLifts) {
  BuildTable();
  tt::GameObject* root = &screen(0).GetGameObject();
  std::vector<Flipper*> flippers;
  for (float pressed : {30.f, -30.f}) {
    tt::GameObject* bat = scene().CreateObject("Bat", root);
    bat->AddComponent<tt::Rigidbody>()->SetUseGravity(false);
    bat->AddComponent<tt::SphereCollider>();
    auto* hinge = bat->AddComponent<tt::HingeJoint>();
    hinge->SetUseSpring(true);
    hinge->SetSpring({.spring = 100.f, .damper = 1.f, .targetPosition = -pressed});
    auto* f = bat->AddComponent<Flipper>();
    f->_PressedAngle = pressed;
    f->_ReleasedAngle = -pressed;
    flippers.push_back(f);
  }
  // The touch area: in front of the test screen's spawn zone, where a finger goes down.
  tt::GameObject* area = scene().CreateObject("Area", root);
  area->GetTransform().SetPosition(ZonePoint(0) + tt::Vec3{0, 0, -20.f});
  auto* box = area->AddComponent<tt::BoxCollider>();
  box->SetSize({20, 20, 1});
  box->SetTrigger(true);
  auto* controller = area->AddComponent<FlipperInputController>();
  for (Flipper* f : flippers) controller->_Flippers.emplace_back(f);
  RunFrames(1);
  auto target = [&](size_t i) { return flippers[i]->GetGameObject().GetComponent<tt::HingeJoint>()->Spring().targetPosition; };

  controller->DoReleased();  // a release without a press: the released angles
  EXPECT_EQ(target(0), -30.f);
  FingerDown(1, ZonePoint(0));
  RunFrames(1);
  EXPECT_EQ(gm()._FlipperInputController.Get(), controller);
  EXPECT_EQ(target(0), 30.f);
  EXPECT_EQ(target(1), -30.f);
  FingerDown(2, ZonePoint(0, 25.f));  // a second finger elsewhere
  RunFrames(5);
  EXPECT_EQ(target(0), 30.f);
  FingerUp(2);  // lifting the other finger releases the flipper...
  RunFrames(1);
  EXPECT_EQ(target(0), -30.f);
  EXPECT_FALSE(gm()._FlipperInputController);
  RunFrames(1);  // ...and the finger still resting there presses it again
  EXPECT_EQ(target(0), 30.f);
  FingerUp(1);
  RunFrames(1);
  EXPECT_EQ(target(0), -30.f);
  EXPECT_EQ(target(1), 30.f);
}

TEST_F(PinballPieces, TheZoomMetersRainbowGlowRunsDownTheFillsAndAThemeChangeCalmsIt) {
  BuildTable({.themes = 3});
  tt::GameObject* o = scene().CreateObject("Zoom", &screen(0).GetGameObject());
  auto* zoom = o->AddComponent<ZoomMeter>();
  for (int i = 0; i < 3; ++i) {
    zoom->_RainbowFills.emplace_back(scene().CreateObject("Fill", o)->AddComponent<tt::SpriteRenderer>());
  }
  zoom->_InactiveColors.resize(4);
  zoom->_ZoomerBgSprite = scene().CreateObject("Back", o)->AddComponent<tt::SpriteRenderer>();
  zoom->_ZoomerBgColors.resize(2);
  zoom->MainColorPallette = table->_MainColors;
  zoom->LightColorPallette = table->_LightColors;
  zoom->DarkColorPallette = table->_DarkColors;
  zoom->SetColorTheme(table->MainColor, table->LightColor, table->DarkColor);
  EXPECT_EQ(zoom->_InactiveColors[0], table->LightColor);
  EXPECT_EQ(zoom->_InactiveColors[1], table->MainColor);
  // The glow: fill 0 first, then fills 2, 1, 0, then a step without glow (a period of F + 1).
  std::vector<int> glowing;
  zoom->_SelectedRainbowPalette = zoom->DarkColorPallette;
  zoom->_SelectedRainbowGlowPalette = zoom->MainColorPallette;
  for (int step = 0; step < 6; ++step) {
    zoom->CycleRainbowColors();
    int g = -1;
    for (int i = 0; i < 3; ++i) {
      if (zoom->_RainbowFills[static_cast<size_t>(i)]->color == (*table->_MainColors)[static_cast<size_t>(i)]) g = i;
    }
    glowing.push_back(g);
  }
  EXPECT_EQ(glowing, std::vector<int>({0, -1, 2, 1, 0, -1}));
  // Excited by a stay, idle again at once when the theme changes.
  zoom->Resume();
  zoom->OnTriggerStay(*o->AddComponent<tt::SphereCollider>());
  EXPECT_TRUE(zoom->_IsTriggered);
  EXPECT_EQ(zoom->_ZoomerBgSprite->color, tt::Color::Black());
  zoom->SetColorTheme(table->MainColor, table->LightColor, table->DarkColor);
  EXPECT_FALSE(zoom->_IsTriggered);
  EXPECT_EQ(zoom->_ZoomerBgSprite->color, table->DarkColor);
  // Pause and resume restart the swing from one side.
  RunSeconds(1.f);
  zoom->Pause();
  const float held = zoom->Rotation;
  RunSeconds(0.5f);
  EXPECT_EQ(zoom->Rotation, held);
  zoom->Resume();
  EXPECT_EQ(zoom->Rotation, -30.f);
}

}  // namespace
}  // namespace tiltopia::test

namespace tiltopia::test {
namespace {

struct SwingCase {
  const char* name;
  float ballAngle;  // degrees above level where the ball waits
  float distance;   // from the hinge along the bat
  float size;       // the ball's diameter
};
class FastSwing : public PinballFixture, public ::testing::WithParamInterface<SwingCase> {};

// A bat that snaps through 60 degrees in a few steps meets a ball waiting in its path: the ball
// ends on the bat's striking face, moving away, never behind the bat.
TEST_P(FastSwing, ABallInTheBatsPathIsStruckNotPassed) {
  BuildTable();
  tt::GameObject* root = &screen(0).GetGameObject();
  const tt::Vec3 pivot = FreePoint(0, -15.f) + tt::Vec3{0, -30.f, 0};  // room above, under the wall
  constexpr float kLength = 12.f;
  tt::GameObject* bat = scene().CreateObject("Bat", root);
  bat->GetTransform().SetPosition(pivot + tt::Vec3{kLength * 0.5f, 0, 0});
  auto* body = bat->AddComponent<tt::Rigidbody>();
  body->SetMass(3.f);
  body->SetUseGravity(false);
  auto* capsule = bat->AddComponent<tt::CapsuleCollider>();
  capsule->SetDirection(tt::CapsuleCollider::Axis::X);
  capsule->SetRadius(1.f);
  capsule->SetHeight(kLength);
  auto* hinge = bat->AddComponent<tt::HingeJoint>();
  hinge->anchor = {-kLength * 0.5f, 0, 0};
  hinge->SetUseLimits(true);
  hinge->SetLimits({-30.f, 30.f});
  hinge->SetUseSpring(true);
  hinge->SetSpringSoftened(false);
  hinge->SetSpring({.spring = 1e6f, .damper = 0.f, .targetPosition = -30.f});
  auto* flipper = bat->AddComponent<Flipper>();
  flipper->_PressedAngle = 30.f;
  flipper->_ReleasedAngle = -30.f;
  auto* guard = bat->AddComponent<FlipperGuard>();
  guard->_Length = kLength;
  guard->_HalfThickness = 1.f;
  guard->_Direction = 1.f;
  RunSeconds(0.5f);  // down at -30

  const float a = GetParam().ballAngle * 3.14159265f / 180.f;
  const tt::Vec3 along{std::cos(a), std::sin(a), 0};
  const tt::Vec3 up{-std::sin(a), std::cos(a), 0};
  const SwingCase& c = GetParam();
  gm().SpawnBall(pivot + along * c.distance + up * (1.1f + c.size * 0.5f), BallColor::Red, {}, c.size, false);
  const tt::Ref<tt::GameObject> ball = gm()._ActiveBalls.back();
  ball->GetComponent<tt::Rigidbody>()->SetUseGravity(false);
  flipper->DoTouched();
  RunSeconds(0.25f);
  ASSERT_TRUE(ball.IsAlive());
  // Where the ball is now, seen from the raised bat: in front of its face, or gone past its tip.
  const float b = 30.f * 3.14159265f / 180.f;
  const tt::Vec3 d = ball->GetTransform().Position() - pivot;
  const float across = -std::sin(b) * d.x + std::cos(b) * d.y;
  const float lengthwise = std::cos(b) * d.x + std::sin(b) * d.y;
  EXPECT_TRUE(across > 0.f || lengthwise > kLength) << "across " << across << ", along " << lengthwise;
  EXPECT_GT(ball->GetComponent<tt::Rigidbody>()->Velocity().Magnitude(), 5.f);  // sent off, not left lying
}

INSTANTIATE_TEST_SUITE_P(Angles, FastSwing,
                         ::testing::Values(SwingCase{"JustAboveTheRestingBat", -25.f, 8.f, 3.f},
                                           SwingCase{"MidSwing", 0.f, 8.f, 3.f}, SwingCase{"NearTheTop", 20.f, 8.f, 3.f},
                                           // a small ball by the tip, which the bat passes in one step
                                           SwingCase{"SmallBallByTheTip", 0.f, 11.5f, 1.2f},
                                           SwingCase{"SmallBallMidSwing", -10.f, 10.f, 1.f}),
                         [](const auto& inInfo) { return std::string(inInfo.param.name); });

}  // namespace
}  // namespace tiltopia::test
