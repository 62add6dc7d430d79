#pragma once
// The sound subsystem. At the end of every frame it advances every active audio source of the
// scene by exactly the frame's game time and mixes them on the main thread; the mix goes to the
// sound card when one could be opened, else nowhere (the null device). Source timing (IsPlaying,
// TimeSamples, delays) is the same either way, so the game never depends on the sound card.
// Positions move once a frame, at its end: physics steps and Update within one frame all read the
// same TimeSamples. Without an AudioSystem in the engine, sources never advance.
// A recording (StartRecording) receives every mixed block beside the sound card, so it
// holds exactly what the card is sent; with a fixed frame rate it is the same for the same run.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Engine.h"

namespace tt {

struct AudioSystemDef {
  /// Try the sound card. Also off when the environment variable TILTOPIA_NO_AUDIO is set (not "0").
  bool useDevice = true;
  /// Output rate, Hz, the same with or without a device.
  int rate = 48000;
  /// Frames per mix block (and the device's buffer size).
  int blockFrames = 512;
  /// The device queue is kept at or below this many blocks.
  int maxQueuedBlocks = 4;
};

class AudioSystem final : public Subsystem {
 public:
  explicit AudioSystem(const AudioSystemDef& inDef = {});

  void EndFrame(Scene& inScene, float inDelta) override;

  /// True when a sound card is playing the mix.
  bool HasDevice() const { return m_Device.IsOpen(); }
  /// Why there is no device (empty when there is one).
  const std::string& NoDeviceReason() const { return m_NoDeviceReason; }
  AudioMixer& Mixer() { return m_Mixer; }
  const AudioMixer& Mixer() const { return m_Mixer; }
  const AudioDevice& Device() const { return m_Device; }

  /// From now on the mix is also written to inPath as a WAV file (16-bit stereo at the mixer's
  /// rate). False, with the reason in outError, when the file cannot be created.
  bool StartRecording(const std::filesystem::path& inPath, std::string* outError);
  /// Completes the recording's file; false, with the reason in outError, when it is incomplete.
  /// Also done on destruction (without the report).
  bool FinishRecording(std::string* outError) { return m_Recorder.Finish(outError); }
  /// The recording reached the most a WAV file holds and stopped there (the file is whole).
  bool RecordingStoppedAtLimit() const { return m_Recorder.StoppedAtLimit(); }
  /// Seconds of sound the recording holds.
  double RecordedSeconds() const { return m_Mixer.Rate() > 0 ? static_cast<double>(m_Recorder.Frames()) / m_Mixer.Rate() : 0.0; }

 private:
  /// Sends each mixed block to the card and to the recording, whichever are there.
  struct Outputs final : AudioOutput {
    AudioDevice* device = nullptr;
    WavWriter* recorder = nullptr;
    void Push(const float* inStereo, int inFrames) override {
      if (device != nullptr) device->Push(inStereo, inFrames);
      if (recorder != nullptr) recorder->Push(inStereo, inFrames);
    }
  };

  AudioMixer m_Mixer;
  AudioDevice m_Device;
  WavWriter m_Recorder;
  Outputs m_Outputs;
  std::string m_NoDeviceReason;
};

}  // namespace tt
