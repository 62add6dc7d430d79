#pragma once
// Reads back a 16-bit PCM WAV file as the recorder writes it, for tests that listen to a run:
// the header's fields and the raw samples, interleaved, plus level helpers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tiltopia::test {

struct WavData {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  uint32_t riffSize = 0;
  uint32_t dataSize = 0;
  std::vector<int16_t> samples;  // interleaved
  std::string error;             // empty when the file read as a PCM WAV

  int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  /// The largest magnitude among frames [inBegin, inEnd) of either channel, in 16-bit steps.
  int Peak(int64_t inBegin = 0, int64_t inEnd = -1) const {
    const int64_t end = inEnd < 0 ? Frames() : std::min(inEnd, Frames());
    int peak = 0;
    for (int64_t i = std::max<int64_t>(0, inBegin) * channels; i < end * channels; ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(samples[static_cast<size_t>(i)])));
    }
    return peak;
  }
  /// Root mean square of frames [inBegin, inEnd), both channels, as a fraction of full scale.
  double Rms(int64_t inBegin = 0, int64_t inEnd = -1) const {
    const int64_t end = inEnd < 0 ? Frames() : std::min(inEnd, Frames());
    double sum = 0.0;
    int64_t n = 0;
    for (int64_t i = std::max<int64_t>(0, inBegin) * channels; i < end * channels; ++i, ++n) {
      const double v = samples[static_cast<size_t>(i)] / 32768.0;
      sum += v * v;
    }
    return n > 0 ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
  }
};

inline WavData ReadWav(const std::filesystem::path& inPath) {
  WavData w;
  std::ifstream in(inPath, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u16 = [&b](size_t at) { return static_cast<uint32_t>(b[at] | (b[at + 1] << 8)); };
  auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " || std::string(b.begin() + 36, b.begin() + 40) != "data") {
    w.error = "not a plain PCM WAV file: " + inPath.string();
    return w;
  }
  if (u16(20) != 1) w.error = "not PCM";
  w.riffSize = u32(4);
  w.channels = static_cast<int>(u16(22));
  w.rate = static_cast<int>(u32(24));
  w.bits = static_cast<int>(u16(34));
  w.dataSize = u32(40);
  const size_t count = (b.size() - 44) / 2;
  w.samples.resize(count);
  for (size_t i = 0; i < count; ++i) w.samples[i] = static_cast<int16_t>(u16(44 + 2 * i));
  return w;
}

}  // namespace tiltopia::test
