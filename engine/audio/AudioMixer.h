#pragma once
// The mixer: turns game time into sample frames and mixes every active source of a scene into
// stereo float blocks, on the main thread. Each call to Advance covers exactly inDelta seconds:
// the frame count is inDelta × the output rate, with the fraction carried to the next call, so
// source timing stays exact over any number of frames. The mixed blocks go to an AudioOutput
// (the device) and, when capture is on, into a buffer that tests and tools can read.
// No heap allocation in a steady frame: the block and the source list are reserved up front
// (capture, a test aid, grows as it records).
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

  /// Mixes one block of inFrames (at most BlockFrames()) from the given sources into the internal
  /// block buffer, clamped to -1..1, and returns it. Used by Advance; public for benchmarks.
  std::span<const float> MixBlock(std::span<AudioSource* const> inSources, int inFrames);

 private:
  int m_Rate;
  int m_BlockFrames;
  double m_Carry = 0.0;
  int64_t m_FramesMixed = 0;
  int m_LastBlockFrames = 0;
  bool m_Capture = false;
  std::vector<float> m_Block;
  std::vector<AudioSource*> m_Sources;
  std::vector<float> m_Captured;
};

}  // namespace tt
