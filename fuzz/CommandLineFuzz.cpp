// The command line: arguments split at NUL bytes. Any of them give options or a message, never a
// crash; an accepted command line keeps its values in range; every message is printable (no control
// byte, valid UTF-8) once escaped for the terminal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/log/Log.h"

namespace {

// Whether inText holds a control byte or is not valid UTF-8.
bool IsRawForATerminal(const std::string& inText) {
  for (size_t i = 0; i < inText.size();) {
    const auto c = static_cast<unsigned char>(inText[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c < 0x80) {
      ++i;
      continue;
    }
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || inText.size() - i < length) return true;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(inText[i + k]) & 0xC0) != 0x80) return true;
    }
    if (length == 2 && c == 0xC2 && static_cast<unsigned char>(inText[i + 1]) < 0xA0) return true;  // C1
    i += length;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize) {
  using namespace tiltopia::app;
  std::vector<std::string> args(1);
  for (size_t i = 0; i < inSize; ++i) {
    if (inData[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(inData[i]);
    }
  }
  const ParseResult r = ParseCommandLine(args);
  if (r.ok()) {
    const Options& o = r.options;
    if (o.fps < 1 || o.fps > 1000) std::abort();
    if (o.seconds && !(*o.seconds >= 0 && *o.seconds <= kMaxSeconds)) std::abort();
    if (o.displayWidth != 0 && (o.displayWidth < 16 || o.displayWidth > 8192)) std::abort();
    if (!o.screenshotFile.empty() && !IsOutputFileName(o.screenshotFile, ".png")) std::abort();
    if (!o.prefsFile.empty() && !PrefsPathProblem(o.prefsFile).empty()) std::abort();
  } else if (IsRawForATerminal(tt::Printable(r.error))) {
    std::abort();
  }
  for (const std::string& arg : args) {
    if (IsRawForATerminal(tt::Printable(arg))) std::abort();
  }
  return 0;
}
