#include "engine/render/DamageRegion.h"

#include <algorithm>
#include <limits>

namespace tt {
namespace {

/// Joining costs a pass over every drawing call for each rectangle kept apart, so two boxes join
/// when the join covers no more than this many pixels that neither box needed.
constexpr int64_t kFreeJoin = 4096;

}  // namespace

PixelBox PixelBox::Intersection(const PixelBox& inOther) const {
  return {std::max(x0, inOther.x0), std::max(y0, inOther.y0), std::min(x1, inOther.x1), std::min(y1, inOther.y1)};
}

PixelBox PixelBox::Union(const PixelBox& inOther) const {
  if (Empty()) return inOther;
  if (inOther.Empty()) return *this;
  return {std::min(x0, inOther.x0), std::min(y0, inOther.y0), std::max(x1, inOther.x1), std::max(y1, inOther.y1)};
}

void DamageRegion::Reset(int inWidth, int inHeight) {
  m_Count = 0;
  m_Width = inWidth;
  m_Height = inHeight;
}

void DamageRegion::AddAll() {
  m_Count = 0;
  if (m_Width > 0 && m_Height > 0) m_Rects[m_Count++] = {0, 0, m_Width, m_Height};
}

int64_t DamageRegion::Area() const {
  int64_t area = 0;
  for (int i = 0; i < m_Count; ++i) area += m_Rects[i].Area();
  return area;
}

void DamageRegion::Remove(int inIndex) {
  m_Rects[inIndex] = m_Rects[m_Count - 1];
  --m_Count;
}

void DamageRegion::Settle(int inIndex) {
  for (bool joined = true; joined;) {
    joined = false;
    for (int i = 0; i < m_Count; ++i) {
      if (i == inIndex || !m_Rects[i].Overlaps(m_Rects[inIndex])) continue;
      m_Rects[inIndex] = m_Rects[inIndex].Union(m_Rects[i]);
      // The last rectangle moves into the freed place; keep following the grown one.
      if (inIndex == m_Count - 1) inIndex = i;
      Remove(i);
      joined = true;
      break;
    }
  }
}

void DamageRegion::Add(const PixelBox& inBox) {
  const PixelBox box = inBox.Intersection({0, 0, m_Width, m_Height});
  if (box.Empty()) return;
  int best = -1;
  int64_t bestWaste = std::numeric_limits<int64_t>::max();
  for (int i = 0; i < m_Count; ++i) {
    const PixelBox& r = m_Rects[i];
    if (box.x0 >= r.x0 && box.y0 >= r.y0 && box.x1 <= r.x1 && box.y1 <= r.y1) return;  // already inside
    const int64_t waste = r.Union(box).Area() - r.Area() - box.Area() + r.Intersection(box).Area();
    if (waste < bestWaste) {
      bestWaste = waste;
      best = i;
    }
  }
  if (best < 0 || (bestWaste > kFreeJoin && m_Count < kMaxRects)) {
    m_Rects[m_Count] = box;
    ++m_Count;
    Settle(m_Count - 1);
    return;
  }
  m_Rects[best] = m_Rects[best].Union(box);
  Settle(best);
}

void DamageRegion::Add(const DamageRegion& inOther) {
  for (const PixelBox& r : inOther.Rects()) Add(r);
}

}  // namespace tt
