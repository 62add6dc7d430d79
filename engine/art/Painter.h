#pragma once
// A small anti-aliased vector painter: fills shapes (engine/art/Shape.h) with paints
// (engine/art/Paint.h) on a premultiplied float canvas and hands the result over as a straight RGBA8
// tt::Image. Coordinates are in units of inUnit pixels (a picture is drawn on a 100-unit grid at any
// pixel size), with (0, 0) at the top-left corner of the top-left pixel; pixel centres sit at half
// units of a pixel.
//
// Each fill visits only the pixels of the shape's bounding box, and a pixel's coverage follows from
// the signed distance at its centre: one pixel of ramp for a crisp anti-aliased edge, or a wider ramp
// (inFeather) for soft shadows and glows.
#include <vector>

#include "engine/art/Image.h"
#include "engine/art/Paint.h"
#include "engine/art/Shape.h"

namespace tt {

/// How a fill meets what is already painted (Porter-Duff, on premultiplied colour).
enum class Blend {
  Over,    ///< paint on top
  Atop,    ///< paint on top, but only where something is painted already; keeps the alpha
  Inside,  ///< keep what is painted only where the shape is (scaled by the paint's alpha); clears the rest
  Erase,   ///< remove what is painted where the shape is (scaled by the paint's alpha)
};

class Painter {
 public:
  /// A transparent canvas of inWidth × inHeight pixels; one unit is inUnit pixels.
  Painter(int inWidth, int inHeight, float inUnit);
  /// A canvas that holds only the rows [inRowBegin, inRowEnd) of an inWidth × inHeight picture: it
  /// paints those rows exactly as the whole canvas would, in a fraction of the memory (a picture as
  /// large as the display is painted a band at a time).
  Painter(int inWidth, int inHeight, float inUnit, int inRowBegin, int inRowEnd);
  /// A transparent canvas holding the same rows as this one, for painting a layer to draw onto it.
  Painter Layer() const { return Painter(m_Width, m_Height, m_Unit, m_Row0, m_Row1); }

  /// The whole picture's size, also for a canvas that holds only some of its rows.
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  int RowBegin() const { return m_Row0; }
  int RowEnd() const { return m_Row1; }
  float Unit() const { return m_Unit; }

  /// Fills inShape with inPaint. inFeather (units) widens the edge ramp for soft edges; 0 gives a one
  /// pixel ramp. inOpacity scales the paint's alpha.
  void Fill(const Shape& inShape, const Paint& inPaint, float inFeather = 0.f, Blend inBlend = Blend::Over,
            float inOpacity = 1.f);
  /// Composites another canvas of the same size (and holding the same rows) onto this one, moved by
  /// (inDx, inDy) whole pixels; what would come from rows the layer does not hold is clear.
  /// inLayer is never this canvas itself (large canvases are composited in bands at once).
  void Draw(const Painter& inLayer, float inOpacity = 1.f, Blend inBlend = Blend::Over, int inDx = 0,
            int inDy = 0);

  /// Makes the canvas transparent again (cheap: only the painted region is touched), for reusing one
  /// scratch canvas for several layers.
  void Clear();

  /// A pixel of the rows this canvas holds, in the whole picture's coordinates.
  const Premul& At(int inX, int inY) const {
    return m_Pixels[static_cast<size_t>(inY - m_Row0) * static_cast<size_t>(m_Width) + static_cast<size_t>(inX)];
  }
  /// The rows this canvas holds as straight (not premultiplied) RGBA8, rounded to nearest. Clear pixels that touch
  /// painted ones carry their neighbours' colour at alpha 0 (no dark fringe when filtered); other
  /// clear pixels are all zero.
  Image ToImage() const;

 private:
  static void Composite(Premul& inOutDst, const Premul& inSrc, float inCoverage, Blend inBlend);
  Premul* Row(int inY) { return &m_Pixels[static_cast<size_t>(inY - m_Row0) * static_cast<size_t>(m_Width)]; }
  void AddToPainted(int inX0, int inY0, int inX1, int inY1);

  int m_Width = 0;
  int m_Height = 0;
  float m_Unit = 1;
  int m_Row0 = 0, m_Row1 = 0;  // the rows held: [m_Row0, m_Row1)
  std::vector<Premul> m_Pixels;
  // A pixel rectangle [x0, x1) × [y0, y1) outside which every pixel is clear; empty when x0 >= x1.
  int m_PaintedX0 = 0, m_PaintedY0 = 0, m_PaintedX1 = 0, m_PaintedY1 = 0;
};

}  // namespace tt
