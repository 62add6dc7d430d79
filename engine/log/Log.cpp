#include "engine/log/Log.h"

#include <cstdio>
#include <string>

namespace tt {
namespace {

Log::Sink& TheSink() {
  static Log::Sink sink;
  return sink;
}
bool gQuiet = false;
bool gDebug = false;

void Write(LogLevel inLevel, std::string_view inText) {
  if (!gQuiet && (inLevel != LogLevel::Debug || gDebug)) {
    if (inLevel == LogLevel::Error) std::fputs("[error] ", stderr);
    for (char c : inText) {
      if (c == '\n') {
        std::fputs("\\n", stderr);
      } else {
        std::fputc(c, stderr);
      }
    }
    std::fputc('\n', stderr);
  }
  if (TheSink()) TheSink()(inLevel, inText);
}

}  // namespace

void Log::Message(std::string_view inText) { Write(LogLevel::Message, inText); }
void Log::Error(std::string_view inText) { Write(LogLevel::Error, inText); }
void Log::Debug(std::string_view inText) { Write(LogLevel::Debug, inText); }
void Log::SetDebug(bool inDebug) { gDebug = inDebug; }
bool Log::IsDebug() { return gDebug; }
void Log::SetSink(Sink inSink) { TheSink() = std::move(inSink); }
void Log::SetQuiet(bool inQuiet) { gQuiet = inQuiet; }

}  // namespace tt
