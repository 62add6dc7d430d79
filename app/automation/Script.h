#pragma once
// The automation script: scripted touches, tilt and app actions at given game times, read from a
// text file, and the player that runs them frame by frame.
//
// Format: one command a line, "T COMMAND ARGS", T in game seconds (a decimal from 0 to 10000000,
// like 1.5), the lines in time order (equal times run in file order); "#" starts a comment, whole
// line or trailing (so a log text or file name cannot hold one); blank lines are ignored. Commands:
//   touch-down ID POS     finger ID goes down at POS
//   touch-move ID POS     finger ID moves to POS
//   touch-up ID           finger ID lifts where it is
//   tap POS               a finger goes down at POS in this frame and lifts in the next
//   tilt AX AY AZ         the accelerometer, g in device axes, held until the next tilt
//   screenshot FILE.png   the app saves a picture of the display
//   dump FILE.json        the app writes its state dump
//   log TEXT              the app writes TEXT (the rest of the line) to the log
// POS is "X Y", display pixels from the top-left corner, or "@NAME", a thing the app finds by name
// when the command runs. ID is a finger's number, a whole number from 0 to 2147483647.
// A command runs in the first frame whose game time is at or after its T.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ScriptedInputBackend.h"
#include "engine/math/Vec3.h"

namespace tiltopia::app {

enum class ScriptVerb { TouchDown, TouchMove, TouchUp, Tap, Tilt, Screenshot, Dump, Log };

/// A display point, or the name of something whose point is found when the command runs.
struct ScriptPosition {
  tt::Vec2 pixels;
  std::string name;  // empty for a point in pixels
  bool IsNamed() const { return !name.empty(); }
};

struct ScriptCommand {
  double time = 0;  // game seconds
  ScriptVerb verb = ScriptVerb::Log;
  int id = 0;          // finger (touch-down, touch-move, touch-up)
  ScriptPosition pos;  // touch-down, touch-move, tap
  tt::Vec3 tilt;       // tilt, g
  std::string text;    // file name (screenshot, dump) or log text
  int line = 0;        // 1-based line in the script
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::string error;  // "SOURCE:LINE: what is wrong"; empty when the script is good
  bool ok() const { return error.empty(); }
};

/// Parses a whole script; inSourceName is how messages name it (the path as the user gave it).
/// Any bad line fails the whole script with a message for the first one.
ScriptParseResult ParseScript(std::string_view inText, std::string_view inSourceName);
/// Largest script file read, bytes: far more than hours of scripted play take.
inline constexpr size_t kMaxScriptBytes = size_t{64} << 20;
/// Reads and parses a script file. Only a regular file of at most kMaxScriptBytes is read (a device
/// would be read for ever, a pipe with no writer would hang, a folder is no script); anything else,
/// or an unreadable file, gives a message that starts with "PATH: ".
ScriptParseResult LoadScript(const std::string& inPath);

/// Finds the display point of a named thing at the moment a command runs; nothing when there is
/// no such thing.
using ScriptResolver = std::function<std::optional<tt::Vec2>(std::string_view inName)>;

/// Runs a parsed script, one call per frame. Touch and tilt commands go to a ScriptedInputBackend;
/// screenshot, dump and log commands come back to the app, which performs them.
class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptCommand> inCommands, std::string inSourceName);

  /// Runs what is due in the frame that will have game time inNow (seconds): first the lifts of the
  /// previous frame's taps, then every command with time <= inNow (a hair of rounding allowed, so a
  /// command at 0.5 runs in frame 30 at 60 fps even if the summed clock reads 0.49999...).
  /// Returns false, with outError set ("SOURCE:LINE: ..."), when a @NAME cannot be resolved; the
  /// run should stop then. The app actions due are in Actions() until the next call.
  bool Step(double inNow, tt::ScriptedInputBackend& ioInput, const ScriptResolver& inResolve,
            std::string& outError);
  /// Screenshot, dump and log commands that came due in the last Step, in script order.
  const std::vector<const ScriptCommand*>& Actions() const { return m_Actions; }
  /// Adds commands to those still to come, keeping time order (a new command runs after the old
  /// ones of the same time). Call it between frames: it invalidates Actions().
  void Append(std::vector<ScriptCommand> inCommands);
  /// Every command has run and every tap has lifted.
  bool IsFinished() const { return m_Next == m_Commands.size() && m_PendingTapUps.empty(); }
  const std::vector<ScriptCommand>& Commands() const { return m_Commands; }

  /// Finger ids of taps: below every script id, one per tap, so taps never clash with script
  /// fingers or with each other.
  static constexpr int kFirstTapFinger = -1;

 private:
  bool Resolve(const ScriptCommand& inCommand, const ScriptResolver& inResolve, tt::Vec2& outPoint,
               std::string& outError) const;

  std::vector<ScriptCommand> m_Commands;
  std::string m_Source;
  size_t m_Next = 0;
  int m_NextTapFinger = kFirstTapFinger;
  std::vector<int> m_PendingTapUps;
  std::vector<int> m_TapUpsNow;
  std::vector<const ScriptCommand*> m_Actions;
};

}  // namespace tiltopia::app
