// The parental gates: the questions they make, how a drag of their sliders is decided, their fades,
// and the options button that chooses between them and the options panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/random/Random.h"
#include "tests/ui/OptionsFixture.h"

namespace tiltopia::test {
namespace {

class ParentLockTest : public OptionsFixture {
 protected:
  void SetUp() override { BuildWithPanelsAndStart(); }

  /// A slider value well inside answer k's stretch, offset by inShift of a stretch (0.5: its middle).
  static float ValueFor(int inPosition, float inShift = 0.5f) {
    return (static_cast<float>(inPosition) + inShift) / static_cast<float>(ParentLock::kDefaultAnswerCount);
  }
  /// A finished drag of inSlider to inValue.
  static void DragTo(tt::Slider& inSlider, float inValue) {
    inSlider.SetValue(inValue);
    inSlider.onDragEnd.Invoke();
  }
  bool OptionsOpen() const { return parts.optionsMenu->GetGameObject().ActiveSelf(); }
};

TEST_F(ParentLockTest, EachShowingAsksFreshQuestionsWithinTheirRanges) {
  const struct {
    const char* name;
    bool secure;
    const char* prompt;
  } gates[] = {{"plain", false, "Answer To Unlock Settings"},
               {"secure", true, "Answer Both To Unlock Settings"}};
  for (const auto& g : gates) {
    SCOPED_TRACE(g.name);
    ParentLock& gate = g.secure ? secureGate() : plainGate();
    bool sawLow = false, sawHigh = false;
    for (int round = 0; round < 200; ++round) {
      gate._Slider1->SetValue(0.6f);
      gate.Show(LockMode::Options);
      EXPECT_TRUE(gate.GetGameObject().ActiveSelf());
      EXPECT_EQ(gate._PromptLabel->text, g.prompt);
      EXPECT_FLOAT_EQ(gate._Slider1->Value(), 0.f);
      const struct {
        std::array<int, 2>* numbers;
        int position;
        tt::Label* question;
        const std::vector<tt::Ref<tt::Label>>* answers;
      } questions[] = {
          {&gate._Numbers1, gate._AnswerPosition1, gate._QuestionLabel1.Get(), &gate._AnswerLabels1},
          {&gate._Numbers2, gate._AnswerPosition2, gate._QuestionLabel2.Get(), &gate._AnswerLabels2}};
      for (int q = 0; q < (g.secure ? 2 : 1); ++q) {
        const auto& question = questions[q];
        const int a = (*question.numbers)[0], b = (*question.numbers)[1];
        ASSERT_GE(a, 2);
        ASSERT_LE(a, 6);
        ASSERT_GE(b, 2);
        ASSERT_LE(b, 6);
        sawLow = sawLow || a == 2 || b == 2;
        sawHigh = sawHigh || a == 6 || b == 6;
        ASSERT_GE(question.position, 2);
        ASSERT_LE(question.position, 5);
        EXPECT_EQ(question.question->text, std::to_string(a) + " x " + std::to_string(b) + " =");
        ASSERT_EQ(question.answers->size(), 7u);
        for (size_t k = 0; k < question.answers->size(); ++k) {
          const int shown = std::stoi((*question.answers)[k]->text);
          if (static_cast<int>(k) == question.position) {
            EXPECT_EQ(shown, a * b);
          } else {
            EXPECT_GE(shown, a * b);
            EXPECT_LE(shown, 99);
          }
        }
      }
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
  }
  // The plain gate never makes a second question.
  EXPECT_EQ(plainGate()._Numbers2, (std::array<int, 2>{0, 0}));
}

TEST_F(ParentLockTest, ADragIsDecidedByThePositionUnderTheHandle) {
  // Shifts within an answer's stretch (1 = the next answer's start): a value is right only while
  // floor(value x 7) is the right answer's index; exactly 1 lies past the last label.
  const struct {
    const char* name;
    bool secure;
    int offset1;  // answer index relative to the right one
    float shift1;
    int offset2;
    float shift2;
    bool opens;
  } cases[] = {
      {"plain, right", false, 0, 0.5f, 0, 0.f, true},
      {"plain, start of the right stretch", false, 0, 0.001f, 0, 0.f, true},
      {"plain, end of the right stretch", false, 0, 0.999f, 0, 0.f, true},
      {"plain, just left of it", false, -1, 0.999f, 0, 0.f, false},
      {"plain, just right of it", false, 1, 0.001f, 0, 0.f, false},
      {"secure, both right", true, 0, 0.5f, 0, 0.5f, true},
      {"secure, first wrong", true, 1, 0.5f, 0, 0.5f, false},
      {"secure, second wrong", true, 0, 0.5f, -1, 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParentLock& gate = c.secure ? secureGate() : plainGate();
    gate.Show(LockMode::Options);
    RunSeconds(0.35f);
    gate._Slider1->SetValue(ValueFor(gate._AnswerPosition1 + c.offset1, c.shift1));
    if (c.secure) {
      DragTo(*gate._Slider2, ValueFor(gate._AnswerPosition2 + c.offset2, c.shift2));
      EXPECT_EQ(gate._NumSliderMoves, 1);
      EXPECT_FALSE(OptionsOpen());  // the first finished drag only counts
    }
    gate._Slider1->onDragEnd.Invoke();
    EXPECT_EQ(OptionsOpen(), c.opens);
    RunSeconds(0.35f);
    EXPECT_FALSE(gate.GetGameObject().ActiveSelf());  // closed either way
    EXPECT_EQ(OptionsOpen(), c.opens);
    parts.optionsMenu->Disable();
  }
}

TEST_F(ParentLockTest, SliderAtTheFarRightIsWrong) {
  plainGate().Show(LockMode::Options);
  // Every label shows the right product: only the position may count.
  for (const auto& label : plainGate()._AnswerLabels1) label->text = plainGate()._AnswerLabels1[0]->text;
  DragTo(*plainGate()._Slider1, 1.f);
  EXPECT_FALSE(OptionsOpen());
}

TEST_F(ParentLockTest, SecureGateDraggedTwiceOnTheFirstSliderFails) {
  secureGate().Show(LockMode::Options);
  DragTo(*secureGate()._Slider1, ValueFor(secureGate()._AnswerPosition1));
  DragTo(*secureGate()._Slider1, ValueFor(secureGate()._AnswerPosition1));
  EXPECT_FALSE(OptionsOpen());  // the second slider still points at answer 0, never the right one
  EXPECT_FALSE(secureGate().GetGameObject().ActiveSelf() && secureGate()._Panel->Alpha() >= 1.f);
}

TEST_F(ParentLockTest, OneAttemptPerShowing) {
  plainGate().Show(LockMode::Options);
  DragTo(*plainGate()._Slider1, ValueFor(plainGate()._AnswerPosition1 + 1));
  // Dragging again while the gate fades out changes nothing.
  DragTo(*plainGate()._Slider1, ValueFor(plainGate()._AnswerPosition1));
  EXPECT_FALSE(OptionsOpen());
  RunSeconds(0.35f);
  EXPECT_FALSE(plainGate().GetGameObject().ActiveSelf());
  // A new showing is a new attempt.
  plainGate().Show(LockMode::Options);
  DragTo(*plainGate()._Slider1, ValueFor(plainGate()._AnswerPosition1));
  EXPECT_TRUE(OptionsOpen());
}

TEST_F(ParentLockTest, ATapUnderTheRightAnswerOpensThePanel) {
  // Through the laid-out widgets: the finger lands on the slider under the answer label's centre.
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "right answer" : "wrong answer");
    plainGate().Show(LockMode::Options);
    RunSeconds(0.35f);
    const int position = plainGate()._AnswerPosition1 + (right ? 0 : 1);
    const tt::PixelRect label = plainGate()._AnswerLabels1[static_cast<size_t>(position)]->ComputedRect();
    const tt::PixelRect slider = plainGate()._Slider1->ComputedRect();
    const float x = label.x + 0.5f * label.w;
    const float y = slider.y + 0.5f * slider.h;
    tt::Slider& s = *plainGate()._Slider1;
    s.PointerDown(x, y);
    s.PointerUp(x, y);
    EXPECT_EQ(static_cast<int>(std::floor(s.Value() * 7.f)), position);
    EXPECT_EQ(OptionsOpen(), right);
    RunSeconds(0.35f);
    parts.optionsMenu->Disable();
  }
}

TEST_F(ParentLockTest, GateFadesInAndOutAndTheCloseButtonClosesIt) {
  ParentLock& gate = plainGate();
  tt::Panel& panel = *gate._Panel;
  gate.Show(LockMode::Options);
  EXPECT_FLOAT_EQ(panel.Alpha(), 0.f);
  RunSeconds(0.15f);
  EXPECT_GT(panel.Alpha(), 0.2f);
  EXPECT_LT(panel.Alpha(), 0.8f);
  RunSeconds(0.17f);
  EXPECT_FLOAT_EQ(panel.Alpha(), 1.f);

  Find<tt::Button>("ParentLockClose")->Click();
  RunSeconds(0.15f);
  EXPECT_TRUE(gate.GetGameObject().ActiveSelf());
  // Shown again while fading out: it stays open.
  gate.Show(LockMode::Options);
  RunSeconds(0.5f);
  EXPECT_TRUE(gate.GetGameObject().ActiveSelf());
  Find<tt::Button>("ParentLockClose")->Click();
  RunSeconds(0.32f);
  EXPECT_FALSE(gate.GetGameObject().ActiveSelf());
  EXPECT_FALSE(OptionsOpen());
}

TEST_F(ParentLockTest, OptionsButtonAsksTheSecureLockFirst) {
  const struct {
    const char* name;
    bool secure, parent;
    int opens;  // 0: options panel, 1: plain gate, 2: secure gate
  } cases[] = {
      {"both locks", true, true, 2},
      {"parent lock only", false, true, 1},
      {"secure lock only", true, false, 2},
      {"no lock", false, false, 0},
  };
  tt::GameObject* shown[] = {&parts.optionsMenu->GetGameObject(), &plainGate().GetGameObject(),
                             &secureGate().GetGameObject()};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (tt::GameObject* o : shown) o->SetActive(false);
    UI::SecureLockEnabled = c.secure;
    UI::ParentLockEnabled = c.parent;
    StopAllSounds();
    UI::Instance->OptionsButtonPressed();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i]->ActiveSelf(), i == c.opens) << i;
    EXPECT_NE(Playing(UI::Instance->_Clips[2]), nullptr);
  }
}

TEST_F(ParentLockTest, AMissingGateIsSkippedNotBypassed) {
  UI::SecureLockEnabled = true;
  UI::Instance->_SecureLock.Reset();
  UI::Instance->OptionsButtonPressed();
  EXPECT_FALSE(OptionsOpen());
  EXPECT_FALSE(plainGate().GetGameObject().ActiveSelf());
}

TEST_F(ParentLockTest, ShortAnswerRowsKeepTheAnswerOnALabel) {
  ParentLock& gate = plainGate();
  gate._AnswerLabels1.resize(3);  // labels 0, 1, 2
  for (int round = 0; round < 50; ++round) {
    gate.Show(LockMode::Options);
    ASSERT_EQ(gate._AnswerPosition1, 2);
  }
  gate._AnswerLabels1.clear();
  gate.Show(LockMode::Options);  // no labels at all: nothing to write, no crash
  EXPECT_EQ(gate._AnswerPosition1, 0);
}

}  // namespace
}  // namespace tiltopia::test
