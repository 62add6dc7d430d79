#pragma once
// The player's preferences: a small key-value store of ints, floats and strings kept in one text file.
//
// File format (version 1). Plain ASCII, one entry per line, every line ends with '\n':
//
//   tiltopia-settings 1
//   i <key> <value>       int32 in decimal, e.g. "i volume -3"
//   f <key> <bits>        float as exactly 8 hex digits of its IEEE-754 bit pattern, e.g. "f tilt 3dcccccd"
//   s <key> <value>       string
//   end <count>           number of entry lines above; a file without it is taken as truncated
//
// Fields are separated by exactly one space. Keys and string values are percent-encoded: every byte that
// is not printable ASCII (0x21..0x7E), and '%' itself, is written as '%' plus two hex digits, so a field
// never holds a space, a line break or a non-ASCII byte. An empty key or value is an empty field (the
// line "s  x" holds the empty key; "s k " holds an empty value). Entries are written sorted by key, each
// key at most once. Keys and strings may hold any bytes, including NUL.
//
// Reading is strict: anything else (unknown version, unknown entry type, bad number or escape, a raw byte
// outside 0x20..0x7E, a repeated key, a count that does not match, text after "end", a missing final
// line break, a file over kMaxFileBytes) makes the whole file invalid.
//
// Failures are never silent and never lose data:
//  * A missing file is the normal first run: the store is empty and nothing is logged.
//  * An invalid or unreadable file gives an empty store and exactly one error line. The file is moved
//    aside to "<file>.bad" (or "<file>.bad.1", "<file>.bad.2", ... when those exist) and the error line
//    says where it went, so the next Save does not overwrite it.
//  * A path that is not a regular file (a folder, a device, a pipe) gives an empty store and one error
//    line, and is left where it is; Save then refuses to touch it (one error line) and the settings in
//    memory stay in effect for the run.
//  * Save writes a temporary file of its own ("<file>.tmp.<pid>.<n>") beside the file and renames it
//    over the file, so an interrupted save keeps the previous file whole and two copies of the toy
//    saving at once never share a temporary file. The new file keeps the old one's mode and owner.
//    When the path is a symbolic link (or a chain of them), the file it ends at is the one replaced,
//    in the same way, and the link stays a link; no folder is ever made through a link.
//
// The store writes nowhere but its file, its temporary files and the ".bad" names beside it (and creates
// the parent folders of a path that is not a link on Save). It is not thread-safe: use it from one thread.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tt {

class SettingsStore {
 public:
  /// Files larger than this (bytes) are rejected without being read into memory, and Save refuses to
  /// write more than this.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
  /// The version number written on the first line; other versions are rejected on Load.
  static constexpr int kFormatVersion = 1;

  /// A store kept in `inFile`. The store starts empty: call Load to read the file.
  explicit SettingsStore(std::filesystem::path inFile);

  /// Where the settings file lives. The first that is set and not empty wins:
  /// `inOverride` (the "--prefs FILE" option; may be null), the environment variable TILTOPIA_PREFS,
  /// "$XDG_CONFIG_HOME/tiltopia/settings.txt" (only if XDG_CONFIG_HOME is an absolute path),
  /// "$HOME/.config/tiltopia/settings.txt". Returns an empty path when none is available; a store with an
  /// empty path loads as empty and fails to save.
  static std::filesystem::path DefaultPath(const char* inOverride);

  /// The file this store loads from and saves to.
  const std::filesystem::path& File() const { return m_file; }

  /// Stores an int32 under `inKey`, replacing any value of any type stored there.
  void SetInt(std::string_view inKey, std::int32_t inValue);
  /// Stores a float under `inKey`, replacing any value of any type. Every bit pattern round-trips exactly.
  void SetFloat(std::string_view inKey, float inValue);
  /// Stores a string (any bytes) under `inKey`, replacing any value of any type.
  void SetString(std::string_view inKey, std::string_view inValue);

  /// The int stored under `inKey`; `inDefault` when the key is missing or holds another type.
  std::int32_t GetInt(std::string_view inKey, std::int32_t inDefault = 0) const;
  /// The float stored under `inKey`; `inDefault` when the key is missing or holds another type.
  float GetFloat(std::string_view inKey, float inDefault = 0.f) const;
  /// The string stored under `inKey`; `inDefault` when the key is missing or holds another type.
  std::string GetString(std::string_view inKey, std::string_view inDefault = "") const;

  /// True when a value of any type is stored under `inKey`.
  bool HasKey(std::string_view inKey) const;
  /// Removes `inKey`; does nothing when it is missing.
  void DeleteKey(std::string_view inKey);
  /// Removes every key. The file changes only on the next Save.
  void DeleteAll();

  /// Writes every value to the file, atomically (see the top of this header). Returns false and logs one
  /// error line when the file could not be written; the values in memory are unchanged either way, and
  /// on failure the previous file is left as it was.
  bool Save() const;

  /// Replaces the values in memory with the file's. Returns true when the file was read or does not
  /// exist (the store is then empty, nothing logged). Returns false, with an empty store and one error
  /// line, when the file was invalid or unreadable; the file is then moved aside as described above.
  bool Load();

  /// Called after every Save that replaced the file, with its path. Where the file system is only
  /// memory (a browser page), this is where the saved file is handed to lasting storage.
  static void SetSavedHook(void (*inHook)(const std::filesystem::path& inFile));

  /// Test seam: while on, Save stops after the temporary file is written and synced and before it is
  /// renamed over the file, as a crash there would, and returns false with one error line.
  static void SetFaultBeforeRenameForTest(bool inFault);

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  const Value* Find(std::string_view inKey) const;
  void Put(std::string_view inKey, Value inValue);

  std::filesystem::path m_file;
  std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace tt
