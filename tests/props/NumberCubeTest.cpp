// The number cube and its letter board: a turn shows the next picture on the face coming to the
// front and plays its burst, sound and voice at their delays; touches and hits during a turn are
// ignored; hits by bubbles never turn it; the board's staggered change, its completion when a new
// change comes or the board is disabled, and the pop of each label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Label.h"
#include "props/BgSprites.h"
#include "props/NumberBox.h"
#include "tests/support/PlayFixture.h"

namespace tiltopia::test {
namespace {

const tt::Color kInitLabel{0.2f, 0.2f, 0.2f, 1};
const tt::Color kInitBg{0.9f, 0.9f, 0.9f, 1};

/// The board's colour of step i (distinct for every step).
tt::Color StepColor(int inStep) { return {0.1f * static_cast<float>(inStep), 0.5f, 1.f, 1.f}; }

bool SameColor(const tt::Color& a, const tt::Color& b) {
  return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
         std::abs(a.a - b.a) < 1e-5f;
}

/// A play scene with a letter board and, on demand, a number cube in screen 0.
class NumberCubeTest : public PlayFixture {
 protected:
  // Delays of a turn's effects; all below the one-second lock, apart from where a test changes them.
  static constexpr float kParticleDelay = 0.1f;
  static constexpr float kSfxDelay = 0.2f;
  static constexpr float kVoiceDelay = 0.3f;
  static constexpr float kBoardDelay = 0.4f;

  void SetUp() override { BuildAndStart(); }

  /// A board of inLabels labels over a background, with texts "T0".."T9" and StepColor colours.
  BgSprites& MakeBoard(int inLabels, tt::AnimationCurve inCurve = {}) {
    tt::BuildScope scope(scene());
    tt::GameObject* root = scene().CreateObject("Board", &screen(0).GetGameObject());
    tt::GameObject* bg = scene().CreateObject("Bg", root);
    auto* board = root->AddComponent<BgSprites>();
    board->_BgMeshRenderer = bg->AddComponent<tt::MeshRenderer>(tt::MeshKind::Box);
    board->_InitLabelColor = kInitLabel;
    board->_InitBgColor = kInitBg;
    board->_PopInCurve = std::move(inCurve);
    for (int i = 0; i < 10; ++i) {
      board->_Letters.push_back("T" + std::to_string(i));
      board->_Colors.push_back(StepColor(i));
    }
    for (int i = 0; i < inLabels; ++i) {
      auto* label = scene().CreateObject("Label", root)->AddComponent<tt::Label>();
      label->worldSpace = true;
      label->text = "start";
      board->_Labels.emplace_back(label);
    }
    return *board;
  }

  /// A cube of inSprites pictures "P0".."Pn" and the first inClips voice clips, with its own sound
  /// source, a voice source, a burst and (optionally) the board.
  NumberBox& MakeCube(int inSprites, int inClips, BgSprites* inBoard = nullptr) {
    tt::BuildScope scope(scene());
    tt::GameObject* root = scene().CreateObject("NumberCube", &screen(0).GetGameObject());
    root->AddComponent<tt::BoxCollider>()->SetSize({6, 6, 10});
    root->AddComponent<tt::AudioSource>();
    auto* cube = root->AddComponent<NumberBox>();
    cube->_SFXClip = TestClip("boing");
    cube->_SFXPitchMin = 0.8f;
    cube->_SFXPitchMax = 1.2f;
    cube->_VoiceAudioSource = scene().CreateObject("Voice", root)->AddComponent<tt::AudioSource>();
    tt::GameObject* body = scene().CreateObject("Cube", root);
    cube->_Cube = body;
    for (int i = 0; i < 6; ++i) {
      cube->_Faces.emplace_back(
          scene().CreateObject("Face", body)->AddComponent<tt::SpriteRenderer>("blank"));
    }
    for (int i = 0; i < inSprites; ++i) cube->_Sprites.push_back("P" + std::to_string(i));
    clips.clear();
    for (int i = 0; i < inClips; ++i) clips.push_back(TestClip("voice", 0.2f));
    cube->_Clips = clips;
    auto* burst = scene().CreateObject("Burst", root)->AddComponent<tt::ParticleSystem>();
    burst->playOnAwake = false;
    burst->looping = false;
    cube->_Particle = burst;
    cube->_ParticleDelay = kParticleDelay;
    cube->_SFXDelay = kSfxDelay;
    cube->_VoiceDelay = kVoiceDelay;
    cube->_BgSpriteDelay = kBoardDelay;
    cube->_TweenSpeed = 0.5f;
    cube->ScaleAmount = 1.2f;
    cube->_BgSprites = inBoard;
    return *cube;
  }

  static const std::string& FaceSprite(const NumberBox& inCube, size_t inFace) {
    return inCube._Faces[inFace]->Sprite();
  }
  static tt::AudioSource& OwnSource(NumberBox& inCube) {
    return *inCube.GetGameObject().GetComponent<tt::AudioSource>();
  }

  /// A plain object that can hit the cube: tagged, with a collider and a ball base of screen 0.
  tt::GameObject& MakeHitter(std::string_view inTag) {
    tt::BuildScope scope(scene());
    tt::GameObject* go = scene().CreateObject("Hitter", &screen(0).GetGameObject());
    go->GetTransform().SetLocalPosition({30, 0, 0});
    go->SetTag(inTag);
    go->AddComponent<tt::SphereCollider>()->SetRadius(0.5f);
    go->AddComponent<BallBase>()->ScreenID = 0;
    return *go;
  }
  static void Hit(NumberBox& inCube, tt::GameObject& inOther, bool inAsTrigger) {
    if (inAsTrigger) {
      inCube.OnTriggerEnter(*inOther.GetComponent<tt::SphereCollider>());
      return;
    }
    tt::Collision collision;
    collision.gameObject = &inOther;
    collision.collider = inOther.GetComponent<tt::SphereCollider>();
    inCube.OnCollisionEnter(collision);
  }

  std::vector<tt::AudioClipPtr> clips;
};

// ---- The cube ----

TEST_F(NumberCubeTest, ATouchShowsTheNextPictureOnTheArrivingFaceAndPlaysItsEffectsAtTheirDelays) {
  NumberBox& cube = MakeCube(7, 7);
  RunFrames(1);
  tt::AudioSource& sfx = OwnSource(cube);
  tt::AudioSource& voice = *cube._VoiceAudioSource;

  cube.DoTouched();
  EXPECT_TRUE(cube._IsBusy);
  // Face 1 comes to the front at the first turn; the other four show the pictures 4 to 7 ahead.
  EXPECT_EQ(FaceSprite(cube, 1), "P0");
  EXPECT_EQ(FaceSprite(cube, 0), "blank");
  EXPECT_EQ(FaceSprite(cube, 2), "P4");
  EXPECT_EQ(FaceSprite(cube, 3), "P5");
  EXPECT_EQ(FaceSprite(cube, 4), "P6");
  EXPECT_EQ(FaceSprite(cube, 5), "P0");  // (0 + 5 + 2) mod 7
  EXPECT_EQ(cube._Counter, 1);
  EXPECT_EQ(cube._CachedCounter, 0);
  EXPECT_EQ(cube._VoiceClip, clips[0]);
  EXPECT_EQ(cube._SelecedFace.Get(), cube._Faces[0].Get());

  // Nothing plays in the frame of the touch; each effect starts at its own delay.
  RunSeconds(0.05f);
  EXPECT_FALSE(cube._Particle->IsPlaying());
  EXPECT_FALSE(sfx.IsPlaying());
  RunSeconds(kParticleDelay);
  EXPECT_TRUE(cube._Particle->IsPlaying());
  EXPECT_FALSE(sfx.IsPlaying());
  RunSeconds(kSfxDelay - kParticleDelay);
  EXPECT_TRUE(sfx.IsPlaying());
  EXPECT_GE(sfx.pitch, 0.8f);
  EXPECT_LE(sfx.pitch, 1.2f);
  EXPECT_FALSE(voice.IsPlaying());
  RunSeconds(kVoiceDelay - kSfxDelay);
  EXPECT_TRUE(voice.IsPlaying());

  // Midway the cube is turning about x alone: its x axis stays put, nothing spins in the screen.
  tt::Transform& body = cube._Cube->GetTransform();
  const float midway = tt::Angle(body.LocalRotation(), tt::Quat::Identity());
  EXPECT_GT(midway, 20.f);
  EXPECT_LT(midway, 170.f);
  const tt::Vec3 xAxis = body.LocalRotation() * tt::Vec3{1, 0, 0};
  EXPECT_NEAR(xAxis.x, 1.f, 1e-4f);

  // The turn ends upside down about x; the next one brings the cube back.
  RunSeconds(1.f);
  EXPECT_FALSE(cube._IsBusy);
  EXPECT_LT(tt::Angle(body.LocalRotation(), tt::Quat::AngleAxis(180.f, {1, 0, 0})), 0.5f);
  cube.DoTouched();
  EXPECT_EQ(FaceSprite(cube, 0), "P1");
  EXPECT_EQ(FaceSprite(cube, 1), "P0");
  RunSeconds(0.6f);
  EXPECT_LT(tt::Angle(body.LocalRotation(), tt::Quat::Identity()), 0.5f);
}

TEST_F(NumberCubeTest, PicturesAndVoicesFollowTheCounterAcrossTurns) {
  struct Case {
    const char* what;
    int sprites;
    int clips;
    int turns;
    const char* frontPicture;  // on the face that arrived last ("blank": never changed)
    int voice;                 // index into the clips, -1 for none
    int counter;
  };
  const Case cases[] = {
      {"third turn", 5, 5, 3, "P2", 2, 3},
      {"the counter wraps after the last picture", 3, 3, 4, "P0", 0, 1},
      {"pictures beyond the last clip keep its voice", 5, 2, 4, "P3", 1, 4},
      {"no clips: no voice", 4, 0, 2, "P1", -1, 2},
      {"no pictures: the counter stays", 0, 3, 2, "blank", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NumberBox& cube = MakeCube(c.sprites, c.clips);
    RunFrames(1);
    for (int t = 0; t < c.turns; ++t) {
      cube.DoTouched();
      RunSeconds(1.05f);
    }
    // Odd turns bring face 1 to the front, even ones face 0.
    EXPECT_EQ(FaceSprite(cube, c.turns % 2 == 1 ? 1 : 0), c.frontPicture);
    if (c.voice < 0) {
      EXPECT_EQ(cube._VoiceClip, nullptr);
    } else {
      EXPECT_EQ(cube._VoiceClip, clips[static_cast<size_t>(c.voice)]);
    }
    EXPECT_EQ(cube._Counter, c.counter);
    scene().Destroy(&cube.GetGameObject());
    RunFrames(1);
  }
}

TEST_F(NumberCubeTest, TouchesDuringATurnAreIgnoredForOneSecondWhateverTheTurnLasts) {
  NumberBox& cube = MakeCube(6, 6);
  cube._TweenSpeed = 3.f;  // the lock does not wait for a slow turn
  RunFrames(1);
  cube.DoTouched();
  for (int i = 0; i < 50; ++i) {  // a finger resting on the cube touches it every frame
    RunFrames(1);
    cube.DoTouched();
  }
  EXPECT_EQ(cube._Counter, 1);
  EXPECT_TRUE(cube._IsBusy);
  RunSeconds(1.f - 51.f / 60.f + 0.02f);
  EXPECT_FALSE(cube._IsBusy);
  cube.DoTouched();
  EXPECT_EQ(cube._Counter, 2);
  // The second turn took the other face, and the first turn's slow rotation was taken over.
  EXPECT_EQ(FaceSprite(cube, 0), "P1");
}

TEST_F(NumberCubeTest, EffectsOfATurnStillRunAfterTheNextTurnBegan) {
  NumberBox& cube = MakeCube(4, 4);
  cube._VoiceDelay = 1.5f;  // later than the lock
  RunFrames(1);
  cube.DoTouched();
  RunSeconds(1.05f);
  cube.DoTouched();  // the second turn is under way when the first turn's voice is due
  tt::AudioSource& voice = *cube._VoiceAudioSource;
  RunSeconds(0.3f);
  EXPECT_FALSE(voice.IsPlaying());
  RunSeconds(0.25f);
  EXPECT_TRUE(voice.IsPlaying());
}

TEST_F(NumberCubeTest, TheScalePulseOfATurnNeverStops) {
  NumberBox& cube = MakeCube(3, 0);
  RunFrames(1);
  cube.DoTouched();
  RunSeconds(1.05f);
  cube.DoTouched();
  RunSeconds(5.f);
  // The two turns are long over; their pulses still swing the cube between 1 and ScaleAmount.
  float low = 10.f;
  float high = 0.f;
  for (int i = 0; i < 40; ++i) {
    RunFrames(1);
    const float s = cube._Cube->GetTransform().LocalScale().x;
    low = std::min(low, s);
    high = std::max(high, s);
  }
  EXPECT_LT(low, 1.05f);
  EXPECT_GT(high, 1.15f);
  EXPECT_LE(high, 1.2f + 1e-4f);
}

TEST_F(NumberCubeTest, HitsTurnTheCubeUnlessItIsBusyDisabledOrHitByABubble) {
  struct Case {
    const char* what;
    const char* tag;
    bool destroy;
    bool busy;
    bool enabled;
    bool asTrigger;
    bool turns;
    bool removed;
  };
  const Case cases[] = {
      {"a ball hits", "Untagged", false, false, true, false, true, false},
      {"a ball enters as a trigger contact", "Untagged", false, false, true, true, true, false},
      {"a bubble never turns it", "Bubble", false, false, true, false, false, false},
      {"a bubble is still removed", "Bubble", true, false, true, false, false, true},
      {"a ball is removed and turns it", "Untagged", true, false, true, false, true, true},
      {"busy: ignored", "Untagged", false, true, true, false, false, false},
      {"busy: still removed", "Untagged", true, true, true, true, false, true},
      {"disabled: nothing at all", "Untagged", true, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NumberBox& cube = MakeCube(4, 0);
    RunFrames(1);
    cube.ShouldDestroyObject = c.destroy;
    cube._IsBusy = c.busy;
    cube.SetEnabled(c.enabled);
    tt::GameObject& other = MakeHitter(c.tag);
    tt::Ref<tt::GameObject> ref = &other;
    RunFrames(1);
    Hit(cube, other, c.asTrigger);
    EXPECT_EQ(cube._Counter, c.turns ? 1 : 0);
    EXPECT_EQ(ref.Get() == nullptr || !ref->ActiveSelf(), c.removed);
    RunFrames(1);
    EXPECT_EQ(!ref.IsAlive(), c.removed);
    scene().Destroy(&cube.GetGameObject());
    if (ref) scene().Destroy(ref.Get());
    RunFrames(1);
  }
}

TEST_F(NumberCubeTest, ADisabledCubeStillTurnsWhenTouched) {
  NumberBox& cube = MakeCube(4, 0);
  RunFrames(1);
  cube.SetEnabled(false);
  cube.DoTouched();
  EXPECT_EQ(cube._Counter, 1);
}

TEST_F(NumberCubeTest, ABallThrownAtTheCubeTurnsItAndIsRemoved) {
  NumberBox& cube = MakeCube(4, 0);
  cube.ShouldDestroyObject = true;
  RunFrames(1);
  // A small ball right beside the cube, pushed into it.
  gm().SpawnBall({10.f, 0.f, kScreenZ}, BallColor::Red, {-200.f, 0.f, 0.f}, 1.f, true);
  ASSERT_EQ(LiveCounted(), 1);
  RunSeconds(0.5f);
  EXPECT_EQ(cube._Counter, 1);
  EXPECT_EQ(LiveCounted(), 0);
  EXPECT_TRUE(screen(0).ActiveBalls.empty());
}

TEST_F(NumberCubeTest, TheBoardChangesToTheStepOfTheTurnAfterItsDelay) {
  BgSprites& board = MakeBoard(3);
  NumberBox& cube = MakeCube(5, 0, &board);
  RunFrames(1);
  cube.DoTouched();
  RunSeconds(1.05f);
  cube.DoTouched();
  RunSeconds(kBoardDelay - 0.05f);
  EXPECT_EQ(board._LetterID, 0);
  RunSeconds(0.1f);
  EXPECT_EQ(board._LetterID, 1);
  EXPECT_TRUE(SameColor(board._BgMeshRenderer->GetMaterial().GetColor(), StepColor(1)));
}

// ---- The letter board ----

TEST_F(NumberCubeTest, TheBoardRestsInItsInitialColoursWithFadedLabels) {
  BgSprites& board = MakeBoard(3);
  RunFrames(1);
  EXPECT_TRUE(SameColor(board._BgMeshRenderer->GetMaterial().GetColor(), kInitBg));
  for (const auto& label : board._Labels) {
    EXPECT_EQ(label->text, "start");  // the resting state keeps the texts
    EXPECT_TRUE(SameColor(label->color, {kInitLabel.r, kInitLabel.g, kInitLabel.b, BgSprites::kLabelAlpha}));
  }
  board.SetAllLabels(4);
  for (const auto& label : board._Labels) {
    EXPECT_EQ(label->text, "T4");
    EXPECT_TRUE(
        SameColor(label->color, {StepColor(4).r, StepColor(4).g, StepColor(4).b, BgSprites::kLabelAlpha}));
  }
  EXPECT_TRUE(SameColor(board._BgMeshRenderer->GetMaterial().GetColor(), StepColor(4)));
}

TEST_F(NumberCubeTest, AStaggeredChangeRewritesOneLabelPerIntervalAndEndsOnTheCallAfterTheLast) {
  BgSprites& board = MakeBoard(20);
  RunFrames(1);
  const double t0 = tt::Time::NowPrecise();
  board.DoStaggeredLabelChange(2);
  // The background changes at once; the labels follow, the first after one interval.
  EXPECT_TRUE(SameColor(board._BgMeshRenderer->GetMaterial().GetColor(), StepColor(2)));
  EXPECT_EQ(board._Labels[0]->text, "start");
  const auto elapsed = [&] { return tt::Time::NowPrecise() - t0; };
  while (elapsed() < 0.58) RunFrames(1);
  EXPECT_EQ(board._Labels[18]->text, "T2");
  EXPECT_EQ(board._Labels[19]->text, "start");
  while (elapsed() < 0.61) RunFrames(1);
  EXPECT_EQ(board._Labels[19]->text, "T2");
  EXPECT_TRUE(SameColor(board._Labels[19]->color,
                        {StepColor(2).r, StepColor(2).g, StepColor(2).b, BgSprites::kLabelAlpha}));
  EXPECT_EQ(board._Counter, 20);
  EXPECT_TRUE(board.IsInvoking("ChangeLabel"));
  while (elapsed() < 0.64) RunFrames(1);
  EXPECT_EQ(board._Counter, -1);
  EXPECT_FALSE(board.IsInvoking("ChangeLabel"));
  EXPECT_TRUE(board._Tweens.empty());
}

TEST_F(NumberCubeTest, AChangeThatIsCutShortCompletesAtOnce) {
  struct Case {
    const char* what;
    bool byNewChange;  // otherwise by disabling the board
  };
  for (const Case c : {Case{"a new change comes", true}, Case{"the board is disabled", false}}) {
    SCOPED_TRACE(c.what);
    BgSprites& board = MakeBoard(10, tt::AnimationCurve::PopIn());
    RunFrames(1);
    board.DoStaggeredLabelChange(3);
    RunSeconds(0.1f);  // a few labels are popping, most still show the old text
    ASSERT_EQ(board._Labels[9]->text, "start");
    ASSERT_FALSE(board._Tweens.empty());
    if (c.byNewChange) {
      board.DoStaggeredLabelChange(5);
    } else {
      board.SetEnabled(false);
    }
    // Every label shows the old step at once, back at its resting size.
    for (const auto& label : board._Labels) {
      EXPECT_EQ(label->text, "T3");
      EXPECT_TRUE(
          SameColor(label->color, {StepColor(3).r, StepColor(3).g, StepColor(3).b, BgSprites::kLabelAlpha}));
    }
    const tt::Vec3 popped = board._Labels[0]->GetTransform().LocalScale();
    EXPECT_NEAR(popped.x, 0.95f, 1e-4f);
    EXPECT_NEAR(popped.y, 1.f, 1e-4f);
    EXPECT_TRUE(board._Tweens.empty());
    if (c.byNewChange) {
      EXPECT_EQ(board._LetterID, 5);
      EXPECT_EQ(board._Counter, 0);
      EXPECT_TRUE(SameColor(board._BgMeshRenderer->GetMaterial().GetColor(), StepColor(5)));
      RunSeconds(0.5f);
      EXPECT_EQ(board._Labels[9]->text, "T5");
    } else {
      EXPECT_EQ(board._Counter, -1);
      EXPECT_FALSE(board.IsInvoking("ChangeLabel"));
      EXPECT_TRUE(SameColor(board._BgMeshRenderer->GetMaterial().GetColor(), StepColor(3)));
    }
    scene().Destroy(&board.GetGameObject());
    RunFrames(1);
  }
}

TEST_F(NumberCubeTest, EachLabelPopsByTheCurveAndSettlesWhereItStarted) {
  // A curve that rises to the full factor and falls back to the start.
  BgSprites& board =
      MakeBoard(1, tt::AnimationCurve({{0.f, 0.f, 0.f, 0.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}}));
  RunFrames(1);
  board.DoStaggeredLabelChange(1);
  tt::Transform& t = board._Labels[0]->GetTransform();
  float highX = 0.f;
  float highY = 0.f;
  for (int i = 0; i < 40; ++i) {
    RunFrames(1);
    highX = std::max(highX, t.LocalScale().x);
    highY = std::max(highY, t.LocalScale().y);
  }
  EXPECT_NEAR(highY, 1.4f, 0.02f);
  EXPECT_NEAR(highX, 0.95f * 1.4f, 0.02f);
  EXPECT_NEAR(t.LocalScale().x, 0.95f, 1e-3f);
  EXPECT_NEAR(t.LocalScale().y, 1.f, 1e-3f);
}

}  // namespace
}  // namespace tiltopia::test
