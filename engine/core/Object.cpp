#include "engine/core/Object.h"

#include <cassert>
#include <cstddef>
#include <vector>

namespace tt {
namespace {

struct Slot {
  Object* target = nullptr;
  uint32_t generation = 0;
};

// Slot 0 is never used, so a zeroed Ref is always empty.
struct SlotTable {
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> freeList;
  size_t live = 0;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (t.freeList.empty()) {
    m_Slot = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
    // Room for every slot to be freed at once, so that destroying never allocates.
    if (t.freeList.capacity() < t.slots.capacity()) t.freeList.reserve(t.slots.capacity());
  } else {
    m_Slot = t.freeList.back();
    t.freeList.pop_back();
  }
  Slot& s = t.slots[m_Slot];
  s.generation += 1;
  if (s.generation == 0) s.generation = 1;  // generation 0 means "never set"
  s.target = this;
  m_Generation = s.generation;
  ++t.live;
}

Object::~Object() {
  SlotTable& t = Table();
  assert(m_Slot < t.slots.size() && t.slots[m_Slot].target == this);
  t.slots[m_Slot].target = nullptr;
  t.freeList.push_back(m_Slot);
  --t.live;
}

Object* Object::Resolve(uint32_t inSlot, uint32_t inGeneration) {
  const SlotTable& t = Table();
  if (inSlot == 0 || inSlot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[inSlot];
  if (s.generation != inGeneration || s.target == nullptr || s.target->IsDestroyed()) return nullptr;
  return s.target;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace tt
