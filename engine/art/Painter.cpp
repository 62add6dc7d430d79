// The art painter's coverage loop and compositing.
#include "engine/art/Painter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/jobs/JobPool.h"
#include "engine/math/Mathf.h"

namespace tt {
namespace {

// Below this many pixels a pass runs on the calling thread: handing work out costs more than it saves.
constexpr long kParallelPixels = 128 * 128;
// Pixels per share of a pass handed to a worker.
constexpr long kPixelsPerShare = 32 * 1024;

/// Runs inRows(begin, end) over [0, inRowCount): in bands on the workers for a large area, else here.
/// Every pixel is computed the same way whichever thread paints it, so the result never depends on it.
template <typename RowsFn>
void ForRows(int inRowCount, long inPixelsPerRow, const RowsFn& inRows) {
  if (inRowCount <= 0) return;
  if (static_cast<long>(inRowCount) * inPixelsPerRow < kParallelPixels) {
    inRows(0, inRowCount);
    return;
  }
  const int grain = static_cast<int>(std::max<long>(1, kPixelsPerShare / std::max<long>(1, inPixelsPerRow)));
  JobPool::Shared().ParallelFor(inRowCount, grain, [&inRows](int inBegin, int inEnd) { inRows(inBegin, inEnd); });
}

/// 0..1 to 0..255, rounded to nearest with halves up: the same as std::lround(Clamp01(v) * 255.f),
/// without the library call (the product is exact in double, so adding a half and truncating rounds
/// it exactly as lround does).
uint8_t ToByte(float inValue) {
  const float c = Clamp01(inValue);
  if (!(c == c)) return 0;  // NaN: what lround's unspecified result came to as a byte
  return static_cast<uint8_t>(static_cast<int>(static_cast<double>(c * 255.f) + 0.5));
}

}  // namespace

Painter::Painter(int inWidth, int inHeight, float inUnit) : Painter(inWidth, inHeight, inUnit, 0, inHeight) {}

Painter::Painter(int inWidth, int inHeight, float inUnit, int inRowBegin, int inRowEnd)
    : m_Width(std::max(inWidth, 0)), m_Height(std::max(inHeight, 0)), m_Unit(inUnit > 0 ? inUnit : 1.f) {
  m_Row0 = std::clamp(inRowBegin, 0, m_Height);
  m_Row1 = std::clamp(inRowEnd, m_Row0, m_Height);
  m_Pixels.resize(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Row1 - m_Row0));
}

void Painter::Composite(Premul& inOutDst, const Premul& inSrc, float inCoverage, Blend inBlend) {
  const float sa = inSrc.a * inCoverage;
  switch (inBlend) {
    case Blend::Over: {
      const float k = 1.f - sa;
      inOutDst.r = inSrc.r * inCoverage + inOutDst.r * k;
      inOutDst.g = inSrc.g * inCoverage + inOutDst.g * k;
      inOutDst.b = inSrc.b * inCoverage + inOutDst.b * k;
      inOutDst.a = sa + inOutDst.a * k;
      break;
    }
    case Blend::Atop: {
      const float da = inOutDst.a;
      const float k = 1.f - sa;
      inOutDst.r = inSrc.r * inCoverage * da + inOutDst.r * k;
      inOutDst.g = inSrc.g * inCoverage * da + inOutDst.g * k;
      inOutDst.b = inSrc.b * inCoverage * da + inOutDst.b * k;
      break;
    }
    case Blend::Inside:
      inOutDst.r *= sa;
      inOutDst.g *= sa;
      inOutDst.b *= sa;
      inOutDst.a *= sa;
      break;
    case Blend::Erase: {
      const float k = 1.f - sa;
      inOutDst.r *= k;
      inOutDst.g *= k;
      inOutDst.b *= k;
      inOutDst.a *= k;
      break;
    }
  }
}

void Painter::Fill(const Shape& inShape, const Paint& inPaint, float inFeather, Blend inBlend,
                   float inOpacity) {
  if (m_Pixels.empty() || inOpacity <= 0.f) {
    if (inBlend == Blend::Inside) std::fill(m_Pixels.begin(), m_Pixels.end(), Premul{});
    return;
  }
  const float ramp = std::max(1.f, inFeather * m_Unit);  // edge ramp width in pixels
  const bool smooth = ramp > 1.5f;
  const float inv = 1.f / m_Unit;

  // Only Over can paint where nothing is yet; the other blends stay within what is painted already
  // (Inside clears outside the shape, and outside the painted region there is nothing to clear).
  // Tiles are placed from wherever the box starts: a tile is skipped or filled whole only when
  // every pixel in it would come out the same, so the pixels never depend on where the tiles lie
  // (nor on which rows this canvas holds).
  int x0 = 0, y0 = m_Row0, x1 = m_Width, y1 = m_Row1;
  if (inBlend != Blend::Inside) {
    const Box b = inShape.Bounds();
    const float margin = ramp * 0.5f + 1.f;
    x0 = std::max(0, static_cast<int>(std::floor(b.x0 * m_Unit - margin)));
    y0 = std::max(m_Row0, static_cast<int>(std::floor(b.y0 * m_Unit - margin)));
    x1 = std::min(m_Width, static_cast<int>(std::ceil(b.x1 * m_Unit + margin)));
    y1 = std::min(m_Row1, static_cast<int>(std::ceil(b.y1 * m_Unit + margin)));
  }
  if (inBlend == Blend::Over) {
    AddToPainted(x0, y0, x1, y1);
  } else {
    x0 = std::max(x0, m_PaintedX0);
    y0 = std::max(y0, m_PaintedY0);
    x1 = std::min(x1, m_PaintedX1);
    y1 = std::min(y1, m_PaintedY1);
  }
  // Work in 8 × 8 tiles: a distance at the tile's centre that is far beyond the tile's reach means
  // the whole tile is outside (skipped) or inside (no per-pixel distance needed). Distances grow at
  // most one unit per unit moved, so this is exact; the factor 1.5 leaves room for the ellipse's
  // estimate.
  constexpr int kTile = 8;
  const float reach = 1.5f * 0.7072f * static_cast<float>(kTile) + ramp;
  const int tileRows = y1 > y0 ? (y1 - y0 + kTile - 1) / kTile : 0;
  ForRows(tileRows, static_cast<long>(std::max(0, x1 - x0)) * kTile, [&](int inFirstTileRow, int inEndTileRow) {
    for (int ty = y0 + inFirstTileRow * kTile; ty < std::min(y1, y0 + inEndTileRow * kTile); ty += kTile) {
      const int tyEnd = std::min(ty + kTile, y1);
      for (int tx = x0; tx < x1; tx += kTile) {
        const int txEnd = std::min(tx + kTile, x1);
        const Point mid{(static_cast<float>(tx + txEnd) * 0.5f) * inv, (static_cast<float>(ty + tyEnd) * 0.5f) * inv};
        const float dMid = inShape.Distance(mid) * m_Unit;
        if (dMid > reach && inBlend != Blend::Inside) continue;
        const bool allInside = dMid < -reach;
        const bool allOutside = dMid > reach;
        for (int y = ty; y < tyEnd; ++y) {
          Premul* row = Row(y);
          const float py = (static_cast<float>(y) + 0.5f) * inv;
          for (int x = tx; x < txEnd; ++x) {
            const Point p{(static_cast<float>(x) + 0.5f) * inv, py};
            float cover = 1.f;
            if (allOutside) {
              cover = 0.f;
            } else if (!allInside) {
              cover = Clamp01(0.5f - inShape.Distance(p) * m_Unit / ramp);
              if (smooth) cover = cover * cover * (3.f - 2.f * cover);
            }
            if (!(cover > 0.f)) {  // also catches a NaN distance from a degenerate outline
              if (inBlend != Blend::Inside) continue;
              cover = 0.f;
            }
            Premul src = inPaint.At(p);
            src.r *= inOpacity;
            src.g *= inOpacity;
            src.b *= inOpacity;
            src.a *= inOpacity;
            Composite(row[x], src, cover, inBlend);
          }
        }
      }
    }
  });
}

void Painter::Draw(const Painter& inLayer, float inOpacity, Blend inBlend, int inDx, int inDy) {
  assert(&inLayer != this);
  if (&inLayer == this || inLayer.m_Width != m_Width || inLayer.m_Height != m_Height ||
      inLayer.m_Row0 != m_Row0 || inLayer.m_Row1 != m_Row1)
    return;
  // The layer's painted region, moved; only that part can change this canvas (but Inside clears the
  // rest of what is painted here).
  int x0 = std::max(0, inLayer.m_PaintedX0 + inDx);
  int y0 = std::max(m_Row0, inLayer.m_PaintedY0 + inDy);
  int x1 = std::min(m_Width, inLayer.m_PaintedX1 + inDx);
  int y1 = std::min(m_Row1, inLayer.m_PaintedY1 + inDy);
  if (inBlend == Blend::Over) {
    AddToPainted(x0, y0, x1, y1);
  } else if (inBlend == Blend::Inside) {
    x0 = m_PaintedX0;
    y0 = m_PaintedY0;
    x1 = m_PaintedX1;
    y1 = m_PaintedY1;
  } else {
    x0 = std::max(x0, m_PaintedX0);
    y0 = std::max(y0, m_PaintedY0);
    x1 = std::min(x1, m_PaintedX1);
    y1 = std::min(y1, m_PaintedY1);
  }
  if (y0 >= y1 || x0 >= x1) return;
  ForRows(y1 - y0, x1 - x0, [&](int inBegin, int inEnd) {
    for (int y = y0 + inBegin; y < y0 + inEnd; ++y) {
      const int sy = y - inDy;
      Premul* row = Row(y);
      for (int x = x0; x < x1; ++x) {
        const int sx = x - inDx;
        const bool inside = sx >= 0 && sy >= m_Row0 && sx < m_Width && sy < m_Row1;
        const Premul src = inside ? inLayer.At(sx, sy) : Premul{};
        if (src.a <= 0.f && inBlend != Blend::Inside) continue;
        Composite(row[x], src, inOpacity, inBlend);
      }
    }
  });
}

void Painter::Clear() {
  for (int y = m_PaintedY0; y < m_PaintedY1; ++y) {
    Premul* row = Row(y);
    std::fill(row + m_PaintedX0, row + m_PaintedX1, Premul{});
  }
  m_PaintedX0 = m_PaintedY0 = m_PaintedX1 = m_PaintedY1 = 0;
}

void Painter::AddToPainted(int inX0, int inY0, int inX1, int inY1) {
  if (inX0 >= inX1 || inY0 >= inY1) return;
  if (m_PaintedX0 >= m_PaintedX1 || m_PaintedY0 >= m_PaintedY1) {
    m_PaintedX0 = inX0;
    m_PaintedY0 = inY0;
    m_PaintedX1 = inX1;
    m_PaintedY1 = inY1;
    return;
  }
  m_PaintedX0 = std::min(m_PaintedX0, inX0);
  m_PaintedY0 = std::min(m_PaintedY0, inY0);
  m_PaintedX1 = std::max(m_PaintedX1, inX1);
  m_PaintedY1 = std::max(m_PaintedY1, inY1);
}

Image Painter::ToImage() const {
  const int rows = m_Row1 - m_Row0;
  Image out(m_Width, rows);
  // Alpha alone, kept aside for the second pass: it reads the neighbours' alpha while other rows
  // are being written.
  std::vector<uint8_t> alpha(static_cast<size_t>(m_Width) * static_cast<size_t>(rows));
  ForRows(rows, m_Width, [&](int inBegin, int inEnd) {
    for (int y = inBegin; y < inEnd; ++y) {
      for (int x = 0; x < m_Width; ++x) {
        const Premul& p = At(x, m_Row0 + y);
        Rgba8& o = out.At(x, y);
        o.a = ToByte(p.a);
        alpha[static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)] = o.a;
        if (o.a == 0) {
          o = {};
          continue;
        }
        const float inv = 1.f / p.a;
        o.r = ToByte(p.r * inv);
        o.g = ToByte(p.g * inv);
        o.b = ToByte(p.b * inv);
      }
    }
  });
  // Fully clear pixels next to painted ones take their neighbours' colour (still with alpha 0), so a
  // texture filtered between the two does not pick up a dark fringe. Only clear pixels are written
  // and only painted ones are read, so the bands never touch each other's pixels.
  const auto alphaAt = [&](int inX, int inY) {
    return alpha[static_cast<size_t>(inY) * static_cast<size_t>(m_Width) + static_cast<size_t>(inX)];
  };
  ForRows(rows, m_Width, [&](int inBegin, int inEnd) {
    for (int y = inBegin; y < inEnd; ++y) {
      for (int x = 0; x < m_Width; ++x) {
        if (alphaAt(x, y) != 0) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= m_Width || ny >= rows) continue;
            if (alphaAt(nx, ny) == 0) continue;
            const Rgba8& q = out.At(nx, ny);
            r += q.r;
            g += q.g;
            b += q.b;
            ++n;
          }
        }
        if (n > 0)
          out.At(x, y) = {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n),
                          0};
      }
    }
  });
  return out;
}

}  // namespace tt
