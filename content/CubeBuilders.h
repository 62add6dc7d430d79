#pragma once
// Builders that put the number cube and its letter board into a screen. Positions are local to the
// screen root (the screen is 76.8 units wide, objects sit in the slab around z 0).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace tiltopia {
class BgSprites;
class NumberBox;
}  // namespace tiltopia

namespace tiltopia::content {

/// One step of the cube: the picture on the face, the board's text and colour, the spoken clip.
struct CubeStepDef {
  std::string picture;  // an art kit picture name
  std::string text;     // what the letter board shows
  tt::Color color;      // the board's colour (and the labels' tint)
  std::string voice;    // the spoken word's key (ui/SpokenClips.h); silent when its clip is missing
};

/// A number cube from its defaults: change what differs, then build it.
struct NumberCubeDef {
  tt::Vec3 position{0, -6, 0};  // the cube's centre
  float size = 14.f;            // edge length, world units
  std::vector<CubeStepDef> steps{{"Apple", "1", {0.93f, 0.26f, 0.26f, 1}, "One"},
                                 {"Orange", "2", {1.f, 0.6f, 0.15f, 1}, "Two"},
                                 {"Banana", "3", {0.98f, 0.85f, 0.2f, 1}, "Three"},
                                 {"Strawberry", "4", {0.35f, 0.8f, 0.3f, 1}, "Four"},
                                 {"BlueBerry", "5", {0.25f, 0.5f, 0.95f, 1}, "Five"},
                                 {"Soccerball", "6", {0.62f, 0.35f, 0.9f, 1}, "Six"},
                                 {"Basketball", "7", {0.95f, 0.45f, 0.7f, 1}, "Seven"},
                                 {"Tennisball", "8", {0.2f, 0.75f, 0.75f, 1}, "Eight"},
                                 {"StarGold", "9", {0.95f, 0.7f, 0.1f, 1}, "Nine"},
                                 {"Planet", "10", {0.45f, 0.55f, 0.9f, 1}, "Ten"}};
  /// Remove whatever hits the cube.
  bool shouldDestroyObject = false;
  /// The letter board: the centre of its labels, in rows and columns (its background is a tile
  /// behind the cube).
  bool hasLetterBoard = true;
  tt::Vec3 boardPosition{0, 18, 2};
  int boardRows = 2;
  int boardColumns = 5;
  float boardCell = 8.f;  // world units per label cell
};

/// Builds the cube (and its board, if asked) under inScreen and returns the cube.
NumberBox* AddNumberCube(tt::Scene& inScene, tt::GameObject* inScreen, const NumberCubeDef& inDef = {});

}  // namespace tiltopia::content
