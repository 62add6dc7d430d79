// The ball and its face. The ball is near-white so that the game can tint it to any palette colour;
// the face is a separate overlay (eyes, smile, cheeks) so that tinting the ball leaves the eyes white.
// The three eye states share one layout, so swapping blink frames moves nothing else.
#include "engine/art/ArtPieces.h"

namespace tt::art {
namespace {

constexpr Point kCentre{50, 50};
constexpr float kRadius = 48.5f;

struct EyeLayout {
  float x, y;
};
constexpr EyeLayout kEyes[2] = {{33.f, 42.f}, {67.f, 42.f}};
constexpr float kEyeRx = 13.f;
constexpr float kEyeRy = 16.5f;
constexpr float kOutline = 2.4f;

void OpenEye(Painter& inOutP, EyeLayout inEye) {
  const Point c{inEye.x, inEye.y};
  const Shape white = Shape::Ellipse(c, kEyeRx, kEyeRy);
  inOutP.Fill(white.Grown(kOutline), kInk);
  inOutP.Fill(white,
              Paint::Linear({0, inEye.y - kEyeRy}, {0, inEye.y + kEyeRy}, Hex(0xFFFFFF), Hex(0xE4E6F2)));
  // The pupil looks a little down and inwards, towards whoever is holding the toy.
  const float lookX = inEye.x < 50 ? 2.f : -0.5f;
  const Point pupil{inEye.x + lookX, inEye.y + 3.5f};
  inOutP.Fill(Shape::Circle(pupil, 9.5f), Paint::Radial({pupil.x, pupil.y + 3}, 10.f, Hex(0x4F3F85), kInk),
              0.f, Blend::Atop);
  inOutP.Fill(Shape::Circle({pupil.x - 3.f, pupil.y - 3.6f}, 3.4f), Hex(0xFFFFFF), 0.f, Blend::Atop);
  inOutP.Fill(Shape::Circle({pupil.x + 3.2f, pupil.y + 3.f}, 1.6f), Hex(0xFFFFFF), 0.f, Blend::Atop, 0.9f);
}

void HalfEye(Painter& inOutP, EyeLayout inEye) {
  // The open eye with its upper half under a drowsy lid; the lid itself is left clear so the ball's
  // own colour shows through, whatever the tint.
  Painter eye = inOutP.Layer();
  OpenEye(eye, inEye);
  constexpr float kLidR = 22.f;
  const Point lidCentre{inEye.x, inEye.y - 1.f - kLidR};
  eye.Fill(Shape::Circle(lidCentre, kLidR), Hex(0x000000), 0.f, Blend::Erase);
  inOutP.Draw(eye);
  inOutP.Fill(Shape::Arc(lidCentre, kLidR, 52.f, 128.f, kOutline * 1.5f), kInk);
}

void ClosedEye(Painter& inOutP, EyeLayout inEye) {
  // A happy closed eye: a curve bowing downwards with two small lashes at the outer side.
  const Point c{inEye.x, inEye.y - 2.f};
  inOutP.Fill(Shape::Arc(c, 10.5f, 20.f, 160.f, kOutline * 1.7f), kInk);
  const float side = inEye.x < 50 ? -1.f : 1.f;
  const Point outer{c.x + side * 10.5f * 0.94f, c.y + 10.5f * 0.34f};
  inOutP.Fill(Shape::Line(outer, {outer.x + side * 3.5f, outer.y - 3.f}, kOutline), kInk);
}

}  // namespace

void PaintBall(Painter& inOutP) {
  const Shape body = Shape::Circle(kCentre, kRadius);
  Paint base = Paint::Radial({36, 32}, 72.f, Hex(0xFFFFFF), Hex(0xA8A6B8));
  base.Stop(0.35f, Hex(0xF8F8FC)).Stop(0.8f, Hex(0xCFCEDA));
  inOutP.Fill(body, base);
  RimShade(inOutP, kCentre, kRadius, 0.18f);
  // Light bounced up from the floor keeps the lower rim from looking flat.
  inOutP.Fill(Shape::Ellipse({56, 84}, 26.f, 9.f, -8.f), Hex(0xFFFFFF), 8.f, Blend::Atop, 0.35f);
  Shine(inOutP, {32, 24}, 14.f, 8.f, -35.f, 0.9f);
  inOutP.Fill(Shape::Circle({50, 15}, 2.2f), Hex(0xFFFFFF), 0.8f, Blend::Atop, 0.8f);
}

void PaintFace(Painter& inOutP, Eyes inEyes) {
  for (const EyeLayout& eye : kEyes) {
    switch (inEyes) {
      case Eyes::Open:
        OpenEye(inOutP, eye);
        break;
      case Eyes::Half:
        HalfEye(inOutP, eye);
        break;
      case Eyes::Closed:
        ClosedEye(inOutP, eye);
        break;
    }
  }
  // Rosy cheeks and a small smile, the same in every frame.
  inOutP.Fill(Shape::Ellipse({19, 64}, 7.f, 4.2f), Hex(0xFF6F91), 2.5f, Blend::Over, 0.45f);
  inOutP.Fill(Shape::Ellipse({81, 64}, 7.f, 4.2f), Hex(0xFF6F91), 2.5f, Blend::Over, 0.45f);
  inOutP.Fill(Shape::Arc({50, 61}, 7.f, 30.f, 150.f, kOutline * 1.3f), kInk);
}

}  // namespace tt::art
