#pragma once
// An arithmetic gate that keeps small children out of the options panel. It asks one (or, on the
// secure gate, two) multiplication questions of single-digit factors; under each question a row of
// answer labels stands along a slider, and the adult drags the slider to the right answer. A right
// answer closes the gate and opens the options panel; a wrong one only closes the gate. Each showing
// makes new questions and allows one attempt.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace tt {
class Label;
class Panel;
class Slider;
}  // namespace tt

namespace tiltopia {

/// What a gate unlocks.
enum class LockMode : int32_t { Options = 0 };

class ParentLock : public tt::Behaviour {
 public:
  /// Answer labels per question unless the scene says otherwise.
  static constexpr size_t kDefaultAnswerCount = 7;

  /// Finished slider drags since the gate was shown (the secure gate decides on the second).
  int _NumSliderMoves = 0;
  std::array<int, 2> _Numbers1{};  // factors of question 1
  std::array<int, 2> _Numbers2{};  // factors of question 2
  int _AnswerPosition1 = 0;        // index of the answer label holding the right answer
  int _AnswerPosition2 = 0;
  LockMode _LockMode = LockMode::Options;
  /// Two questions instead of one.
  bool _IsSecure = false;
  tt::Ref<tt::Panel> _Panel;  // its alpha fades the gate in and out
  tt::Ref<tt::Label> _PromptLabel;
  tt::Ref<tt::Slider> _Slider1;
  tt::Ref<tt::Slider> _Slider2;  // secure gate only
  tt::Ref<tt::Label> _QuestionLabel1;
  tt::Ref<tt::Label> _QuestionLabel2;
  /// The answers of each question in slider order: label k stands where slider value v gives
  /// floor(v * label count) = k, so a value of exactly 1 lies past the last label.
  std::vector<tt::Ref<tt::Label>> _AnswerLabels1 = std::vector<tt::Ref<tt::Label>>(kDefaultAnswerCount);
  std::vector<tt::Ref<tt::Label>> _AnswerLabels2 = std::vector<tt::Ref<tt::Label>>(kDefaultAnswerCount);

  /// Shows the gate with fresh questions, fading in over 0.3 s.
  void Show(LockMode inLockMode);
  /// Restarts the shown screen's jet streams and fades the gate out over 0.3 s, then deactivates it.
  void Hide();
  /// The end of a drag of either slider: decides the answer (the secure gate on its second drag).
  void HandleSliderComplete();

  /// Binds both sliders' end-of-drag events to HandleSliderComplete (a scene convenience).
  void BindControls();

  void OnDestroy() override;

 private:
  void RefreshModule();
  void Disable();
  /// Draws one question into its factors, answer position and labels.
  static void MakeQuestion(std::array<int, 2>& outNumbers, int& outPosition, tt::Label* inQuestion,
                           const std::vector<tt::Ref<tt::Label>>& inAnswers);
  /// The answer label a slider points at: floor(value * label count), or -1 without a slider.
  static int ChosenPosition(const tt::Slider* inSlider, size_t inLabelCount);

  tt::Tween m_Fade;
  /// Set once the showing's attempt is decided, so drags during the fade-out change nothing.
  bool m_IsDecided = false;
};

}  // namespace tiltopia
