#pragma once
// A horizontal slider: a value between minValue (left end) and maxValue (right end), shown as a
// handle on a track. A touch that begins on the track makes the handle jump under the finger; one that
// begins on the handle grabs it where it was touched. While the finger drags, every change of the value
// runs onValueChanged with the new value; when the touch ends (or is cancelled) onDragEnd runs once.
// The handle's centre travels from half a handle inside the left end to half a handle inside the right.
#include <string>

#include "engine/math/Color.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetEvent.h"

namespace tt {

class Slider : public Widget {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;

  /// Looks. Each part is a sprite by name when named, else a plain rounded rectangle of its colour;
  /// a part whose colour has zero alpha is not drawn.
  std::string trackSprite;
  std::string fillSprite;    // the part of the track left of the handle
  std::string handleSprite;
  Color trackColor{0.8f, 0.8f, 0.85f, 1.f};
  Color fillColor = Color::Clear();
  Color handleColor = Color::White();
  /// Track height as a fraction of the widget's height.
  float trackThickness = 0.3f;
  /// Handle size in layout units; zero (the default) makes a square as high as the widget.
  Vec2 handleSize{};

  WidgetEvent<float> onValueChanged;
  WidgetEvent<> onDragEnd;

  Slider() : Widget(true) {}
  std::string_view Kind() const override { return "slider"; }

  float Value() const { return m_Value; }
  /// Sets the value, clamped to [minValue, maxValue]; onValueChanged runs only when it changes.
  void SetValue(float inValue);
  /// Sets the value (clamped) without running the callbacks (showing a stored setting).
  void SetValueWithoutNotify(float inValue);
  /// Where the value stands between minValue (0) and maxValue (1).
  float NormalizedValue() const;
  bool IsDragging() const { return m_Dragging; }

  bool ReportValue(float& outValue) const override {
    outValue = m_Value;
    return true;
  }

  void Draw(Canvas& inCanvas, const WidgetDrawState& inState) const override;
  void PointerDown(float inX, float inY) override;
  void PointerMove(float inX, float inY) override;
  void PointerUp(float inX, float inY) override;
  void PointerCancel() override;

 protected:
  void OnHidden() override { m_Dragging = false; }

 private:
  float Clamp(float inValue) const;
  /// Handle width in display pixels and the x range its centre travels.
  void HandleTravel(const WidgetDrawState& inState, float& outHandleW, float& outLeft, float& outRight) const;
  void DragTo(float inX);

  float m_Value = 0.f;
  float m_GrabOffset = 0.f;  // finger x minus handle centre x at the start of a drag on the handle
  bool m_Dragging = false;
};

}  // namespace tt
