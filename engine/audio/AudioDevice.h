#pragma once
// The sound card, through SDL's push interface (SDL_QueueAudio, no callback thread). The device
// is opened at the mixer's rate as stereo float and SDL converts to whatever the hardware wants,
// so the mixer's timing never depends on the card. The queue is kept short so sound stays in step
// with the game: a block that would make it longer than the limit is dropped, and when the queue
// has run dry one block of silence is put in front as a cushion (latency does not build up).
// SDL's own "dummy" and "disk" drivers are refused: one drains in wall-clock time, the other
// writes files; the caller then uses no device at all.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace tt {

class AudioDevice final : public AudioOutput {
 public:
  AudioDevice() = default;
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Opens the default output. False, with a reason in outError, when there is none.
  bool Open(int inRate, int inBlockFrames, int inMaxQueuedBlocks, std::string* outError);
  void Close();
  bool IsOpen() const { return m_Device != 0; }

  void Push(const float* inStereo, int inFrames) override;

  /// Blocks dropped because the queue was full, and silence blocks inserted because it ran dry.
  int64_t DroppedBlocks() const { return m_Dropped; }
  int64_t Underruns() const { return m_Underruns; }

 private:
  uint32_t m_Device = 0;
  bool m_SubsystemUp = false;
  uint32_t m_MaxQueuedBytes = 0;
  std::vector<float> m_Silence;
  int64_t m_Dropped = 0;
  int64_t m_Underruns = 0;
};

}  // namespace tt
