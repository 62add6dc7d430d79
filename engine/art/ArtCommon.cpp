// Helpers shared by the art kit's pictures: shadows, shine and rim shading.
#include "engine/art/ArtPieces.h"

namespace tt::art {

// Adds finishing touches for other painters: a shadow goes down before its shape, while shine and
// rim shade blend Atop and so need the body painted first.
void DropShadow(Painter& inOutP, const Shape& inShape, float inDy, float inFeather, float inOpacity) {
  inOutP.Fill(inShape.Moved(0, inDy), Hex(0x1A1030), inFeather, Blend::Over, inOpacity);
}

void Shine(Painter& inOutP, Point inCentre, float inRx, float inRy, float inDegrees, float inOpacity) {
  inOutP.Fill(Shape::Ellipse(inCentre, inRx, inRy, inDegrees),
              Paint::Radial(inCentre, inRx, Hex(0xFFFFFF, 1.f), Hex(0xFFFFFF, 0.35f)), inRy * 0.5f,
              Blend::Atop, inOpacity);
}

void RimShade(Painter& inOutP, Point inCentre, float inRadius, float inOpacity) {
  Paint shade = Paint::Radial(inCentre, inRadius, Hex(0x000000, 0.f), Hex(0x140828, 1.f));
  // Keeps the middle clear: with a radius of 48.5, darkening starts about 30 units out.
  shade.Stop(0.62f, Hex(0x000000, 0.f));
  inOutP.Fill(Shape::Circle(inCentre, inRadius + 1.f), shade, 0.f, Blend::Atop, inOpacity);
}

}  // namespace tt::art
