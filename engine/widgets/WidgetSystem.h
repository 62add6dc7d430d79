#pragma once
// The widget toolkit's engine subsystem: it keeps the shown widgets of the scene, draws them, and
// decides which touches belong to them.
//
// Wiring: add one WidgetSystem to the Engine before the first scene loads (widgets register with the
// most recently constructed live system when they are enabled; SceneLoaded also picks up any that were
// enabled before it existed). The renderer calls DrawWorld while it draws the world (all at once just
// before the overlay, or slice by slice between its depth layers with the ranged overload), then
// DrawOverlay last. The input subsystem hands every touch to Pointer and keeps from the world each
// touch for which it returned true.
//
// Drawing order. Overlay widgets draw in hierarchy order, parents under their children; among
// siblings (and among root objects, in creation order) a higher sortOrder draws later, with its whole
// subtree. World-space widgets draw back to front by world depth (z of the rect's centre, larger is
// further), and in the same hierarchy order at equal depth.
//
// Touches. A touch that begins on a shown widget that takes input belongs to that widget for its whole
// life (moves, then the end or cancel, reach only it, wherever the finger goes) and never reaches the
// world, even if the widget is hidden meanwhile (it then gets no further calls). A touch that begins
// anywhere else never reaches a widget. Overlay widgets lie above world-space ones.
//
// Main thread only. No heap allocation in a steady frame: the lists are reused from frame to frame.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Canvas.h"
#include "engine/widgets/Widget.h"

namespace tt {

/// One shown overlay widget, as the state dump reports it.
struct WidgetInfo {
  const Widget* widget = nullptr;
  std::string_view name;
  std::string_view kind;
  PixelRect rect;
  bool hasValue = false;  // sliders
  float value = 0.f;
  bool hasChecked = false;  // check boxes
  bool checked = false;
  std::string_view text;  // labels and captioned buttons; empty otherwise
};

class InputSystem;

class WidgetSystem : public Subsystem {
 public:
  /// Makes a touch that lands on a shown widget belong to the current widget system, so it never
  /// reaches the world's touch list (the app and tests that play the scene route touches this way).
  static void ClaimTouchesFrom(InputSystem& ioInput);

  /// Volume of the toolkit's own sounds, 0 to 1 (the effects volume setting sets it).
  static inline float soundVolume = 1.f;
  /// Plays the click sound at the volume given (soundVolume); the app binds it to the audio system.
  static inline std::function<void(float inVolume)> clickSound;
  /// Calls clickSound, if bound, with soundVolume clamped to [0, 1].
  static void PlayClickSound();

  WidgetSystem();
  ~WidgetSystem() override;
  WidgetSystem(const WidgetSystem&) = delete;
  WidgetSystem& operator=(const WidgetSystem&) = delete;

  /// The most recently constructed system that still lives, or null.
  static WidgetSystem* Current();

  void SceneLoaded(Scene& inScene) override;
  void SceneUnloading(Scene& inScene) override;

  /// Called by widgets as they are shown and hidden.
  void Register(Widget& inWidget);
  void Unregister(Widget& inWidget);

  /// Draws every shown overlay widget in drawing order.
  void DrawOverlay(Canvas& inCanvas);
  /// Draws every shown world-space widget, back to front.
  void DrawWorld(Canvas& inCanvas);
  /// Draws the world-space widgets whose depth z satisfies inNearZ <= z < inFarZ, back to front.
  void DrawWorld(Canvas& inCanvas, float inNearZ, float inFarZ);

  /// Routes one touch (display pixels from the top-left). True when the touch belongs to a widget.
  bool Pointer(int inFingerId, PointerPhase inPhase, float inX, float inY);
  /// Whether that finger's touch belongs to a widget now.
  bool OwnsTouch(int inFingerId) const;
  /// The top-most shown widget that takes input under the point (overlay first), or null. The pointer
  /// is valid for this frame only.
  Widget* HitTest(float inX, float inY);

  /// Calls inFn(const WidgetInfo&) for every shown overlay widget, in drawing order. inFn must not
  /// show, hide, create or destroy widgets.
  template <class Fn>
  void ForEachActive(Fn&& inFn) {
    Refresh();
    for (const Item& item : m_Overlay) inFn(Describe(item));
  }
  /// The first shown overlay widget of that name in drawing order, or null (valid for this frame).
  Widget* FindActive(std::string_view inName);

  /// Registered widgets (shown or not yet pruned).
  size_t RegisteredCount() const { return m_Widgets.size(); }

 private:
  static constexpr int kMaxKeyDepth = 12;
  static constexpr int kMaxTouches = 16;
  struct Item {
    Widget* widget = nullptr;
    WidgetDrawState state;
    uint64_t key[kMaxKeyDepth] = {};
    int keyLength = 0;
  };
  struct Capture {
    int fingerId = 0;
    Ref<Widget> widget;
    bool used = false;
  };

  /// Rebuilds the sorted lists of shown widgets from the registry.
  void Refresh();
  void BuildKey(Item& ioItem);
  static bool DrawsBefore(const Item& inA, const Item& inB);
  static WidgetInfo Describe(const Item& inItem);
  Capture* FindCapture(int inFingerId);

  std::vector<Ref<Widget>> m_Widgets;
  std::vector<Item> m_Overlay;
  std::vector<Item> m_World;
  std::vector<const GameObject*> m_Roots;  // roots of shown widgets, for their creation order
  std::vector<uint32_t> m_RootOrder;
  Scene* m_Scene = nullptr;
  Capture m_Captures[kMaxTouches];
  WidgetSystem* m_Previous = nullptr;
};

}  // namespace tt
