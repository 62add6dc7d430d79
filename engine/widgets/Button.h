#pragma once
// A button: a sprite (or a plain rectangle) with an optional caption. A touch that begins on it
// presses it; while the finger stays on it the button shows its press feedback (smaller, tinted);
// lifting the finger on it is a click: the toolkit's click sound plays and every onClick callback
// runs. Lifting it elsewhere, or a cancelled touch, does nothing.
#include <string>

#include "engine/math/Color.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetEvent.h"

namespace tt {

class Button : public Widget {
 public:
  std::string spriteName;
  Color color = Color::White();
  float cornerRadius = 0.f;
  /// Optional caption, centred; height in layout units (see Label).
  std::string text;
  float textHeight = 32.f;
  Color textColor = Color::Black();
  /// Press feedback: the drawn rectangle is scaled about its centre and the colours multiplied.
  float pressedScale = 0.9f;
  Color pressedTint{0.75f, 0.75f, 0.75f, 1.f};
  /// Whether a click plays the toolkit's click sound.
  bool playsClickSound = true;

  WidgetEvent<> onClick;

  Button() : Widget(true) {}
  std::string_view Kind() const override { return "button"; }

  float Alpha() const override { return color.a; }
  void SetAlpha(float inAlpha) override { color.a = inAlpha; }
  /// A touch that began on it is down and still on it (the feedback is showing).
  bool IsPressed() const { return m_Held && m_Inside; }
  /// Runs a click as a finger would (sound and callbacks), for scripted use.
  void Click();

  void Draw(Canvas& inCanvas, const WidgetDrawState& inState) const override;
  std::string_view ReportText() const override { return text; }
  void PointerDown(float inX, float inY) override;
  void PointerMove(float inX, float inY) override;
  void PointerUp(float inX, float inY) override;
  void PointerCancel() override;

 protected:
  void OnHidden() override;

 private:
  bool m_Held = false;
  bool m_Inside = false;
};

}  // namespace tt
