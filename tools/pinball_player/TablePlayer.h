#pragma once
// A player for the pinball table: it loads the real play scene in this process (physics, touch
// dispatch, widgets and a silent mixer, no window), pans to the table with the arrow buttons and
// plays it with fingers on the display, reading the table's state between frames to decide when to
// press and to measure what its play earns.
//
// Two styles: Mash (two hands pressing the lower left and lower right at random, as a small child
// bangs on a screen) and Timed (a finger goes down on the side whose bat has a ball within reach,
// and lifts soon after).
#include <string>
#include <vector>

namespace tiltopia::tools {

// Idle: no finger ever touches the table (what the launcher and the table do on their own).
enum class PlayStyle { Mash, Timed, Idle };

struct PlayOptions {
  int width = 1080;
  int height = 1920;
  PlayStyle style = PlayStyle::Mash;
  double seconds = 300.0;
  unsigned long long seed = 1;
  /// The device turned in the screen's plane, in degrees (positive: its top to the left).
  float tiltDegrees = 0.f;
  /// When positive: every this many seconds, each ball's place and the bats' state go to stderr.
  double traceEvery = 0.0;
  /// When set: a folder where a picture of the table (with the colliders' outlines) is written when
  /// a ball is first found at rest, named by the display, style, seed and time.
  std::string restPictures;
};

/// A ball that stayed put on the table, outside the launcher's lane and off the bats.
struct Rest {
  double time = 0.0;  // when it had stayed for the rest limit
  float x = 0.f;      // where, in the table's units (from its middle)
  float y = 0.f;
};

struct PlayReport {
  double seconds = 0.0;
  int presses = 0;         // touches that went down in the flipper band
  int flips = 0;           // times a bat was raised
  int sentUp = 0;          // balls that left the bats' zone upwards
  int upperHalf = 0;       // of those, balls that reached the upper half of the table
  int diamondRow = 0;      // and the row of diamonds
  int leftTable = 0;       // touches that took the view off the table
  int nudges = 0;          // balls stopped on the table that the table bumped loose
  // Time of the first reward of each kind (negative: none came), and how many came.
  double firstDiamondSet = -1, firstMultiball = -1, firstBlinkerSet = -1, firstLevelBar = -1, firstTheme = -1;
  int diamondSets = 0, multiballs = 0, blinkerSets = 0, levelBars = 0, themes = 0;
  /// How often each top diamond lit, in the table's order (left to right).
  std::vector<int> diamondLights;
  std::vector<Rest> rests;
};

/// The rest limit: a ball that moves less than this far in this long has come to rest.
inline constexpr double kRestSeconds = 3.0;
inline constexpr float kRestDistance = 0.6f;

/// Plays the table as the options say; false (with a message in outError) when the scene cannot be
/// played (no table in it, no arrow to reach it).
bool PlayTable(const PlayOptions& inOptions, PlayReport& outReport, std::string& outError);

/// "mash" or "timed".
const char* StyleName(PlayStyle inStyle);

}  // namespace tiltopia::tools
