#pragma once
// Writes the mix to a WAV file as it is made: 16-bit PCM, interleaved, little-endian, at the
// mixer's rate. It is an AudioOutput, so it receives exactly the blocks the sound card would get
// (a recording of a headless run is the same, sample for sample, for the same seed and script).
// Floats are scaled by 32767 and rounded to the nearest step, clamped into the 16-bit range.
// The sizes in the header are written when the file is finished; a file that was never finished
// (the process was killed) still holds every block pushed before, with sizes of zero.
// No heap allocation per block: the conversion buffer is made when the file is opened.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace tt {

class WavWriter final : public AudioOutput {
 public:
  WavWriter() = default;
  ~WavWriter() override;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  /// Creates (or replaces) inPath for stereo frames at inRate Hz; pushes of up to inBlockFrames
  /// frames convert without allocating. False, with the reason in outError, when it cannot be created.
  bool Open(const std::filesystem::path& inPath, int inRate, int inBlockFrames, std::string* outError);
  bool IsOpen() const { return m_File != nullptr; }

  /// Appends inFrames interleaved stereo frames in -1..1.
  void Push(const float* inStereo, int inFrames) override;

  /// Writes the header's sizes and closes the file. False, with the reason, when any write failed
  /// (a full disk): the file is then not a complete recording.
  bool Finish(std::string* outError);

  /// Frames written so far.
  int64_t Frames() const { return m_Frames; }

 private:
  std::FILE* m_File = nullptr;
  std::filesystem::path m_Path;
  std::vector<unsigned char> m_Bytes;
  int m_Rate = 0;
  int64_t m_Frames = 0;
  bool m_Failed = false;
};

}  // namespace tt
