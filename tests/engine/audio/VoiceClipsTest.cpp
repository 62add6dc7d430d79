// The spoken clips made by tools/make_voices.sh load with our reader, and missing ones are
// reported once, not once per clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/VoiceClips.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace tt::test {
namespace {

TEST(VoiceClipsTest, TheRecordedClipsLoad) {
  for (const char* name : {"Tiltopia", "Red", "Orange", "Yellow", "Green", "Blue", "Purple"}) {
    const AudioClipPtr clip = VoiceClips::Load("en", name);
    // Stops the test at the first clip that fails to load, since the checks below dereference it;
    // the message shows which folder was searched.
    ASSERT_TRUE(clip) << name << " in " << Resources::AssetFolder();
    EXPECT_EQ(clip->Channels(), 1) << name;
    EXPECT_EQ(clip->Frequency(), 22050) << name;
    EXPECT_GT(clip->Length(), 0.2f) << name;
    EXPECT_LT(clip->Length(), 2.f) << name;
  }
}

TEST(VoiceClipsTest, MissingClipsAreNullAndLoggedOnce) {
  // The asset folder is set for the whole process, so it is put back at the end for the tests that
  // run after this one.
  const std::filesystem::path saved = Resources::AssetFolder();
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "tt_voice_clips_empty";
  std::filesystem::create_directories(empty);
  Resources::SetAssetFolder(empty);
  int lines = 0;
  Log::SetQuiet(true);
  // The sink holds a reference to the local counter, so it has to be removed before this test
  // returns. The checks in between are EXPECTs, which let the clean-up run even when one fails.
  Log::SetSink([&lines](LogLevel, std::string_view inText) {
    if (inText.find("spoken clips") != std::string_view::npos) ++lines;
  });
  EXPECT_FALSE(VoiceClips::Load("en", "Red"));
  EXPECT_FALSE(VoiceClips::Load("de", "Blue"));
  EXPECT_FALSE(VoiceClips::Load("en", "../etc/passwd"));
  EXPECT_FALSE(VoiceClips::Load("../en", "Red"));
  Log::SetSink({});
  Log::SetQuiet(false);
  Resources::SetAssetFolder(saved);
  std::filesystem::remove_all(empty);
  // Four failed loads, in two languages and with odd names, add up to one line.
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace tt::test
