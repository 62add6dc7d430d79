#pragma once
// A picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
// The art kit paints these; drawing turns them into textures; screenshots are written from them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tt {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int inWidth, int inHeight) : m_Width(inWidth), m_Height(inHeight) {
    m_Pixels.resize(static_cast<size_t>(inWidth > 0 ? inWidth : 0) * static_cast<size_t>(inHeight > 0 ? inHeight : 0));
  }

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  bool Empty() const { return m_Pixels.empty(); }

  Rgba8& At(int inX, int inY) { return m_Pixels[static_cast<size_t>(inY) * static_cast<size_t>(m_Width) + static_cast<size_t>(inX)]; }
  const Rgba8& At(int inX, int inY) const {
    return m_Pixels[static_cast<size_t>(inY) * static_cast<size_t>(m_Width) + static_cast<size_t>(inX)];
  }
  Rgba8* Data() { return m_Pixels.data(); }
  const Rgba8* Data() const { return m_Pixels.data(); }

 private:
  int m_Width = 0;
  int m_Height = 0;
  std::vector<Rgba8> m_Pixels;
};

}  // namespace tt
