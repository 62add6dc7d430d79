// The WAV recorder: a header that players accept, the samples as the mixer made them, and a clear
// failure where the file cannot be written.
#include "engine/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/WavRead.h"

namespace tt::test {
namespace {

namespace fs = std::filesystem;
using tiltopia::test::ReadWav;

class WavWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("wav_writer_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(WavWriterTest, WritesSixteenBitStereoWithTheSizesInItsHeader) {
  WavWriter w;
  std::string error;
  ASSERT_TRUE(w.Open(folder / "a.wav", 48000, 4, &error)) << error;
  // Rounding to the nearest step, the ends of the range, and values past them clamped.
  const std::vector<float> first = {0.f, 0.5f, -0.5f, 1.f, -1.f, 2.f, -3.f, 1.f / 32767.f};
  const std::vector<float> second = {0.25f, -0.25f};  // pushed blocks follow each other
  w.Push(first.data(), 4);
  w.Push(second.data(), 1);
  EXPECT_EQ(w.Frames(), 5);
  ASSERT_TRUE(w.Finish(&error)) << error;

  const auto wav = ReadWav(folder / "a.wav");
  ASSERT_TRUE(wav.error.empty()) << wav.error;
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.rate, 48000);
  EXPECT_EQ(wav.bits, 16);
  EXPECT_EQ(wav.dataSize, 5u * 4u);
  EXPECT_EQ(wav.riffSize, 36u + 20u);
  EXPECT_EQ(wav.samples, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767, 1, 8192, -8192}));
}

TEST_F(WavWriterTest, LongPushesAreWrittenWhole) {
  WavWriter w;
  ASSERT_TRUE(w.Open(folder / "long.wav", 44100, 3, nullptr));  // pushes of 10 frames: 3 + 3 + 3 + 1
  std::vector<float> block(20);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<float>(i) / 32767.f;
  w.Push(block.data(), 10);
  ASSERT_TRUE(w.Finish(nullptr));
  const auto wav = ReadWav(folder / "long.wav");
  ASSERT_EQ(wav.samples.size(), 20u);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(wav.samples[i], static_cast<int16_t>(i));
  EXPECT_EQ(wav.rate, 44100);
}

TEST_F(WavWriterTest, AFileThatCannotBeCreatedIsReportedWithItsPath) {
  WavWriter w;
  std::string error;
  const fs::path where = folder / "no such folder" / "a.wav";
  EXPECT_FALSE(w.Open(where, 48000, 512, &error));
  EXPECT_FALSE(w.IsOpen());
  EXPECT_NE(error.find(where.string()), std::string::npos) << error;
  const float frame[2] = {0.5f, 0.5f};
  w.Push(frame, 1);  // harmless on a writer that is not open
  EXPECT_TRUE(w.Finish(nullptr));
}

// A recording that reaches the most the format's 32-bit sizes hold stops there as a valid file,
// instead of one whose header says it holds nothing. (The limit is made small here; the real one is
// checked against the header's arithmetic.)
TEST_F(WavWriterTest, ARecordingStopsAtTheFormatsLimitAsAValidFile) {
  EXPECT_EQ(WavWriter::MaxFrames(), (0xFFFFFFFFll - 36) / 4);
  EXPECT_LE(36 + WavWriter::MaxFrames() * 4, 0xFFFFFFFFll);
  WavWriter w;
  ASSERT_TRUE(w.Open(folder / "full.wav", 48000, 4, nullptr));
  w.SetMaxFramesForTest(6);
  const std::vector<float> block(8, 0.5f);
  w.Push(block.data(), 4);
  EXPECT_FALSE(w.StoppedAtLimit());
  w.Push(block.data(), 4);  // two of these four fit
  w.Push(block.data(), 4);
  EXPECT_TRUE(w.StoppedAtLimit());
  EXPECT_EQ(w.Frames(), 6);
  std::string error;
  ASSERT_TRUE(w.Finish(&error)) << error;
  const auto wav = ReadWav(folder / "full.wav");
  ASSERT_TRUE(wav.error.empty()) << wav.error;
  EXPECT_EQ(wav.dataSize, 6u * 4u);
  EXPECT_EQ(wav.samples.size(), 12u);
}

// The recording is put in place only when finished: until then the path keeps what it held, and a
// failed write leaves it so.
TEST_F(WavWriterTest, TheFileAppearsWholeWhenFinished) {
  const fs::path path = folder / "r.wav";
  WavWriter w;
  ASSERT_TRUE(w.Open(path, 48000, 4, nullptr));
  const std::vector<float> block(8, 0.25f);
  w.Push(block.data(), 4);
  EXPECT_FALSE(fs::exists(path));
  ASSERT_TRUE(w.Finish(nullptr));
  EXPECT_EQ(fs::file_size(path), 44u + 16u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tt::test
