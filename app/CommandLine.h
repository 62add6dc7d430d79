#pragma once
// The command line of the tiltopia executable. Parsing never exits the process: it returns what to
// do, and the message to print when the command line is wrong (exit status 2).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace tiltopia::app {

struct Options {
  bool headless = false;
  std::optional<double> seconds;  // game seconds to run, then exit 0 (headless default: 2)
  int fps = 60;                   // fixed frame rate when headless
  uint64_t seed = 1;
  std::string prefsFile;          // the settings file itself; empty = the default location
  int displayWidth = 0;           // --display WxH; 0 = the window's size (1080x1920 headless)
  int displayHeight = 0;
  std::string scriptFile;         // scripted input (automation)
  std::string screenshotFile;     // a PNG of the last frame, written at the end of the run
  std::string dumpFile;           // the state dump, written at the end of the run
  bool showColliders = false;     // draw every collider's outline over the frame (F3 in a window)
  bool verbose = false;           // developers' log lines too
  std::string recordAudioFile;    // the mix, written as a WAV file while the toy runs
  tt::PresentPath present = tt::PresentPath::Automatic;  // how a window shows its frames
  std::string language;           // --language CODE: the language of this run; empty = the settings'
  std::string sceneName = "Scene";  // the scene to load (not on the command line: tests set it)
  bool showHelp = false;
  bool showVersion = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
  bool ok() const { return error.empty(); }
};

/// The longest run --seconds asks for (and the latest time a script line may have).
inline constexpr double kMaxSeconds = 1e7;

ParseResult ParseCommandLine(const std::vector<std::string>& inArgs);
/// Whether inName names a file of that extension (".png", lower case): the name after the last '/'
/// has something before the extension, which may be in any case. One rule for the options and for
/// the script's commands.
bool IsOutputFileName(std::string_view inName, std::string_view inExtension);
/// What is wrong with a settings path ("needs a file name", "wants a file, not the folder ..."),
/// empty when it is good. The same for --prefs and TILTOPIA_PREFS.
std::string PrefsPathProblem(const std::string& inPath);
std::string HelpText();
std::string VersionText();

}  // namespace tiltopia::app
