#pragma once
// The toy's pictures, painted by code at start-up: every picture has a name and is drawn at a size
// asked for (square pictures use inSize for both sides; others keep their own proportions with
// inSize as the height). Pictures are anti-aliased and bright.
//
// Names (the sprite names the scene and the widgets use):
//   "BallEyesOpen", "BallEyesHalf", "BallEyesClosed"   a ball face (white ball, to be tinted) with eyes
//   "Bubble"                                           a shiny translucent bubble
//   "ArrowLeft", "ArrowRight", "OptionsButton"         overlay buttons
//   "BulbDim", "BulbLit"                               the light bulb
//   "SplashLogo"                                       the word "Tiltopia", playful and colourful
//   "FingerHint"                                       a finger pressing, ripples round its tip
//   "Comet", "Planet"                                  space pieces
//   "Circle", "Square", "Star", "Glow"                 plain shapes for particles, trails and lights
//   "Ball"                                             the ball alone, no face (near-white, to be tinted)
//   "EyesOpen", "EyesHalf", "EyesClosed"               the face alone (eyes, smile, cheeks), clear
//                                                      elsewhere: the blink frames to lay untinted over
//                                                      a tinted "Ball" (or a sports ball or fruit), so
//                                                      the eye whites stay white. "BallEyes*" = "Ball"
//                                                      with the face on top, for when tinting the eyes
//                                                      along with the ball is acceptable.
//   "LightBulb_Dim", "LightBulb_Lit"                   the same bulbs under the lighting's sprite names
//   "PlanetRinged", "Moon"                             more space pieces
//   "StarGold", "Sparkle"                              a finished gold star (pickups), a four-point glint
//   "MusicNote"                                        a near-white quaver, to be tinted
//   "Cloud", "Sun", "Raindrop", "Snowflake", "Lightning"   weather
//   "Soccerball", "Basketball", "Tennisball", "Baseball", "PingPongball"   sports balls
//   "Apple", "Orange", "Strawberry", "BlueBerry", "Banana"                fruit
//   "Rail", "Gear", "SuctionCup", "Portal", "Mouth", "Grate", "WindLane", "Wheel"   machine pieces
//   "Daisy", "Sunflower", "Tulip", "Grass", "Tree", "Post", "SignFlower", "SignApple", "Bird",
//   "Hedge", "Petal"                                   the garden
//   "CannonBarrel", "CannonBase", "Nozzle", "Strip", "StaffLine"   the toys' working parts
//   "BackdropBalls", "BackdropBubbles", "BackdropSpace", "BackdropNumbers", "BackdropMusic",
//   "BackdropMachine", "BackdropGarden", "BackdropPinball"   one backdrop per screen
//   "PinFlipper", "PinDiamond", "PinGem", "PinTriangle", "PinCorner", "PinLight", "PinBar", "PinArrow",
//   "PinRainbow", "PinPeg", "PinZoomer"               pinball pieces (near-white, to be tinted)
// Wide pictures (inSize is the height): "SplashLogo" 3 : 1, "Comet" 2 : 1 (head on the right, tail to
// the left: turn it to the direction of travel; the head's centre is at 75% of the width), "Cloud"
// 1.6 : 1, "Rail" 16 : 1, "Mouth" 2.75 : 1, "Grate" 5.6 : 1, "WindLane" 6 : 1, "Tulip" 1 : 2,
// "Grass" 1.2 : 1, "Tree" 0.85 : 1, "Post" 0.17 : 1, "SignFlower" and "SignApple" 1.5 : 1, "Hedge" 1 : 28,
// "CannonBarrel" 0.6 : 1, "Nozzle" 1.67 : 1, "Strip" 1.33 : 1, "StaffLine" 24 : 1, the backdrops 0.586 : 1
// (80 units over the height of a 9 : 16 display).
// Everything else is square. Round bodies fill the picture (radius about 48% of the size).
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
  /// Paints the named picture, inSize pixels high; an empty image for an unknown name or a size below 1.
  /// Pure and repeatable (the same name and size give the same pixels). Cost: all pictures at 256 px
  /// take a fraction of a second in a release build, so painting at start-up is fine; cache the result.
  static Image Paint(std::string_view inName, int inSize);
};

}  // namespace tt
