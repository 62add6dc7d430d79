// Clips from samples and from WAV files: the encodings we read, and bad files that must give a
// clear reason instead of a crash. Clips made in the background: known in length at once, whole
// when first read.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace tt::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low 16 bits, low byte first as WAV requires: 0x1234 becomes 34 12. Higher bits are
// dropped.
void Put16(Bytes& ioOut, uint32_t inValue) {
  ioOut.push_back(static_cast<uint8_t>(inValue & 0xFF));
  ioOut.push_back(static_cast<uint8_t>((inValue >> 8) & 0xFF));
}
void Put32(Bytes& ioOut, uint32_t inValue) {
  Put16(ioOut, inValue & 0xFFFF);
  Put16(ioOut, inValue >> 16);
}
// Copies exactly four bytes and no terminator, so a shorter tag must be padded with a space, as
// "fmt " is.
void Tag(Bytes& ioOut, const char* inTag) {
  for (int i = 0; i < 4; ++i) ioOut.push_back(static_cast<uint8_t>(inTag[i]));
}

// The defaults describe a valid mono 16-bit PCM file, so a test names only what differs.
// Designated initializers must follow the order of the fields.
struct WavDef {
  // 1 is integer PCM, 3 is IEEE float.
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  bool extensible = false;
  bool junkChunkFirst = false;
};

/// A WAV file of the given format around raw sample bytes (the sizes in the headers are correct).
Bytes MakeWav(const WavDef& inDef, const Bytes& inData) {
  Bytes out;
  Tag(out, "RIFF");
  Put32(out, 0);  // patched below
  Tag(out, "WAVE");
  if (inDef.junkChunkFirst) {
    Tag(out, "LIST");
    Put32(out, 3);
    // A reader that skips just the 3 bytes of the stated size misses the next tag by one.
    out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
  }
  Tag(out, "fmt ");
  // The plain layout has 16 bytes; the extensible one adds 2 + 2 + 4 + 2 + 14 = 24.
  Put32(out, inDef.extensible ? 40 : 16);
  Put16(out, inDef.extensible ? 0xFFFE : inDef.format);
  Put16(out, inDef.channels);
  Put32(out, inDef.rate);
  // Bytes per frame: 16-bit stereo gives 2 * 2 = 4.
  const uint32_t align = inDef.channels * (inDef.bits / 8u);
  Put32(out, inDef.rate * align);
  Put16(out, align);
  Put16(out, inDef.bits);
  if (inDef.extensible) {
    Put16(out, 22);
    Put16(out, inDef.bits);
    Put32(out, 3);
    Put16(out, inDef.format);  // the sub-format's leading two bytes carry the encoding
    out.insert(out.end(), 14, 0);
  }
  Tag(out, "data");
  Put32(out, static_cast<uint32_t>(inData.size()));
  out.insert(out.end(), inData.begin(), inData.end());
  // The RIFF size leaves out the tag and the size field itself, 8 bytes, and is known only now
  // that all chunks are written.
  const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
  std::memcpy(out.data() + 4, &riff, 4);  // little-endian host
  return out;
}

// The cast keeps the two's complement bits: -32768 becomes 0x8000, stored as 00 80.
Bytes Pcm16(std::initializer_list<int16_t> inSamples) {
  Bytes b;
  for (int16_t s : inSamples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

TEST(AudioClipTest, ReadsTheSupportedEncodings) {
  struct Case {
    const char* name;
    WavDef def;
    Bytes data;
    int channels;
    int frames;
    float first;
    float last;
  };
  Bytes float32;
  for (float f : {0.5f, -0.25f, 1.5f, -1.f}) {
    uint32_t raw;
    std::memcpy(&raw, &f, 4);
    Put32(float32, raw);
  }
  // 16-bit values are divided by 32768, so 16384 gives 0.5 and 32767 falls just short of 1. 8-bit
  // samples are unsigned with 128 as silence: 0 gives (0 - 128) / 128 = -1. The 24-bit bytes 00 00
  // 40 are 0x400000 out of 0x800000, again 0.5.
  const Case cases[] = {
      {"pcm16 mono", {}, Pcm16({16384, -32768, 32767}), 1, 3, 0.5f, 32767.f / 32768.f},
      {"pcm16 stereo", {.channels = 2, .rate = 44100}, Pcm16({16384, -16384, 0, 8192}), 2, 2, 0.5f, 0.25f},
      {"pcm8", {.bits = 8}, Bytes{128, 255, 0}, 1, 3, 0.f, -1.f},
      {"pcm24", {.bits = 24}, Bytes{0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, 1, 2, 0.5f, -0.5f},
      {"float32 stereo clamps", {.format = 3, .channels = 2, .bits = 32}, float32, 2, 2, 0.5f, -1.f},
      {"extensible pcm16", {.extensible = true}, Pcm16({8192, 0}), 1, 2, 0.25f, 0.f},
      {"other chunks skipped", {.junkChunkFirst = true}, Pcm16({-16384}), 1, 1, -0.5f, -0.5f},
  };
  for (const Case& c : cases) {
    std::string error;
    const Bytes wav = MakeWav(c.def, c.data);
    AudioClipPtr clip = AudioClip::LoadWavFromMemory(wav, c.name, &error);
    ASSERT_TRUE(clip) << c.name << ": " << error;
    EXPECT_EQ(clip->Channels(), c.channels) << c.name;
    EXPECT_EQ(clip->Samples(), c.frames) << c.name;
    EXPECT_EQ(clip->Frequency(), static_cast<int>(c.def.rate)) << c.name;
    EXPECT_FLOAT_EQ(clip->Data().front(), c.first) << c.name;
    EXPECT_FLOAT_EQ(clip->Data().back(), c.last) << c.name;
  }
}

TEST(AudioClipTest, BadFilesGiveAReasonAndNoClip) {
  // A 44-byte header and 8 bytes of samples, 52 in all. The offsets below rely on this plain
  // layout: format at 20, channels at 22, rate at 24, block alignment at 32, sample size at 34,
  // data tag at 36.
  const Bytes good = MakeWav({}, Pcm16({1, 2, 3, 4}));
  auto truncated = [&](size_t inKeep) { return Bytes(good.begin(), good.begin() + static_cast<long>(inKeep)); };
  auto patched = [&](size_t inAt, uint16_t inValue) {
    Bytes b = good;
    b[inAt] = static_cast<uint8_t>(inValue & 0xFF);
    b[inAt + 1] = static_cast<uint8_t>(inValue >> 8);
    return b;
  };
  Bytes noData = good;
  // With its tag renamed, the chunk counts as an unknown one and the file ends without samples.
  std::memcpy(noData.data() + 36, "junk", 4);
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  // Patching the low two bytes of the rate is enough for 0 Hz because 22050 fits in 16 bits. The
  // six-channel and 12-bit files also no longer match their block alignment of 2, so the loader
  // has to report channel count and sample size ahead of the alignment.
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE"},
      {"cut in the samples", truncated(good.size() - 3), "data chunk is truncated"},
      {"cut in the format", truncated(28), "format chunk is truncated"},
      {"cut after the format", truncated(36), "no data chunk"},
      {"no data chunk", noData, "no data chunk"},
      {"adpcm", patched(20, 2), "unsupported encoding 2"},
      {"six channels", patched(22, 6), "6 channels"},
      {"rate zero", patched(24, 0), "sample rate 0 Hz"},
      {"12-bit", patched(34, 12), "unsupported sample size of 12 bits"},
      {"wrong block alignment", patched(32, 7), "block alignment"},
      {"empty data", MakeWav({}, {}), "no samples"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWavFromMemory(c.bytes, c.name, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << " gave: " << error;
    EXPECT_NE(error.find(c.name), std::string::npos) << "the error names the file: " << error;
  }
}

TEST(AudioClipTest, FilesRoundTripAndAMissingFileIsReported) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tt_audio_clip_test";
  std::filesystem::create_directories(dir);
  AudioClipPtr made = AudioClip::FromSamples("made", {0.f, 0.5f, -0.5f, 0.25f}, 2, 32000);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Samples(), 2);
  EXPECT_FLOAT_EQ(made->Length(), 2.f / 32000);
  ASSERT_TRUE(made->SaveWav16(dir / "made.wav"));
  std::string error;
  AudioClipPtr loaded = AudioClip::LoadWav(dir / "made.wav", &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->Channels(), 2);
  EXPECT_EQ(loaded->Frequency(), 32000);
  // Two 16-bit steps of slack for the rounding to integers and back.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(loaded->Data()[i], made->Data()[i], 1.f / 16384);

  EXPECT_FALSE(AudioClip::LoadWav(dir / "absent.wav", &error));
  EXPECT_NE(error.find("absent.wav"), std::string::npos) << error;
  EXPECT_NE(error.find("not found"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, FromSamplesRefusesImpossibleShapes) {
  // Three samples do not divide into whole stereo frames.
  EXPECT_FALSE(AudioClip::FromSamples("odd stereo", {0.f, 0.f, 0.f}, 2, 44100));
  EXPECT_FALSE(AudioClip::FromSamples("three channels", {0.f, 0.f, 0.f}, 3, 44100));
  EXPECT_FALSE(AudioClip::FromSamples("slow", {0.f}, 1, 10));
}

TEST(AudioClipTest, ADeferredClipHasItsLengthAtOnceAndItsSamplesWhenRead) {
  // Holds the fill back until the test opens it. The fill captures it by reference, so it is
  // declared before the clip and outlives it.
  std::atomic<bool> open{false};
  const AudioClipPtr clip = AudioClip::Deferred("ramp", 4410, 2, 44100, [&open](std::span<float> outSamples) {
    while (!open) std::this_thread::yield();
    for (size_t i = 0; i < outSamples.size(); ++i) outSamples[i] += static_cast<float>(i) * 1e-4f;
  });
  ASSERT_TRUE(clip);
  // Known before a single sample is made: what the game reads at start (lengths, loop points).
  EXPECT_EQ(clip->Samples(), 4410);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
  EXPECT_FALSE(clip->Ready());
  // Has to come before Data(): with the gate shut the fill spins for ever, and the read would wait
  // with it.
  open = true;
  // Read at once: waits for the worker, or makes the samples here, and sees every one of them.
  const auto data = clip->Data();
  EXPECT_TRUE(clip->Ready());
  // The span counts single samples, not frames: 4410 * 2.
  ASSERT_EQ(data.size(), 8820u);
  EXPECT_FLOAT_EQ(data[0], 0.f);  // the buffer starts all zero, the fill adds to it
  EXPECT_FLOAT_EQ(data[8819], 8819 * 1e-4f);
}

TEST(AudioClipTest, DeferredRefusesImpossibleShapesAndDroppingOneEarlyIsSafe) {
  const auto fill = [](std::span<float>) {};
  EXPECT_FALSE(AudioClip::Deferred("three channels", 10, 3, 44100, fill));
  EXPECT_FALSE(AudioClip::Deferred("slow", 10, 1, 10, fill));
  EXPECT_FALSE(AudioClip::Deferred("negative", -1, 1, 44100, fill));
  // A clip let go of before (or while) its samples are made: the fill never writes to freed memory
  // (the sanitizer build watches this).
  for (int i = 0; i < 20; ++i) {
    // The returned pointer is dropped at the end of this statement, when the fill may be waiting,
    // running or done; twenty rounds give the timing a chance to vary.
    AudioClip::Deferred("dropped", 44100, 1, 44100, [](std::span<float> outSamples) {
      for (float& s : outSamples) s = 0.5f;
    });
  }
}

}  // namespace
}  // namespace tt::test
