#pragma once
// A sound asset: samples at a sample rate, mono or stereo, interleaved 32-bit floats in -1..1.
// Clips are shared, immutable assets (not scene objects), so they are passed around as
// AudioClipPtr (a shared pointer); a null pointer is "no clip". Make them from samples in code
// (FromSamples) or from a WAV file (LoadWav); a bad file gives a null clip and a readable reason,
// never a crash.
//
// A clip made in code can be made in the background (Deferred): its length is known at once, its
// samples are written on a worker thread, and the first Data() waits for them (or makes them itself
// when no worker has started yet), so a sound asked for early still plays, whole and the same.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/jobs/Task.h"

namespace tt {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  /// Lowest and highest sample rates a clip may have, Hz.
  static constexpr int kMinFrequency = 1000;
  static constexpr int kMaxFrequency = 384000;

  /// A clip from interleaved samples (inChannels 1 or 2, inFrequency in Hz). Returns null when the
  /// channel count or rate is out of range, or the sample count is not a whole number of frames.
  static AudioClipPtr FromSamples(std::string_view inName, std::vector<float> inInterleaved, int inChannels,
                                  int inFrequency);
  /// Writes a clip's interleaved samples into a buffer that starts all zero. It runs on a worker
  /// thread (or on the first thread to need the samples): it must not touch the scene, the random
  /// source or the log, and should not allocate (steady frames are counted at the allocator).
  using Fill = std::function<void(std::span<float> outInterleaved)>;
  /// A clip of inFrames frames whose samples inFill makes in the background (engine/jobs). Returns
  /// null for the same bad channel counts and rates as FromSamples, or a negative length.
  static AudioClipPtr Deferred(std::string_view inName, int inFrames, int inChannels, int inFrequency, Fill inFill);
  /// Reads a RIFF/WAVE file: PCM 8, 16, 24 or 32 bit, or 32-bit float; mono or stereo. On failure
  /// returns null and, if outError is given, a one-line reason naming the file.
  static AudioClipPtr LoadWav(const std::filesystem::path& inPath, std::string* outError = nullptr);
  /// The same from bytes already in memory; inName names the clip and appears in the error.
  static AudioClipPtr LoadWavFromMemory(std::span<const uint8_t> inBytes, std::string_view inName,
                                        std::string* outError = nullptr);
  /// Writes the clip as 16-bit PCM WAV (tools and inspection). False if the file cannot be written.
  bool SaveWav16(const std::filesystem::path& inPath) const;

  const std::string& Name() const { return m_Name; }
  /// Sample frames per channel (the clip's length in samples).
  int Samples() const { return m_Frames; }
  int Channels() const { return m_Channels; }
  /// Sample rate, Hz.
  int Frequency() const { return m_Frequency; }
  /// Duration, seconds.
  float Length() const { return static_cast<float>(m_Frames) / static_cast<float>(m_Frequency); }
  /// Interleaved samples, Samples() × Channels() of them. For a clip still being made this waits
  /// until it is made.
  std::span<const float> Data() const {
    if (m_Pending) m_Pending->Wait();
    return m_Data;
  }
  /// False while a deferred clip's samples are still being made (Data() would wait).
  bool Ready() const { return !m_Pending || m_Pending->Done(); }

  AudioClip(std::string_view inName, std::vector<float> inInterleaved, int inChannels, int inFrequency);
  /// A deferred clip not made yet is never made; one being made is finished first.
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  std::string m_Name;
  std::vector<float> m_Data;
  int m_Channels;
  int m_Frequency;
  int m_Frames;
  std::shared_ptr<Task> m_Pending;  // the work that makes a deferred clip's samples
};

}  // namespace tt
