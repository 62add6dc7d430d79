/*
 * Maps a finger's x to a value and the value back to a handle position. HandleTravel gives both
 * dragging and drawing the same range for the handle's centre, so the handle stays under the
 * finger. PointerDown starts a drag, DragTo feeds each position to SetValue, and PointerUp or
 * PointerCancel ends it.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

namespace tt {

float Slider::Clamp(float inValue) const {
  // Sorting the ends allows minValue above maxValue, which std::clamp would not accept as bounds.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  // NaN would pass through std::clamp and never compare equal in SetValue.
  if (std::isnan(inValue)) return lo;
  return std::clamp(inValue, lo, hi);
}

void Slider::SetValue(float inValue) {
  const float v = Clamp(inValue);
  if (v == m_Value) return;
  m_Value = v;
  onValueChanged.Invoke(m_Value);
}

void Slider::SetValueWithoutNotify(float inValue) { m_Value = Clamp(inValue); }

float Slider::NormalizedValue() const {
  const float span = maxValue - minValue;
  if (span == 0.f) return 0.f;
  // A reversed range works too: from 10 to 0, the value 2 gives -8 / -10 = 0.8. The clamp covers
  // ends changed after the value was set.
  return std::clamp((m_Value - minValue) / span, 0.f, 1.f);
}

void Slider::HandleTravel(const WidgetDrawState& inState, float& outHandleW, float& outLeft, float& outRight) const {
  const PixelRect& r = inState.rect;
  float w = handleSize.x > 0.f ? handleSize.x * inState.scale : r.h;
  // A handle as wide as the widget leaves no travel, and DragTo then picks minValue. Otherwise a
  // 40-wide handle in a 300-wide widget at x 100 travels from 120 to 380.
  w = std::min(w, r.w);
  outHandleW = w;
  outLeft = r.x + w * 0.5f;
  outRight = r.x + r.w - w * 0.5f;
}

void Slider::DragTo(float inX) {
  WidgetDrawState state;
  if (!ComputeDrawState(state)) return;
  float handleW = 0.f, left = 0.f, right = 0.f;
  HandleTravel(state, handleW, left, right);
  const float t = right > left ? std::clamp((inX - left) / (right - left), 0.f, 1.f) : 0.f;
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::PointerDown(float inX, float /*inY*/) {
  m_Dragging = true;
  m_GrabOffset = 0.f;
  WidgetDrawState state;
  if (ComputeDrawState(state)) {
    float handleW = 0.f, left = 0.f, right = 0.f;
    HandleTravel(state, handleW, left, right);
    const float centre = left + NormalizedValue() * (right - left);
    if (std::fabs(inX - centre) <= handleW * 0.5f) {
      // Grabbed at 260 with the centre at 250, the offset is 10, so a move to 270 puts the centre
      // at 260.
      m_GrabOffset = inX - centre;  // grabbed the handle: no jump
      return;
    }
  }
  DragTo(inX);
}

void Slider::PointerMove(float inX, float /*inY*/) {
  if (m_Dragging) DragTo(inX - m_GrabOffset);
}

void Slider::PointerUp(float inX, float /*inY*/) {
  if (!m_Dragging) return;
  // The lift position counts as a last move, so onValueChanged can run before onDragEnd.
  DragTo(inX - m_GrabOffset);
  m_Dragging = false;
  onDragEnd.Invoke();
}

void Slider::PointerCancel() {
  if (!m_Dragging) return;
  m_Dragging = false;
  onDragEnd.Invoke();
}

void Slider::Draw(Canvas& inCanvas, const WidgetDrawState& inState) const {
  const PixelRect& r = inState.rect;
  float handleW = 0.f, left = 0.f, right = 0.f;
  HandleTravel(inState, handleW, left, right);
  const float centre = left + NormalizedValue() * (right - left);

  const float trackH = r.h * trackThickness;
  const PixelRect track{r.x, r.y + (r.h - trackH) * 0.5f, r.w, trackH};
  auto part = [&](const std::string& inSprite, const Color& inColor, const PixelRect& inRect, float inRadius) {
    const Color tint = FadeColor(inColor, inState.alpha);
    if (tint.a <= 0.f || inRect.w <= 0.f || inRect.h <= 0.f) return;
    if (!inSprite.empty()) {
      inCanvas.DrawSprite(inSprite, inRect, tint, inState.degrees);
    } else {
      inCanvas.FillRect(inRect, tint, inRadius);
    }
  };
  part(trackSprite, trackColor, track, trackH * 0.5f);
  // The fill ends at the handle's centre; the handle is drawn last and covers that edge.
  part(fillSprite, fillColor, PixelRect{track.x, track.y, centre - track.x, track.h}, trackH * 0.5f);
  const float handleH = handleSize.y > 0.f ? handleSize.y * inState.scale : r.h;
  const PixelRect handle{centre - handleW * 0.5f, r.y + (r.h - handleH) * 0.5f, handleW, handleH};
  part(handleSprite, handleColor, handle, std::min(handleW, handleH) * 0.5f);
}

}  // namespace tt
