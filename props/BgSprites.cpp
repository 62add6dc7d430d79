#include "props/BgSprites.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/widgets/Label.h"

namespace tiltopia {

namespace {
constexpr float kPopSeconds = 0.35f;
// Labels rest slightly narrower than tall; the pop keeps that proportion.
constexpr float kRestScaleX = 0.95f;
}  // namespace

template <class T>
bool BgSprites::Entry(const std::vector<T>& inTable, int32_t inLetterID, const T*& outEntry) {
  if (inLetterID < 0 || static_cast<size_t>(inLetterID) >= inTable.size()) return false;
  outEntry = &inTable[static_cast<size_t>(inLetterID)];
  return true;
}

void BgSprites::Start() {
  // Two pops per label at most, so a change never grows the list during play.
  _Tweens.reserve(_Labels.size() * 2);
  SetAllLabels(-1);
}

void BgSprites::OnDisable() { FinishRefresh(); }

void BgSprites::SetLabelColor(tt::Label& inLabel, const tt::Color& inColor) const {
  inLabel.color = inColor;
  inLabel.SetAlpha(kLabelAlpha);
}

void BgSprites::SetBgColor(const tt::Color& inColor) const {
  if (tt::MeshRenderer* bg = _BgMeshRenderer.Get()) bg->GetMaterial().SetColor(inColor);
}

void BgSprites::SetAllLabels(int32_t inLetterID) {
  if (inLetterID < 0) {
    for (const tt::Ref<tt::Label>& ref : _Labels) {
      if (tt::Label* label = ref.Get()) SetLabelColor(*label, _InitLabelColor);
    }
    SetBgColor(_InitBgColor);
    return;
  }
  // An index beyond the tables leaves the part it lacks as it is.
  const std::string* text = nullptr;
  const tt::Color* color = nullptr;
  const bool hasText = Entry(_Letters, inLetterID, text);
  const bool hasColor = Entry(_Colors, inLetterID, color);
  for (const tt::Ref<tt::Label>& ref : _Labels) {
    tt::Label* label = ref.Get();
    if (label == nullptr) continue;
    if (hasText) label->text.assign(*text);
    if (hasColor) SetLabelColor(*label, *color);
  }
  if (hasColor) SetBgColor(*color);
}

void BgSprites::DoStaggeredLabelChange(int32_t inLetterID) {
  FinishRefresh();
  _LetterID = inLetterID;
  _Counter = 0;
  const tt::Color* color = nullptr;
  if (Entry(_Colors, inLetterID, color)) SetBgColor(*color);
  InvokeRepeating<&BgSprites::ChangeLabel>("ChangeLabel", _LabelRefreshRate, _LabelRefreshRate);
}

void BgSprites::ChangeLabel() {
  if (_Counter < 0) return;  // a call left over from a change that was completed meanwhile
  if (static_cast<size_t>(_Counter) >= _Labels.size()) {
    // The call after the last label: the last pops run to their end on their own.
    _Counter = -1;
    _Tweens.clear();
    CancelInvoke("ChangeLabel");
    return;
  }
  tt::Label* label = _Labels[static_cast<size_t>(_Counter)].Get();
  if (label != nullptr) {
    const std::string* text = nullptr;
    const tt::Color* color = nullptr;
    if (Entry(_Letters, _LetterID, text)) label->text.assign(*text);
    if (Entry(_Colors, _LetterID, color)) SetLabelColor(*label, *color);

    tt::Transform& t = label->GetTransform();
    t.SetLocalScale({kRestScaleX, 1.f, 1.f});
    tt::TweenManager& tweens = GetScene().GetTweens();
    _Tweens.push_back(tweens.ScaleX(t, kRestScaleX * _ScaleAmount, kPopSeconds).SetEase(_PopInCurve));
    _Tweens.push_back(tweens.ScaleY(t, _ScaleAmount, kPopSeconds).SetEase(_PopInCurve));
  }
  ++_Counter;
}

void BgSprites::FinishRefresh() {
  if (_Counter < 0) return;
  for (tt::Tween& tween : _Tweens) {
    if (!tween.IsComplete()) {
      tween.Rewind();
      tween.Kill();
    }
  }
  _Tweens.clear();
  CancelInvoke("ChangeLabel");
  SetAllLabels(_LetterID);
  _Counter = -1;
}

}  // namespace tiltopia
