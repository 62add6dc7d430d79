/*
 * Turns the registered widgets of the scene into two sorted draw lists and a routing table for
 * touches. Drawing, hit testing and name lookup each start with Refresh, which prunes dead
 * references, computes the draw state of the shown widgets and sorts them by keys built from their
 * hierarchy paths. Hit testing walks the same lists backwards, so what is drawn last is touched
 * first. Pointer runs that hit test only when a touch begins, then records the finger in a capture
 * slot; later phases go through that slot without another search.
 */
#include "engine/widgets/WidgetSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"

namespace tt {

namespace {

PointerPhase ToPointerPhase(TouchPhase inPhase) {
  switch (inPhase) {
    case TouchPhase::Began: return PointerPhase::Began;
    case TouchPhase::Moved: return PointerPhase::Moved;
    case TouchPhase::Stationary: return PointerPhase::Stationary;
    case TouchPhase::Ended: return PointerPhase::Ended;
    case TouchPhase::Cancelled: return PointerPhase::Cancelled;
  }
  // A value outside the enum ends the touch rather than leaving its capture held.
  return PointerPhase::Cancelled;
}

}  // namespace

void WidgetSystem::ClaimTouchesFrom(InputSystem& ioInput) {
  // The current system is looked up on each touch rather than bound here, so the claim follows
  // whichever system is current; with none, it returns false.
  ioInput.SetTouchClaim([](const Touch& inTouch) {
    WidgetSystem* widgets = WidgetSystem::Current();
    return widgets != nullptr &&
           widgets->Pointer(inTouch.fingerId, ToPointerPhase(inTouch.phase), inTouch.position.x, inTouch.position.y);
  });
}
namespace {

WidgetSystem* gCurrent = nullptr;

constexpr size_t kReserveWidgets = 256;
// The largest index, so a root not found by the scan in Refresh sorts after known roots of equal
// sort order.
constexpr uint32_t kUnknownRoot = 0xffffffffu;

// Packs the sort order above the index, so one integer comparison ranks by sort order first and
// index second. Adding 2^31 moves the signed range to 0..2^32-1 and keeps negatives below zero: -1
// becomes 0x7fffffff and 0 becomes 0x80000000, so order -1 with index 9 still precedes order 0
// with index 0.
uint64_t KeyPart(int inSortOrder, uint32_t inIndex) {
  const uint64_t order = static_cast<uint64_t>(static_cast<int64_t>(inSortOrder) + 0x80000000LL);
  return (order << 32) | inIndex;
}

// An object without a widget ranks as 0, so plain grouping objects still take a place among their
// siblings.
int SortOrderOf(const GameObject& inObject) {
  const Widget* w = inObject.GetComponent<Widget>();
  return w != nullptr ? w->sortOrder : 0;
}

// Linear in the number of siblings, and run on every Refresh for each level below the root that a
// widget's key holds.
uint32_t SiblingIndex(const GameObject& inObject) {
  const Transform* parent = inObject.GetTransform().Parent();
  if (parent == nullptr) return 0;
  const size_t n = parent->ChildCount();
  for (size_t i = 0; i < n; ++i) {
    if (&parent->Child(i) == &inObject.GetTransform()) return static_cast<uint32_t>(i);
  }
  return static_cast<uint32_t>(n);
}

const GameObject& RootOf(const GameObject& inObject) {
  const GameObject* o = &inObject;
  while (o->Parent() != nullptr) o = o->Parent();
  return *o;
}

}  // namespace

void WidgetSystem::PlayClickSound() {
  if (clickSound) clickSound(std::clamp(soundVolume, 0.f, 1.f));
}

WidgetSystem::WidgetSystem() : m_Previous(gCurrent) {
  gCurrent = this;
  m_Widgets.reserve(kReserveWidgets);
  m_Overlay.reserve(kReserveWidgets);
  m_World.reserve(kReserveWidgets);
  m_Roots.reserve(32);
  m_RootOrder.reserve(32);
}

WidgetSystem::~WidgetSystem() {
  if (gCurrent == this) gCurrent = m_Previous;
}

WidgetSystem* WidgetSystem::Current() { return gCurrent; }

void WidgetSystem::SceneLoaded(Scene& inScene) {
  m_Scene = &inScene;
  std::vector<Widget*> found;
  for (const auto& object : inScene.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    found.clear();
    object->GetComponents<Widget>(found);
    // Widgets that already registered when they were enabled are met again here; Register drops
    // the duplicates.
    for (Widget* w : found) {
      if (w->IsShown()) Register(*w);
    }
  }
}

void WidgetSystem::SceneUnloading(Scene& inScene) {
  if (m_Scene == &inScene) m_Scene = nullptr;
  m_Widgets.clear();
  m_Overlay.clear();
  m_World.clear();
  // Captures are blanked without a PointerCancel, so a finger still down is no longer owned and
  // its later phases return false from Pointer.
  for (Capture& c : m_Captures) c = Capture{};
}

void WidgetSystem::Register(Widget& inWidget) {
  const Ref<Widget> ref(&inWidget);
  if (std::find(m_Widgets.begin(), m_Widgets.end(), ref) == m_Widgets.end()) m_Widgets.push_back(ref);
}

void WidgetSystem::Unregister(Widget& inWidget) {
  // Compares slot and generation only, so this works while the widget is already marked destroyed.
  const Ref<Widget> ref(&inWidget);
  auto it = std::find(m_Widgets.begin(), m_Widgets.end(), ref);
  if (it != m_Widgets.end()) m_Widgets.erase(it);
}

void WidgetSystem::Refresh() {
  // Dead references go first, so the loop below can use Get() without a null check.
  m_Widgets.erase(std::remove_if(m_Widgets.begin(), m_Widgets.end(), [](const Ref<Widget>& r) { return !r; }),
                  m_Widgets.end());
  m_Overlay.clear();
  m_World.clear();
  m_Roots.clear();
  for (const Ref<Widget>& ref : m_Widgets) {
    Widget* w = ref.Get();
    if (!w->IsShown()) continue;
    Item item;
    item.widget = w;
    if (!w->ComputeDrawState(item.state)) continue;  // world space with no camera
    (w->worldSpace ? m_World : m_Overlay).push_back(item);
    const GameObject* root = &RootOf(w->GetGameObject());
    if (std::find(m_Roots.begin(), m_Roots.end(), root) == m_Roots.end()) m_Roots.push_back(root);
  }
  // Creation order of the roots: one pass over the scene's objects.
  m_RootOrder.assign(m_Roots.size(), kUnknownRoot);
  if (!m_Roots.empty()) {
    const auto& objects = m_Roots.front()->GetScene().Objects();
    size_t assigned = 0;
    for (size_t i = 0; i < objects.size() && assigned < m_Roots.size(); ++i) {
      if (objects[i]->Parent() != nullptr) continue;
      for (size_t r = 0; r < m_Roots.size(); ++r) {
        if (m_Roots[r] == objects[i].get()) {
          m_RootOrder[r] = static_cast<uint32_t>(i);
          ++assigned;
          break;
        }
      }
    }
  }
  // Keys read m_RootOrder, so they are built after the scan above and before the sorts below.
  for (Item& item : m_Overlay) BuildKey(item);
  for (Item& item : m_World) BuildKey(item);
  std::sort(m_Overlay.begin(), m_Overlay.end(), DrawsBefore);
  std::sort(m_World.begin(), m_World.end(), [](const Item& a, const Item& b) {
    if (a.state.depth != b.state.depth) return a.state.depth > b.state.depth;  // far ones first
    return DrawsBefore(a, b);
  });
}

// The key runs from the root down to the widget, one entry per level. For a root at object index 3
// with sort order 0, and its second child with sort order 2, the child's widget gets {KeyPart(0,
// 3), KeyPart(2, 1)}.
void WidgetSystem::BuildKey(Item& ioItem) {
  // The path from the root down to the widget's object; deeper levels than the key holds are cut.
  const GameObject* path[64];
  int depth = 0;
  for (const GameObject* o = &ioItem.widget->GetGameObject(); o != nullptr && depth < 64; o = o->Parent()) {
    path[depth++] = o;
  }
  const GameObject* root = path[depth - 1];
  uint32_t rootOrder = kUnknownRoot;
  for (size_t r = 0; r < m_Roots.size(); ++r) {
    if (m_Roots[r] == root) rootOrder = m_RootOrder[r];
  }
  ioItem.keyLength = 0;
  for (int level = depth - 1; level >= 0 && ioItem.keyLength < kMaxKeyDepth; --level) {
    const GameObject& o = *path[level];
    const uint32_t index = level == depth - 1 ? rootOrder : SiblingIndex(o);
    ioItem.key[ioItem.keyLength++] = KeyPart(SortOrderOf(o), index);
  }
}

// Compares level by level: the first difference decides, so an object's sort order carries its
// whole subtree with it. {A, B} precedes {A, B, C} because the shorter key is a prefix of the
// longer.
bool WidgetSystem::DrawsBefore(const Item& inA, const Item& inB) {
  const int n = std::min(inA.keyLength, inB.keyLength);
  for (int i = 0; i < n; ++i) {
    if (inA.key[i] != inB.key[i]) return inA.key[i] < inB.key[i];
  }
  if (inA.keyLength != inB.keyLength) return inA.keyLength < inB.keyLength;  // a parent under its children
  // Same object (or a path cut at the key's depth): keep a fixed order.
  return inA.widget->SlotIndex() < inB.widget->SlotIndex();
}

WidgetInfo WidgetSystem::Describe(const Item& inItem) {
  WidgetInfo info;
  info.widget = inItem.widget;
  info.name = inItem.widget->Name();
  info.kind = inItem.widget->Kind();
  info.rect = inItem.state.rect;
  info.hasValue = inItem.widget->ReportValue(info.value);
  info.hasChecked = inItem.widget->ReportChecked(info.checked);
  info.text = inItem.widget->ReportText();
  return info;
}

void WidgetSystem::DrawOverlay(Canvas& inCanvas) {
  Refresh();
  for (const Item& item : m_Overlay) item.widget->Draw(inCanvas, item.state);
}

void WidgetSystem::DrawWorld(Canvas& inCanvas) {
  Refresh();
  for (const Item& item : m_World) item.widget->Draw(inCanvas, item.state);
}

void WidgetSystem::DrawWorld(Canvas& inCanvas, float inNearZ, float inFarZ) {
  Refresh();
  for (const Item& item : m_World) {
    // The range is half-open, so with slices 0 to 10 and 10 to 20 a widget at depth 10 is drawn
    // once, in the second.
    if (item.state.depth >= inNearZ && item.state.depth < inFarZ) item.widget->Draw(inCanvas, item.state);
  }
}

Widget* WidgetSystem::HitTest(float inX, float inY) {
  Refresh();
  for (auto it = m_Overlay.rbegin(); it != m_Overlay.rend(); ++it) {
    // The rectangle Refresh just computed is enough for overlay widgets, which ignore rotation;
    // world-space ones below need ContainsPoint to follow their turn.
    if (it->widget->takesInput && it->widget->HitsInRect(it->state.rect, inX, inY)) return it->widget;
  }
  for (auto it = m_World.rbegin(); it != m_World.rend(); ++it) {
    if (it->widget->takesInput && it->widget->ContainsPoint(inX, inY)) return it->widget;
  }
  return nullptr;
}

Widget* WidgetSystem::FindActive(std::string_view inName) {
  Refresh();
  for (const Item& item : m_Overlay) {
    if (item.widget->Name() == inName) return item.widget;
  }
  return nullptr;
}

WidgetSystem::Capture* WidgetSystem::FindCapture(int inFingerId) {
  for (Capture& c : m_Captures) {
    // The used flag must be checked too: a blank slot has fingerId 0 and would otherwise match a
    // real finger 0.
    if (c.used && c.fingerId == inFingerId) return &c;
  }
  return nullptr;
}

bool WidgetSystem::OwnsTouch(int inFingerId) const {
  for (const Capture& c : m_Captures) {
    if (c.used && c.fingerId == inFingerId) return true;
  }
  return false;
}

bool WidgetSystem::Pointer(int inFingerId, PointerPhase inPhase, float inX, float inY) {
  if (inPhase == PointerPhase::Began) {
    if (Capture* stale = FindCapture(inFingerId)) {  // its end was never seen: cancel it
      Widget* old = stale->widget.Get();
      *stale = Capture{};
      if (old != nullptr && old->IsShown()) old->PointerCancel();
    }
    Widget* hit = HitTest(inX, inY);
    if (hit == nullptr) return false;
    Capture* slot = nullptr;
    for (Capture& c : m_Captures) {
      if (!c.used) {
        slot = &c;
        break;
      }
    }
    if (slot == nullptr) return true;  // more fingers than tracked: kept from the world, nothing else
    *slot = Capture{inFingerId, Ref<Widget>(hit), true};
    hit->PointerDown(inX, inY);
    return true;
  }
  Capture* capture = FindCapture(inFingerId);
  if (capture == nullptr) return false;
  Widget* w = capture->widget.Get();
  // A destroyed or hidden widget gets no call, but the capture stays until the touch ends, so the
  // finger remains claimed.
  if (w != nullptr && !w->IsShown()) w = nullptr;
  switch (inPhase) {
    case PointerPhase::Moved:
      if (w != nullptr) w->PointerMove(inX, inY);
      break;
    case PointerPhase::Stationary:
      break;
    case PointerPhase::Ended:
      *capture = Capture{};  // released first: a callback may start new touches
      if (w != nullptr) w->PointerUp(inX, inY);
      break;
    case PointerPhase::Cancelled:
      *capture = Capture{};
      if (w != nullptr) w->PointerCancel();
      break;
    case PointerPhase::Began:
      break;
  }
  return true;
}

}  // namespace tt
