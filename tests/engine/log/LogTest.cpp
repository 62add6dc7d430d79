// The log never sends raw control bytes or broken UTF-8 to the terminal.
#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tt {
namespace {

TEST(LogTest, PrintableEscapesControlBytesAndInvalidUtf8) {
  struct Case {
    std::string in;
    std::string out;
  };
  // The nul case gives its length, 3 + 1 + 4 = 8, because a plain literal would end at the zero
  // byte. The C1 literal is split, or 31 would be read as more hex digits. Its c2 9b is
  // well-formed UTF-8 for U+009B, yet both bytes are escaped; f4 90 80 80 would be U+110000, one
  // past the last code point.
  const Case cases[] = {
      {"plain text: 0.5 < 1", "plain text: 0.5 < 1"},
      {"tap @\x1b]0;PWNED\x07", "tap @\\x1b]0;PWNED\\x07"},
      {"\x1b[31m1x1", "\\x1b[31m1x1"},
      {"two\nlines", "two\\nlines"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"tab\tand del\x7f", "tab\\x09and del\\x7f"},
      {"gr\xc3\xbc\xc3\x9f \xe2\x9c\x93 \xf0\x9f\x8e\x88", "gr\xc3\xbc\xc3\x9f \xe2\x9c\x93 \xf0\x9f\x8e\x88"},
      {"C1 control \xc2\x9b" "31m", "C1 control \\xc2\\x9b31m"},
      {"stray \x80 byte", "stray \\x80 byte"},
      {"cut \xe2\x9c", "cut \\xe2\\x9c"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"past the last \xf4\x90\x80\x80", "past the last \\xf4\\x90\\x80\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.in), c.out) << c.out;
}

TEST(LogTest, EveryLineOnStandardErrorIsPrintable) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tiltopia-log-test-" + std::to_string(::getpid()));
  // Text buffered earlier must reach the real stderr, not the capture.
  std::fflush(stderr);
  // Keeps the original stderr reachable, to be put back after the capture.
  const int saved = ::dup(2);
  std::FILE* capture = std::fopen(path.c_str(), "w");
  ASSERT_NE(capture, nullptr);
  ::dup2(::fileno(capture), 2);
  Log::Message("script.txt:1: nothing named \"\x1b]0;PWNED\x07\" is active");
  Log::Error("bad \xff name\n");
  // Must come before descriptor 2 is restored, or buffered text would miss the capture.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::fclose(capture);
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(path);
  // The error's own newline is escaped; the real one after it ends the log line.
  EXPECT_EQ(text,
            "script.txt:1: nothing named \"\\x1b]0;PWNED\\x07\" is active\n"
            "[error] bad \\xff name\\n\n");
}

}  // namespace
}  // namespace tt
