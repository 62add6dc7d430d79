#pragma once
// A mesh seen from the front, drawn as a shaded 2D shape in its material's colour: a sphere as a disc
// lit from the upper left with a soft highlight, a box as a rectangle with a subtle bevel, a quad as a
// flat rectangle. A material's main texture replaces the shape's own picture (a sphere keeps its
// highlight). The unit mesh is 1 world unit across, scaled by the object's world scale (x wide, y
// tall) and turned by its world rotation: about z it turns, about its own x or y axis it is
// foreshortened like any flat picture (see ScreenAxesOf). A sphere always faces the camera.
#include "engine/render/Drawable.h"
#include "engine/render/TextureCache.h"

namespace tt {

enum class MeshKind { Sphere, Box, Quad };

class MeshRenderer : public Drawable, public MaterialSlot {
 public:
  MeshKind mesh = MeshKind::Sphere;

  MeshRenderer() = default;
  explicit MeshRenderer(MeshKind inMesh) : mesh(inMesh) {}

  void Draw(const DrawContext& inContext) override;

 private:
  PictureMemo m_Body;
  PictureMemo m_Highlight;
};

}  // namespace tt
