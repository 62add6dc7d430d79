#pragma once
// A check box: a box that shows a check mark while it is on. A tap on it (a touch that begins and
// ends on it) flips it, plays the toolkit's click sound and tells every onValueChanged callback the
// new state.
#include <string>

#include "engine/math/Color.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetEvent.h"

namespace tt {

class CheckBox : public Widget {
 public:
  /// The box and the mark: sprites by name, or plain rectangles of the colours when unnamed (the
  /// mark then fills the box inset by `markInset` of its size on each side).
  std::string boxSprite;
  std::string checkSprite;
  Color boxColor = Color::White();
  Color checkColor{0.2f, 0.6f, 0.25f, 1.f};
  float markInset = 0.2f;
  float cornerRadius = 0.f;
  bool playsClickSound = true;

  WidgetEvent<bool> onValueChanged;

  CheckBox() : Widget(true) {}
  std::string_view Kind() const override { return "checkbox"; }

  bool IsOn() const { return m_IsOn; }
  /// Sets the state; the callbacks run only when it changes.
  void SetIsOn(bool inIsOn);
  /// Sets the state without running the callbacks (showing a stored setting).
  void SetIsOnWithoutNotify(bool inIsOn) { m_IsOn = inIsOn; }
  /// Flips the state as a tap would (sound and callbacks).
  void Toggle();

  bool ReportChecked(bool& outChecked) const override {
    outChecked = m_IsOn;
    return true;
  }

  void Draw(Canvas& inCanvas, const WidgetDrawState& inState) const override;
  void PointerDown(float inX, float inY) override;
  void PointerUp(float inX, float inY) override;
  void PointerCancel() override { m_Held = false; }

 protected:
  void OnHidden() override { m_Held = false; }

 private:
  bool m_IsOn = false;
  bool m_Held = false;
};

}  // namespace tt
