/*
 * Turns the program's arguments into a ParseResult in one pass from left to right. Small helpers
 * test the form of each value (number, file name, settings path), while ParseCommandLine holds the
 * ranges and words each message. The first problem ends the pass with an error text, and the
 * options read before it stay in the result. The functions here share no state and print nothing
 * themselves: help and version are recorded as flags, with their texts built by separate
 * functions.
 */
#include "app/CommandLine.h"

#include "app/DecimalText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace tiltopia::app {
namespace {

// The finite test protects the caller's range check: NaN compares false with both s < 0 and s >
// kMaxSeconds, so it would pass as a valid duration.
bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  return ParseDecimalText(s, out) && std::isfinite(out);
}

// Digits alone, from first to last character, for signed and unsigned T alike. A number too large
// for T fails and leaves out as it was: 18446744073709551616 does not fit a uint64_t.
template <class T>
bool ParseWhole(const std::string& s, T& out) {
  // from_chars would take a minus for a signed T, so signs are turned away before it runs; it
  // skips no leading spaces either.
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  // Both halves are needed: "60fps" converts to 60 without an error, but ptr stops at the 'f'
  // instead of the end.
  return ec == std::errc{} && ptr == end;
}

}  // namespace

// inExtension must be given in lower case with its dot, because the name's letters alone are
// folded. "out/Shot.PNG" has the base "Shot.PNG", whose last four characters fold to ".png" and
// match.
bool IsOutputFileName(std::string_view inName, std::string_view inExtension) {
  // The file's own name (after the last '/') needs something before the extension: ".png" alone
  // would be a hidden file nobody asked for. The extension may be in any case ("Shot.PNG").
  const size_t slash = inName.rfind('/');
  const std::string_view base = slash == std::string_view::npos ? inName : inName.substr(slash + 1);
  // Also keeps the subtraction below from wrapping round when the base is shorter than the
  // extension, as with the empty base of "shots/".
  if (base.size() <= inExtension.size()) return false;
  const std::string_view tail = base.substr(base.size() - inExtension.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != inExtension[i]) return false;
  }
  return true;
}

// An empty result means the path is acceptable. Otherwise the text is a sentence ending, worded to
// follow the option's name, as in "--prefs needs a file name".
std::string PrefsPathProblem(const std::string& inPath) {
  // Must come first: back() on an empty string is undefined.
  if (inPath.empty()) return "needs a file name";
  // A path ending in a slash names a folder: the settings would land in a file nobody chose.
  if (inPath.back() == '/') return "wants a file, not the folder '" + inPath + "'";
  return {};
}

// A repeated option overwrites its earlier value, so the last one wins. --help and --version do
// not stop the pass, so a bad argument after them is still an error.
ParseResult ParseCommandLine(const std::vector<std::string>& inArgs) {
  ParseResult r;
  // Returns a copy of r, which lets each check below report and leave in one statement.
  auto fail = [&r](std::string msg) {
    r.error = "tiltopia: " + std::move(msg) + " (try --help)";
    return r;
  };
  for (size_t i = 0; i < inArgs.size(); ++i) {
    std::string arg = inArgs[i];
    std::string value;
    bool hasInlineValue = false;
    // Splits at the first '=', so later ones stay in the value: "--dump=a=b.json" gives
    // "a=b.json". Arguments without the two dashes are left whole, which makes "-h=1" an unknown
    // option.
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInlineValue = true;
    }
    // Without an inline value this moves the loop's own i forward, so the value is not read again
    // as an option; call it once per option. It succeeds on an empty value such as "--fps=", which
    // the caller's checks must then refuse.
    auto next = [&](std::string& out) {
      if (hasInlineValue) {
        out = value;
        return true;
      }
      if (i + 1 >= inArgs.size()) return false;
      out = inArgs[++i];
      return true;
    };
    std::string v;
    // A switch takes no value: "--headless=no" would otherwise run headless all the same.
    const bool isSwitch = arg == "--help" || arg == "-h" || arg == "--version" || arg == "--headless" ||
                          arg == "--colliders" || arg == "--verbose";
    if (isSwitch && hasInlineValue) return fail(arg + " takes no value, not '" + value + "'");
    if (arg == "--help" || arg == "-h") {
      r.options.showHelp = true;
    } else if (arg == "--version") {
      r.options.showVersion = true;
    } else if (arg == "--headless") {
      r.options.headless = true;
    } else if (arg == "--verbose") {
      r.options.verbose = true;
    } else if (arg == "--colliders") {
      r.options.showColliders = true;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!next(v)) return fail("--seconds needs a number of seconds");
      // The parse has to come before the comparisons, which read the s it fills. Both ends are
      // allowed, so 0 is a valid length.
      if (!ParseDouble(v, s) || s < 0 || s > kMaxSeconds) {
        return fail("--seconds wants a number of seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                    ", not '" + v + "'");
      }
      r.options.seconds = s;
    } else if (arg == "--fps") {
      int f = 0;
      if (!next(v)) return fail("--fps needs a frame rate");
      if (!ParseWhole(v, f) || f < 1 || f > 1000) return fail("--fps wants a whole number from 1 to 1000, not '" + v + "'");
      r.options.fps = f;
    } else if (arg == "--seed") {
      uint64_t s = 0;
      if (!next(v)) return fail("--seed needs a number");
      if (!ParseWhole(v, s)) return fail("--seed wants a whole number from 0 to 18446744073709551615, not '" + v + "'");
      r.options.seed = s;
    } else if (arg == "--prefs") {
      if (!next(v)) return fail("--prefs needs the settings file");
      if (const std::string problem = PrefsPathProblem(v); !problem.empty()) return fail("--prefs " + problem);
      r.options.prefsFile = v;
    } else if (arg == "--display") {
      if (!next(v)) return fail("--display needs a size such as 1080x1920");
      const size_t x = v.find('x');
      int w = 0, h = 0;
      // "1080x1920" splits into 1080 and 1920. With a second 'x', as in "1080x1920x2", the height
      // text is "1920x2" and ParseWhole refuses it. The bounds are tested last, once w and h hold
      // parsed numbers.
      if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) || !ParseWhole(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 8192 || h > 8192) {
        return fail("--display wants WIDTHxHEIGHT in pixels (16 to 8192 each), not '" + v + "'");
      }
      r.options.displayWidth = w;
      r.options.displayHeight = h;
    } else if (arg == "--present") {
      if (!next(v)) return fail("--present needs auto, texture or surface");
      const std::optional<tt::PresentPath> path = tt::ParsePresentPath(v);
      if (!path) return fail("--present wants auto, texture or surface, not '" + v + "'");
      r.options.present = *path;
    } else if (arg == "--language") {
      // A code the toy does not speak is not an error: the toy speaks English and says so in the log.
      if (!next(v) || v.empty()) return fail("--language needs a language code such as de or pt-BR");
      r.options.language = v;
    } else if (arg == "--record-audio") {
      if (!next(v) || v.empty()) return fail("--record-audio needs a file name");
      if (!IsOutputFileName(v, ".wav")) return fail("--record-audio wants a .wav file, not '" + v + "'");
      r.options.recordAudioFile = v;
    } else if (arg == "--script" || arg == "--screenshot" || arg == "--dump") {
      const std::string what = arg.substr(2);
      // The three file options share this check; a script may have any extension, while the two
      // output files are held to theirs.
      if (!next(v) || v.empty()) return fail(arg + " needs a file name");
      if (arg == "--screenshot" && !IsOutputFileName(v, ".png")) return fail("--screenshot wants a .png file, not '" + v + "'");
      if (arg == "--dump" && !IsOutputFileName(v, ".json")) return fail("--dump wants a .json file, not '" + v + "'");
      (arg == "--script" ? r.options.scriptFile : arg == "--screenshot" ? r.options.screenshotFile : r.options.dumpFile) = v;
    } else {
      // Quotes the argument as it was typed, since arg has lost any "=value" by now. No value has
      // been fetched on this path, so i still points at it.
      return fail("unknown option '" + inArgs[i] + "'");
    }
  }
  return r;
}

// The defaults are plain text here, so a change elsewhere must be repeated by hand: the 2 seconds
// of a headless run and its 1080x1920 size are set in App.cpp.
std::string HelpText() {
  return "Usage: tiltopia [options]\n"
         "A touch-and-tilt physics toy for small children.\n"
         "\n"
         "  --headless         run without a window (the default where there is no display)\n"
         "  --seconds S        run S seconds of game time, then quit (headless default: 2)\n"
         "  --fps F            fixed frame rate of a headless run (default 60)\n"
         "  --seed N           seed of the random source (default 1)\n"
         "  --display WxH      display size in pixels (headless default 1080x1920)\n"
         "  --script FILE      scripted touches and tilt, one timed command a line (see README)\n"
         "  --screenshot FILE  write a PNG of the last frame at the end of the run\n"
         "  --dump FILE        write the state dump (JSON) at the end of the run\n"
         "  --colliders        draw every collider's outline over the frame (F3 in a window)\n"
         "  --verbose          also log the developers' lines (as TILTOPIA_LOG=debug does)\n"
         "  --record-audio FILE  write what is heard to a WAV file (48 kHz, stereo, 16-bit)\n"
         "  --present PATH     how a window shows its frames: auto (default), texture (a\n"
         "                     streaming texture through SDL's renderer, even a software one)\n"
         "                     or surface (copied into the window's own surface)\n"
         "  --language CODE    speak and write this language for this run (en, de, fr, es, it,\n"
         "                     pt, pt-BR, nl, da, nb, sv, fi, pl, cs, tr); saving the settings\n"
         "                     panel keeps it\n"
         "  --prefs FILE       the settings file to use (default: $TILTOPIA_PREFS, else\n"
         "                     $XDG_CONFIG_HOME/tiltopia/settings.txt or ~/.config/tiltopia/settings.txt)\n"
         "  --version          print the version and quit\n"
         "  --help             print this help and quit\n";
}

std::string VersionText() { return "tiltopia 0.1.0\n"; }

}  // namespace tiltopia::app
