// A finger on a place that holds no toy is answered, the way a child taps anywhere: a sparkle under
// the finger and a soft sound (the garden's scenery with sounds of its own), never more than a few a
// second, and nothing in play changes. The answer is the last resort of the touch: on a toy, a spawn
// area or a ball the toy acts and nothing sparkles.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/widgets/SpriteWidget.h"
#include "objects/BallBase.h"
#include "props/SceneryTouch.h"
#include "props/TouchSparkle.h"
#include "tests/support/RealScene.h"
#include "ui/GlobalSounds.h"

namespace tiltopia::test {
namespace {

const char* const kScreenNames[] = {"Balls", "Bubbles", "Space",   "Numbers",
                                    "Music", "Pinball", "Machine", "Garden"};

class TouchAnswerTest : public RealScene {
 protected:
  TouchSparkle& Sparkle() { return *TouchSparkle::Instance.Get(); }

  /// A display pixel of the current screen where a touch ray meets only the screen's back wall and
  /// no scenery answers of its own: bare background. False when the screen has none.
  bool BarePixel(float& outX, float& outY) {
    const tt::Camera* camera = tt::Camera::Main();
    for (float y = 0.2f; y < 0.9f; y += 0.05f) {
      for (float x = 0.15f; x < 0.9f; x += 0.1f) {
        const float px = x * static_cast<float>(displayWidth);
        const float py = y * static_cast<float>(displayHeight);
        tt::RaycastHit hit;
        if (!tt::Physics::Raycast(camera->ScreenPointToRay(px, py), 1000.f, hit) || hit.gameObject == nullptr)
          continue;
        if (hit.gameObject->Name() != "BackWall" || SceneryTouch::At(hit.point) != nullptr) continue;
        outX = px;
        outY = py;
        return true;
      }
    }
    return false;
  }

  /// The shown sparkles.
  std::vector<const tt::SpriteWidget*> ShownSparkles() {
    std::vector<const tt::SpriteWidget*> out;
    for (const auto& ref : Sparkle()._Sparkles) {
      if (const tt::SpriteWidget* w = ref.Get(); w != nullptr && w->IsShown()) out.push_back(w);
    }
    return out;
  }

  /// Whether an effects source plays inClip now.
  static bool Playing(const tt::AudioClipPtr& inClip) {
    for (const auto& ref : GlobalSounds::Instance->_AudioSources) {
      const tt::AudioSource* s = ref.Get();
      if (s != nullptr && s->IsPlaying() && s->clip == inClip) return true;
    }
    return false;
  }

  void TapPx(float inX, float inY, int inId = 7) {
    FingerDownPx(inId, inX, inY);
    RunFrames(1);
    FingerUp(inId);
    RunFrames(1);
  }

  /// What play holds: the counted objects, the bubbles in play and the grabbed ones.
  struct Play {
    size_t counted = 0;
    size_t bubbles = 0;
    size_t dragged = 0;
    bool operator==(const Play&) const = default;
  };
  Play InPlay() {
    Play p{Counted().size(), BubblesInPlay().size(), 0};
    for (const auto& ref : GameManager::Instance->_DraggingBalls) p.dragged += ref ? 1 : 0;
    return p;
  }
};

class BareSceneryTest : public TouchAnswerTest, public ::testing::WithParamInterface<int> {};

TEST_P(BareSceneryTest, ATapSparklesIsHeardAndChangesNothing) {
  GoToScreen(GetParam());
  RunSeconds(0.6);
  float x = 0, y = 0;
  ASSERT_TRUE(BarePixel(x, y)) << "no bare place on the " << kScreenNames[GetParam()] << " screen";
  const uint32_t answers = Sparkle().AnswerCount();
  const Play before = InPlay();
  FingerDownPx(7, x, y);
  RunFrames(1);
  // Answered in the frame the finger lands, under the finger.
  EXPECT_EQ(Sparkle().AnswerCount(), answers + 1);
  EXPECT_TRUE(Playing(Sparkle()._Clip)) << "the answer was not heard";
  const std::vector<const tt::SpriteWidget*> shown = ShownSparkles();
  ASSERT_EQ(shown.size(), 1u);
  const tt::PixelRect r = shown[0]->ComputedRect();
  EXPECT_NEAR(r.x + r.w * 0.5f, x, 1.f);
  EXPECT_NEAR(r.y + r.h * 0.5f, y, 1.f);
  FingerUp(7);
  RunFrames(1);
  EXPECT_EQ(InPlay(), before) << "the answer changed the play";
  // The sparkle goes by itself.
  RunSeconds(0.6);
  EXPECT_TRUE(ShownSparkles().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, BareSceneryTest, ::testing::Range(0, 8),
                         [](const auto& inInfo) { return std::string(kScreenNames[inInfo.param]); });

struct PatterCase {
  const char* what;
  int framesApart;  // between one tap's lift and the next tap
  int taps;
  uint32_t fewest, most;
};

class PatterTest : public TouchAnswerTest, public ::testing::WithParamInterface<PatterCase> {};

// Taps in quick succession stay a soft patter of at most four answers a second; taps a third of a
// second apart are each answered; a finger held still is answered once.
TEST_P(PatterTest, AnswersComeAtMostFourTimesASecond) {
  const PatterCase c = GetParam();
  GoToScreen(2);
  RunSeconds(0.6);
  float x = 0, y = 0;
  ASSERT_TRUE(BarePixel(x, y));
  const uint32_t before = Sparkle().AnswerCount();
  for (int i = 0; i < c.taps; ++i) {
    TapPx(x, y);
    RunFrames(c.framesApart);
  }
  const uint32_t answers = Sparkle().AnswerCount() - before;
  EXPECT_GE(answers, c.fewest) << c.what;
  EXPECT_LE(answers, c.most) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PatterTest,
                         ::testing::Values(PatterCase{"30 taps in a second", 0, 30, 4, 5},
                                           PatterCase{"6 taps a third of a second apart", 18, 6, 6, 6}),
                         [](const auto& inInfo) { return std::to_string(inInfo.index); });

TEST_F(TouchAnswerTest, AFingerHeldStillIsAnsweredOnceAndAgainWhenItSlidesAway) {
  GoToScreen(2);
  RunSeconds(0.6);
  float x = 0, y = 0;
  ASSERT_TRUE(BarePixel(x, y));
  const uint32_t before = Sparkle().AnswerCount();
  FingerDownPx(3, x, y);
  RunSeconds(1.5);
  EXPECT_EQ(Sparkle().AnswerCount(), before + 1);
  // A finger's width away (and still on bare scenery) is a new place.
  for (float dy = 50.f; dy < 600.f && Sparkle().AnswerCount() == before + 1; dy += 50.f) {
    FingerMovePx(3, x, y + dy);
    RunFrames(1);
  }
  FingerUp(3);
  RunFrames(1);
  EXPECT_EQ(Sparkle().AnswerCount(), before + 2) << "sliding away was not answered";
}

struct ToyCase {
  const char* what;
  int screen;
  const char* target;
  const char* alsoHeld;  // a finger held there first (or null)
};

class ToyFirstTest : public TouchAnswerTest, public ::testing::WithParamInterface<ToyCase> {};

// On a toy the toy acts, and nothing sparkles: the answer never takes a touch from play.
TEST_P(ToyFirstTest, AToyTouchIsTheToysAlone) {
  const ToyCase c = GetParam();
  GoToScreen(c.screen);
  RunSeconds(0.6);
  if (c.alsoHeld != nullptr) {
    ASSERT_TRUE(FingerDownOn(2, c.alsoHeld));
    RunFrames(2);
  }
  const uint32_t before = Sparkle().AnswerCount();
  ASSERT_TRUE(FingerDownOn(1, c.target)) << c.target;
  RunSeconds(0.5);
  FingerUp(1);
  if (c.alsoHeld != nullptr) FingerUp(2);
  RunFrames(2);
  EXPECT_EQ(Sparkle().AnswerCount(), before) << c.what << " sparkled";
}

INSTANTIATE_TEST_SUITE_P(Toys, ToyFirstTest,
                         ::testing::Values(ToyCase{"a spawn strip", 0, "Red", nullptr},
                                           ToyCase{"the bubble area", 1, "BubbleZone", nullptr},
                                           ToyCase{"a bubble cannon", 1, "BubbleCannon", nullptr},
                                           ToyCase{"a planet", 2, "Planet", nullptr},
                                           ToyCase{"the number cube", 3, "NumberCube", nullptr},
                                           ToyCase{"a staff note", 4, "StaffNote", nullptr},
                                           ToyCase{"a flipper area while the other is held", 5,
                                                   "RightFlipperArea", "LeftFlipperArea"},
                                           ToyCase{"the wheel", 6, "Wheel", nullptr},
                                           ToyCase{"the rain cloud", 7, "CloudBody", nullptr}),
                         [](const auto& inInfo) { return std::to_string(inInfo.index); });

// A wide display: the bars beside the play area answer too, and keep the touch from the screens
// beside the play area.
class BarTest : public TouchAnswerTest {
 protected:
  void SetUp() override {
    displayWidth = 1920;
    displayHeight = 1080;
    RealScene::SetUp();
  }
};

TEST_F(BarTest, ATapOnABarSparklesThereAndChangesNothing) {
  RunSeconds(0.6);
  const float barWidth = (static_cast<float>(displayWidth) - ScreenManager::PlayAreaWidth()) * 0.5f;
  ASSERT_GT(barWidth, 200.f);
  for (const float x : {barWidth * 0.5f, static_cast<float>(displayWidth) - barWidth * 0.5f}) {
    SCOPED_TRACE(x);
    RunSeconds(0.3);
    const uint32_t before = Sparkle().AnswerCount();
    const Play play = InPlay();
    FingerDownPx(4, x, 500.f);
    RunFrames(1);
    EXPECT_EQ(Sparkle().AnswerCount(), before + 1);
    EXPECT_TRUE(Playing(Sparkle()._Clip));
    const std::vector<const tt::SpriteWidget*> shown = ShownSparkles();
    ASSERT_FALSE(shown.empty());
    const tt::PixelRect r = shown.back()->ComputedRect();
    EXPECT_NEAR(r.x + r.w * 0.5f, x, 1.f);
    RunSeconds(0.5);
    FingerUp(4);
    RunFrames(1);
    EXPECT_EQ(InPlay(), play);
  }
}

// The garden's scenery answers with sounds of its own, and its picture pops and comes back to its
// size.
TEST_F(TouchAnswerTest, TheGardensSceneryAnswersInItsOwnWay) {
  GoToScreen(7);
  RunSeconds(0.6);
  const tt::GameObject* tree = Find("Tree");
  ASSERT_NE(tree, nullptr);
  const tt::Vec3 treeSize = tree->GetTransform().LossyScale();
  struct Piece {
    const char* name;
    tt::Vec3 at;  // where the finger goes, from the picture's centre, in parts of its size
  };
  for (const Piece& p : {Piece{"SunFace", {}}, Piece{"Bird", {}}, Piece{"SignBoard", {}},
                         Piece{"PlantPicture", {}}, Piece{"Tree", {0.f, -0.4f, 0.f}}}) {
    SCOPED_TRACE(p.name);
    RunSeconds(0.3);
    const tt::GameObject* o = Find(p.name);
    ASSERT_NE(o, nullptr);
    SceneryTouch* answer = o->GetComponent<SceneryTouch>();
    ASSERT_NE(answer, nullptr);
    const tt::Vec3 rest = o->GetTransform().LocalScale();
    const tt::Vec3 size = o == tree ? treeSize : o->GetTransform().LossyScale();
    const Play play = InPlay();
    const uint32_t before = Sparkle().AnswerCount();
    FingerDown(5, o->GetTransform().Position() + tt::Vec3{p.at.x * size.x, p.at.y * size.y, 0.f});
    RunFrames(1);
    EXPECT_EQ(Sparkle().AnswerCount(), before + 1);
    EXPECT_TRUE(Playing(answer->_Clip)) << "its own sound was not heard";
    EXPECT_FALSE(Playing(Sparkle()._Clip)) << "the plain answer played as well";
    RunFrames(6);
    EXPECT_TRUE(answer->IsPopping());
    EXPECT_GT(o->GetTransform().LocalScale().x, rest.x);
    FingerUp(5);
    RunSeconds(0.4);
    EXPECT_FALSE(answer->IsPopping());
    EXPECT_NEAR(o->GetTransform().LocalScale().x, rest.x, 1e-4f);
    EXPECT_EQ(InPlay(), play);
  }
}

}  // namespace
}  // namespace tiltopia::test
