#pragma once
// The base of every 2D widget (labels, sprites, buttons, sliders, check boxes, panels). A widget is a
// component on a scene object; it is shown while that object is active in the hierarchy and the
// component is enabled, and the WidgetSystem draws it and routes touches to it.
//
// Two placements:
//  - Overlay (the default): a rectangle in display pixels measured from the top-left corner, y down.
//    It is laid out inside the rectangle of the nearest ancestor object that carries an overlay widget
//    (the whole display when there is none): the point at `anchor` (a fraction of the parent
//    rectangle, (0, 0) its top-left, (1, 1) its bottom-right) plus `offset` pixels is where the
//    widget's own `pivot` point sits; its size is `size` pixels plus `sizeFraction` of the parent's
//    size. Because it is computed from the parent every time, a layout follows display size changes.
//    The local scale (x, y) of the widget's object scales the widget and everything laid out inside it
//    about its pivot, so a scale tween pops a button in; local scales of plain objects between two
//    widgets count with the widget below them. Overlay widgets ignore the transform's position and
//    rotation.
//  - World space (`worldSpace`): a rectangle of `size` world units (times the object's world scale)
//    whose pivot sits at the object's world position, turned with the object about z; the main camera
//    projects it onto the display. Anchors and offsets are not used. The pinball table's pieces are
//    such widgets. Sprites drawn turned follow the turn; plain rectangles and text are drawn upright
//    (the canvas turns sprites only), while hit testing always follows the turn.
//
// Drawing order: see WidgetSystem.h. Keep one widget per object: ancestors are looked up by object,
// and an object's first widget is the one that counts as the layout parent.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/render/Canvas.h"
#include "engine/tween/TweenManager.h"

namespace tt {

/// The phase of a touch as the widget toolkit sees it.
enum class PointerPhase { Began, Moved, Stationary, Ended, Cancelled };

/// Where and how a widget is drawn this frame.
struct WidgetDrawState {
  PixelRect rect;      // display pixels from the top-left, before rotation
  float alpha = 1.f;   // product of the alphas of the panels on the widget's object and its ancestors
  float scale = 1.f;   // display pixels per layout unit, vertically (text heights follow it)
  float degrees = 0.f; // turn about the rect's centre, clockwise on screen (world space only)
  float depth = 0.f;   // world z of the rect's centre (world space only; larger is further away)
};

class Widget : public Component {
 public:
  // Layout. Overlay: pixels and fractions as described above. World space: `size` in world units.
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset{};
  Vec2 size{100.f, 100.f};
  Vec2 sizeFraction{};
  Vec2 pivot{0.5f, 0.5f};
  bool worldSpace = false;
  /// Orders this widget, with everything under it, among its siblings: higher draws later (on top).
  /// Equal orders keep the hierarchy order.
  int sortOrder = 0;
  /// Whether touches that land on it belong to it. Buttons, sliders and check boxes take input by
  /// default; a panel or sprite can be made to, so that it keeps touches from reaching the world.
  bool takesInput = false;
  /// A round button: when above 0, only an ellipse about its centre takes touches, this fraction
  /// of the one inscribed in its rectangle (as much of it as the round picture fills); a touch in a
  /// corner of the rectangle, off the picture, goes to whatever lies under the widget.
  float roundHitScale = 0.f;

  ~Widget() override = default;

  /// "label", "sprite", "button", "slider", "checkbox" or "panel".
  virtual std::string_view Kind() const = 0;
  /// The name of the widget's object.
  const std::string& Name() const;
  /// Shown: enabled and its object active in the hierarchy.
  bool IsShown() const { return IsActiveAndEnabled(); }

  /// The rectangle in display pixels from the top-left (world space: the projected rectangle, not
  /// turned; empty when there is no main camera).
  PixelRect ComputedRect() const;
  /// Rectangle, alpha, scale and turn for drawing; false when it cannot be placed (world space with
  /// no main camera).
  bool ComputeDrawState(WidgetDrawState& outState) const;
  /// Product of the alphas of the panels on this object and every ancestor.
  float InheritedAlpha() const;
  /// Whether the display point (pixels from the top-left) lies on the widget (turn included).
  bool ContainsPoint(float inX, float inY) const;
  /// Whether the display point lies on the widget drawn in inRect (an overlay widget's rectangle
  /// this frame): inside the rectangle, and inside its ellipse for a round button.
  bool HitsInRect(const PixelRect& inRect, float inX, float inY) const;

  /// Draws the widget; the system calls it in drawing order with the state it computed.
  virtual void Draw(Canvas& inCanvas, const WidgetDrawState& inState) const = 0;

  // Touches, from WidgetSystem::Pointer. Down comes first; Up or Cancel ends the touch. Positions
  // are display pixels from the top-left.
  virtual void PointerDown(float /*inX*/, float /*inY*/) {}
  virtual void PointerMove(float /*inX*/, float /*inY*/) {}
  virtual void PointerUp(float /*inX*/, float /*inY*/) {}
  virtual void PointerCancel() {}

  /// The value the state dump reports (sliders), or false.
  virtual bool ReportValue(float& /*outValue*/) const { return false; }
  /// The checked state the state dump reports (check boxes), or false.
  virtual bool ReportChecked(bool& /*outChecked*/) const { return false; }
  /// The widget's own alpha (its colour's, or a panel's), 0 to 1; widgets without one read 1 and
  /// ignore SetAlpha. Fades tween this (FadeAlpha).
  virtual float Alpha() const { return 1.f; }
  virtual void SetAlpha(float /*inAlpha*/) {}

  /// The text the state dump reports (labels, captioned buttons); empty when there is none.
  virtual std::string_view ReportText() const { return {}; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  explicit Widget(bool inTakesInput) : takesInput(inTakesInput) {}
  /// Called when the widget stops being shown: drop any press or drag in progress.
  virtual void OnHidden() {}

 private:
  /// For a round button: whether an offset (inDx, inDy) from the middle of a inWidth x inHeight
  /// rectangle lies inside its ellipse; always true for a plain one. Pixels and world units alike.
  bool InRoundHit(float inDx, float inDy, float inWidth, float inHeight) const;
};

/// Scales inRect about the point (inPivotX, inPivotY) by (inScaleX, inScaleY).
PixelRect ScaleRectAbout(const PixelRect& inRect, float inPivotX, float inPivotY, float inScaleX, float inScaleY);
/// inColor with its alpha multiplied by inAlpha.
Color FadeColor(const Color& inColor, float inAlpha);

/// A linear tween of the widget's own alpha to inTo over inSeconds (set the ease on the result);
/// it dies with the widget.
Tween FadeAlpha(Widget& inWidget, float inTo, float inSeconds);

}  // namespace tt
