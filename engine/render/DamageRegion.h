#pragma once
// The part of a frame that has to be drawn again: a few disjoint rectangles of display pixels. Boxes
// are added one by one; each joins the rectangle it costs least to grow, or starts a rectangle of its
// own while there is room and joining would cover many pixels that need no drawing. Rectangles that
// come to overlap are joined, so no pixel is drawn twice. Holds its rectangles in place (no heap).
#include <array>
#include <cstdint>
#include <span>

namespace tt {

/// A box of whole display pixels, x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  int64_t Area() const { return Empty() ? 0 : static_cast<int64_t>(x1 - x0) * (y1 - y0); }
  bool Overlaps(const PixelBox& inOther) const {
    return x0 < inOther.x1 && inOther.x0 < x1 && y0 < inOther.y1 && inOther.y0 < y1;
  }
  PixelBox Intersection(const PixelBox& inOther) const;
  PixelBox Union(const PixelBox& inOther) const;
  bool operator==(const PixelBox&) const = default;
};

class DamageRegion {
 public:
  static constexpr int kMaxRects = 48;

  /// An empty region inside a frame of this size (boxes are clipped to it).
  void Reset(int inWidth, int inHeight);
  /// Adds a box (clipped to the frame; an empty one changes nothing).
  void Add(const PixelBox& inBox);
  /// Adds another region's rectangles.
  void Add(const DamageRegion& inOther);
  /// The whole frame.
  void AddAll();
  bool Empty() const { return m_Count == 0; }
  /// True when the region is the whole frame.
  bool Full() const { return m_Count == 1 && m_Rects[0] == PixelBox{0, 0, m_Width, m_Height}; }
  /// Pixels covered (the rectangles never overlap).
  int64_t Area() const;
  std::span<const PixelBox> Rects() const { return {m_Rects.data(), static_cast<size_t>(m_Count)}; }

 private:
  void Remove(int inIndex);
  /// Joins a rectangle with every one it overlaps, until none do.
  void Settle(int inIndex);

  std::array<PixelBox, kMaxRects> m_Rects{};
  int m_Count = 0;
  int m_Width = 0;
  int m_Height = 0;
};

}  // namespace tt
