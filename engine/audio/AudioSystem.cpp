/*
 * Chooses where the mix goes, at construction and again in StartRecording, then passes each
 * frame's game time to the mixer whether or not anything listens.
 */
#include "engine/audio/AudioSystem.h"

#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"

namespace tt {
namespace {

bool DeviceDisabledByEnvironment() {
  const char* value = std::getenv("TILTOPIA_NO_AUDIO");
  // Unset, empty or exactly "0" keeps the device; any other text, even "false" or "00", turns it
  // off.
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

}  // namespace

AudioSystem::AudioSystem(const AudioSystemDef& inDef) : m_Mixer(inDef.rate, inDef.blockFrames) {
  if (!inDef.useDevice) {
    m_NoDeviceReason = "sound device turned off";
  } else if (DeviceDisabledByEnvironment()) {
    m_NoDeviceReason = "sound device turned off by TILTOPIA_NO_AUDIO";
  } else if (!m_Device.Open(m_Mixer.Rate(), m_Mixer.BlockFrames(), inDef.maxQueuedBlocks, &m_NoDeviceReason)) {
    Log::Message("Sound: no device (" + m_NoDeviceReason + "), sounds are timed silently");
  }
  m_Outputs.device = m_Device.IsOpen() ? &m_Device : nullptr;
}

bool AudioSystem::StartRecording(const std::filesystem::path& inPath, std::string* outError) {
  const bool ok = m_Recorder.Open(inPath, m_Mixer.Rate(), m_Mixer.BlockFrames(), outError);
  // A failed open also detaches the recorder, so EndFrame no longer counts it as an output.
  m_Outputs.recorder = ok ? &m_Recorder : nullptr;
  return ok;
}

void AudioSystem::EndFrame(Scene& inScene, float inDelta) {
  const bool anyOutput = m_Outputs.device != nullptr || m_Outputs.recorder != nullptr;
  // Advance runs even with null outputs, since delays and clip ends depend on it.
  m_Mixer.Advance(inScene, static_cast<double>(inDelta), anyOutput ? &m_Outputs : nullptr);
}

}  // namespace tt
