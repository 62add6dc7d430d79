#pragma once
// Writes the mix to a WAV file as it is made: 16-bit PCM, interleaved, little-endian, at the
// mixer's rate. It is an AudioOutput, so it receives exactly the blocks the sound card would get
// (a recording of a headless run is the same, sample for sample, for the same seed and script).
// Floats are scaled by 32767 and rounded to the nearest step, clamped into the 16-bit range.
// The file is written beside its place and put there when finished, with the sizes in its header, so
// the path holds a whole recording or the one before it. The RIFF sizes are 32-bit: a recording
// that reaches the most a WAV file holds (about 6.2 hours at 48 kHz stereo) stops there and is
// finished as a valid file (StoppedAtLimit tells).
// No heap allocation per block: the conversion buffer is made when the file is opened.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/files/OutputFile.h"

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
  bool IsOpen() const { return m_File.IsOpen(); }

  /// Appends inFrames interleaved stereo frames in -1..1.
  void Push(const float* inStereo, int inFrames) override;

  /// Writes the header's sizes and puts the file in its place. False, with the reason, when any
  /// write failed (a full disk): the path then keeps what it held before.
  bool Finish(std::string* outError);

  /// Frames written so far.
  int64_t Frames() const { return m_Frames; }
  /// The recording reached the most frames the format holds and the rest was left out.
  bool StoppedAtLimit() const { return m_StoppedAtLimit; }
  /// The most frames a recording holds (the 32-bit sizes of the header).
  static int64_t MaxFrames();
  /// Test seam: a smaller limit, so reaching it takes seconds instead of hours.
  void SetMaxFramesForTest(int64_t inFrames) { m_MaxFrames = inFrames; }

 private:
  OutputFile m_File;
  std::filesystem::path m_Path;
  std::vector<unsigned char> m_Bytes;
  int m_Rate = 0;
  int64_t m_Frames = 0;
  bool m_Failed = false;
  bool m_StoppedAtLimit = false;
  int64_t m_MaxFrames = MaxFrames();
};

}  // namespace tt
