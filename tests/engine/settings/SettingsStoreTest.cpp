/*
 * Tests SettingsStore, a typed key-value store saved as a text file, by driving it through real
 * files and checking return values, bytes on disk, folder contents and captured log lines. Most
 * tests run on a fixture that supplies a fresh folder and collects errors apart from other
 * messages; they fill one store, save it, and read the result with a second store so that nothing
 * left in memory can hide a loss. A parameterised suite feeds Load a table of damaged files. The
 * log sink, the fault switch, the saved hook and the environment variables are process-wide, so
 * whatever changes them has to put them back.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cctype>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and NUL bytes as they are. A file that cannot be opened gives an
// empty string rather than an error, so a comparison with non-empty bytes also proves that the
// file exists.
std::string ReadBytes(const fs::path& inPath) {
  std::ifstream in(inPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns void because gtest's ASSERT macros need that. A failed assertion leaves only this
// helper: the calling test is marked as failed but carries on with its next line.
void WriteBytes(const fs::path& inPath, const std::string& inBytes) {
  std::ofstream out(inPath, std::ios::binary | std::ios::trunc);
  out.write(inBytes.data(), static_cast<std::streamsize>(inBytes.size()));
  ASSERT_TRUE(out.good()) << inPath;
}

// Lists one level, including hidden names and folders, and the set removes any dependence on
// directory order. Comparing the whole set is how tests notice stray temporary files. It throws if
// the folder does not exist.
std::set<std::string> NamesIn(const fs::path& inFolder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(inFolder)) names.insert(entry.path().filename().string());
  return names;
}

// Every test gets its own empty folder and a log capture; both are undone afterwards.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart and the counter keeps tests within one
    // process apart: the first test of process 812 gets a name ending in 812-0, the next 812-1.
    // Process ids are reused, so a folder left by an earlier run is removed before the new one is
    // made.
    static std::atomic<int> counter{0};
    m_folder = fs::temp_directory_path() /
               ("tiltopia-settings-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    m_file = m_folder / "settings.txt";
    Log::SetQuiet(true);
    // The sink captures this fixture by pointer, so it must not outlive the test. Errors go to
    // m_errors and all other levels to m_messages, which lets a test demand exactly one error or
    // complete silence. Neither vector is locked, so only one thread may log through it.
    Log::SetSink([this](LogLevel inLevel, std::string_view inText) {
      (inLevel == LogLevel::Error ? m_errors : m_messages).emplace_back(inText);
    });
  }

  void TearDown() override {
    // The sink goes first because it points into this object. The fault switch is static, and left
    // on it would make saves fail in later tests.
    Log::SetSink({});
    Log::SetQuiet(false);
    SettingsStore::SetFaultBeforeRenameForTest(false);
    std::error_code ignored;
    // A folder without owner rights could not be emptied, so they are added back before the
    // removal. Both calls take an error code because a failed cleanup should not throw out of
    // TearDown.
    fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_folder, ignored);
  }

  // Lets a test count only the errors of the step that follows, after an earlier step has logged
  // its own.
  void ClearLog() {
    m_errors.clear();
    m_messages.clear();
  }

  fs::path m_folder;
  fs::path m_file;
  std::vector<std::string> m_errors;
  std::vector<std::string> m_messages;
};

// ---- Values in memory -------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, MissingKeysGiveTheDefault) {
  SettingsStore store(m_file);
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_EQ(store.GetInt("volume"), 0);
  EXPECT_EQ(store.GetInt("volume", 7), 7);
  // Compares bits because -0.f == 0.f is true: a default of negative zero would pass a plain
  // comparison.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("volume")), std::bit_cast<std::uint32_t>(0.f));
  EXPECT_EQ(store.GetFloat("volume", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("volume"), "");
  EXPECT_EQ(store.GetString("volume", "loud"), "loud");
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeGivesTheDefault) {
  SettingsStore store(m_file);
  store.SetInt("i", 5);
  store.SetFloat("f", 1.5f);
  // The text is a digit on purpose: a store that converted between types would return 7 from
  // GetInt, while the rule is that a value of another type counts as missing and yields the
  // caller's default.
  store.SetString("s", "7");

  // Checked in memory and again after a save and load, so the file keeps each value's type.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after save and load");
    EXPECT_EQ(store.GetInt("i"), 5);
    EXPECT_EQ(store.GetFloat("i"), 0.f);
    EXPECT_EQ(store.GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(store.GetString("i"), "");
    EXPECT_EQ(store.GetString("i", "x"), "x");

    EXPECT_EQ(store.GetFloat("f"), 1.5f);
    EXPECT_EQ(store.GetInt("f"), 0);
    EXPECT_EQ(store.GetInt("f", 3), 3);
    EXPECT_EQ(store.GetString("f"), "");

    EXPECT_EQ(store.GetString("s"), "7");
    EXPECT_EQ(store.GetInt("s"), 0);
    EXPECT_EQ(store.GetInt("s", 9), 9);
    EXPECT_EQ(store.GetFloat("s", 4.f), 4.f);

    ASSERT_TRUE(store.Save());
    // A brand-new store takes over, so the second pass can only see what Load brought back from
    // the file.
    store = SettingsStore(m_file);
    ASSERT_TRUE(store.Load());
  }
}

TEST_F(SettingsStoreTest, SettingAnotherTypeReplacesTheValue) {
  SettingsStore store(m_file);
  store.SetInt("k", 5);
  store.SetString("k", "five");
  // The -1 default tells "no int here" apart from a stale 5. A key holds one value of one type, so
  // setting a string has to drop the int, not sit beside it.
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "five");
  store.SetFloat("k", 5.f);
  EXPECT_EQ(store.GetString("k", "none"), "none");
  EXPECT_EQ(store.GetFloat("k"), 5.f);

  ASSERT_TRUE(store.Save());
  SettingsStore loaded(m_file);
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.GetFloat("k"), 5.f);
  EXPECT_EQ(loaded.GetString("k", "none"), "none");
  EXPECT_EQ(loaded.GetInt("k", -1), -1);
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll) {
  SettingsStore store(m_file);
  store.SetInt("a", 1);
  store.SetString("b", "two");
  store.DeleteKey("a");
  // Deleting a key that was never set must be harmless and leave the other keys alone, which the
  // check on b confirms.
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("a", 9), 9);
  EXPECT_TRUE(store.HasKey("b"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
}

// ---- Round trips through the file -------------------------------------------------------------------

TEST_F(SettingsStoreTest, IntsRoundTrip) {
  const std::int32_t values[] = {0,
                                 1,
                                 -1,
                                 42,
                                 -1000000,
                                 std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()};
  SettingsStore store(m_file);
  for (std::int32_t value : values) store.SetInt("int " + std::to_string(value), value);
  ASSERT_TRUE(store.Save());

  SettingsStore loaded(m_file);
  ASSERT_TRUE(loaded.Load());
  // The default 12345 is not among the values, so a key lost on the way shows up. With the usual
  // default of 0, a lost zero would pass unnoticed.
  for (std::int32_t value : values) EXPECT_EQ(loaded.GetInt("int " + std::to_string(value), 12345), value);
  EXPECT_TRUE(m_errors.empty());
}

TEST_F(SettingsStoreTest, FloatsRoundTripBitForBit) {
  // The values sit at the edges where a decimal text form tends to lose something: the sign of
  // zero, denormals, the largest magnitudes and the infinities. 0x007fffff has a zero exponent and
  // a full mantissa, which makes it the largest denormal.
  const struct {
    const char* name;
    float value;
  } cases[] = {
      {"zero", 0.f},
      {"negative zero", -0.f},
      {"tenth", 0.1f},
      {"third", 1.f / 3.f},
      {"tiny normal", 1e-38f},
      {"smallest normal", FLT_MIN},
      {"largest denormal", std::bit_cast<float>(std::uint32_t{0x007fffff})},
      {"smallest denormal", std::numeric_limits<float>::denorm_min()},
      {"negative denormal", -std::numeric_limits<float>::denorm_min()},
      {"largest", FLT_MAX},
      {"most negative", -FLT_MAX},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"negative infinity", -std::numeric_limits<float>::infinity()},
  };
  SettingsStore store(m_file);
  for (const auto& c : cases) store.SetFloat(c.name, c.value);
  ASSERT_TRUE(store.Save());

  SettingsStore loaded(m_file);
  ASSERT_TRUE(loaded.Load());
  for (const auto& c : cases) {
    // Bit patterns are compared so that -0.f read back as 0.f fails. The default 99.f is not in
    // the table, so a missing key fails too.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.GetFloat(c.name, 99.f)),
              std::bit_cast<std::uint32_t>(c.value))
        << c.name;
  }
}

TEST_F(SettingsStoreTest, StringsRoundTripAsKeysAndValues) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  // Each string would disturb a line-based format if written raw: separators, line breaks, percent
  // signs, text that looks like an escape, and whole lines that imitate the header or the end
  // line. The strings with NUL bytes need an explicit length, because a plain literal would stop
  // at the first NUL.
  const std::string cases[] = {
      "",
      " ",
      "two words",
      " leading and trailing ",
      "line\nbreak",
      "crlf\r\n",
      "tab\there",
      "key=value",
      "==",
      "100%",
      "%41 looks escaped",
      "%",
      "end 0",
      "tiltopia-settings 1",
      "gr\xC3\xBC\xC3\x9F dich \xF0\x9F\x8E\x88",  // UTF-8 letters and an emoji
      std::string("nul\0inside", 10),
      std::string(1, '\0'),
      everyByte,
      std::string(5000, 'x'),
  };
  SettingsStore store(m_file);
  // Each case is both a key (holding a marker) and the value of a second key.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    store.SetString(cases[i], "value of case " + std::to_string(i));
    store.SetString("case " + std::to_string(i), cases[i]);
  }
  ASSERT_TRUE(store.Save());

  SettingsStore loaded(m_file);
  ASSERT_TRUE(loaded.Load());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(loaded.GetString(cases[i]), "value of case " + std::to_string(i)) << "case " << i;
    // The first case is itself an empty string, so the default has to be something else for a
    // missing key to be noticed.
    EXPECT_EQ(loaded.GetString("case " + std::to_string(i), "missing"), cases[i]) << "case " << i;
  }
}

TEST_F(SettingsStoreTest, FileIsTheDocumentedPlainTextFormat) {
  SettingsStore store(m_file);
  // The keys are set in the order name, tilt, level, empty, yet the expected file has them sorted:
  // empty, level, name, tilt. The line "s  " is type s, an empty key and an empty value with their
  // two separators. Space and percent become %20 and %25, floats are stored as eight hex digits of
  // their bits (0.1f is 3dcccccd), and the end line counts the entries.
  store.SetString("name", "Ada Lovelace%");
  store.SetFloat("tilt", 0.1f);
  store.SetInt("level", -3);
  store.SetString("", "");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadBytes(m_file),
            "tiltopia-settings 1\n"
            "s  \n"
            "i level -3\n"
            "s name Ada%20Lovelace%25\n"
            "f tilt 3dcccccd\n"
            "end 4\n");

  // Written by hand: upper-case hex digits in escapes and bit patterns are read too.
  WriteBytes(m_file, "tiltopia-settings 1\ns a%3Db x%0Ay\nf g 3F800000\nend 2\n");
  SettingsStore loaded(m_file);
  ASSERT_TRUE(loaded.Load());
  // %3D decodes to an equals sign and %0A to a line break, so the key is a=b and the value spans
  // two lines. 3F800000 is the bit pattern of 1.0.
  EXPECT_EQ(loaded.GetString("a=b"), "x\ny");
  EXPECT_EQ(loaded.GetFloat("g"), 1.f);
}

TEST_F(SettingsStoreTest, DeleteAllThenSaveLeavesAnEmptyFile) {
  SettingsStore store(m_file);
  store.SetInt("a", 1);
  store.SetString("b", "two");
  ASSERT_TRUE(store.Save());
  // The first save left two entries on disk, so the second has to replace them and not merely skip
  // writing because there is nothing to store. A header alone is refused by Load, as the hostile
  // files show, so a saved empty store cannot be just that line.
  store.DeleteAll();
  ASSERT_TRUE(store.Save());

  SettingsStore loaded(m_file);
  ASSERT_TRUE(loaded.Load());
  EXPECT_FALSE(loaded.HasKey("a"));
  EXPECT_FALSE(loaded.HasKey("b"));
  EXPECT_TRUE(m_errors.empty());
}

TEST_F(SettingsStoreTest, LoadReplacesTheValuesInMemory) {
  SettingsStore writer(m_file);
  writer.SetInt("saved", 1);
  ASSERT_TRUE(writer.Save());

  SettingsStore store(m_file);
  store.SetInt("unsaved", 2);
  // The same key holds a string in memory and an int on disk. Load must discard the old contents
  // before filling the store, because merging would keep the unsaved key.
  store.SetString("saved", "overwritten in memory");
  ASSERT_TRUE(store.Load());
  EXPECT_FALSE(store.HasKey("unsaved"));
  EXPECT_EQ(store.GetInt("saved"), 1);
}

TEST_F(SettingsStoreTest, SaveCreatesParentFoldersAndWritesNothingElse) {
  const fs::path nested = m_folder / "a" / "b" / "settings.txt";
  SettingsStore store(nested);
  store.SetInt("x", 1);
  ASSERT_TRUE(store.Save());
  ASSERT_TRUE(store.Save());  // replacing an existing file leaves nothing behind either
  // Each level is listed separately, so a temporary file left in any of the folders on the way
  // would be caught.
  EXPECT_EQ(NamesIn(m_folder), std::set<std::string>{"a"});
  EXPECT_EQ(NamesIn(m_folder / "a"), std::set<std::string>{"b"});
  EXPECT_EQ(NamesIn(m_folder / "a" / "b"), std::set<std::string>{"settings.txt"});
  EXPECT_TRUE(m_errors.empty());
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(SettingsStoreTest, SaveThroughALinkReplacesItsTargetAndKeepsTheLink) {
  // A settings file kept elsewhere (a dotfiles folder) and linked into place, by a relative link to a
  // link to the real file, and a link to a file that is not there yet.
  fs::create_directories(m_folder / "dotfiles");
  const fs::path real = m_folder / "dotfiles" / "settings.txt";
  SettingsStore first(real);
  first.SetInt("x", 1);
  ASSERT_TRUE(first.Save());
  // A relative link target is resolved against the folder holding the link, not the working
  // directory. The full chain is settings.txt to middle.txt to dotfiles/settings.txt, so a save
  // that followed only one link would replace middle.txt with a regular file.
  fs::create_symlink("dotfiles/settings.txt", m_folder / "middle.txt");
  fs::create_symlink(m_folder / "middle.txt", m_file);
  // The folder dotfiles exists and only the file is absent, so a save through this link can
  // succeed. DanglingLinkMakesNoFolder covers a link whose folder is absent as well.
  fs::create_symlink(m_folder / "dotfiles" / "later.txt", m_folder / "dangling.txt");

  SettingsStore store(m_file);
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(store.GetInt("x"), 1);
  store.SetInt("x", 2);
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(fs::is_symlink(m_file));
  EXPECT_TRUE(fs::is_symlink(m_folder / "middle.txt"));
  EXPECT_EQ(fs::read_symlink(m_file), m_folder / "middle.txt");
  // Reads through the real path, which proves that the new value reached the target and not a file
  // beside the link.
  SettingsStore again(real);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.GetInt("x"), 2);

  SettingsStore later(m_folder / "dangling.txt");
  later.SetInt("y", 3);
  ASSERT_TRUE(later.Save());
  EXPECT_TRUE(fs::is_symlink(m_folder / "dangling.txt"));
  // symlink_status does not follow links, so this shows that later.txt itself is a regular file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_folder / "dotfiles" / "later.txt")));
  EXPECT_EQ(NamesIn(m_folder / "dotfiles"), (std::set<std::string>{"later.txt", "settings.txt"}));
  EXPECT_TRUE(m_errors.empty());
}

// ---- Missing and hostile files ------------------------------------------------------------------------

TEST_F(SettingsStoreTest, MissingFileIsAnEmptyStoreAndQuiet) {
  SettingsStore store(m_folder / "never-saved" / "settings.txt");
  // Load succeeds here, but it still has to clear the store: no file means no values, not "keep
  // what was there".
  store.SetInt("stale", 1);
  EXPECT_TRUE(store.Load());
  EXPECT_FALSE(store.HasKey("stale"));
  EXPECT_TRUE(m_errors.empty());
  EXPECT_TRUE(m_messages.empty());
  EXPECT_TRUE(NamesIn(m_folder).empty()) << "Load must not create anything";
}

// The seed is fixed, so every run tests the same bytes and a failure can be repeated. The unsigned
// arithmetic wraps modulo 2^32 by definition. Each byte comes from the top of the state because
// the low bits of such a generator repeat after short cycles.
std::string PseudoRandomBytes(std::size_t inCount) {
  std::string bytes;
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < inCount; ++i) {
    state = state * 1664525u + 1013904223u;
    bytes += static_cast<char>(state >> 24);
  }
  return bytes;
}

// The name also becomes part of the gtest test name, so it must stay unique once its punctuation
// has been replaced. The bytes are a std::string so that they can hold NULs.
struct HostileFile {
  const char* name;
  std::string bytes;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const HostileFile& inFile, std::ostream* outStream) { *outStream << inFile.name; }

// Must stay above kHostileFiles: both are built at program start, in the order they appear in this
// file, and the table copies the header into its entries.
const std::string kHeader = "tiltopia-settings 1\n";

// Load has to refuse every entry as a whole. Most differ from a valid file in one detail, so each
// points at one check: 2147483648 is one more than an int32 can hold, and 3f80000 is one hex digit
// short. The duplicate keys come with an end count of 2 (lines) and of 1 (distinct keys), so
// neither way of counting may let them through.
const HostileFile kHostileFiles[] = {
    {"empty", ""},
    {"header only", kHeader},
    {"no end line", kHeader + "i a 1\n"},
    {"end line without line break", kHeader + "i a 1\nend 1"},
    {"entry cut short", kHeader + "i a 1\ni b"},
    {"count too high", kHeader + "i a 1\nend 2\n"},
    {"count too low", kHeader + "i a 1\ni b 2\nend 1\n"},
    {"bad count", kHeader + "end one\n"},
    {"text after end", kHeader + "end 0\ni a 1\n"},
    {"blank line after end", kHeader + "end 0\n\n"},
    {"plain text", "volume=3\nname=Ada\n"},
    {"wrong version", "tiltopia-settings 2\nend 0\n"},
    {"header with trailing space", "tiltopia-settings 1 \nend 0\n"},
    {"empty first line", "\nend 0\n"},
    {"first line cut to one letter", "t\nend 0\n"},
    {"first line cut to a word", "tilt\ni a 1\nend 1\n"},
    {"header without its version", "tiltopia-settings \nend 0\n"},
    {"crlf line ends", "tiltopia-settings 1\r\nend 0\r\n"},
    {"nul bytes", std::string(64, '\0')},
    {"nul inside an entry", kHeader + std::string("s a x\0y\nend 1\n", 13)},
    {"raw non-ascii byte", kHeader + "s a gr\xC3\xBC\xC3\x9F\nend 1\n"},
    {"random bytes", PseudoRandomBytes(4096)},
    {"random bytes after header", kHeader + PseudoRandomBytes(200)},
    {"duplicate key, other type", kHeader + "i a 1\ns a x\nend 2\n"},
    {"duplicate key, same type", kHeader + "i a 1\ni a 2\nend 2\n"},
    {"duplicate key, count of distinct keys", kHeader + "i a 1\ns a x\nend 1\n"},
    {"unknown type", kHeader + "b a 1\nend 1\n"},
    {"two-letter type", kHeader + "ii a 1\nend 1\n"},
    {"missing value field", kHeader + "i a\nend 1\n"},
    {"int with letters", kHeader + "i a 12x\nend 1\n"},
    {"int with plus sign", kHeader + "i a +1\nend 1\n"},
    {"empty int", kHeader + "i a \nend 1\n"},
    {"int too large", kHeader + "i a 2147483648\nend 1\n"},
    {"int too small", kHeader + "i a -2147483649\nend 1\n"},
    {"float with seven digits", kHeader + "f a 3f80000\nend 1\n"},
    {"float with nine digits", kHeader + "f a 3f8000000\nend 1\n"},
    {"float not hex", kHeader + "f a 3f80000g\nend 1\n"},
    {"float written as decimal", kHeader + "f a 1.500000\nend 1\n"},
    {"escape cut short", kHeader + "s a %4\nend 1\n"},
    {"escape not hex", kHeader + "s a %zz\nend 1\n"},
    {"raw space in value", kHeader + "s a x y\nend 1\n"},
    {"raw percent in key", kHeader + "s 100% x\nend 1\n"},
    {"huge", kHeader + std::string(SettingsStore::kMaxFileBytes, '#')},
    {"huge but well formed",
     [] {
       // Builds valid entries with distinct keys until the text passes the limit, then adds the
       // correct count. Its size is the only thing wrong with it, so this case fails if the limit
       // is not enforced.
       std::string text = kHeader;
       std::size_t count = 0;
       while (text.size() <= SettingsStore::kMaxFileBytes) {
         text += "i key" + std::to_string(count++) + " 1\n";
       }
       return text + "end " + std::to_string(count) + "\n";
     }()},
};

// Each table entry runs as a separate test with its own folder and log capture from the base
// fixture.
class HostileFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileFileTest, GivesAnEmptyStoreOneErrorAndKeepsTheFileAside) {
  const HostileFile& hostile = GetParam();
  WriteBytes(m_file, hostile.bytes);

  SettingsStore store(m_file);
  store.SetInt("stale", 1);
  EXPECT_FALSE(store.Load());
  EXPECT_FALSE(store.HasKey("stale"));
  // Several cases have a valid entry for key a before the damage. It must not survive, because a
  // store half filled from a broken file would look like a good load.
  EXPECT_FALSE(store.HasKey("a"));

  // An ASSERT, because the next checks index m_errors[0] and would read past an empty vector.
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_TRUE(m_messages.empty());
  const fs::path bad = m_folder / "settings.txt.bad";
  EXPECT_NE(m_errors[0].find(bad.string()), std::string::npos) << m_errors[0];
  // The damaged file is moved, not copied: the settings path is free afterwards and the .bad file
  // holds the same bytes.
  EXPECT_FALSE(fs::exists(m_file));
  EXPECT_EQ(ReadBytes(bad), hostile.bytes);

  // The store is usable again: a save writes a fresh file beside the kept one.
  ClearLog();
  store.SetInt("fresh", 3);
  ASSERT_TRUE(store.Save());
  SettingsStore reloaded(m_file);
  EXPECT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetInt("fresh"), 3);
  EXPECT_TRUE(m_errors.empty());
  EXPECT_EQ(ReadBytes(bad), hostile.bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, ::testing::ValuesIn(kHostileFiles),
                         [](const ::testing::TestParamInfo<HostileFile>& inInfo) {
                           // gtest allows only letters, digits and underscores in these names, so
                           // "duplicate key, other type" becomes duplicate_key__other_type. The
                           // cast to unsigned char is needed because isalnum is undefined for
                           // negative values.
                           std::string name;
                           for (const char* c = inInfo.param.name; *c != '\0'; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

TEST_F(SettingsStoreTest, EveryTruncationOfAValidFileIsDetected) {
  SettingsStore store(m_file);
  store.SetInt("level", 12);
  store.SetFloat("tilt", 0.25f);
  store.SetString("name", "Ada");
  ASSERT_TRUE(store.Save());
  const std::string full = ReadBytes(m_file);

  // Runs from 0 bytes up to one byte short of the full file. The last step removes only the final
  // line break, which leaves a plausible "end 3", so even that byte has to be required.
  for (std::size_t length = 0; length < full.size(); ++length) {
    SCOPED_TRACE("first " + std::to_string(length) + " bytes");
    // Clears away the .bad file of the previous length, so that each cut starts from the same
    // empty folder.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    ClearLog();
    WriteBytes(m_file, full.substr(0, length));
    SettingsStore truncated(m_file);
    EXPECT_FALSE(truncated.Load());
    EXPECT_FALSE(truncated.HasKey("level"));
    EXPECT_EQ(m_errors.size(), 1u);
  }
}

TEST_F(SettingsStoreTest, BadFilesNeverOverwriteEarlierBadFiles) {
  WriteBytes(m_folder / "settings.txt.bad", "first");
  WriteBytes(m_folder / "settings.txt.bad.1", "second");
  // This content is no valid settings file, so Load has to move it aside. With .bad and .bad.1
  // taken, the next number is .bad.2, and the error message must give the name really used.
  WriteBytes(m_file, "third");

  SettingsStore store(m_file);
  EXPECT_FALSE(store.Load());
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_NE(m_errors[0].find("settings.txt.bad.2"), std::string::npos) << m_errors[0];
  EXPECT_EQ(ReadBytes(m_folder / "settings.txt.bad"), "first");
  EXPECT_EQ(ReadBytes(m_folder / "settings.txt.bad.1"), "second");
  EXPECT_EQ(ReadBytes(m_folder / "settings.txt.bad.2"), "third");
}

TEST_F(SettingsStoreTest, FolderAtTheFilePathIsLeftAloneAndSaveFails) {
  // A folder at the settings path is not moved aside as a damaged file would be: its contents may
  // have nothing to do with settings. Load and Save each fail with one error.
  fs::create_directories(m_file);
  WriteBytes(m_file / "inside.txt", "keep me");

  SettingsStore store(m_file);
  EXPECT_FALSE(store.Load());
  EXPECT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(ReadBytes(m_file / "inside.txt"), "keep me");

  ClearLog();
  store.SetInt("a", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(m_errors.size(), 1u);
  // A failed save must not cost the user the value: it stays readable in memory.
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_EQ(ReadBytes(m_file / "inside.txt"), "keep me");
  EXPECT_FALSE(fs::exists(m_folder / "settings.txt.tmp"));
}

TEST_F(SettingsStoreTest, UnreadableFileIsKeptAside) {
  const std::string bytes = kHeader + "i a 1\nend 1\n";
  WriteBytes(m_file, bytes);
  fs::permissions(m_file, fs::perms::none);
  // Root can open a file whatever its permission bits say, so the condition under test would not
  // exist. The attempt to open it checks this directly instead of looking at the user id.
  if (const int fd = ::open(m_file.c_str(), O_RDONLY); fd >= 0) {
    ::close(fd);
    GTEST_SKIP() << "this user can read files without read permission";
  }

  SettingsStore store(m_file);
  EXPECT_FALSE(store.Load());
  EXPECT_FALSE(store.HasKey("a"));
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_NE(m_errors[0].find("settings.txt.bad"), std::string::npos) << m_errors[0];
  // Renaming needs rights on the folder, not on the file, so an unreadable file can still be
  // moved. Read permission is added only so that the test can compare the contents.
  fs::permissions(m_folder / "settings.txt.bad", fs::perms::owner_read);
  EXPECT_EQ(ReadBytes(m_folder / "settings.txt.bad"), bytes);
}

// ---- Failed and interrupted saves ---------------------------------------------------------------------

// Where files live in memory (a browser page), the saved hook hands them to lasting storage: it must
// hear of every save that replaced the file, and of no other.
std::vector<fs::path> gSavedFiles;

TEST_F(SettingsStoreTest, TheSavedHookHearsOfEverySaveThatReplacedTheFileOnly) {
  // The list outlives a single test, so entries from an earlier repetition in the same process
  // have to go first.
  gSavedFiles.clear();
  SettingsStore::SetSavedHook([](const fs::path& inFile) { gSavedFiles.push_back(inFile); });
  SettingsStore store(m_file);
  store.SetInt("level", 1);
  ASSERT_TRUE(store.Save());
  SettingsStore::SetFaultBeforeRenameForTest(true);
  EXPECT_FALSE(store.Save());
  SettingsStore::SetFaultBeforeRenameForTest(false);
  // An empty path gives the store nowhere to write, so this save fails without any help from the
  // fault switch.
  SettingsStore nowhere{fs::path()};
  EXPECT_FALSE(nowhere.Save());
  // TearDown does not reset the hook, so it is removed here. Of the four saves, the first replaces
  // the file with the hook set, two fail, and the last runs without a hook, which leaves exactly
  // one recorded path.
  SettingsStore::SetSavedHook(nullptr);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(gSavedFiles, std::vector<fs::path>{m_file});
}

TEST_F(SettingsStoreTest, InterruptedSaveKeepsThePreviousFile) {
  SettingsStore store(m_file);
  store.SetInt("level", 1);
  store.SetString("name", "before");
  ASSERT_TRUE(store.Save());
  const std::string before = ReadBytes(m_file);

  store.SetInt("level", 2);
  store.SetString("name", "after");
  // Makes Save stop after writing its temporary file and before renaming it over the real one, the
  // state a crash at that moment would leave. The old file must still be complete, because the
  // rename is the only step that touches it.
  SettingsStore::SetFaultBeforeRenameForTest(true);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(m_errors.size(), 1u);
  EXPECT_EQ(ReadBytes(m_file), before);
  std::set<std::string> leftovers = NamesIn(m_folder);
  leftovers.erase("settings.txt");
  ASSERT_EQ(leftovers.size(), 1u) << "the seam should stop after the temp file";
  EXPECT_TRUE(leftovers.begin()->starts_with("settings.txt.tmp")) << *leftovers.begin();

  // The leftover temporary file does not confuse Load.
  ClearLog();
  SettingsStore afterCrash(m_file);
  EXPECT_TRUE(afterCrash.Load());
  EXPECT_EQ(afterCrash.GetInt("level"), 1);
  EXPECT_EQ(afterCrash.GetString("name"), "before");
  EXPECT_TRUE(m_errors.empty());

  // The next save goes through beside the leftover, which it never reads.
  SettingsStore::SetFaultBeforeRenameForTest(false);
  // The store still holds the values of the failed save, so a plain retry is enough to write them.
  ASSERT_TRUE(store.Save());
  leftovers.insert("settings.txt");
  // The leftover is still there and nothing has joined it. Had the save reused that temporary
  // name, the rename would have made the leftover disappear.
  EXPECT_EQ(NamesIn(m_folder), leftovers);
  SettingsStore reloaded(m_file);
  ASSERT_TRUE(reloaded.Load());
  EXPECT_EQ(reloaded.GetInt("level"), 2);
  EXPECT_EQ(reloaded.GetString("name"), "after");
}

TEST_F(SettingsStoreTest, LinkAtAnOldTemporaryNameIsNeverWrittenThrough) {
  const fs::path elsewhere = m_folder / "elsewhere.txt";
  WriteBytes(elsewhere, "not yours");
  // The link occupies an obvious temporary name. Opening that name in the ordinary way would
  // follow the link and overwrite elsewhere.txt, so the save has to create a file of its own.
  fs::create_symlink(elsewhere, m_folder / "settings.txt.tmp");

  SettingsStore store(m_file);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadBytes(elsewhere), "not yours");
  SettingsStore loaded(m_file);
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.GetInt("a"), 1);
}

// ---- What a save may replace and what it keeps ----------------------------------------------------------

// Something that is not a regular file at the settings path: loading leaves it, saving refuses to touch
// it, and the values in memory stay for the run.
TEST_F(SettingsStoreTest, SaveNeverReplacesADeviceOrAPipe) {
  // The kind is what stat reports after following links, which is why the linked pipe expects
  // S_IFIFO and not a link type.
  struct Case {
    const char* name;
    std::function<bool(const fs::path&)> make;  // false: cannot be made here (skipped)
    mode_t kind;
  };
  const Case cases[] = {
      {"named pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, S_IFIFO},
      // A copy of the null device (needs root, as CI has; skipped elsewhere).
      {"character device",
       [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, S_IFCHR},
      {"link to a named pipe",
       [this](const fs::path& p) {
         // The target "pipe" is relative, so it resolves inside the test folder next to the link.
         return ::mkfifo((m_folder / "pipe").c_str(), 0644) == 0 && ::symlink("pipe", p.c_str()) == 0;
       },
       S_IFIFO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    ClearLog();
    if (!c.make(m_file)) {
      std::cout << "skipped " << c.name << ": cannot be made here\n";
      continue;
    }
    SettingsStore store(m_file);
    // An ordinary open of a pipe for reading waits until someone opens it for writing, so a Load
    // that did so before looking at the file type would hang here.
    EXPECT_FALSE(store.Load());
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_NE(m_errors[0].find("is not a regular file; left it in place"), std::string::npos) << m_errors[0];
    // Set after the Load, since a failed Load leaves the store empty.
    store.SetInt("level", 3);
    ClearLog();
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_NE(m_errors[0].find("not a regular file; left it untouched"), std::string::npos) << m_errors[0];
    EXPECT_NE(m_errors[0].find("stay in effect for this run"), std::string::npos) << m_errors[0];
    EXPECT_EQ(store.GetInt("level"), 3);
    struct stat info {};
    ASSERT_EQ(::stat(m_file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & S_IFMT, c.kind);
    std::set<std::string> names = NamesIn(m_folder);
    // The pipe is the target made by the linked case, not a leftover of the save. For the other
    // cases this erases nothing.
    names.erase("pipe");
    EXPECT_EQ(names, std::set<std::string>{"settings.txt"}) << "a save left something behind";
  }
}

TEST_F(SettingsStoreTest, SaveKeepsTheFilesModeAndOwner) {
  SettingsStore store(m_file);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  ::chmod(m_file.c_str(), 0600);
  // Root can hand the file to someone else; the save must then not take it back.
  const bool root = ::geteuid() == 0;
  if (root) {
    // The numeric ids need no matching accounts. A save that renames a new file into place would
    // normally give it the saving user's ids, so the old owner and group have to be carried over
    // explicitly.
    ASSERT_EQ(::chown(m_file.c_str(), 4321, 4322), 0);
  }

  store.SetInt("a", 2);
  ASSERT_TRUE(store.Save());
  struct stat info {};
  ASSERT_EQ(::stat(m_file.c_str(), &info), 0);
  // st_mode also contains the file type. Masking with 07777 leaves the permission bits, so 0100600
  // compares as 0600.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  if (root) {
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
  }
  SettingsStore loaded(m_file);
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.GetInt("a"), 2);
}

TEST_F(SettingsStoreTest, DanglingLinkMakesNoFolder) {
  const fs::path missing = m_folder / "missing" / "deeper";
  // Neither missing nor deeper exists. Save creates absent parents of the path it was given, but
  // must not create folders wherever a link happens to point.
  fs::create_symlink(missing / "settings.txt", m_file);
  SettingsStore store(m_file);
  EXPECT_TRUE(store.Load());  // nothing saved yet
  store.SetInt("a", 1);
  EXPECT_FALSE(store.Save());
  // The log was not cleared after Load, so a count of one also shows that loading through the
  // dangling link logged nothing.
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_NE(m_errors[0].find("made no folder through the link"), std::string::npos) << m_errors[0];
  EXPECT_FALSE(fs::exists(m_folder / "missing"));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_file)));
}

// Two copies of the toy saving the same file at once: every save goes through and the file is whole.
TEST_F(SettingsStoreTest, ConcurrentSavesOfOneFileAllSucceed) {
  constexpr int kSaves = 300;
  std::atomic<int> failures{0};
  Log::SetSink({});  // the fixture's capture is for one thread
  const auto saver = [&](int inWho) {
    // Each thread owns its store and only the file is shared, so the test exercises the steps on
    // disk and needs no locking in SettingsStore. Two saves using the same temporary name would
    // disturb each other and show up as failures.
    SettingsStore store(m_file);
    for (int i = 0; i < kSaves; ++i) {
      store.SetInt("who", inWho);
      store.SetInt("i", i);
      if (!store.Save()) ++failures;
    }
  };
  std::thread first(saver, 1), second(saver, 2);
  first.join();
  second.join();
  EXPECT_EQ(failures.load(), 0);
  SettingsStore loaded(m_file);
  ASSERT_TRUE(loaded.Load());
  // Whichever save lands last overall is the final one of its thread, so i must be 299. The value
  // of who may be 1 or 2 depending on timing and is therefore not checked.
  EXPECT_EQ(loaded.GetInt("i"), kSaves - 1);
  EXPECT_EQ(NamesIn(m_folder), std::set<std::string>{"settings.txt"});
}

TEST_F(SettingsStoreTest, FailedSavesLogOnceAndKeepValuesAndFile) {
  struct Case {
    const char* name;
    fs::path file;
    std::string value;
  };
  const fs::path blocker = m_folder / "blocker";
  WriteBytes(blocker, "a file where a folder is needed");
  const Case cases[] = {
      {"parent is a file", blocker / "settings.txt", "x"},
      {"no path", fs::path(), "x"},
      {"too large to load back", m_file, std::string(SettingsStore::kMaxFileBytes / 3 + 1, ' ')},
  };
  WriteBytes(m_file, kHeader + "i old 1\nend 1\n");
  const std::string previous = ReadBytes(m_file);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLog();
    SettingsStore store(c.file);
    store.SetString("value", c.value);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(m_errors.size(), 1u);
    EXPECT_EQ(store.GetString("value"), c.value);
  }
  // The oversized case uses the same path as this valid file, so its save has to fail before the
  // old contents are replaced.
  EXPECT_EQ(ReadBytes(m_file), previous);
  EXPECT_EQ(NamesIn(m_folder), (std::set<std::string>{"blocker", "settings.txt"}));
}

// ---- Where the file lives -----------------------------------------------------------------------------

// Sets the variables DefaultPath reads for one test and puts the old values back afterwards.
class DefaultPathTest : public ::testing::Test {
 protected:
  // The position in this list ties each name to its entry in m_saved, so both loops must walk it
  // in the same order.
  static constexpr const char* kVariables[] = {"TILTOPIA_PREFS", "XDG_CONFIG_HOME", "HOME"};

  void SetUp() override {
    for (const char* name : kVariables) {
      // The value is copied at once because a later setenv may invalidate the pointer from getenv.
      // An unset variable is stored as nullopt, apart from one set to an empty string, so that
      // TearDown restores exactly what was there.
      const char* value = std::getenv(name);
      m_saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) SetVariable(kVariables[i], m_saved[i]);
  }
  // No value means the variable is removed, while an empty string sets it to empty. The table
  // below needs both. The final 1 passed to setenv makes it overwrite an existing value.
  static void SetVariable(const char* inName, const std::optional<std::string>& inValue) {
    if (inValue) {
      ::setenv(inName, inValue->c_str(), 1);
    } else {
      ::unsetenv(inName);
    }
  }

  std::vector<std::optional<std::string>> m_saved;
};

TEST_F(DefaultPathTest, FirstAvailableSourceWins) {
  using Opt = std::optional<std::string>;
  const struct {
    const char* name;
    // Allowed as a field name because override has a special meaning only after a member function
    // declarator.
    const char* override;
    Opt prefs, xdg, home;
    fs::path expected;
  } cases[] = {
      {"override beats all", "/o/p.txt", "/env/p.txt", "/xdg", "/home/u", "/o/p.txt"},
      {"relative override kept as given", "p.txt", "/env/p.txt", "/xdg", "/home/u", "p.txt"},
      {"env var beats XDG", nullptr, "/env/p.txt", "/xdg", "/home/u", "/env/p.txt"},
      {"empty override is ignored", "", "/env/p.txt", "/xdg", "/home/u", "/env/p.txt"},
      {"XDG beats HOME", nullptr, std::nullopt, "/xdg", "/home/u", "/xdg/tiltopia/settings.txt"},
      {"empty env var is ignored", nullptr, "", "/xdg", "/home/u", "/xdg/tiltopia/settings.txt"},
      {"HOME last", nullptr, std::nullopt, std::nullopt, "/home/u", "/home/u/.config/tiltopia/settings.txt"},
      {"empty XDG is ignored", nullptr, std::nullopt, "", "/home/u", "/home/u/.config/tiltopia/settings.txt"},
      {"relative XDG is ignored", nullptr, std::nullopt, "cfg", "/home/u",
       "/home/u/.config/tiltopia/settings.txt"},
      {"nothing set", nullptr, std::nullopt, std::nullopt, std::nullopt, fs::path()},
      {"empty HOME", nullptr, std::nullopt, std::nullopt, "", fs::path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All three are set or removed for every row, so neither the previous row nor the machine's
    // own environment can affect the result.
    SetVariable("TILTOPIA_PREFS", c.prefs);
    SetVariable("XDG_CONFIG_HOME", c.xdg);
    SetVariable("HOME", c.home);
    EXPECT_EQ(SettingsStore::DefaultPath(c.override), c.expected);
  }
}

}  // namespace
}  // namespace tt
