#pragma once
// Writes a random play script for the app's automation interface: up to five fingers that go down,
// wander (sometimes far off the display) and lift, taps and slider drags on the widgets the app
// showed in its probe runs (arrows, light bulb, settings button, the settings panel, the gates),
// tilts from upright through flat to upside down plus readings no sensor should give, and a state
// dump at a fixed interval. The same seed gives the same script.
#include <cstdint>
#include <string>
#include <vector>

namespace monkey {

/// A widget the probe runs saw, in display pixels from the top-left.
struct Target {
  std::string name;
  std::string kind;  // "button", "slider", "checkbox"
  float x = 0, y = 0, w = 0, h = 0;
};

struct ScriptPlan {
  double seconds = 30.0;       // simulated time of the run
  double dumpEvery = 1.5;      // seconds between dumps
  int displayWidth = 1080;
  int displayHeight = 1920;
  std::string dumpPrefix;      // dump k goes to dumpPrefix + k + ".json"
  std::vector<Target> targets; // what can be tapped
};

class PlayScriptWriter {
 public:
  static constexpr int kMaxFingers = 5;

  /// The script text; outDumps receives the paths of the dumps it asks for, in order.
  static std::string Write(const ScriptPlan& inPlan, uint64_t inSeed, std::vector<std::string>& outDumps);
};

}  // namespace monkey
