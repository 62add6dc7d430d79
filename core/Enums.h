#pragma once
// The shared vocabulary of play objects: the four enumerations held by number in scene data, and
// the per-colour table the spawner applies to a new ball. Values are fixed: scene data stores them.
#include <cstdint>
#include <string_view>

namespace tiltopia {

enum class BallColor : int32_t {
  None = 0,
  Red = 1,
  Orange = 2,
  Yellow = 3,
  Green = 4,
  Blue = 5,
  Purple = 6,
  Rnd = 7,
  Reflective = 8,
};

enum class ObjectType : int32_t {
  Ball = 0,
  Bubble = 1,
  Fruit = 2,
  Planet = 3,
  Comet = 4,
  SunBeam = 5,
  Sports = 6,
  Avatar = 7,
  MusicNote = 8,
  StaffNote = 9,
  Pinball = 10,
};

enum class SpawnType : int32_t {
  None = 0,
  RandomBall = 1,
  RedBall = 2,
  OrangeBall = 3,
  YellowBall = 4,
  GreenBall = 5,
  BlueBall = 6,
  PurpleBall = 7,
  Bubble = 8,
  RandomPlanet = 9,
  Comet = 10,
  Star = 11,
  SunBeam = 12,
  RandomFruit = 13,
  Apple = 14,
  Orange = 15,
  Strawberry = 16,
  BlueBerry = 17,
  RandomSportsBall = 18,
  Basketball = 19,
  Baseball = 20,
  Soccerball = 21,
  PingPongball = 22,
  Tennisball = 23,
  BubbleCannon = 24,
  PinBall = 25,
};

enum class InstrumentType : int32_t { A = 0, B = 1, C = 2 };

/// The enumeration's own name ("Rnd", "RedBall", ...); a value outside the enumeration gives its
/// number in decimal (scene data may hold any 32-bit value).
std::string_view ToString(BallColor inValue);
std::string_view ToString(ObjectType inValue);
std::string_view ToString(SpawnType inValue);
std::string_view ToString(InstrumentType inValue);

/// What the spawner applies to a new ball of a concrete colour (Red to Purple, and Reflective).
struct BallColorInfo {
  BallColor color;
  int paletteIndex;  // entry of GameColors; -1 for the fixed silver of Reflective
  std::string_view objectName;
  int layer;
  float size;  // the default uniform scale
};

/// The table row of a concrete colour, or null for None, Rnd and out-of-range values.
const BallColorInfo* FindBallColorInfo(BallColor inColor);

/// The silver of the pinball, 8-bit (200, 200, 220, 255).
inline constexpr uint8_t kReflectiveRgba[4] = {200, 200, 220, 255};

}  // namespace tiltopia
