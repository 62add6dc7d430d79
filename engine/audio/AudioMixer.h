#pragma once
// The mixer: turns game time into sample frames and mixes every active source of a scene into
// stereo float blocks, on the main thread. Each call to Advance covers exactly inDelta seconds:
// the frame count is inDelta × the output rate, with the fraction carried to the next call, so
// source timing stays exact over any number of frames. The mixed blocks go to an AudioOutput
// (the device) and, when capture is on, into a buffer that tests and tools can read.
// No heap allocation in a steady frame: the block and the source list are reserved up front
// (capture, a test aid, grows as it records).
//
// Loudness: sources add up linearly, so a burst of pops, knocks and cannon shots over the music can
// sum far above full scale, and clipping it would crackle. Scaling every source down by a fixed
// headroom would make a lone sound too quiet for a child to notice, so the mix ends in a peak
// limiter instead: while the mix stays at or below kCeiling it passes untouched, sample for sample;
// a frame that would go above it lowers the gain at once (no look-ahead, so no added latency) to
// exactly the ceiling, and the gain then recovers smoothly over about kReleaseSeconds. Both
// channels share one gain, so a sound does not jump from side to side. The output's peak is
// therefore at most kCeiling (below full scale: 16-bit output never saturates) with any number of
// voices at any volume.
#include <cstdint>
#include <span>
#include <vector>

namespace tt {

class Scene;
class AudioSource;

/// Where mixed blocks go (the sound device, or nowhere).
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  /// inStereo holds inFrames interleaved stereo frames in -1..1.
  virtual void Push(const float* inStereo, int inFrames) = 0;
};

class AudioMixer {
 public:
  /// inRate: output frames per second. inBlockFrames: frames per mix block (delays start within
  /// a block's accuracy or better).
  AudioMixer(int inRate, int inBlockFrames);

  /// Mixes inDelta seconds of every active source of inScene, block by block, into inOutput
  /// (may be null). Returns the number of frames mixed.
  int64_t Advance(const Scene& inScene, double inDelta, AudioOutput* inOutput);

  int Rate() const { return m_Rate; }
  int BlockFrames() const { return m_BlockFrames; }
  /// Output frames mixed since construction.
  int64_t FramesMixed() const { return m_FramesMixed; }

  /// Records every mixed frame (interleaved stereo) from now on, until turned off.
  void SetCapture(bool inOn) { m_Capture = inOn; }
  std::span<const float> Captured() const { return m_Captured; }
  void ClearCapture() { m_Captured.clear(); }
  /// The most recent block, interleaved stereo (empty before the first).
  std::span<const float> LastBlock() const { return {m_Block.data(), static_cast<size_t>(m_LastBlockFrames) * 2}; }

  /// The limiter's ceiling: the largest magnitude a mixed sample can have (about -0.9 dBFS).
  static constexpr float kCeiling = 0.9f;
  /// Time for the limiter's gain to recover most of the way (1 - 1/e) after a loud moment.
  static constexpr double kReleaseSeconds = 0.15;

  /// Mixes one block of inFrames (at most BlockFrames()) from the given sources into the internal
  /// block buffer, through the limiter, and returns it. Used by Advance; public for benchmarks.
  std::span<const float> MixBlock(std::span<AudioSource* const> inSources, int inFrames);

  /// The limiter's present gain (1 when the mix has been quiet enough for a while).
  float LimiterGain() const { return 1.f - m_Reduction; }

 private:
  void Limit(float* ioStereo, int inFrames);

  int m_Rate;
  int m_BlockFrames;
  double m_Carry = 0.0;
  int64_t m_FramesMixed = 0;
  int m_LastBlockFrames = 0;
  bool m_Capture = false;
  float m_Reduction = 0.f;  // how far the limiter's gain is below 1
  float m_Release = 1.f;    // per-frame factor by which the reduction shrinks
  std::vector<float> m_Block;
  std::vector<AudioSource*> m_Sources;
  std::vector<float> m_Captured;
};

}  // namespace tt
