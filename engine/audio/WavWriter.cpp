/*
 * Streams float audio into a 16-bit stereo WAV file. Open writes a header with zero sizes, Push
 * converts and appends blocks while counting frames, and Finish rewrites the header from that
 * count before committing the file. A failed write sets a flag that makes later pushes do nothing
 * until Finish reports it.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace tt {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr int kHeaderBytes = 44;
constexpr int kFrameBytes = kChannels * kBytesPerSample;

void Put16(unsigned char* outBytes, uint16_t inValue) {
  outBytes[0] = static_cast<unsigned char>(inValue & 0xFF);
  outBytes[1] = static_cast<unsigned char>(inValue >> 8);
}

// Lowest byte first: 48000 (0xBB80) becomes 80 BB 00 00.
void Put32(unsigned char* outBytes, uint32_t inValue) {
  for (int i = 0; i < 4; ++i) outBytes[i] = static_cast<unsigned char>((inValue >> (8 * i)) & 0xFF);
}

std::array<unsigned char, kHeaderBytes> Header(int inRate, uint32_t inDataBytes) {
  std::array<unsigned char, kHeaderBytes> h{};
  std::memcpy(h.data(), "RIFF", 4);
  // The RIFF size leaves out its own 8 bytes of tag and size, hence 36 rather than 44.
  Put32(h.data() + 4, 36 + inDataBytes);
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  Put32(h.data() + 16, 16);  // the size of the format chunk
  Put16(h.data() + 20, 1);   // PCM
  Put16(h.data() + 22, kChannels);
  Put32(h.data() + 24, static_cast<uint32_t>(inRate));
  Put32(h.data() + 28, static_cast<uint32_t>(inRate * kChannels * kBytesPerSample));
  Put16(h.data() + 32, kChannels * kBytesPerSample);
  Put16(h.data() + 34, 8 * kBytesPerSample);
  std::memcpy(h.data() + 36, "data", 4);
  Put32(h.data() + 40, inDataBytes);
  return h;
}

}  // namespace

WavWriter::~WavWriter() { Finish(nullptr); }

// Division rounds down to whole frames: 4294967259 / 4 gives 1073741814.
int64_t WavWriter::MaxFrames() {
  // The RIFF chunk's size (36 + the data's bytes) must fit in 32 bits.
  return (0xFFFFFFFFll - 36) / kFrameBytes;
}

bool WavWriter::Open(const std::filesystem::path& inPath, int inRate, int inBlockFrames, std::string* outError) {
  // A recording still open is finished first, and its outcome is dropped.
  Finish(nullptr);
  std::string error;
  if (!m_File.Open(inPath, &error)) {
    if (outError != nullptr) *outError = "recording not written: " + error;
    return false;
  }
  m_Path = inPath;
  m_Rate = inRate;
  m_Frames = 0;
  m_Failed = false;
  m_StoppedAtLimit = false;
  // At least one frame of buffer keeps the loop in Push advancing.
  m_Bytes.assign(static_cast<size_t>(std::max(1, inBlockFrames)) * kFrameBytes, 0);
  // The rate is kept in the header from the start; the sizes follow in Finish.
  const auto header = Header(inRate, 0);
  // A failed header write still returns true here; Finish reports it.
  m_Failed = !m_File.Write(header.data(), header.size());
  return true;
}

// Input longer than the buffer goes out in pieces: with a 512-frame buffer, 1200 frames become
// 512, 512 and 176.
void WavWriter::Push(const float* inStereo, int inFrames) {
  if (!m_File.IsOpen() || m_Failed || m_StoppedAtLimit || inFrames <= 0) return;
  const int chunkFrames = static_cast<int>(m_Bytes.size() / kFrameBytes);
  for (int done = 0; done < inFrames;) {
    int frames = std::min(chunkFrames, inFrames - done);
    // With a limit of 1000 and 900 written, a 256-frame piece is cut to 100. Landing exactly on
    // the limit leaves the flag unset until more frames arrive.
    if (m_Frames + frames > m_MaxFrames) {
      frames = static_cast<int>(m_MaxFrames - m_Frames);
      m_StoppedAtLimit = true;
    }
    const float* in = inStereo + static_cast<ptrdiff_t>(done) * kChannels;
    for (int i = 0; i < frames * kChannels; ++i) {
      // Clamping before scaling keeps the result within -32767..32767, so the cast cannot
      // overflow.
      const float scaled = std::nearbyint(std::clamp(in[i], -1.f, 1.f) * 32767.f);
      Put16(m_Bytes.data() + 2 * i, static_cast<uint16_t>(static_cast<int16_t>(scaled)));
    }
    const size_t bytes = static_cast<size_t>(frames) * kFrameBytes;
    if (!m_File.Write(m_Bytes.data(), bytes)) {
      m_Failed = true;
      return;
    }
    // Counted only after a successful write, since Finish derives the data size from it.
    m_Frames += frames;
    done += frames;
    if (m_StoppedAtLimit) return;
  }
}

// Returns true with nothing open, so the destructor can call it after an explicit Finish.
bool WavWriter::Finish(std::string* outError) {
  if (!m_File.IsOpen()) return true;
  const auto dataBytes = static_cast<uint32_t>(m_Frames * kFrameBytes);
  const auto header = Header(m_Rate, dataBytes);
  std::string error;
  // The order matters: the sizes must be in the header before Commit.
  const bool ok = !m_Failed && m_File.WriteAt(0, header.data(), header.size()) && m_File.Commit(&error);
  if (!ok) {
    if (error.empty()) m_File.Commit(&error);  // reports the write that failed and removes the rest
    if (outError != nullptr) *outError = "recording not written: " + error;
  }
  m_File.Abandon();
  return ok;
}

}  // namespace tt
