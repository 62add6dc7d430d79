// Pictures kept on disk: a stored picture comes back pixel for pixel, and a file that is missing,
// damaged, cut short or left by another build is never used but painted again and replaced.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/art/ArtKit.h"
#include "engine/art/PictureStore.h"
#include "engine/render/RenderSystem.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

bool SamePixels(const Image& inA, const Image& inB) {
  if (inA.Width() != inB.Width() || inA.Height() != inB.Height()) return false;
  for (int y = 0; y < inA.Height(); ++y) {
    for (int x = 0; x < inA.Width(); ++x) {
      if (!(inA.At(x, y) == inB.At(x, y))) return false;
    }
  }
  return true;
}

std::vector<char> ReadAll(const fs::path& inFile) {
  std::ifstream in(inFile, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& inFile, const std::vector<char>& inBytes) {
  std::ofstream out(inFile, std::ios::binary | std::ios::trunc);
  out.write(inBytes.data(), static_cast<std::streamsize>(inBytes.size()));
}

class PictureStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    m_Folder = fs::temp_directory_path() /
               ("tt-picture-store-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(m_Folder);
  }
  void TearDown() override { fs::remove_all(m_Folder); }

  // Paints "Bubble" at 40 px through the store, counting the paints.
  Image Get(const PictureStore& inStore) {
    return inStore.LoadOrPaint("Bubble", 40, [&] {
      ++m_Paints;
      return ArtKit::Paint("Bubble", 40);
    });
  }

  fs::path m_Folder;
  int m_Paints = 0;
};

TEST_F(PictureStoreTest, StoredPictureComesBackIdenticalWithoutPainting) {
  const PictureStore store(m_Folder, "build A");
  const Image first = Get(store);
  EXPECT_EQ(m_Paints, 1);
  ASSERT_TRUE(fs::exists(store.FileFor("Bubble", 40)));
  const Image second = Get(store);
  EXPECT_EQ(m_Paints, 1) << "a stored picture is read, not painted";
  EXPECT_TRUE(SamePixels(first, second));
  EXPECT_TRUE(SamePixels(second, ArtKit::Paint("Bubble", 40)));
  // Nothing is left under a temporary name.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(m_Folder)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST_F(PictureStoreTest, FileOfAnotherBuildIsPaintedAgainAndReplaced) {
  Get(PictureStore(m_Folder, "build A"));
  const PictureStore newer(m_Folder, "build B");
  EXPECT_FALSE(newer.Load("Bubble", 40).has_value());
  Get(newer);
  EXPECT_EQ(m_Paints, 2);
  EXPECT_TRUE(newer.Load("Bubble", 40).has_value()) << "the foreign file was replaced";
  EXPECT_FALSE(PictureStore(m_Folder, "build A").Load("Bubble", 40).has_value());
}

TEST_F(PictureStoreTest, DamagedFilesAreNeverTrustedAndAreReplaced) {
  const PictureStore store(m_Folder, "build A");
  const Image good = Get(store);
  const fs::path file = store.FileFor("Bubble", 40);
  const std::vector<char> intact = ReadAll(file);
  ASSERT_GT(intact.size(), 100u);

  struct Case {
    const char* what;
    std::function<std::vector<char>(std::vector<char>)> damage;
  };
  const std::vector<Case> cases = {
      {"empty", [](std::vector<char>) { return std::vector<char>{}; }},
      {"cut short", [](std::vector<char> b) { b.resize(b.size() - 7); return b; }},
      {"header only", [](std::vector<char> b) { b.resize(20); return b; }},
      {"grown", [](std::vector<char> b) { b.push_back('x'); return b; }},
      {"a pixel flipped", [](std::vector<char> b) { b[b.size() - 50] ^= 0x10; return b; }},
      {"wrong magic", [](std::vector<char> b) { b[0] = 'X'; return b; }},
      {"huge key length", [](std::vector<char> b) { b[11] = '\x7f'; return b; }},
      {"width changed", [](std::vector<char> b) {
         // The width sits just after the key: magic (8) + key length (4) + key.
         const size_t at = 12 + static_cast<unsigned char>(b[8]);
         b[at] = static_cast<char>(b[at] + 1);
         return b;
       }},
      {"not a picture at all", [](std::vector<char>) { return std::vector<char>(5000, '\xff'); }},
  };
  for (const Case& c : cases) {
    WriteAll(file, c.damage(intact));
    m_Paints = 0;
    EXPECT_FALSE(store.Load("Bubble", 40).has_value()) << c.what;
    const Image again = Get(store);
    EXPECT_EQ(m_Paints, 1) << c.what;
    EXPECT_TRUE(SamePixels(again, good)) << c.what;
    EXPECT_EQ(ReadAll(file), intact) << c.what << ": the file was rewritten whole";
  }
}

TEST_F(PictureStoreTest, TallPicturesKeepOnlyTheLatestHeight) {
  // A backdrop painted at each height a window is resized to: one file, holding the last height.
  const PictureStore store(m_Folder, "build A");
  for (const int height : {1100, 1300, 1200}) {
    EXPECT_TRUE(store.Save("Backdrop", height, Image(height / 2, height))) << height;
  }
  EXPECT_EQ(store.FileFor("Backdrop", 1100), store.FileFor("Backdrop", 1300));
  EXPECT_FALSE(store.Load("Backdrop", 1100).has_value());
  EXPECT_FALSE(store.Load("Backdrop", 1300).has_value());
  ASSERT_TRUE(store.Load("Backdrop", 1200).has_value());
  EXPECT_EQ(store.Load("Backdrop", 1200)->Width(), 600);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(m_Folder)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST_F(PictureStoreTest, MissingFolderUnwritableFolderAndOddNamesStillPaint) {
  // A folder that does not exist yet is made on the first write.
  const PictureStore deep(m_Folder / "a" / "b", "build A");
  EXPECT_FALSE(deep.Load("Bubble", 40).has_value());
  Get(deep);
  EXPECT_TRUE(deep.Load("Bubble", 40).has_value());

  // A "folder" that is a file: nothing can be stored, the picture is painted every time.
  fs::create_directories(m_Folder);
  WriteAll(m_Folder / "blocked", {'x'});
  const PictureStore blocked(m_Folder / "blocked", "build A");
  m_Paints = 0;
  EXPECT_FALSE(Get(blocked).Empty());
  EXPECT_FALSE(Get(blocked).Empty());
  EXPECT_EQ(m_Paints, 2);

  // Names that would leave the folder are never made into file names.
  EXPECT_TRUE(deep.FileFor("../Bubble", 40).empty());
  EXPECT_TRUE(deep.FileFor("a/b", 40).empty());
  EXPECT_TRUE(deep.FileFor("Bubble", 0).empty());
  EXPECT_FALSE(deep.Save("../Bubble", 40, ArtKit::Paint("Bubble", 40)));
}

// Pictures stored in the background: in the folder, intact, once the store is gone, even two
// heights of one tall picture (one file) written at once; the newest height asked for need not win,
// but the file is always one whole picture.
TEST_F(PictureStoreTest, PicturesStoredInTheBackgroundAreWholeWhenTheStoreIsGone) {
  const Image small = ArtKit::Paint("Bubble", 40);
  const Image tallA = ArtKit::Paint("Circle", 1100);
  const Image tallB = ArtKit::Paint("Circle", 1200);
  {
    const PictureStore store(m_Folder, "build A");
    store.SaveInBackground("Bubble", 40, small);
    store.SaveInBackground("Circle", 1100, tallA);
    store.SaveInBackground("Circle", 1200, tallB);
  }
  const PictureStore later(m_Folder, "build A");
  const std::optional<Image> bubble = later.Load("Bubble", 40);
  ASSERT_TRUE(bubble.has_value());
  EXPECT_TRUE(SamePixels(*bubble, small));
  const std::optional<Image> a = later.Load("Circle", 1100);
  const std::optional<Image> b = later.Load("Circle", 1200);
  EXPECT_NE(a.has_value(), b.has_value()) << "one file holds the latest tall picture written";
  if (a) {
    EXPECT_TRUE(SamePixels(*a, tallA));
  }
  if (b) {
    EXPECT_TRUE(SamePixels(*b, tallB));
  }
  for (const auto& entry : fs::directory_iterator(m_Folder)) {
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();
  }
}

// The drawing's pictures go through the store only where it is turned on: by default a headless run
// paints everything itself and leaves nothing behind.
TEST_F(PictureStoreTest, HeadlessDrawingStoresPicturesOnlyWhenTurnedOn) {
  const char* oldCache = std::getenv("XDG_CACHE_HOME");
  const std::string keptCache = oldCache != nullptr ? oldCache : "";
  ::setenv("XDG_CACHE_HOME", m_Folder.c_str(), 1);
  const fs::path folder = m_Folder / "tiltopia" / "pictures";
  for (const char* setting : {"", "0", "1"}) {
    fs::remove_all(m_Folder);
    if (*setting == '\0') {
      ::unsetenv("TILTOPIA_ART_CACHE");
    } else {
      ::setenv("TILTOPIA_ART_CACHE", setting, 1);
    }
    std::unique_ptr<RenderSystem> render = RenderSystem::CreateHeadless();
    ASSERT_NE(render->Textures(), nullptr);
    EXPECT_TRUE(render->Textures()->Get("Bubble", 40.f).Ready());
    render.reset();  // what was painted is stored in the background, and finished by now
    const bool stored = fs::exists(folder / "Bubble-48.pic");
    EXPECT_EQ(stored, std::string_view(setting) == "1") << "TILTOPIA_ART_CACHE=\"" << setting << '"';
  }
  ::unsetenv("TILTOPIA_ART_CACHE");
  if (oldCache != nullptr) {
    ::setenv("XDG_CACHE_HOME", keptCache.c_str(), 1);
  } else {
    ::unsetenv("XDG_CACHE_HOME");
  }
}

}  // namespace
}  // namespace tt
