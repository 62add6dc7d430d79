// The automation script parser: any bytes give a script or a message naming a line, never a crash;
// a script that parses is in time order within the allowed times, and its messages are printable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/CommandLine.h"
#include "app/automation/Script.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize) {
  using namespace tiltopia::app;
  const std::string_view text(reinterpret_cast<const char*>(inData), inSize);
  const ScriptParseResult r = ParseScript(text, "fuzz.txt");
  if (!r.ok()) {
    if (!r.commands.empty() || r.error.rfind("fuzz.txt:", 0) != 0) std::abort();
    (void)tt::Printable(r.error);
    return 0;
  }
  double last = 0;
  for (const ScriptCommand& c : r.commands) {
    if (!(c.time >= last) || c.time > kMaxSeconds || c.line < 1) std::abort();
    last = c.time;
    if ((c.verb == ScriptVerb::Screenshot && !IsOutputFileName(c.text, ".png")) ||
        (c.verb == ScriptVerb::Dump && !IsOutputFileName(c.text, ".json"))) {
      std::abort();
    }
  }
  return 0;
}
