/*
 * Turns script text into a time-ordered list of commands and replays them against a scripted input
 * backend as game time advances. LoadScript reads the file into memory and passes it to
 * ParseScript, which cuts each line into tokens, checks the time and the command name, and leaves
 * the rest to ParseArguments. ScriptPlayer walks the list with one index that moves forward
 * through repeated Step calls. Touches and tilt go straight to the backend, while screenshot, dump
 * and log commands are collected as pointers into the list, so Append has to drop them before it
 * changes that list.
 */
#include "app/automation/Script.h"

#include "app/DecimalText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>

#include "app/CommandLine.h"

namespace tiltopia::app {
namespace {

// A command time this close above the frame time still counts as due: the frame clock is a
// running sum of 1/fps and drifts by a few ulps.
constexpr double kDueTolerance = 1e-9;

// A view into the line being parsed, so it must not outlive the script text; whatever a command
// keeps is copied into its own strings.
struct Token {
  std::string_view text;
  size_t offset;  // where it starts in the line
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Runs of blanks count as one separator, and a token is never empty, which lets later code call
// front() on one unchecked. A blank line gives an empty list.
std::vector<Token> Split(std::string_view inLine) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < inLine.size()) {
    while (i < inLine.size() && IsSpace(inLine[i])) ++i;
    const size_t start = i;
    while (i < inLine.size() && !IsSpace(inLine[i])) ++i;
    if (i > start) tokens.push_back({inLine.substr(start, i - start), start});
  }
  return tokens;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

/// A decimal from 0 up: digits with an optional fraction ("2", "0.25", ".5", "3."), nothing else.
bool ParseTime(std::string_view s, double& out) {
  // The shape is checked by hand because the number reader also takes a sign and an exponent: "-1"
  // and "1e3" are refused here, as is a second point.
  bool digit = false, dot = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !dot) {
      dot = true;
    } else {
      return false;
    }
  }
  // Catches the empty text and a lone ".", and so makes the front() below valid.
  if (!digit) return false;
  // from_chars wants a digit before the point.
  const std::string text = s.front() == '.' ? "0" + std::string(s) : std::string(s);
  return ParseDecimalText(text, out) && std::isfinite(out);
}

// Unlike a time, a coordinate or tilt value may be negative or have an exponent. The finite check
// is for "inf" and "nan", which from_chars accepts as numbers.
bool ParseFloat(std::string_view s, float& out) {
  if (s.empty()) return false;
  return ParseDecimalText(s, out) && std::isfinite(out);
}

// The first character must be a digit, since from_chars would take "-5" for an int, and negative
// ids belong to taps. A number too large for int comes back as an error code, and "3x" fails
// because reading stops before the end.
bool ParseId(std::string_view s, int& out) {
  if (s.empty() || s.front() < '0' || s.front() > '9') return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc{} && ptr == end;
}

struct VerbName {
  std::string_view name;
  ScriptVerb verb;
};
constexpr VerbName kVerbs[] = {
    {"touch-down", ScriptVerb::TouchDown},
    {"touch-move", ScriptVerb::TouchMove},
    {"touch-up", ScriptVerb::TouchUp},
    {"tap", ScriptVerb::Tap},
    {"tilt", ScriptVerb::Tilt},
    {"screenshot", ScriptVerb::Screenshot},
    {"dump", ScriptVerb::Dump},
    {"log", ScriptVerb::Log},
};

/// Parses one line's arguments (the tokens after the command) into ioCommand; returns the problem,
/// or an empty text when the arguments are good.
std::string ParseArguments(std::string_view inVerbName, std::string_view inRest,
                           const std::vector<Token>& inArgs, ScriptCommand& ioCommand) {
  const std::string verb(inVerbName);
  size_t used = 0;
  // Reads inArgs[used] without a bounds check: callers first make sure there is at least one
  // argument. On success it moves used on, so position() continues with the next token.
  auto id = [&](std::string& outProblem) {
    if (!ParseId(inArgs[used].text, ioCommand.id)) {
      outProblem = "bad finger ID " + Quoted(inArgs[used].text) + ": want a whole number from 0 to " +
                   std::to_string(std::numeric_limits<int>::max());
      return false;
    }
    ++used;
    return true;
  };
  // A position at inArgs[used]: "@NAME" or "X Y". inNeeds is the message for a missing one.
  auto position = [&](const std::string& inNeeds, std::string& outProblem) {
    if (used >= inArgs.size()) {
      outProblem = inNeeds;
      return false;
    }
    const std::string_view first = inArgs[used].text;
    if (first.front() == '@') {
      if (first.size() == 1) {
        outProblem = "bad position \"@\": want X Y or @NAME";
        return false;
      }
      ioCommand.pos.name = std::string(first.substr(1));
      ++used;
      return true;
    }
    // Two tokens are needed from here. For "touch-down 1 5", used is 1 and there are 2 arguments,
    // so Y is missing and the usage message is returned.
    if (used + 1 >= inArgs.size()) {
      outProblem = inNeeds;
      return false;
    }
    for (int k = 0; k < 2; ++k) {
      float& v = k == 0 ? ioCommand.pos.pixels.x : ioCommand.pos.pixels.y;
      if (!ParseFloat(inArgs[used].text, v)) {
        outProblem = "bad number " + Quoted(inArgs[used].text);
        return false;
      }
      ++used;
    }
    return true;
  };

  std::string problem;
  switch (ioCommand.verb) {
    case ScriptVerb::TouchDown:
    case ScriptVerb::TouchMove: {
      const std::string needs = verb + " needs ID and a position";
      if (inArgs.empty()) return needs;
      if (!id(problem) || !position(needs, problem)) return problem;
      break;
    }
    case ScriptVerb::TouchUp:
      if (inArgs.empty()) return "touch-up needs ID";
      if (!id(problem)) return problem;
      break;
    case ScriptVerb::Tap:
      if (!position("tap needs a position", problem)) return problem;
      break;
    case ScriptVerb::Tilt: {
      // Checked up front so the loop below can index three tokens freely; extra ones are caught
      // after the switch.
      if (inArgs.size() < 3) return "tilt needs AX AY AZ";
      float* axes[] = {&ioCommand.tilt.x, &ioCommand.tilt.y, &ioCommand.tilt.z};
      for (float* axis : axes) {
        if (!ParseFloat(inArgs[used].text, *axis)) return "bad number " + Quoted(inArgs[used].text);
        ++used;
      }
      break;
    }
    case ScriptVerb::Screenshot:
    case ScriptVerb::Dump: {
      if (inArgs.empty()) return verb + " needs a file name";
      const std::string_view ext = ioCommand.verb == ScriptVerb::Screenshot ? ".png" : ".json";
      if (!IsOutputFileName(inArgs[0].text, ext)) {
        return verb + " file must end in " + std::string(ext) + ": " + Quoted(inArgs[0].text);
      }
      ioCommand.text = std::string(inArgs[0].text);
      used = 1;
      break;
    }
    case ScriptVerb::Log:
      if (inArgs.empty()) return "log needs a text";
      // Taken from the line itself and not rejoined from tokens, so the spacing inside the text
      // survives. Marking every argument as used keeps the check below from refusing a text of
      // several words.
      ioCommand.text = std::string(inRest);
      used = inArgs.size();
      break;
  }
  // Here used is the index of the first token nobody consumed: "tilt 0 0 1 5" leaves it at 3, and
  // the message quotes "5".
  if (used < inArgs.size()) return "too many arguments for " + verb + ": " + Quoted(inArgs[used].text);
  return {};
}

}  // namespace

ScriptParseResult ParseScript(std::string_view inText, std::string_view inSourceName) {
  ScriptParseResult result;
  // One command a line at most: reserved once, so a long script takes memory in proportion to its
  // lines and is never copied while it grows.
  result.commands.reserve(static_cast<size_t>(std::count(inText.begin(), inText.end(), '\n')) + 1);
  double lastTime = 0;
  std::string lastTimeText;
  int lineNumber = 0;
  size_t start = 0;
  // With <=, an empty text or one ending in a newline gets one last empty line, which is skipped.
  // Without a final newline, end is the text's size, so start passes it and the loop ends.
  while (start <= inText.size()) {
    size_t end = inText.find('\n', start);
    if (end == std::string_view::npos) end = inText.size();
    std::string_view line = inText.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);

    // Commands parsed so far are dropped, so a failed result never carries half a script.
    auto fail = [&](const std::string& inProblem) {
      result.commands.clear();
      result.error = std::string(inSourceName) + ":" + std::to_string(lineNumber) + ": " + inProblem;
      return result;
    };
    const std::vector<Token> tokens = Split(line);
    if (tokens.empty()) continue;

    ScriptCommand command;
    command.line = lineNumber;
    if (!ParseTime(tokens[0].text, command.time) || command.time > kMaxSeconds) {
      return fail("bad time " + Quoted(tokens[0].text) + ": want seconds from 0 to " +
                  std::to_string(static_cast<long>(kMaxSeconds)) + ", like 1.5");
    }
    // Equal times pass. Step stops at the first command that is not due, so an earlier time
    // further down would run late.
    if (command.time < lastTime) {
      return fail("time goes backwards: " + std::string(tokens[0].text) + " after " + lastTimeText);
    }
    if (tokens.size() < 2) return fail("missing command after the time");
    const std::string_view verbName = tokens[1].text;
    const VerbName* found = nullptr;
    for (const VerbName& v : kVerbs) {
      if (v.name == verbName) found = &v;
    }
    if (found == nullptr) return fail("unknown command " + Quoted(verbName));
    command.verb = found->verb;

    const std::vector<Token> args(tokens.begin() + 2, tokens.end());
    std::string_view rest;
    if (!args.empty()) {
      // Offsets count from the start of the line, and cutting the comment off its end does not
      // shift them. In "1 log  hi  there" the first argument is at 7, giving "hi  there".
      rest = line.substr(args.front().offset);
      while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
    }
    if (std::string problem = ParseArguments(verbName, rest, args, command); !problem.empty())
      return fail(problem);

    lastTime = command.time;
    lastTimeText = std::string(tokens[0].text);
    result.commands.push_back(std::move(command));
  }
  return result;
}

ScriptParseResult LoadScript(const std::string& inPath) {
  ScriptParseResult r;
  const auto refuse = [&](const std::string& inWhy) {
    r.error = inPath + ": " + inWhy;
    return r;
  };
  // Opened without blocking, so a pipe that nobody writes to is refused instead of waited on.
  const int fd = ::open(inPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return refuse("cannot read the script (" + std::string(std::strerror(errno)) + ")");
  // Closes the descriptor on every return below, refusals included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks about the open descriptor and not the path, so the file that is checked is the one that
  // is read, even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) return refuse("cannot read the script (" + std::string(std::strerror(errno)) + ")");
  if (S_ISDIR(info.st_mode)) return refuse("is a folder, not a script");
  if (!S_ISREG(info.st_mode)) return refuse("is not a regular file (a device or a pipe), so it is no script");
  if (static_cast<uintmax_t>(info.st_size) > kMaxScriptBytes) {
    return refuse("is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB, too large for a script");
  }
  std::string text;
  text.resize(static_cast<size_t>(info.st_size));
  size_t filled = 0;
  // One read may return less than asked, so it repeats until the size noted above is reached.
  // Bytes appended to the file after that are not read.
  while (filled < text.size()) {
    const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refuse("cannot read the script (" + std::string(std::strerror(errno)) + ")");
    if (got == 0) break;  // the file shrank while being read: what is there is the script
    filled += static_cast<size_t>(got);
  }
  // Cuts off the zero bytes that resize put in the part never filled.
  text.resize(filled);
  return ParseScript(text, inPath);
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> inCommands, std::string inSourceName)
    : m_Commands(std::move(inCommands)), m_Source(std::move(inSourceName)) {
  // Sized once, so stepping never allocates.
  size_t taps = 0, actions = 0;
  for (const ScriptCommand& c : m_Commands) {
    taps += c.verb == ScriptVerb::Tap ? 1 : 0;
    actions += c.verb == ScriptVerb::Screenshot || c.verb == ScriptVerb::Dump || c.verb == ScriptVerb::Log ? 1 : 0;
  }
  m_PendingTapUps.reserve(taps);
  m_TapUpsNow.reserve(taps);
  m_Actions.reserve(actions);
}

void ScriptPlayer::Append(std::vector<ScriptCommand> inCommands) {
  // The insert below may move the commands in memory, and the merge reorders them, so the old
  // pointers must go first.
  m_Actions.clear();
  const auto oldEnd = static_cast<std::ptrdiff_t>(m_Commands.size());
  m_Commands.insert(m_Commands.end(), std::make_move_iterator(inCommands.begin()),
                    std::make_move_iterator(inCommands.end()));
  // Both runs are in time order already: one stable merge of what is still to come.
  std::inplace_merge(m_Commands.begin() + static_cast<std::ptrdiff_t>(m_Next), m_Commands.begin() + oldEnd,
                     m_Commands.end(), [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  // Counts the whole list, commands already run included, which gives an upper limit for the taps
  // waiting at once.
  size_t taps = 0;
  for (const ScriptCommand& c : m_Commands) taps += c.verb == ScriptVerb::Tap ? 1 : 0;
  m_PendingTapUps.reserve(taps);
  m_TapUpsNow.reserve(taps);
  m_Actions.reserve(m_Commands.size());
}

bool ScriptPlayer::Resolve(const ScriptCommand& inCommand, const ScriptResolver& inResolve,
                           tt::Vec2& outPoint, std::string& outError) const {
  if (!inCommand.pos.IsNamed()) {
    outPoint = inCommand.pos.pixels;
    return true;
  }
  std::optional<tt::Vec2> point;
  // An empty resolver is not called, as that would throw; the name then counts as not found.
  if (inResolve) point = inResolve(inCommand.pos.name);
  if (!point) {
    outError = m_Source + ":" + std::to_string(inCommand.line) + ": nothing named " +
               Quoted(inCommand.pos.name) + " is active";
    return false;
  }
  outPoint = *point;
  return true;
}

bool ScriptPlayer::Step(double inNow, tt::ScriptedInputBackend& ioInput, const ScriptResolver& inResolve,
                        std::string& outError) {
  m_Actions.clear();
  // The swap leaves the pending list empty, so taps made below wait for the next call. Lifting
  // these in the same call would put down and up in one frame.
  m_TapUpsNow.swap(m_PendingTapUps);
  for (int finger : m_TapUpsNow) ioInput.TouchUp(finger);
  m_TapUpsNow.clear();

  while (m_Next < m_Commands.size() && m_Commands[m_Next].time <= inNow + kDueTolerance) {
    // The index moves on before the command runs, so one that fails to resolve is not tried again
    // by a later call.
    const ScriptCommand& c = m_Commands[m_Next++];
    tt::Vec2 p;
    switch (c.verb) {
      case ScriptVerb::TouchDown:
        if (!Resolve(c, inResolve, p, outError)) return false;
        ioInput.TouchDown(c.id, p.x, p.y);
        break;
      case ScriptVerb::TouchMove:
        if (!Resolve(c, inResolve, p, outError)) return false;
        ioInput.TouchMove(c.id, p.x, p.y);
        break;
      case ScriptVerb::TouchUp:
        ioInput.TouchUp(c.id);
        break;
      case ScriptVerb::Tap: {
        if (!Resolve(c, inResolve, p, outError)) return false;
        const int finger = m_NextTapFinger;
        // Ids run -1, -2, -3 and so on; at the lowest int another step down would overflow, so
        // they start again at -1.
        m_NextTapFinger = finger == std::numeric_limits<int>::min() ? kFirstTapFinger : finger - 1;
        ioInput.TouchDown(finger, p.x, p.y);
        m_PendingTapUps.push_back(finger);
        break;
      }
      case ScriptVerb::Tilt:
        ioInput.SetTilt(c.tilt);
        break;
      case ScriptVerb::Screenshot:
      case ScriptVerb::Dump:
      case ScriptVerb::Log:
        // The pointer stays good after the return because Step itself never changes m_Commands.
        m_Actions.push_back(&c);
        break;
    }
  }
  return true;
}

}  // namespace tiltopia::app
