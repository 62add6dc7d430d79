#pragma once
// The toy's pictures, painted by code at start-up: every picture has a name and is drawn at a size
// asked for (square pictures use inSize for both sides; others keep their own aspect ratio with
// inSize as the height). Pictures are anti-aliased and bright.
//
// Names (the sprite names the scene and the widgets use):
//   "BallEyesOpen", "BallEyesHalf", "BallEyesClosed"   a ball face (white ball, to be tinted) with eyes
//   "Bubble"                                           a shiny translucent bubble
//   "ArrowLeft", "ArrowRight", "OptionsButton"         overlay buttons
//   "BulbDim", "BulbLit"                               the light bulb
//   "SplashLogo"                                       the word "Tiltopia", playful and colourful
//   "FingerHint"                                       a finger with a swipe arc
//   "Comet", "Planet"                                  space pieces
//   "Circle", "Square", "Star", "Glow"                 plain shapes for particles, trails and lights
// (the list may grow; Names() is the truth).
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/Image.h"

namespace tt {

class ArtKit {
 public:
  /// Every picture name the kit can paint.
  static const std::vector<std::string>& Names();
  static bool Has(std::string_view inName);
  /// Paints the named picture; an empty image for an unknown name.
  static Image Paint(std::string_view inName, int inSize);
};

}  // namespace tt
