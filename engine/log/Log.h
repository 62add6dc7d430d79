#pragma once
// The engine log: one stream, two levels (message and error), one entry per line on standard error.
// Quoted diagnostics of the game are passed through exactly as given; the level prefix is the only
// decoration ("[error] " for errors, nothing for messages) so that the game's texts stay greppable.
#include <functional>
#include <string>
#include <string_view>

namespace tt {

enum class LogLevel { Message, Error, Debug };

/// inText made safe for a terminal: control bytes (C0, DEL and the C1 controls), the bytes of
/// invalid UTF-8 are written as "\xHH" escapes, a line break as "\n"; printable ASCII and valid
/// UTF-8 stay as they are. Every log line goes through it, so a file name or script text can never
/// send escape sequences to the terminal.
std::string Printable(std::string_view inText);

class Log {
 public:
  /// Writes one message line, made Printable: an entry stays one line and holds no control bytes.
  static void Message(std::string_view inText);
  /// Writes one error line, prefixed "[error] ".
  static void Error(std::string_view inText);
  /// A developer's line (what a run did, shot by shot): written like a message, but only while
  /// debug lines are asked for. The sink sees it either way.
  static void Debug(std::string_view inText);
  /// Whether debug lines are written (the app's --verbose, or TILTOPIA_LOG=debug). Off by default.
  static void SetDebug(bool inDebug);
  static bool IsDebug();

  /// Optional observer, for tests and the debug console: sees every entry after it is written.
  /// Pass an empty function to remove it.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void SetSink(Sink inSink);
  /// Silences standard error (tests that provoke errors on purpose). The sink still sees everything.
  static void SetQuiet(bool inQuiet);
};

}  // namespace tt
