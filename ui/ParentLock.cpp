/*
 * Multiplies two small random factors, hides the product among random numbers in a row of labels,
 * and opens the options panel if the sliders end on the right places. Show resets the attempt and
 * draws the questions; the sliders' drag-end events, wired once by BindControls, lead to
 * HandleSliderComplete, which compares positions, not the numbers shown, and calls Hide on either
 * outcome. Both fades share one tween, so each is killed before the next starts.
 */
#include "ui/ParentLock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Slider.h"
#include "screens/ScreenManager.h"
#include "screens/ScreenModule.h"
#include "ui/Messages.h"
#include "ui/OptionsMenu.h"

namespace tiltopia {
namespace {

constexpr float kFadeTime = 0.3f;
constexpr int kMinFactor = 2;
constexpr int kMaxFactor = 6;
constexpr int kMinAnswerPosition = 2;
constexpr int kMaxAnswerPosition = 5;
constexpr int kMaxShownNumber = 99;

}  // namespace

void ParentLock::OnDestroy() { m_Fade.Kill(); }

void ParentLock::BindControls() {
  const tt::Ref<ParentLock> self(this);
  for (const tt::Ref<tt::Slider>& ref : {_Slider1, _Slider2}) {
    if (tt::Slider* s = ref.Get()) {
      s->onDragEnd.Add([self] {
        if (ParentLock* lock = self.Get()) lock->HandleSliderComplete();
      });
    }
  }
}

void ParentLock::Show(LockMode inLockMode) {
  _LockMode = inLockMode;
  _NumSliderMoves = 0;
  // Reopens the attempt that the last showing closed; otherwise HandleSliderComplete would ignore
  // each drag.
  m_IsDecided = false;
  if (tt::Label* prompt = _PromptLabel.Get()) {
    prompt->text.assign(Text(_IsSecure ? Message::AnswerBothToUnlock : Message::AnswerToUnlock));
  }
  if (tt::Slider* s = _Slider1.Get()) s->SetValue(0.f);
  if (tt::Slider* s = _Slider2.Get()) s->SetValue(0.f);
  // A fade-out still running would deactivate the gate as it reopens.
  m_Fade.Kill();
  tt::Panel* panel = _Panel.Get();
  // Made transparent before activation so the gate doesn't flash at its old alpha.
  if (panel != nullptr) panel->SetAlpha(0.f);
  GetGameObject().SetActive(true);
  RefreshModule();
  if (panel == nullptr) return;
  m_Fade = tt::FadeAlpha(*panel, 1.f, kFadeTime).SetEase(tt::Ease::InOutSine);
}

void ParentLock::Hide() {
  if (ScreenManager* screens = ScreenManager::Instance.Get()) {
    if (ScreenModule* screen = screens->CurrentScreen.Get()) screen->RestartRandomJetstreams();
  }
  m_Fade.Kill();
  tt::Panel* panel = _Panel.Get();
  // Without a panel there is no fade whose end could deactivate the gate, so it is done at once.
  if (panel == nullptr) {
    Disable();
    return;
  }
  const tt::Ref<ParentLock> self(this);
  m_Fade = tt::FadeAlpha(*panel, 0.f, kFadeTime).SetEase(tt::Ease::InOutSine).OnComplete([self] {
    if (ParentLock* lock = self.Get()) lock->Disable();
  });
}

void ParentLock::Disable() { GetGameObject().SetActive(false); }

void ParentLock::RefreshModule() {
  MakeQuestion(_Numbers1, _AnswerPosition1, _QuestionLabel1.Get(), _AnswerLabels1);
  if (_IsSecure) MakeQuestion(_Numbers2, _AnswerPosition2, _QuestionLabel2.Get(), _AnswerLabels2);
}

void ParentLock::MakeQuestion(std::array<int, 2>& outNumbers, int& outPosition, tt::Label* inQuestion,
                              const std::vector<tt::Ref<tt::Label>>& inAnswers) {
  outNumbers[0] = tt::Random::Range(kMinFactor, kMaxFactor);
  outNumbers[1] = tt::Random::Range(kMinFactor, kMaxFactor);
  // The product lies between 4 and 36, so it stays below kMaxShownNumber as the lower bound for
  // the shown numbers.
  const int product = outNumbers[0] * outNumbers[1];
  // With the usual seven labels the right answer never stands at either end of the row. A scene
  // with a shorter row keeps the answer on a label that exists, so the gate can still be opened.
  const int last = std::max(static_cast<int>(inAnswers.size()) - 1, 0);
  // With seven labels the range stays 2 to 5; with three, last is 2 and both bounds become 2.
  const int maxPosition = std::min(kMaxAnswerPosition, last);
  const int minPosition = std::min(kMinAnswerPosition, maxPosition);
  outPosition = tt::Random::Range(minPosition, maxPosition);
  if (inQuestion != nullptr) {
    inQuestion->text = std::to_string(outNumbers[0]) + " x " + std::to_string(outNumbers[1]) + " =";
  }
  // Wrong places may show the right number too: only the position counts.
  for (const tt::Ref<tt::Label>& ref : inAnswers) {
    const int shown = tt::Random::Range(product, kMaxShownNumber);
    if (tt::Label* label = ref.Get()) label->text = std::to_string(shown);
  }
  // An empty row still yields position 0, so the index is checked before the label is written.
  if (static_cast<size_t>(outPosition) < inAnswers.size()) {
    if (tt::Label* label = inAnswers[static_cast<size_t>(outPosition)].Get())
      label->text = std::to_string(product);
  }
}

int ParentLock::ChosenPosition(const tt::Slider* inSlider, size_t inLabelCount) {
  if (inSlider == nullptr) return -1;
  // With seven labels, a value of 0.5 gives floor(3.5) = 3. A value of 1 gives 7, which matches no
  // answer position.
  return static_cast<int>(std::floor(inSlider->Value() * static_cast<float>(inLabelCount)));
}

void ParentLock::HandleSliderComplete() {
  if (m_IsDecided) return;  // one attempt per showing
  // Drags are counted without regard to which slider moved, so two drags of the same slider also
  // decide.
  if (_IsSecure && _NumSliderMoves == 0) {
    _NumSliderMoves = 1;  // the first finished drag only counts; the second decides
    return;
  }
  // Set before Hide, since the sliders can still report drags while the gate fades out.
  m_IsDecided = true;
  const int position1 = ChosenPosition(_Slider1.Get(), _AnswerLabels1.size());
  Hide();
  bool right = position1 == _AnswerPosition1;
  if (_IsSecure) right = right && ChosenPosition(_Slider2.Get(), _AnswerLabels2.size()) == _AnswerPosition2;
  // Hide has just restarted the jet streams, so the options panel must be shown after it to quiet
  // them again.
  if (right && _LockMode == LockMode::Options) {
    if (OptionsMenu* options = OptionsMenu::Instance.Get()) options->Show();
  }
}

}  // namespace tiltopia
