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
    // One write a line: standard error is unbuffered, and a byte at a time takes seconds for a
    // long line.
    std::string line = inLevel == LogLevel::Error ? "[error] " : "";
    line += Printable(inText);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (TheSink()) TheSink()(inLevel, inText);
}

// The length of the valid UTF-8 sequence starting at inText[inAt], 0 when the bytes there are not one
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
size_t Utf8Length(std::string_view inText, size_t inAt) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(inText[i]); };
  const unsigned char lead = byte(inAt);
  size_t length = 0;
  unsigned minimum = 0;
  unsigned code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (inText.size() - inAt < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(inAt + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(inAt + i) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  // The C1 controls (U+0080 to U+009F) act as escapes on some terminals.
  if (code <= 0x9F) return 0;
  return length;
}

}  // namespace

std::string Printable(std::string_view inText) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(inText.size());
  for (size_t i = 0; i < inText.size();) {
    const auto c = static_cast<unsigned char>(inText[i]);
    if (c == '\n') {
      out += "\\n";
      ++i;
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (const size_t length = c >= 0x80 ? Utf8Length(inText, i) : 0; length > 0) {
      out.append(inText.substr(i, length));
      i += length;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++i;
    }
  }
  return out;
}

void Log::Message(std::string_view inText) { Write(LogLevel::Message, inText); }
void Log::Error(std::string_view inText) { Write(LogLevel::Error, inText); }
void Log::Debug(std::string_view inText) { Write(LogLevel::Debug, inText); }
void Log::SetDebug(bool inDebug) { gDebug = inDebug; }
bool Log::IsDebug() { return gDebug; }
void Log::SetSink(Sink inSink) { TheSink() = std::move(inSink); }
void Log::SetQuiet(bool inQuiet) { gQuiet = inQuiet; }

}  // namespace tt
