// Writing an output file: only a regular file (or nothing) is replaced, and only by a whole file.
#include "engine/files/OutputFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

namespace tt {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a comparison with the expected text fails.
std::string ReadBytes(const fs::path& inPath) {
  std::ifstream in(inPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test works in a folder of its own, named after the process and the test, so runs side by
// side do not meet.
class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Folder = fs::temp_directory_path() / ("tiltopia-output-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left.
    fs::remove_all(m_Folder);
    fs::create_directories(m_Folder);
  }
  void TearDown() override { fs::remove_all(m_Folder); }
  // The names in the folder as a set, so the order of the directory listing does not matter.
  // Comparing it with the one expected name shows up any leftover file.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_Folder)) names.insert(entry.path().filename().string());
    return names;
  }
  fs::path m_Folder;
};

TEST_F(OutputFileTest, ReplacesAFileOnlyWhenCommitted) {
  const fs::path path = m_Folder / "out.json";
  // The unnamed stream closes at the end of this statement, so the old content is on disk before
  // the file is opened for replacement.
  std::ofstream(path) << "old";
  OutputFile file;
  ASSERT_TRUE(file.Open(path, nullptr));
  ASSERT_TRUE(file.Write("new and longer"));
  EXPECT_EQ(ReadBytes(path), "old");
  std::string error;
  ASSERT_TRUE(file.Commit(&error)) << error;
  EXPECT_EQ(ReadBytes(path), "new and longer");
  EXPECT_EQ(Names(), std::set<std::string>{"out.json"});

  // Given up (or dropped) before the commit: the old file stays and no temporary file is left.
  {
    // Never committed: the end of this block destroys it with its text still pending.
    OutputFile dropped;
    ASSERT_TRUE(dropped.Open(path, nullptr));
    dropped.Write("never seen");
  }
  EXPECT_EQ(ReadBytes(path), "new and longer");
  EXPECT_EQ(Names(), std::set<std::string>{"out.json"});
}

TEST_F(OutputFileTest, RefusesWhatIsNotARegularFileAndLeavesIt) {
  struct Case {
    const char* name;
    std::function<bool(const fs::path&)> make;  // false: cannot be made here (skipped)
    const char* says;
  };
  const Case cases[] = {
      {"named pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "is a named pipe"},
      {"folder", [](const fs::path& p) { return fs::create_directory(p); }, "is a folder"},
      // A copy of the full device (needs root, as CI has; skipped elsewhere).
      {"device", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; },
       "is a device"},
      {"link to a named pipe",
       [this](const fs::path& p) {
         // The link's target is relative, so it resolves inside the link's own folder, to the pipe
         // made just before.
         return ::mkfifo((m_Folder / "pipe").c_str(), 0644) == 0 && ::symlink("pipe", p.c_str()) == 0;
       },
       "is a named pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case uses the same path. Without a fresh folder the node of the last case would make
    // the next mkfifo or mknod fail, and that case would be skipped.
    fs::remove_all(m_Folder);
    fs::create_directories(m_Folder);
    const fs::path path = m_Folder / "out.png";
    if (!c.make(path)) {
      std::cout << "skipped " << c.name << ": cannot be made here\n";
      continue;
    }
    struct stat before {};
    // stat follows links, so in the link case this describes the pipe behind it, before and after.
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    std::string error;
    OutputFile file;
    EXPECT_FALSE(file.Open(path, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find("left it untouched"), std::string::npos) << error;
    // The one-call form must refuse just as Open does.
    EXPECT_FALSE(OutputFile::WriteWhole(path, "x", &error));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // The same inode with the same mode means the node was not removed and made anew.
    EXPECT_EQ(after.st_ino, before.st_ino);
    // Looks for the temporary suffix instead of comparing the whole set, because the link case
    // also leaves its pipe here.
    for (const std::string& name : Names()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
}

// A full disk, made with a file size limit (its signal ignored, so writes fail as on a full disk).
TEST_F(OutputFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoDebris) {
  const fs::path path = m_Folder / "end.json";
  std::ofstream(path) << "old";
  // By default this signal ends the process; ignored, a write past the limit returns an error
  // instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit oldLimit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
  rlimit limit = oldLimit;
  // Only the soft limit drops, so the process may raise it again afterwards. The 5000 bytes
  // written below cannot fit in 1000.
  limit.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string error;
  // The result is kept and checked only after limit and signal handler are restored, so a failure
  // report is not itself cut short by the limit.
  const bool wrote = OutputFile::WriteWhole(path, std::string(5000, 'x'), &error);
  ::setrlimit(RLIMIT_FSIZE, &oldLimit);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(wrote);
  EXPECT_NE(error.find("could not be written completely"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(Names(), std::set<std::string>{"end.json"});
}

TEST_F(OutputFileTest, AReplacedFileKeepsItsModeAndALinkStaysALink) {
  const fs::path real = m_Folder / "real.txt";
  const fs::path link = m_Folder / "link.txt";
  std::ofstream(real) << "old";
  ::chmod(real.c_str(), 0600);
  fs::create_symlink("real.txt", link);
  ASSERT_TRUE(OutputFile::WriteWhole(link, "new", nullptr));
  // symlink_status looks at the link itself where status would follow it, so this fails if the
  // link was replaced by a regular file.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(ReadBytes(real), "new");
  struct stat info {};
  ASSERT_EQ(::stat(real.c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permissions. 0600 differs from the 0644 a new
  // file gets below, so a replacement with default permissions would show.
  EXPECT_EQ(info.st_mode & 07777, 0600u);

  // A new file gets the usual permissions (the process's umask applied).
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(OutputFile::WriteWhole(m_Folder / "fresh.txt", "x", nullptr));
  ::umask(mask);
  ASSERT_EQ(::stat((m_Folder / "fresh.txt").c_str(), &info), 0);
  // 0644 is 0666 with the bits of the 022 mask cleared; the mask is set just for that write, so
  // the result does not depend on the caller's.
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(OutputFileTest, WriteAtRewritesAHeader) {
  const fs::path path = m_Folder / "h.bin";
  OutputFile file;
  ASSERT_TRUE(file.Open(path, nullptr));
  file.Write("0000body");
  // Overwrites the first four of the eight bytes already written and leaves the rest, as a header
  // needs when its sizes are known only at the end. It must come before the commit.
  file.WriteAt(0, "SIZE", 4);
  ASSERT_TRUE(file.Commit(nullptr));
  EXPECT_EQ(ReadBytes(path), "SIZEbody");
}

}  // namespace
}  // namespace tt
