/*
 * Works out where a widget lies on screen, how opaque it is and whether a point hits it. Overlay
 * widgets are laid out inside their widget ancestors, down from the display; world-space ones are
 * projected through the main camera. ComputeDrawState gathers the results for drawing, while
 * ContainsPoint answers hit tests from the same layout or, in world space, from the object's local
 * space. Enabling and disabling a widget registers it with the current WidgetSystem and removes
 * it.
 */
#include "engine/widgets/Widget.h"

#include <cmath>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/WidgetSystem.h"

namespace tt {
namespace {

// Overlay nesting deeper than this lays the deepest widgets out as if the display were their parent.
constexpr int kMaxLayoutDepth = 16;
constexpr float kRadToDeg = 57.2957795f;

// A widget on the way up to the root, with the combined scale of its own object and of the plain
// objects between it and the next widget above.
struct LayoutLink {
  const Widget* widget = nullptr;
  float scaleX = 1.f;
  float scaleY = 1.f;
};

/// The widget's own rectangle inside its parent's, before any scale.
PixelRect LayoutIn(const Widget& inWidget, const PixelRect& inParent) {
  // In a parent 1000 wide at x 0, size 100 plus fraction 0.1 gives a width of 200; anchor 0.5 with
  // offset 10 puts the pivot at 510, and pivot 0.5 puts the left edge at 410.
  const float w = inWidget.size.x + inWidget.sizeFraction.x * inParent.w;
  const float h = inWidget.size.y + inWidget.sizeFraction.y * inParent.h;
  const float px = inParent.x + inWidget.anchor.x * inParent.w + inWidget.offset.x;
  const float py = inParent.y + inWidget.anchor.y * inParent.h + inWidget.offset.y;
  return {px - inWidget.pivot.x * w, py - inWidget.pivot.y * h, w, h};
}

/// The overlay rectangle with the scales of the widget and its widget ancestors applied.
PixelRect OverlayRect(const Widget& inWidget, float& outScaleY) {
  LayoutLink chain[kMaxLayoutDepth];
  int count = 0;
  chain[count++].widget = &inWidget;
  for (const GameObject* o = &inWidget.GetGameObject(); o != nullptr; o = o->Parent()) {
    if (o != &inWidget.GetGameObject()) {
      const Widget* w = o->GetComponent<Widget>();
      // A world-space ancestor ends the walk, so neither its rectangle nor its scale reaches the
      // overlay widget.
      if (w != nullptr && w->worldSpace) break;
      if (w != nullptr) {
        if (count == kMaxLayoutDepth) break;
        chain[count++].widget = w;
      }
    }
    const Vec3& s = o->GetTransform().LocalScale();
    // An object without a widget adds its scale to the nearest widget below it, the last link in
    // the chain.
    chain[count - 1].scaleX *= s.x;
    chain[count - 1].scaleY *= s.y;
  }
  PixelRect layouts[kMaxLayoutDepth];
  PixelRect parent{0.f, 0.f, static_cast<float>(Display::Width()), static_cast<float>(Display::Height())};
  // Runs from the outermost widget inwards, because each layout needs its parent's unscaled
  // rectangle.
  for (int i = count - 1; i >= 0; --i) {
    layouts[i] = LayoutIn(*chain[i].widget, parent);
    parent = layouts[i];
  }
  PixelRect r = layouts[0];
  float scaleY = 1.f;
  for (int i = 0; i < count; ++i) {
    const PixelRect& l = layouts[i];
    const Widget& w = *chain[i].widget;
    // Scales go from the widget outwards, each about a pivot in the unscaled layout. A span of 100
    // to 200 doubled about 100 becomes 100 to 300; a parent halving about 0 then makes it 50 to
    // 150.
    r = ScaleRectAbout(r, l.x + w.pivot.x * l.w, l.y + w.pivot.y * l.h, chain[i].scaleX, chain[i].scaleY);
    // The absolute value keeps text heights and corner radii positive under a mirroring scale.
    scaleY *= std::fabs(chain[i].scaleY);
  }
  outScaleY = scaleY;
  return r;
}

/// Centre of the world-space rectangle in the object's local space (pivot (0, 0) is the top-left).
Vec3 WorldLocalCentre(const Widget& inWidget) {
  // Local y points up while pivot y counts down from the top: pivot (0, 0) with size (4, 2) gives
  // the centre (2, -1).
  return {(0.5f - inWidget.pivot.x) * inWidget.size.x, (inWidget.pivot.y - 0.5f) * inWidget.size.y, 0.f};
}

}  // namespace

PixelRect ScaleRectAbout(const PixelRect& inRect, float inPivotX, float inPivotY, float inScaleX, float inScaleY) {
  float x0 = inPivotX + (inRect.x - inPivotX) * inScaleX;
  float x1 = inPivotX + (inRect.x + inRect.w - inPivotX) * inScaleX;
  float y0 = inPivotY + (inRect.y - inPivotY) * inScaleY;
  float y1 = inPivotY + (inRect.y + inRect.h - inPivotY) * inScaleY;
  if (x1 < x0) std::swap(x0, x1);  // a negative scale mirrors; the rectangle stays well formed
  if (y1 < y0) std::swap(y0, y1);
  return {x0, y0, x1 - x0, y1 - y0};
}

Color FadeColor(const Color& inColor, float inAlpha) { return {inColor.r, inColor.g, inColor.b, inColor.a * inAlpha}; }

Tween FadeAlpha(Widget& inWidget, float inTo, float inSeconds) {
  // The callbacks hold a handle instead of a reference, so once the widget is gone the getter
  // reads 0 and the setter does nothing.
  const Ref<Widget> target(&inWidget);
  return inWidget.GetScene().GetTweens().Float(
      target,
      [target] {
        const Widget* w = target.Get();
        return w != nullptr ? w->Alpha() : 0.f;
      },
      [target](float inAlpha) {
        if (Widget* w = target.Get()) w->SetAlpha(inAlpha);
      },
      inTo, inSeconds);
}

const std::string& Widget::Name() const { return GetGameObject().Name(); }

bool Widget::ComputeDrawState(WidgetDrawState& outState) const {
  outState.alpha = InheritedAlpha();
  if (!worldSpace) {
    outState.rect = OverlayRect(*this, outState.scale);
    outState.degrees = 0.f;
    outState.depth = 0.f;
    return true;
  }
  const Camera* camera = Camera::Main();
  if (camera == nullptr) {
    // Resets the alpha written above as well, so a failed call leaves a default state.
    outState = WidgetDrawState{};
    return false;
  }
  const Transform& t = GetTransform();
  const Vec3 centre = t.TransformPoint(WorldLocalCentre(*this));
  const Vec3 screen = camera->WorldToScreenPoint(centre);
  const Vec3 lossy = t.LossyScale();
  // At 0.01 world units per pixel this is 100, so a size of 2 under a scale of 1.5 is 300 pixels
  // wide.
  const float pixelsPerUnit = 1.f / camera->WorldPerPixel();
  const float w = size.x * std::fabs(lossy.x) * pixelsPerUnit;
  const float h = size.y * std::fabs(lossy.y) * pixelsPerUnit;
  // This is the unrotated rectangle around the projected centre; the turn is passed separately in
  // degrees.
  outState.rect = {screen.x - w * 0.5f, screen.y - h * 0.5f, w, h};
  outState.scale = std::fabs(lossy.y) * pixelsPerUnit;
  // A quarter turn anticlockwise gives right = (0, 1) and so -90 degrees. When the right axis
  // points along z, its x and y are too small to give an angle, and 0 is used.
  const Vec3 right = t.Rotation() * Vec3::Right();
  // The display's y points down, the world's up: a turn that looks anticlockwise in the world is
  // anticlockwise on screen too, i.e. a negative clockwise angle.
  outState.degrees = (std::fabs(right.x) + std::fabs(right.y) > 1e-6f) ? std::atan2(-right.y, right.x) * kRadToDeg : 0.f;
  outState.depth = centre.z;
  return true;
}

PixelRect Widget::ComputedRect() const {
  WidgetDrawState state;
  if (!ComputeDrawState(state)) return {};
  return state.rect;
}

float Widget::InheritedAlpha() const {
  float alpha = 1.f;
  // The walk starts at the widget's own object, so a panel fades itself too; two nested panels at
  // 0.5 give 0.25.
  for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
    if (const Panel* p = o->GetComponent<Panel>()) alpha *= p->alpha;
  }
  return alpha;
}

bool Widget::InRoundHit(float inDx, float inDy, float inWidth, float inHeight) const {
  // A roundHitScale of zero or less turns the round test off, leaving the caller's rectangle test
  // to decide.
  if (roundHitScale <= 0.f || inWidth <= 0.f || inHeight <= 0.f) return true;
  const float dx = inDx / (0.5f * inWidth * roundHitScale);
  const float dy = inDy / (0.5f * inHeight * roundHitScale);
  // Inside the ellipse: for a 100 by 100 widget at roundHitScale 1, the offset (30, 40) gives 0.36
  // + 0.64 = 1, right on the edge.
  return dx * dx + dy * dy <= 1.f;
}

bool Widget::HitsInRect(const PixelRect& inRect, float inX, float inY) const {
  if (!inRect.Contains(inX, inY)) return false;
  return InRoundHit(inX - (inRect.x + 0.5f * inRect.w), inY - (inRect.y + 0.5f * inRect.h), inRect.w, inRect.h);
}

bool Widget::ContainsPoint(float inX, float inY) const {
  if (!worldSpace) {
    float scaleY = 1.f;
    return HitsInRect(OverlayRect(*this, scaleY), inX, inY);
  }
  const Camera* camera = Camera::Main();
  if (camera == nullptr) return false;
  const Transform& t = GetTransform();
  const Vec3 world = camera->ScreenToWorldPoint(inX, inY, t.Position().z);
  // In local space the object's rotation and scale are already undone, so the plain size and pivot
  // can be used.
  const Vec3 local = t.InverseTransformPoint(world);
  const float left = -pivot.x * size.x;
  const float top = pivot.y * size.y;  // local y points up: the top edge is the larger y
  // The left and top edges count as hits, the right and bottom ones do not. The negated form also
  // rejects NaN coordinates.
  if (!(local.x >= left && local.x < left + size.x && local.y <= top && local.y > top - size.y)) return false;
  return InRoundHit(local.x - (left + 0.5f * size.x), local.y - (top - 0.5f * size.y), size.x, size.y);
}

void Widget::OnEnable() {
  if (WidgetSystem* system = WidgetSystem::Current()) system->Register(*this);
}

void Widget::OnDisable() {
  // Runs even when there is no current system, so a press or drag in progress is dropped whenever
  // the widget is disabled.
  OnHidden();
  if (WidgetSystem* system = WidgetSystem::Current()) system->Unregister(*this);
}

}  // namespace tt
