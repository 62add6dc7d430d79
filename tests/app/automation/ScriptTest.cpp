// The automation script: what good lines parse into, the message each bad line gives, and the
// player's timing, taps and name resolution.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/automation/Script.h"
#include "engine/input/InputSystem.h"

namespace tiltopia::app {
namespace {

TEST(ScriptParseTest, GoodLines) {
  const char* text =
      "# a whole-line comment\n"
      "\n"
      "0 touch-down 0 540 960\n"
      "0.25   touch-move 0 @PlayButton   # trailing comment\n"
      "  .5\ttouch-up 0\r\n"
      "0.5 tap -12.5 3e2\n"
      "1 tap @Options\n"
      "2. tilt 0.5 -0.25 1\n"
      "2.5 screenshot out/shot.png\n"
      "2.5 dump state.JSON\n"
      "3 log  hello,   world  # not part of the text\n"
      "   \t  \n";
  const ScriptParseResult r = ParseScript(text, "s.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  // Stops the test here if the count is wrong, because the checks below index the list directly.
  ASSERT_EQ(r.commands.size(), 9u);
  const auto& c = r.commands;

  EXPECT_EQ(c[0].verb, ScriptVerb::TouchDown);
  EXPECT_EQ(c[0].time, 0.0);
  EXPECT_EQ(c[0].id, 0);
  // A position is either a pair of pixels or a name to look up later; IsNamed tells which of the
  // two fields counts.
  EXPECT_FALSE(c[0].pos.IsNamed());
  EXPECT_EQ(c[0].pos.pixels, (tt::Vec2{540, 960}));
  EXPECT_EQ(c[0].line, 3);

  EXPECT_EQ(c[1].verb, ScriptVerb::TouchMove);
  EXPECT_EQ(c[1].time, 0.25);
  EXPECT_EQ(c[1].pos.name, "PlayButton");

  EXPECT_EQ(c[2].verb, ScriptVerb::TouchUp);
  // A time may start with its point, and tabs separate words as spaces do. The carriage return of
  // a Windows line ending must not stick to the finger ID.
  EXPECT_EQ(c[2].time, 0.5);
  EXPECT_EQ(c[2].line, 5);

  EXPECT_EQ(c[3].verb, ScriptVerb::Tap);
  // Coordinates may be negative or use an exponent, so 3e2 is 300. Times are stricter: the table
  // of bad lines refuses 1e3 as a time.
  EXPECT_EQ(c[3].pos.pixels, (tt::Vec2{-12.5f, 300.f}));
  EXPECT_EQ(c[4].pos.name, "Options");

  EXPECT_EQ(c[5].verb, ScriptVerb::Tilt);
  EXPECT_EQ(c[5].time, 2.0);
  EXPECT_EQ(c[5].tilt, (tt::Vec3{0.5f, -0.25f, 1.f}));

  EXPECT_EQ(c[6].verb, ScriptVerb::Screenshot);
  EXPECT_EQ(c[6].text, "out/shot.png");
  EXPECT_EQ(c[7].verb, ScriptVerb::Dump);
  // The file ending is compared without regard to case, while the name is kept as it was written.
  EXPECT_EQ(c[7].text, "state.JSON");
  EXPECT_EQ(c[8].verb, ScriptVerb::Log);
  // The spaces around the text and the trailing comment are cut off, but the spaces inside it
  // stay.
  EXPECT_EQ(c[8].text, "hello,   world");
  EXPECT_EQ(c[8].line, 11);

  // A script without commands is valid and simply does nothing.
  EXPECT_TRUE(ParseScript("", "empty.txt").ok());
  EXPECT_TRUE(ParseScript("1 log a\n1 log b", "same-time.txt").ok());  // equal times are in order
}

TEST(ScriptParseTest, BadLinesFailTheWholeScriptNamingTheLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"3 jump 3", "unknown command \"jump\""},
      {"3 Tap 3 4", "unknown command \"Tap\""},
      {"3", "missing command after the time"},
      {"abc tap 1 2", "bad time \"abc\": want seconds from 0 to 10000000, like 1.5"},
      {"-1 tap 1 2", "bad time \"-1\": want seconds from 0 to 10000000, like 1.5"},
      {"1e3 tap 1 2", "bad time \"1e3\": want seconds from 0 to 10000000, like 1.5"},
      {"1.2.3 tap 1 2", "bad time \"1.2.3\": want seconds from 0 to 10000000, like 1.5"},
      {". tap 1 2", "bad time \".\": want seconds from 0 to 10000000, like 1.5"},
      {"10000000.001 tap 1 2", "bad time \"10000000.001\": want seconds from 0 to 10000000, like 1.5"},
      {"0.5 log earlier", "time goes backwards: 0.5 after 2"},
      {"3 touch-down", "touch-down needs ID and a position"},
      {"3 touch-down 1", "touch-down needs ID and a position"},
      {"3 touch-down 1 10", "touch-down needs ID and a position"},
      {"3 touch-move 1", "touch-move needs ID and a position"},
      {"3 touch-down x 10 20", "bad finger ID \"x\": want a whole number from 0 to 2147483647"},
      {"3 touch-down -1 10 20", "bad finger ID \"-1\": want a whole number from 0 to 2147483647"},
      {"3 touch-down 1.5 10 20", "bad finger ID \"1.5\": want a whole number from 0 to 2147483647"},
      {"3 touch-down 99999999999 10 20", "bad finger ID \"99999999999\": want a whole number from 0 to 2147483647"},
      {"3 touch-down 1 10 twenty", "bad number \"twenty\""},
      {"3 touch-down 1 inf 20", "bad number \"inf\""},
      {"3 touch-down 1 @", "bad position \"@\": want X Y or @NAME"},
      {"3 touch-down 1 @Ball 5", "too many arguments for touch-down: \"5\""},
      {"3 touch-down 1 10 20 30", "too many arguments for touch-down: \"30\""},
      {"3 touch-up", "touch-up needs ID"},
      {"3 touch-up 1 2", "too many arguments for touch-up: \"2\""},
      {"3 tap", "tap needs a position"},
      {"3 tap 5", "tap needs a position"},
      {"3 tap 5 nan", "bad number \"nan\""},
      {"3 tilt 0 -1", "tilt needs AX AY AZ"},
      {"3 tilt 0 down 0", "bad number \"down\""},
      {"3 tilt 0 -1 0 0", "too many arguments for tilt: \"0\""},
      {"3 screenshot", "screenshot needs a file name"},
      {"3 screenshot shot.jpg", "screenshot file must end in .png: \"shot.jpg\""},
      {"3 screenshot .png", "screenshot file must end in .png: \".png\""},
      {"3 screenshot shots/.PNG", "screenshot file must end in .png: \"shots/.PNG\""},
      {"3 dump .json", "dump file must end in .json: \".json\""},
      {"3 screenshot a.png b.png", "too many arguments for screenshot: \"b.png\""},
      {"3 dump", "dump needs a file name"},
      {"3 dump state.txt", "dump file must end in .json: \"state.txt\""},
      {"3 dump # state.json", "dump needs a file name"},
      {"3 log", "log needs a text"},
      {"3 log   # only a comment", "log needs a text"},
  };
  for (const Case& c : cases) {
    // Two good lines first, so the bad one is line 4 and follows time 2.
    const std::string text = std::string("# header\n0 log start\n2 log later\n") + c.line + "\n4 log after\n";
    const ScriptParseResult r = ParseScript(text, "script.txt");
    EXPECT_FALSE(r.ok()) << c.line;
    EXPECT_TRUE(r.commands.empty()) << c.line;
    EXPECT_EQ(r.error, std::string("script.txt:4: ") + c.message) << c.line;
  }
}

TEST(ScriptParseTest, LoadsAFileAndNamesAnUnreadableOne) {
  const std::string path = ::testing::TempDir() + "script_test_load.txt";
  {
    // The inner block closes the stream, and so writes the text out, before LoadScript opens the
    // same path.
    std::ofstream out(path);
    out << "0 tap 1 2\n1 jump\n";
  }
  EXPECT_EQ(LoadScript(path).error, path + ":2: unknown command \"jump\"");
  {
    std::ofstream out(path);
    out << "0 tap 1 2\n";
  }
  EXPECT_TRUE(LoadScript(path).ok());
  std::remove(path.c_str());
  // With the file removed there is no line to name, so the message has the path alone and the
  // system's reason.
  EXPECT_EQ(LoadScript(path).error, path + ": cannot read the script (No such file or directory)");
}

// Only a regular file is a script: a device would be read until memory runs out, a pipe with no
// writer would hang the start, a folder would run as an empty script.
TEST(ScriptParseTest, RefusesWhatIsNotARegularFile) {
  const std::string folder = ::testing::TempDir() + "script_test_folder";
  const std::string fifo = ::testing::TempDir() + "script_test_fifo";
  std::filesystem::create_directories(folder);
  // A pipe left by an earlier run that broke off would make mkfifo fail, because the path would
  // already exist.
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {folder, folder + ": is a folder, not a script"},
      {"/dev/zero", "/dev/zero: is not a regular file (a device or a pipe), so it is no script"},
      {fifo, fifo + ": is not a regular file (a device or a pipe), so it is no script"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadScript(c.path).error, c.error);
  std::filesystem::remove(fifo);
  std::filesystem::remove(folder);
}

/// Plays a script into an input system at a fixed frame rate and describes what each frame saw.
class ScriptPlayerTest : public ::testing::Test {
 protected:
  void Load(const char* inText) {
    ScriptParseResult r = ParseScript(inText, "play.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    player = std::make_unique<ScriptPlayer>(std::move(r.commands), "play.txt");
  }
  /// Hands more script lines to the playing player, as a page's script arrives while it plays.
  void Append(const char* inText) {
    ScriptParseResult r = ParseScript(inText, "more.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    player->Append(std::move(r.commands));
  }
  /// Runs the frame that has game time inNow; returns the
  /// touch list as "finger:phase@x,y" plus the actions' texts as "[text]".
  std::string Frame(double inNow) {
    std::string error;
    if (!player->Step(inNow, input, resolver, error)) return "error " + error;
    system.BuildFrame(1.f / 60);
    std::string out;
    for (const tt::Touch& t : system.Touches()) {
      static const char* kPhase[] = {"B", "M", "S", "E", "C"};
      out += std::to_string(t.fingerId) + ":" + kPhase[static_cast<int>(t.phase)] + "@" +
             std::to_string(static_cast<int>(t.position.x)) + "," +
             std::to_string(static_cast<int>(t.position.y)) + " ";
    }
    for (const ScriptCommand* a : player->Actions()) out += "[" + a->text + "] ";
    if (!out.empty()) out.pop_back();
    return out;
  }
  /// Frames at the engine's summed clock: 0, 1/60, 2/60, ...
  std::vector<std::string> Frames(int inCount) {
    std::vector<std::string> seen;
    for (int f = 0; f < inCount; ++f) {
      seen.push_back(Frame(clock));
      clock += 1.0 / 60;
    }
    return seen;
  }

  std::unique_ptr<ScriptPlayer> player;
  tt::InputSystem system{std::make_unique<tt::ScriptedInputBackend>()};
  // Refers to the backend that system owns. Members are initialised in the order they are
  // declared, so this one has to stay below system.
  tt::ScriptedInputBackend& input = static_cast<tt::ScriptedInputBackend&>(system.Backend());
  // Empty until a test assigns it, and passed anew on each step, so a test may change it between
  // frames.
  ScriptResolver resolver;
  double clock = 0;
};

// With frames at 0, 0.0167, 0.0333 and so on, the command at 0.01 has to wait for frame 1.
// Commands that fall due together run in the same frame, in script order.
TEST_F(ScriptPlayerTest, ACommandRunsInTheFirstFrameAtOrAfterItsTime) {
  // 0.5 s is frame 30 exactly, although thirty sums of 1/60 fall a hair short of it; 0.51 is frame 31.
  Load("0 log zero\n0.01 log early\n0.5 log half\n0.51 log later\n0.51 log same frame\n");
  const std::vector<std::string> seen = Frames(32);
  EXPECT_EQ(seen[0], "[zero]");
  EXPECT_EQ(seen[1], "[early]");
  EXPECT_EQ(seen[29], "");
  EXPECT_EQ(seen[30], "[half]");
  EXPECT_EQ(seen[31], "[later] [same frame]");
  EXPECT_TRUE(player->IsFinished());
  for (int f : {2, 28}) EXPECT_EQ(seen[f], "") << f;
}

// The taps at 0.01 begin in frame 1 and end in frame 2 without a command for the release. The move
// at 0.04 waits for frame 3 at 0.05, and the release at 0.06 for frame 4 at 0.0667. Two taps in
// one frame get separate fingers, -1 and -2.
TEST_F(ScriptPlayerTest, ATapSpansTwoFramesWithItsOwnFinger) {
  Load(
      "0 touch-down 0 10 20\n"
      "0.01 tap 300 400\n"
      "0.01 tap 5 6\n"
      "0.04 touch-move 0 11 20\n"
      "0.06 touch-up 0\n");
  const std::vector<std::string> seen = Frames(6);
  EXPECT_EQ(seen[0], "0:B@10,20");
  EXPECT_EQ(seen[1], "0:S@10,20 -1:B@300,400 -2:B@5,6");  // taps never reuse a script finger
  EXPECT_EQ(seen[2], "0:S@10,20 -1:E@300,400 -2:E@5,6");
  EXPECT_EQ(seen[3], "0:M@11,20");
  EXPECT_EQ(seen[4], "0:E@11,20");
  EXPECT_EQ(seen[5], "");
  EXPECT_TRUE(player->IsFinished());
}

TEST_F(ScriptPlayerTest, AppendedLinesJoinWhatIsStillToComeInTimeOrder) {
  Load("0 log a\n0.01 tap 1 2\n0.05 log c\n");
  EXPECT_EQ(Frames(2)[1], "-1:B@1,2");
  // Between frames, as a page's script arrives: its tap lifts the one already down next frame,
  // and its lines fall among the old ones by time (after those of the same time).
  Append("0.02 tap 3 4\n0.04 log b\n0.05 log d\n");
  const std::vector<std::string> seen = Frames(3);
  EXPECT_EQ(seen[0], "-1:E@1,2 -2:B@3,4");  // the new tap has a finger of its own
  EXPECT_EQ(seen[1], "-2:E@3,4 [b] [c] [d]");
  EXPECT_EQ(seen[2], "");
  EXPECT_TRUE(player->IsFinished());
}

// The tilt at 0.02 is due in frame 2 and the one at 0.05 in frame 3, so the calls below play frame
// 0, then frames 1 and 2, then frame 3.
TEST_F(ScriptPlayerTest, TiltIsHeldUntilTheNextTilt) {
  Load("0.02 tilt 0.5 0 -0.5\n0.05 tilt 0 1 0\n");
  Frames(1);
  EXPECT_EQ(system.Acceleration(), (tt::Vec3{0, -1, 0}));  // upright before the first tilt
  Frames(2);
  EXPECT_EQ(system.Acceleration(), (tt::Vec3{0.5f, 0, -0.5f}));
  Frames(1);
  EXPECT_EQ(system.Acceleration(), (tt::Vec3{0, 1, 0}));
}

TEST_F(ScriptPlayerTest, NamesResolveWhenTheCommandRunsAndAnUnknownOneStopsTheRun) {
  bool buttonShown = false;
  // Captures buttonShown by reference, so changing the variable makes the button appear or vanish
  // without a new resolver.
  resolver = [&](std::string_view inName) -> std::optional<tt::Vec2> {
    if (inName == "Button" && buttonShown) return tt::Vec2{70, 80};
    return std::nullopt;
  };
  Load("0 tap @Button\n0.5 log never\n");
  buttonShown = true;  // resolved at run time, not at load time
  EXPECT_EQ(Frames(1)[0], "-1:B@70,80");

  Load("0 log first\n0.02 touch-down 3 @Button\n\n0.5 log never\n");
  buttonShown = false;
  // The clock already stands at 1/60. The first of these frames runs the log, and the second, at
  // 2/60, reaches the command at 0.02 and fails.
  EXPECT_EQ(Frames(2)[1], "error play.txt:2: nothing named \"Button\" is active");

  Load("0 touch-move 1 @Nothing\n");
  resolver = nullptr;  // no resolver at all: every name is unknown
  EXPECT_EQ(Frame(0), "error play.txt:1: nothing named \"Nothing\" is active");
}

}  // namespace
}  // namespace tiltopia::app
