#pragma once
// The letter board beside the number cube: a row of text labels over a coloured background. Each
// step of the cube sets the background to the step's colour at once and then rewrites the labels one
// after another with the step's text and colour, each with a small pop. Labels always show faded (at
// a fixed alpha), so the board stays a backdrop.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace tt {
class Label;
class MeshRenderer;
}  // namespace tt

namespace tiltopia {

class BgSprites : public tt::Behaviour {
 public:
  /// Alpha at which every label is shown, whatever colour it takes.
  static constexpr float kLabelAlpha = 0.3f;

  int32_t _LetterID = -1;           // index of the text and colour shown, or being changed to
  int32_t _Counter = -1;            // next label of a running change; -1 when none runs
  std::vector<tt::Tween> _Tweens;   // pops of the running change
  float _LabelRefreshRate = 0.03f;  // seconds between two labels of a change
  float _ScaleAmount = 1.4f;        // factor of the pop
  std::vector<std::string> _Letters;
  std::vector<tt::Color> _Colors;
  std::vector<tt::Ref<tt::Label>> _Labels;  // changed in this order
  tt::Color _InitLabelColor = tt::Color::White();
  tt::Color _InitBgColor = tt::Color::White();
  tt::Ref<tt::MeshRenderer> _BgMeshRenderer;
  tt::AnimationCurve _PopInCurve;

  /// Sets the whole board at once: inLetterID's text and colour, or the resting colours (texts kept)
  /// when inLetterID is negative.
  void SetAllLabels(int32_t inLetterID);
  /// Completes a change still running, sets the background to inLetterID's colour and starts
  /// rewriting the labels one every _LabelRefreshRate seconds.
  void DoStaggeredLabelChange(int32_t inLetterID);

  void Start() override;
  void OnDisable() override;

 private:
  void ChangeLabel();
  void FinishRefresh();
  void SetLabelColor(tt::Label& inLabel, const tt::Color& inColor) const;
  void SetBgColor(const tt::Color& inColor) const;
  /// The entry of inLetterID in a table, or false when the table does not reach it.
  template <class T>
  static bool Entry(const std::vector<T>& inTable, int32_t inLetterID, const T*& outEntry);
};

}  // namespace tiltopia
