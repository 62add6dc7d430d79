// The executable's command line.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace tiltopia::app {
namespace {

// Each ParseCommandLine call returns a fresh result, so a check on one command line can't be upset
// by options given in another.
TEST(CommandLineTest, GoodCommandLines) {
  // Both spellings are mixed on purpose: a value may be the next argument (--seconds 5) or follow
  // an equals sign (--fps=30). As --headless takes no value, the --seconds after it must still be
  // read as an option.
  const ParseResult r = ParseCommandLine({"--headless", "--seconds", "5", "--fps=30", "--seed", "9", "--prefs", "p.txt"});
  // A failed parse ends the test here with the parser's message, before seconds is dereferenced
  // below; reading an empty optional is undefined behaviour.
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 5.0);
  EXPECT_EQ(r.options.fps, 30);
  EXPECT_EQ(r.options.seed, 9u);
  EXPECT_EQ(r.options.prefsFile, "p.txt");
  EXPECT_TRUE(ParseCommandLine({"--help"}).options.showHelp);
  EXPECT_TRUE(ParseCommandLine({"--version"}).options.showVersion);
  // The optional keeps "no limit given" apart from --seconds 0, since 0 lies inside the accepted
  // range.
  EXPECT_FALSE(ParseCommandLine({}).options.seconds.has_value());
  EXPECT_TRUE(ParseCommandLine({"--colliders"}).options.showColliders);
  EXPECT_FALSE(ParseCommandLine({}).options.showColliders);

  const ParseResult a = ParseCommandLine(
      {"--display", "720x1280", "--script", "s.txt", "--screenshot", "out.png", "--dump=state.json"});
  ASSERT_TRUE(a.ok()) << a.error;
  // The number before the x is the width: 720x1280 is a portrait display.
  EXPECT_EQ(a.options.displayWidth, 720);
  EXPECT_EQ(a.options.displayHeight, 1280);
  EXPECT_EQ(a.options.scriptFile, "s.txt");
  EXPECT_EQ(a.options.screenshotFile, "out.png");
  EXPECT_EQ(a.options.dumpFile, "state.json");

  EXPECT_EQ(ParseCommandLine({}).options.present, tt::PresentPath::Automatic);
  EXPECT_EQ(ParseCommandLine({"--present", "texture"}).options.present, tt::PresentPath::Texture);
  EXPECT_EQ(ParseCommandLine({"--present=surface"}).options.present, tt::PresentPath::Surface);
  // A repeated option is no error and the last one wins, so a closing auto undoes the earlier
  // texture.
  EXPECT_EQ(ParseCommandLine({"--present", "texture", "--present", "auto"}).options.present, tt::PresentPath::Automatic);

  // Empty means that no language was given. It can't come from an empty value, because --language=
  // is refused in the next test.
  EXPECT_EQ(ParseCommandLine({}).options.language, "");
  EXPECT_EQ(ParseCommandLine({"--language", "pt-BR"}).options.language, "pt-BR");
  // A code the toy does not speak is the toy's to answer (English and a log line), not an error.
  EXPECT_EQ(ParseCommandLine({"--language=xx"}).options.language, "xx");
}

TEST(CommandLineTest, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // A part of the expected error, not all of it: a row may leave off the tail, as the --help=1
    // row does with the quoted value.
    const char* message;
  };
  // A missing value is answered with "needs", an unusable one with "wants" and the text that was
  // given. Several rows sit just past a limit: 10000000.5 seconds, 0 frames per second, and seed
  // 18446744073709551616, which is 2 to the power 64 and would wrap to 0 in 64 bits. In 10x1920
  // only the width is out of range, which is enough to refuse the pair.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--seconds"}, "--seconds needs a number of seconds"},
      {{"--seconds", "abc"}, "--seconds wants a number of seconds from 0 to 10000000, not 'abc'"},
      {{"--seconds", "-1"}, "--seconds wants a number of seconds from 0 to 10000000, not '-1'"},
      {{"--seconds", "inf"}, "--seconds wants a number of seconds from 0 to 10000000, not 'inf'"},
      {{"--seconds", "10000000.5"}, "--seconds wants a number of seconds from 0 to 10000000, not '10000000.5'"},
      {{"--fps", "0"}, "--fps wants a whole number from 1 to 1000, not '0'"},
      {{"--fps", "60.5"}, "--fps wants a whole number from 1 to 1000, not '60.5'"},
      {{"--seed", "-3"}, "--seed wants a whole number from 0 to 18446744073709551615, not '-3'"},
      {{"--seed", "18446744073709551616"}, "--seed wants a whole number from 0 to 18446744073709551615"},
      {{"--headless=no"}, "--headless takes no value, not 'no'"},
      {{"--headless="}, "--headless takes no value, not ''"},
      {{"--version=nonsense"}, "--version takes no value, not 'nonsense'"},
      {{"--help=1"}, "--help takes no value"},
      {{"--colliders=false"}, "--colliders takes no value, not 'false'"},
      {{"--verbose=no"}, "--verbose takes no value, not 'no'"},
      {{"--prefs", "somewhere/"}, "--prefs wants a file, not the folder 'somewhere/'"},
      {{"--screenshot", ".png"}, "--screenshot wants a .png file, not '.png'"},
      {{"--screenshot", "shots/.png"}, "--screenshot wants a .png file, not 'shots/.png'"},
      {{"--record-audio", "x/.WAV"}, "--record-audio wants a .wav file, not 'x/.WAV'"},
      {{"--prefs"}, "--prefs needs the settings file"},
      {{"--prefs="}, "--prefs needs a file name"},
      {{"stray"}, "unknown option 'stray'"},
      {{"--display", "1080"}, "--display wants WIDTHxHEIGHT in pixels (16 to 8192 each), not '1080'"},
      {{"--display", "10x1920"}, "--display wants WIDTHxHEIGHT in pixels (16 to 8192 each), not '10x1920'"},
      {{"--display", "axb"}, "--display wants WIDTHxHEIGHT in pixels (16 to 8192 each), not 'axb'"},
      {{"--script"}, "--script needs a file name"},
      {{"--screenshot", "shot.jpg"}, "--screenshot wants a .png file, not 'shot.jpg'"},
      {{"--dump", "state.txt"}, "--dump wants a .json file, not 'state.txt'"},
      {{"--present"}, "--present needs auto, texture or surface"},
      {{"--present", "opengl"}, "--present wants auto, texture or surface, not 'opengl'"},
      {{"--present", "Texture"}, "--present wants auto, texture or surface, not 'Texture'"},
      {{"--language"}, "--language needs a language code such as de or pt-BR"},
      {{"--language="}, "--language needs a language code such as de or pt-BR"},
  };
  for (const Case& k : cases) {
    const ParseResult r = ParseCommandLine(k.args);
    // EXPECT lets the remaining rows run after a failure, and the printed message tells which row
    // it was.
    EXPECT_FALSE(r.ok()) << k.message;
    EXPECT_NE(r.error.find(k.message), std::string::npos) << r.error;
  }
}

// One rule for output names, used by the options and the script alike.
TEST(CommandLineTest, OutputFileNamesNeedANameBeforeTheExtensionInAnyCase) {
  struct Case {
    const char* name;
    bool good;
  };
  // What counts is the last path part with the extension taken off: .x.png leaves .x and passes,
  // while dir/.png leaves nothing. A trailing slash names a folder, and shot.pngx merely contains
  // the extension.
  const Case cases[] = {
      {"shot.png", true},     {"Shot.PNG", true},   {"dir/a.Png", true}, {".x.png", true},
      {".png", false},        {"dir/.png", false},  {"png", false},      {"shot.png/", false},
      {"shot.jpg", false},    {"shot.pngx", false}, {"", false},         {"/.PNG", false},
  };
  // The extension is passed in lower case with its dot; only the file name varies in case.
  for (const Case& k : cases) EXPECT_EQ(IsOutputFileName(k.name, ".png"), k.good) << k.name;
  // Shows that the options follow the same rule, for .png and .json alike, by accepting upper-case
  // extensions.
  EXPECT_TRUE(ParseCommandLine({"--screenshot", "Shot.PNG", "--dump", "A.JSON"}).ok());
}

}  // namespace
}  // namespace tiltopia::app
