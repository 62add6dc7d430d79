#pragma once
// Base of everything in a scene that can be destroyed (objects and components), and the safe
// reference to it. Every live Object owns a slot in a process-wide table: a slot index plus a
// generation. A Ref<T> stores that pair, never a pointer, so it reads as empty as soon as its target
// is destroyed (destruction is deferred to the end of the frame, but a destroyed thing counts as
// missing at once). Main thread only.
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "engine/memory/BlockPool.h"

namespace tt {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects and components come and go all through play (every spawned ball is a fresh copy of
  // its template): their memory is recycled, so a steady frame asks the C allocator for nothing.
  static void* operator new(std::size_t inSize) { return BlockPool::Allocate(inSize); }
  static void operator delete(void* inBlock) { BlockPool::Free(inBlock); }

  /// True from the moment Destroy() is asked for this thing (or an ancestor), until it is deleted.
  bool IsDestroyed() const { return m_Destroyed; }
  uint32_t SlotIndex() const { return m_Slot; }
  uint32_t SlotGeneration() const { return m_Generation; }

  /// The live object in a slot, or null when the slot was freed, reused or marked destroyed.
  static Object* Resolve(uint32_t inSlot, uint32_t inGeneration);
  /// Number of live objects in the table (tests and leak checks).
  static size_t LiveCount();

 protected:
  friend class Scene;
  void MarkDestroyed() { m_Destroyed = true; }

 private:
  uint32_t m_Slot = 0;
  uint32_t m_Generation = 0;
  bool m_Destroyed = false;
};

/// A safe reference to an Object of type T: empty by default, empty once its target is destroyed.
/// Copying is cheap (two integers). Get() gives a pointer that is valid for the current frame only.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit by design, like a pointer
  Ref(T* inTarget) {      // NOLINT: implicit by design, like a pointer
    if (inTarget != nullptr) {
      m_Slot = inTarget->SlotIndex();
      m_Generation = inTarget->SlotGeneration();
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& inOther)  // NOLINT: a reference to a derived thing is a reference to its base
      : m_Slot(inOther.m_Slot), m_Generation(inOther.m_Generation) {}

  /// The target, or null when it is gone. Do not keep the pointer past the current frame.
  T* Get() const { return static_cast<T*>(Object::Resolve(m_Slot, m_Generation)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  void Reset() { m_Slot = m_Generation = 0; }

  /// Same target (both empty compares equal only if both were never set or both point at one slot).
  bool operator==(const Ref& o) const { return m_Slot == o.m_Slot && m_Generation == o.m_Generation; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  template <class U>
  friend class Ref;
  uint32_t m_Slot = 0;
  uint32_t m_Generation = 0;
};

}  // namespace tt
