#include "engine/settings/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/files/OutputFile.h"
#include "engine/log/Log.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

using ValueMap = std::map<std::string, std::variant<std::int32_t, float, std::string>, std::less<>>;

constexpr std::string_view kHeaderWord = "tiltopia-settings";
constexpr std::string_view kEndWord = "end";
// How many "<file>.bad.N" names to try before giving up on keeping a bad file aside.
constexpr int kMaxBadNames = 1000;

bool gFaultBeforeRename = false;
void (*gSavedHook)(const fs::path&) = nullptr;

std::string ErrnoText(int inErrno) { return std::error_code(inErrno, std::generic_category()).message(); }

std::string Quoted(const fs::path& inPath) { return "\"" + inPath.string() + "\""; }

// Uses += because / would add a path component: "a/s.txt" with ".tmp" gives "a/s.txt.tmp". The
// result stays in the same folder, which the renames between the two names rely on.
fs::path WithSuffix(const fs::path& inPath, std::string_view inSuffix) {
  fs::path result = inPath;
  result += std::string(inSuffix);
  return result;
}

// ---- Encoding -------------------------------------------------------------------------------------

constexpr char kHexDigits[] = "0123456789abcdef";

// Bytes written as themselves inside a key or string field; everything else is percent-encoded.
bool IsPlainByte(unsigned char inByte) { return inByte > 0x20 && inByte < 0x7F && inByte != '%'; }

// Takes upper case as well, although kHexDigits writes lower case. A non-digit gives -1, since 0
// is a valid digit value.
int HexValue(char inChar) {
  if (inChar >= '0' && inChar <= '9') return inChar - '0';
  if (inChar >= 'a' && inChar <= 'f') return inChar - 'a' + 10;
  if (inChar >= 'A' && inChar <= 'F') return inChar - 'A' + 10;
  return -1;
}

// A space becomes "%20" and a line break "%0a", so an encoded field can contain neither the field
// separator nor the line separator. Empty text appends nothing.
void AppendEscaped(std::string& ioOut, std::string_view inText) {
  for (char c : inText) {
    // Where char is signed, a byte such as 0xC3 is negative, and the shift below would then index
    // before kHexDigits.
    const auto byte = static_cast<unsigned char>(c);
    if (IsPlainByte(byte)) {
      ioOut += c;
    } else {
      ioOut += '%';
      ioOut += kHexDigits[byte >> 4];
      ioOut += kHexDigits[byte & 0xF];
    }
  }
}

// Reverses AppendEscaped and refuses a raw byte that should have been encoded. It does accept
// needless escapes: "%61" decodes to "a", so two different fields can yield the same text.
std::optional<std::string> Unescape(std::string_view inField) {
  std::string out;
  out.reserve(inField.size());
  for (std::size_t i = 0; i < inField.size(); ++i) {
    const char c = inField[i];
    if (c != '%') {
      if (!IsPlainByte(static_cast<unsigned char>(c))) return std::nullopt;
      out += c;
      continue;
    }
    // An escape takes three characters. In "ab%4" the '%' is at i = 2, and 4 - 2 = 2 is too few,
    // so the field is refused before i + 2 is read past its end.
    if (inField.size() - i < 3) return std::nullopt;
    const int high = HexValue(inField[i + 1]);
    const int low = HexValue(inField[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    // Leaves i on the second digit; the loop's own increment then moves to the character after the
    // escape.
    i += 2;
  }
  return out;
}

// The whole field must be one number: "12x" stops before the end, and "2147483648" is out of
// range, so both are refused. std::from_chars ignores the locale and takes no leading space or
// '+'.
std::optional<std::int32_t> ParseInt(std::string_view inField) {
  std::int32_t value = 0;
  const char* end = inField.data() + inField.size();
  const auto [stop, error] = std::from_chars(inField.data(), end, value);
  if (inField.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Floats travel as their 32 bits in hex, so they come back exactly, with no decimal rounding:
// "3f800000" is 1.0. Shorter or longer fields are refused rather than padded or cut.
std::optional<float> ParseFloatBits(std::string_view inField) {
  if (inField.size() != 8) return std::nullopt;
  std::uint32_t bits = 0;
  for (char c : inField) {
    const int digit = HexValue(c);
    if (digit < 0) return std::nullopt;
    // The shift binds tighter than the or. After eight digits the first one has reached the top
    // four bits, matching the order in which Serialize writes them.
    bits = bits << 4 | static_cast<std::uint32_t>(digit);
  }
  return std::bit_cast<float>(bits);
}

// Same whole-field rule as ParseInt; for an unsigned type std::from_chars takes no minus sign, so
// "-1" is refused instead of wrapping to a huge count.
std::optional<std::size_t> ParseCount(std::string_view inField) {
  std::size_t value = 0;
  const char* end = inField.data() + inField.size();
  const auto [stop, error] = std::from_chars(inField.data(), end, value);
  if (inField.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// One int "lives" = 3 gives a header line, "i lives 3" and "end 1"; an empty map gives the header
// and "end 0". Map order is key order, so equal settings produce equal text.
std::string Serialize(const ValueMap& inValues) {
  std::string out;
  out += kHeaderWord;
  out += ' ';
  out += std::to_string(SettingsStore::kFormatVersion);
  out += '\n';
  for (const auto& [key, value] : inValues) {
    if (const auto* asInt = std::get_if<std::int32_t>(&value)) {
      out += "i ";
      AppendEscaped(out, key);
      out += ' ';
      out += std::to_string(*asInt);
    } else if (const auto* asFloat = std::get_if<float>(&value)) {
      out += "f ";
      AppendEscaped(out, key);
      out += ' ';
      const auto bits = std::bit_cast<std::uint32_t>(*asFloat);
      // Goes from the top four bits down and keeps leading zeros, because ParseFloatBits insists
      // on eight digits.
      for (int shift = 28; shift >= 0; shift -= 4) out += kHexDigits[(bits >> shift) & 0xF];
    } else {
      out += "s ";
      AppendEscaped(out, key);
      out += ' ';
      // An empty string adds nothing here, and the line then ends in the space written above. That
      // space must stay: Parse uses it to find the end of the key.
      AppendEscaped(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  out += kEndWord;
  out += ' ';
  out += std::to_string(inValues.size());
  out += '\n';
  return out;
}

// Parses a whole file. On failure returns nullopt and sets `outReason` to a phrase that completes
// "Settings file <path> ...".
std::optional<ValueMap> Parse(std::string_view inText, std::string& outReason) {
  if (inText.empty()) {
    outReason = "is empty";
    return std::nullopt;
  }
  ValueMap values;
  bool sawEnd = false;
  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  while (pos < inText.size()) {
    ++lineNumber;
    const std::string where = " on line " + std::to_string(lineNumber);
    const std::size_t newline = inText.find('\n', pos);
    const std::string_view line =
        inText.substr(pos, newline == std::string_view::npos ? std::string_view::npos : newline - pos);
    pos = newline == std::string_view::npos ? inText.size() : newline + 1;

    for (char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte > 0x7E) {
        outReason = std::string("holds the byte 0x") + kHexDigits[byte >> 4] + kHexDigits[byte & 0xF] +
                    where + ", which is not allowed";
        return std::nullopt;
      }
    }
    if (sawEnd) {
      outReason = "has text after its end line" + where;
      return std::nullopt;
    }
    // The first line is exactly ours: anything else (another version, a line cut short, an empty
    // line) means the file is not one this build can trust.
    if (lineNumber == 1) {
      const std::string prefix = std::string(kHeaderWord) + " ";
      const std::string expected = prefix + std::to_string(SettingsStore::kFormatVersion);
      if (line != expected) {
        if (line.starts_with(prefix)) {
          outReason = "has format version \"" + std::string(line.substr(prefix.size(), 16)) +
                      "\"; this build reads version " + std::to_string(SettingsStore::kFormatVersion);
        } else {
          outReason = "is not a settings file (its first line is not \"" + expected + "\")";
        }
        return std::nullopt;
      }
    }
    // An entry cut short could still parse ("i a 12" from "i a 123"), so an unfinished line is rejected.
    if (newline == std::string_view::npos) {
      outReason = "is truncated" + where + " (no line break at the end)";
      return std::nullopt;
    }
    if (lineNumber == 1) continue;

    if (line.starts_with(std::string(kEndWord) + " ")) {
      const auto count = ParseCount(line.substr(kEndWord.size() + 1));
      if (!count) {
        outReason = "has an invalid end line" + where;
        return std::nullopt;
      }
      if (*count != values.size()) {
        outReason = "is damaged: its end line counts " + std::to_string(*count) +
                    " entries, the file holds " + std::to_string(values.size());
        return std::nullopt;
      }
      sawEnd = true;
      continue;
    }

    // "<type> <key> <value>": the key field holds no space, the value field is the rest of the line.
    const std::size_t keyEnd =
        line.size() >= 2 && line[1] == ' ' ? line.find(' ', 2) : std::string_view::npos;
    if (keyEnd == std::string_view::npos) {
      outReason = "has a malformed entry" + where;
      return std::nullopt;
    }
    const std::optional<std::string> key = Unescape(line.substr(2, keyEnd - 2));
    const std::string_view field = line.substr(keyEnd + 1);
    if (!key) {
      outReason = "has a badly encoded key" + where;
      return std::nullopt;
    }
    ValueMap::mapped_type value;
    switch (line[0]) {
      case 'i': {
        const auto parsed = ParseInt(field);
        if (!parsed) {
          outReason = "has an invalid int" + where;
          return std::nullopt;
        }
        value = *parsed;
        break;
      }
      case 'f': {
        const auto parsed = ParseFloatBits(field);
        if (!parsed) {
          outReason = "has an invalid float" + where;
          return std::nullopt;
        }
        value = *parsed;
        break;
      }
      case 's': {
        auto parsed = Unescape(field);
        if (!parsed) {
          outReason = "has a badly encoded string" + where;
          return std::nullopt;
        }
        value = std::move(*parsed);
        break;
      }
      default:
        outReason = "has an entry of unknown type" + where;
        return std::nullopt;
    }
    if (!values.emplace(std::move(*key), std::move(value)).second) {
      outReason = "repeats a key" + where;
      return std::nullopt;
    }
  }
  if (!sawEnd) {
    outReason = "is truncated (no end line)";
    return std::nullopt;
  }
  return values;
}

// ---- Files ----------------------------------------------------------------------------------------

// Closes a POSIX descriptor when it goes out of scope.
class FileDescriptor {
 public:
  // Takes ownership of inFd. A negative value from a failed open is accepted; callers test Get()
  // for it.
  explicit FileDescriptor(int inFd) : m_fd(inFd) {}
  // Two copies would close the same descriptor number twice.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int Get() const { return m_fd; }
  // Closes now and reports the result (errors of delayed writes show up here).
  bool Close() {
    // Gives up the number before closing, even if the close fails, so the destructor cannot close
    // it again after the system has reused it. Calling Close again returns true.
    const int fd = std::exchange(m_fd, -1);
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int m_fd;
};

// Load treats these differently: Missing is a normal start, NotRegularFile stays where it is, and
// Unreadable and TooLarge are moved aside.
enum class ReadStatus { Ok, Missing, NotRegularFile, Unreadable, TooLarge };

// text has content only when status is Ok; the failure paths leave it empty.
struct ReadResult {
  ReadStatus status = ReadStatus::Ok;
  std::string text;
  int error = 0;  // errno for Unreadable
};

// Reads the whole file, refusing (without reading) anything larger than kMaxFileBytes.
ReadResult ReadSettingsFile(const fs::path& inFile) {
  ReadResult result;
  // O_NONBLOCK so that a named pipe at the path cannot hang the game; it does nothing for regular files.
  FileDescriptor fd(::open(inFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.Get() < 0) {
    result.error = errno;
    // ENOENT also covers a missing parent folder and a symbolic link whose target does not exist.
    result.status = result.error == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    return result;
  }
  struct stat info {};
  // Asks about the open descriptor, not the path, so the checks apply to the file being read even
  // if the path is replaced meanwhile.
  if (::fstat(fd.Get(), &info) != 0) {
    result.error = errno;
    result.status = ReadStatus::Unreadable;
    return result;
  }
  // A folder can be opened read-only without error, so it has to be caught here.
  if (!S_ISREG(info.st_mode)) {
    result.status = ReadStatus::NotRegularFile;
    return result;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > SettingsStore::kMaxFileBytes) {
    result.status = ReadStatus::TooLarge;
    return result;
  }
  // Read one byte past the limit so that a file growing while we read is still caught.
  result.text.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t filled = 0;
  while (true) {
    // A read with no room left would return 0 and look like the end of the file, so a full buffer
    // is grown or refused first. A 10-byte file gets 11 bytes, leaving one for the read that
    // returns 0.
    if (filled == result.text.size()) {
      if (result.text.size() > SettingsStore::kMaxFileBytes) {
        result.status = ReadStatus::TooLarge;
        result.text.clear();
        return result;
      }
      // Doubling is capped at one byte over the limit; filling a buffer of that size proves the
      // file too large.
      result.text.resize(std::min(result.text.size() * 2, SettingsStore::kMaxFileBytes + 1));
    }
    const ssize_t got = ::read(fd.Get(), result.text.data() + filled, result.text.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error = errno;
      result.status = ReadStatus::Unreadable;
      result.text.clear();
      return result;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  // Cuts the unused tail, whose zero bytes Parse would reject.
  result.text.resize(filled);
  return result;
}

// Moves a bad file to the first free "<file>.bad", "<file>.bad.1", ... name. Returns the new path, or
// nullopt with `outError` set.
std::optional<fs::path> MoveAside(const fs::path& inFile, std::string& outError) {
  // Tries ".bad" for i = 0, then ".bad.1" up to ".bad.999". If the settings file is a symbolic
  // link, rename moves the link and not its target.
  for (int i = 0; i < kMaxBadNames; ++i) {
    const fs::path bad = WithSuffix(inFile, i == 0 ? std::string(".bad") : ".bad." + std::to_string(i));
    struct stat info {};
    // rename would silently replace an existing file, so a taken name is skipped. lstat does not
    // follow links, so a dangling link also counts as taken.
    if (::lstat(bad.c_str(), &info) == 0) continue;
    if (errno != ENOENT) {
      outError = ErrnoText(errno);
      return std::nullopt;
    }
    if (::rename(inFile.c_str(), bad.c_str()) != 0) {
      outError = ErrnoText(errno);
      return std::nullopt;
    }
    return bad;
  }
  outError = "every name up to .bad." + std::to_string(kMaxBadNames - 1) + " is taken";
  return std::nullopt;
}

}  // namespace

// Only records the path; the store is empty until Load or a setter fills it.
SettingsStore::SettingsStore(std::filesystem::path inFile) : m_file(std::move(inFile)) {}

// The first non-empty choice wins. The override and TILTOPIA_PREFS name the file itself; the other
// two name a folder to build on. With none set the path is empty, so Load reads nothing and Save
// fails.
std::filesystem::path SettingsStore::DefaultPath(const char* inOverride) {
  const auto nonEmpty = [](const char* inText) { return inText != nullptr && inText[0] != '\0'; };
  if (nonEmpty(inOverride)) return fs::path(inOverride);
  if (const char* prefs = std::getenv("TILTOPIA_PREFS"); nonEmpty(prefs)) return fs::path(prefs);
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules ask.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); nonEmpty(xdg) && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "tiltopia" / "settings.txt";
  }
  if (const char* home = std::getenv("HOME"); nonEmpty(home)) {
    return fs::path(home) / ".config" / "tiltopia" / "settings.txt";
  }
  return {};
}

// A setter may change a key's type: the new value replaces the old one whatever it held. Nothing
// reaches the disk until Save.
void SettingsStore::SetInt(std::string_view inKey, std::int32_t inValue) { Put(inKey, inValue); }
void SettingsStore::SetFloat(std::string_view inKey, float inValue) { Put(inKey, inValue); }
void SettingsStore::SetString(std::string_view inKey, std::string_view inValue) {
  Put(inKey, std::string(inValue));
}

// Types are not converted: a key holding a float or a string gives inDefault, just like an unknown
// key.
std::int32_t SettingsStore::GetInt(std::string_view inKey, std::int32_t inDefault) const {
  const Value* value = Find(inKey);
  const auto* asInt = value != nullptr ? std::get_if<std::int32_t>(value) : nullptr;
  return asInt != nullptr ? *asInt : inDefault;
}

float SettingsStore::GetFloat(std::string_view inKey, float inDefault) const {
  const Value* value = Find(inKey);
  const auto* asFloat = value != nullptr ? std::get_if<float>(value) : nullptr;
  return asFloat != nullptr ? *asFloat : inDefault;
}

// Returns a copy, which stays valid when the setting later changes.
std::string SettingsStore::GetString(std::string_view inKey, std::string_view inDefault) const {
  const Value* value = Find(inKey);
  const auto* asString = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return asString != nullptr ? *asString : std::string(inDefault);
}

bool SettingsStore::HasKey(std::string_view inKey) const { return Find(inKey) != nullptr; }

// An unknown key is ignored. The file keeps a deleted key until the next successful Save.
void SettingsStore::DeleteKey(std::string_view inKey) {
  if (const auto it = m_values.find(inKey); it != m_values.end()) m_values.erase(it);
}

void SettingsStore::DeleteAll() { m_values.clear(); }

// Returns null for an unknown key. The pointer leads into the map and is valid until that entry is
// erased or the map is cleared or replaced.
const SettingsStore::Value* SettingsStore::Find(std::string_view inKey) const {
  const auto it = m_values.find(inKey);
  return it != m_values.end() ? &it->second : nullptr;
}

void SettingsStore::Put(std::string_view inKey, Value inValue) {
  // The map's transparent comparison looks up the view directly, so a key string is built just for
  // a new entry.
  if (const auto it = m_values.find(inKey); it != m_values.end()) {
    it->second = std::move(inValue);
  } else {
    m_values.emplace(std::string(inKey), std::move(inValue));
  }
}

void SettingsStore::SetFaultBeforeRenameForTest(bool inFault) { gFaultBeforeRename = inFault; }

bool SettingsStore::Save() const {
  const auto fail = [this](const std::string& inWhat) {
    Log::Error("Could not save settings to " + Quoted(m_file) + ": " + inWhat);
    return false;
  };
  if (m_file.empty()) return fail("no settings file path is set");

  const std::string text = Serialize(m_values);
  if (text.size() > kMaxFileBytes) {
    return fail("the settings take " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(kMaxFileBytes) + " a settings file may hold");
  }

  // Through a link the new file goes beside the link's target and replaces it, so the link stays.
  // The folders of a plain path are made (a first run); a link that points into a missing folder
  // is somebody's mistake, and no folder is made through it.
  const fs::path file = FinalLinkTarget(m_file);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (file != m_file) {
    if (KindOfPath(folder) != PathKind::Folder) {
      return fail("it is a link to " + Quoted(file) + ", whose folder does not exist; made no folder through the link");
    }
  } else if (std::error_code error; file.has_parent_path() && !fs::create_directories(folder, error) && error) {
    return fail("cannot create the folder " + Quoted(folder) + " (" + error.message() + ")");
  }

  // Only a regular file (or nothing) is replaced: a device, a pipe or a folder at the path stays as
  // it is, and the settings in memory stay in effect for this run.
  OutputFile out;
  std::string error;
  if (!out.Open(m_file, &error)) return fail(error + "; the settings stay in effect for this run only");
  out.Write(text);
  if (gFaultBeforeRename) {
    // Leaves the temporary file behind, as a crash before the rename would.
    out.KeepTemporaryForTest();
    return fail("save stopped before the rename (test fault)");
  }
  if (!out.Commit(&error)) return fail(error + "; the previous file is unchanged");
  if (gSavedHook != nullptr) gSavedHook(file);
  return true;
}

void SettingsStore::SetSavedHook(void (*inHook)(const fs::path& inFile)) { gSavedHook = inHook; }

// Clears first, so a failed load leaves an empty store and not the earlier values. True also
// covers having nothing to read; false has been logged.
bool SettingsStore::Load() {
  m_values.clear();
  // A store without a path has nothing to read; Save reports the missing path.
  if (m_file.empty()) return true;

  ReadResult read = ReadSettingsFile(m_file);
  std::string reason;
  switch (read.status) {
    case ReadStatus::Missing:
      return true;  // first run: nothing saved yet
    case ReadStatus::NotRegularFile:
      Log::Error("Settings file " + Quoted(m_file) +
                 " is not a regular file; left it in place, starting with empty settings");
      return false;
    case ReadStatus::Unreadable:
      // Renaming needs rights on the folder, not the file, so a file that cannot be opened may
      // still be moved aside.
      reason = "cannot be read (" + ErrnoText(read.error) + ")";
      break;
    case ReadStatus::TooLarge:
      reason = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
      break;
    case ReadStatus::Ok:
      if (std::optional<ValueMap> values = Parse(read.text, reason)) {
        // Reached only after the whole text has parsed, so entries from a damaged file never get
        // in.
        m_values = std::move(*values);
        return true;
      }
      break;
  }

  std::string moveError;
  // Moving the file frees its path, so the next save does not overwrite content that someone may
  // want to recover.
  if (const std::optional<fs::path> bad = MoveAside(m_file, moveError)) {
    Log::Error("Settings file " + Quoted(m_file) + " " + reason + "; moved it to " + Quoted(*bad) +
               ", starting with empty settings");
  } else {
    Log::Error("Settings file " + Quoted(m_file) + " " + reason + "; could not move it aside (" + moveError +
               "), starting with empty settings; the next save will replace it");
  }
  return false;
}

}  // namespace tt
