/*
 * Turns WAV bytes or samples made in code into clips, and writes clips back out as 16-bit WAV.
 * LoadWav reads a whole file and hands the bytes to LoadWavFromMemory, which walks the chunks,
 * checks the format, decodes each sample to float and finishes in FromSamples. Deferred instead
 * allocates the full zeroed buffer at once and submits a job that fills it in place. That job is
 * kept in m_Pending, which Data() waits on and the destructor cancels.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/jobs/JobPool.h"

namespace tt {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Sound assets are short; anything bigger is refused rather than read into memory.
constexpr uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

// WAV numbers are stored low byte first, so joining the bytes by hand gives the same value on any
// host: 0x44 0xAC reads as 0xAC44, which is 44100.
uint16_t ReadU16(const uint8_t* inBytes) {
  return static_cast<uint16_t>(inBytes[0] | (inBytes[1] << 8));
}
uint32_t ReadU32(const uint8_t* inBytes) {
  return static_cast<uint32_t>(inBytes[0]) | (static_cast<uint32_t>(inBytes[1]) << 8) |
         (static_cast<uint32_t>(inBytes[2]) << 16) | (static_cast<uint32_t>(inBytes[3]) << 24);
}

struct WavFormat {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
  uint16_t blockAlign = 0;
};

// Returns null so a loader can report and leave in one statement. The reason is discarded when
// outError is null.
AudioClipPtr Fail(std::string_view inName, std::string_view inWhy, std::string* outError) {
  if (outError != nullptr) *outError = "Cannot load sound \"" + std::string(inName) + "\": " + std::string(inWhy);
  return nullptr;
}

// Relies on LoadWavFromMemory having checked tag and bits first: float is 32 bits wide here, and
// the default case of the switch can only be 32-bit PCM. Each integer width is divided by its
// negative full scale, so the lowest code gives exactly -1 and the highest falls just short of 1.
float DecodeSample(const uint8_t* inBytes, const WavFormat& inFormat) {
  if (inFormat.tag == kFormatFloat) {
    float value = 0.f;
    std::memcpy(&value, inBytes, sizeof value);
    if (!(value == value)) return 0.f;  // NaN reads as silence
    return std::clamp(value, -1.f, 1.f);
  }
  switch (inFormat.bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
      // 127/128.
      return (static_cast<float>(inBytes[0]) - 128.f) / 128.f;
    case 16:
      return static_cast<float>(static_cast<int16_t>(ReadU16(inBytes))) / 32768.f;
    case 24: {
      const uint32_t raw = static_cast<uint32_t>(inBytes[0]) | (static_cast<uint32_t>(inBytes[1]) << 8) |
                           (static_cast<uint32_t>(inBytes[2]) << 16);
      // Moves the 24-bit sign bit up to bit 31, then shifts back arithmetically to extend it:
      // 0xFFFFFF becomes 0xFFFFFF00 and then -1.
      const int32_t s = static_cast<int32_t>(raw << 8) >> 8;
      return static_cast<float>(s) / 8388608.f;
    }
    default:
      return static_cast<float>(static_cast<int32_t>(ReadU32(inBytes))) / 2147483648.f;
  }
}

}  // namespace

// Checks nothing itself: inChannels must not be zero because the frame count divides by it, and
// the factories test that beforehand. The count is taken from m_Data, not the moved-from argument,
// which works because m_Data is declared before m_Frames.
AudioClip::AudioClip(std::string_view inName, std::vector<float> inInterleaved, int inChannels, int inFrequency)
    : m_Name(inName),
      m_Data(std::move(inInterleaved)),
      m_Channels(inChannels),
      m_Frequency(inFrequency),
      m_Frames(static_cast<int>(m_Data.size() / static_cast<size_t>(inChannels))) {}

AudioClipPtr AudioClip::FromSamples(std::string_view inName, std::vector<float> inInterleaved, int inChannels,
                                    int inFrequency) {
  if (inChannels < 1 || inChannels > 2 || inFrequency < kMinFrequency || inFrequency > kMaxFrequency) {
    return nullptr;
  }
  // Five floats cannot be stereo frames, so they give null. An empty vector passes and makes a
  // clip of zero frames.
  if (inInterleaved.size() % static_cast<size_t>(inChannels) != 0) return nullptr;
  if (inInterleaved.size() / static_cast<size_t>(inChannels) > static_cast<size_t>(INT32_MAX)) return nullptr;
  return std::make_shared<const AudioClip>(inName, std::move(inInterleaved), inChannels, inFrequency);
}

AudioClip::~AudioClip() {
  // The destructor body runs before the members are destroyed, so m_Data still exists while the
  // job is being called off.
  if (m_Pending) m_Pending->Cancel();
}

AudioClipPtr AudioClip::Deferred(std::string_view inName, int inFrames, int inChannels, int inFrequency, Fill inFill) {
  if (inChannels < 1 || inChannels > 2 || inFrequency < kMinFrequency || inFrequency > kMaxFrequency || inFrames < 0) {
    return nullptr;
  }
  // Made non-const here because m_Pending is set afterwards and the job needs a writable span. The
  // buffer has its final size from the start, 3 stereo frames being 6 floats, and must not be
  // resized later or the span would dangle.
  auto clip = std::make_shared<AudioClip>(
      inName, std::vector<float>(static_cast<size_t>(inFrames) * static_cast<size_t>(inChannels), 0.f), inChannels,
      inFrequency);
  // Without a fill the clip stays silent and is ready at once. The job captures a span rather than
  // an AudioClipPtr, so queued work does not keep an abandoned clip alive.
  if (inFill) {
    // The clip cancels (or finishes) the work before its buffer goes, so the span stays valid.
    clip->m_Pending = JobPool::Shared().Submit(
        [fill = std::move(inFill), out = std::span<float>(clip->m_Data)] { fill(out); });
  }
  return clip;
}

AudioClipPtr AudioClip::LoadWav(const std::filesystem::path& inPath, std::string* outError) {
  const std::string name = inPath.string();
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(inPath, ec);
  if (ec) return Fail(name, "file not found or unreadable", outError);
  if (size > kMaxFileBytes) return Fail(name, "file is too large for a sound", outError);
  std::ifstream in(inPath, std::ios::binary);
  if (!in) return Fail(name, "file cannot be opened", outError);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A read that comes up short also fails the stream, so a file that shrank after its size was
  // taken is refused. An empty file skips the read and is turned down by the header check.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    return Fail(name, "file cannot be read", outError);
  }
  return LoadWavFromMemory(bytes, name, outError);
}

AudioClipPtr AudioClip::LoadWavFromMemory(std::span<const uint8_t> inBytes, std::string_view inName,
                                          std::string* outError) {
  const size_t size = inBytes.size();
  const uint8_t* p = inBytes.data();
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    return Fail(inName, "not a RIFF/WAVE file", outError);
  }
  WavFormat fmt;
  bool haveFormat = false;
  const uint8_t* data = nullptr;
  size_t dataBytes = 0;
  size_t at = 12;
  // Needs a whole 8-byte chunk header to remain, which also keeps the subtraction for available
  // from wrapping below zero.
  while (at + 8 <= size) {
    const uint8_t* chunk = p + at;
    const uint32_t chunkBytes = ReadU32(chunk + 4);
    const size_t available = size - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkBytes < 16 || chunkBytes > available) return Fail(inName, "format chunk is truncated", outError);
      fmt.tag = ReadU16(chunk + 8);
      fmt.channels = ReadU16(chunk + 10);
      fmt.rate = ReadU32(chunk + 12);
      // Offsets count from the chunk's start, so 8 header bytes are included: block alignment is
      // at 12 in the body and 20 here.
      fmt.blockAlign = ReadU16(chunk + 20);
      fmt.bits = ReadU16(chunk + 22);
      // The extensible tag is only a wrapper; replacing it with the real encoding lets the later
      // checks treat both layouts alike.
      if (fmt.tag == kFormatExtensible) {
        if (chunkBytes < 40) return Fail(inName, "extensible format chunk is truncated", outError);
        fmt.tag = ReadU16(chunk + 8 + 24);  // first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (chunkBytes > available) {
        return Fail(inName,
                    "data chunk is truncated (declares " + std::to_string(chunkBytes) + " bytes, file holds " +
                        std::to_string(available) + ")",
                    outError);
      }
      data = chunk + 8;
      dataBytes = chunkBytes;
      // Stops at the first data chunk, so a format chunk placed after it is not seen and the load
      // fails.
      break;
    }
    // A chunk of 5 bytes advances 8 + 5 + 1 = 14. One that runs past the end stops the walk, and
    // the checks below then report whatever was not found.
    const size_t step = 8 + static_cast<size_t>(chunkBytes) + (chunkBytes & 1u);  // chunks are word aligned
    if (step > size - at) break;
    at += step;
  }
  if (!haveFormat) return Fail(inName, "no format chunk before the data", outError);
  if (data == nullptr) return Fail(inName, "no data chunk", outError);
  if (fmt.tag != kFormatPcm && fmt.tag != kFormatFloat) {
    return Fail(inName, "unsupported encoding " + std::to_string(fmt.tag) + " (PCM or float only)", outError);
  }
  const bool bitsOk = fmt.tag == kFormatFloat ? fmt.bits == 32
                                              : (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24 || fmt.bits == 32);
  if (!bitsOk) return Fail(inName, "unsupported sample size of " + std::to_string(fmt.bits) + " bits", outError);
  if (fmt.channels < 1 || fmt.channels > 2) {
    return Fail(inName, std::to_string(fmt.channels) + " channels (mono or stereo only)", outError);
  }
  if (fmt.rate < static_cast<uint32_t>(kMinFrequency) || fmt.rate > static_cast<uint32_t>(kMaxFrequency)) {
    return Fail(inName, "sample rate " + std::to_string(fmt.rate) + " Hz is out of range", outError);
  }
  const size_t bytesPerSample = fmt.bits / 8u;
  const size_t frameBytes = bytesPerSample * fmt.channels;
  // Requires tightly packed samples, such as 6 bytes per frame for 24-bit stereo, because the
  // decode loop steps by bytesPerSample alone.
  if (fmt.blockAlign != frameBytes) return Fail(inName, "block alignment does not match the format", outError);
  // Rounds down, so a trailing partial frame is ignored: 10 bytes of 16-bit stereo give 2 frames.
  const size_t frames = dataBytes / frameBytes;
  if (frames == 0) return Fail(inName, "no samples", outError);
  std::vector<float> samples(frames * fmt.channels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = DecodeSample(data + i * bytesPerSample, fmt);
  return FromSamples(inName, std::move(samples), fmt.channels, static_cast<int>(fmt.rate));
}

bool AudioClip::SaveWav16(const std::filesystem::path& inPath) const {
  std::vector<uint8_t> out;
  out.reserve(44 + m_Data.size() * 2);
  const uint32_t dataBytes = static_cast<uint32_t>(m_Data.size() * 2);
  auto put16 = [&out](uint32_t inValue) {
    out.push_back(static_cast<uint8_t>(inValue & 0xFF));
    out.push_back(static_cast<uint8_t>((inValue >> 8) & 0xFF));
  };
  auto put32 = [&](uint32_t inValue) {
    put16(inValue & 0xFFFF);
    put16(inValue >> 16);
  };
  auto tag = [&out](const char* inTag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(inTag[i]));
  };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header contributes 36.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(kFormatPcm);
  put16(static_cast<uint32_t>(m_Channels));
  put32(static_cast<uint32_t>(m_Frequency));
  put32(static_cast<uint32_t>(m_Frequency * m_Channels * 2));
  put16(static_cast<uint32_t>(m_Channels * 2));
  put16(16);
  tag("data");
  put32(dataBytes);
  // Data() waits for a deferred clip's samples. The sizes written above are already right by then,
  // since the buffer has its full length from creation.
  for (float s : Data()) {
    const float c = std::clamp(s, -1.f, 1.f);
    // Scaling by 32767 keeps +1 within int16_t, and the cast cuts toward zero: 0.5 becomes 16383
    // and -1 becomes -32767, stored as bytes 01 80.
    put16(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(c * 32767.f))));
  }
  std::ofstream file(inPath, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace tt
