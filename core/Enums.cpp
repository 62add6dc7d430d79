/*
 * Turns the play-object enumerations into text and finds the spawn settings of a concrete ball
 * colour. Each ToString overload passes its value as a plain number to Lookup, which uses it as an
 * index into a name table and falls back to decimal digits. The colour table is searched by its
 * colour field instead, so its row order carries no meaning.
 */
#include "core/Enums.h"

#include <array>
#include <charconv>

namespace tiltopia {
namespace {

// Text for values outside an enumeration; one buffer per call site is enough for the dump, which
// copies the text at once.
std::string_view Number(int32_t inValue) {
  // The longest value, -2147483648, takes 11 characters, so the conversion always fits. The
  // returned view lasts only until the next out-of-range value is converted on the same thread,
  // because all the overloads share this buffer.
  thread_local std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), inValue);
  return {buffer.data(), static_cast<size_t>(result.ptr - buffer.data())};
}

template <size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& inNames, int32_t inValue) {
  // The sign is tested before the cast, which would turn a negative into a huge index. With the
  // nine colour names, 8 gives "Reflective" while 9 and -1 come back as digits.
  if (inValue >= 0 && static_cast<size_t>(inValue) < N) return inNames[static_cast<size_t>(inValue)];
  return Number(inValue);
}

// In these name tables position is the enumerator's value, so a new name goes at its number; a
// missing one would leave an empty text at the end without a compile error.
constexpr std::array<std::string_view, 9> kBallColors = {"None",  "Red",    "Orange", "Yellow",    "Green",
                                                         "Blue",  "Purple", "Rnd",    "Reflective"};
constexpr std::array<std::string_view, 11> kObjectTypes = {"Ball",   "Bubble",    "Fruit",     "Planet",
                                                           "Comet",  "SunBeam",   "Sports",    "Avatar",
                                                           "MusicNote", "StaffNote", "Pinball"};
constexpr std::array<std::string_view, 26> kSpawnTypes = {
    "None",         "RandomBall", "RedBall",    "OrangeBall",  "YellowBall",       "GreenBall", "BlueBall",
    "PurpleBall",   "Bubble",     "RandomPlanet", "Comet",     "Star",             "SunBeam",   "RandomFruit",
    "Apple",        "Orange",     "Strawberry", "BlueBerry",   "RandomSportsBall", "Basketball", "Baseball",
    "Soccerball",   "PingPongball", "Tennisball", "BubbleCannon", "PinBall"};
constexpr std::array<std::string_view, 3> kInstruments = {"A", "B", "C"};

// For Red to Purple the palette index is the enumerator's value less one: Green is 4 and uses
// entry 3. Reflective has no entry, so test for -1 before indexing the palette.
constexpr std::array<BallColorInfo, 7> kBallColorTable = {{
    {BallColor::Red, 0, "Red Ball", 10, 7.f},
    {BallColor::Orange, 1, "Orange Ball", 11, 6.5f},
    {BallColor::Yellow, 2, "Yellow Ball", 12, 6.f},
    {BallColor::Green, 3, "Green Ball", 13, 5.5f},
    {BallColor::Blue, 4, "Blue Ball", 14, 5.f},
    {BallColor::Purple, 5, "Purple Ball", 15, 4.5f},
    {BallColor::Reflective, -1, "PinBall", 25, 6.5f},
}};

}  // namespace

std::string_view ToString(BallColor inValue) { return Lookup(kBallColors, static_cast<int32_t>(inValue)); }
std::string_view ToString(ObjectType inValue) { return Lookup(kObjectTypes, static_cast<int32_t>(inValue)); }
std::string_view ToString(SpawnType inValue) { return Lookup(kSpawnTypes, static_cast<int32_t>(inValue)); }
std::string_view ToString(InstrumentType inValue) { return Lookup(kInstruments, static_cast<int32_t>(inValue)); }

const BallColorInfo* FindBallColorInfo(BallColor inColor) {
  for (const BallColorInfo& row : kBallColorTable) {
    // The row lives in a constant table, so the pointer stays valid for the whole run and is never
    // freed by the caller.
    if (row.color == inColor) return &row;
  }
  return nullptr;
}

}  // namespace tiltopia
