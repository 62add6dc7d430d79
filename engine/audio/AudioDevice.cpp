/*
 * Feeds stereo float blocks to an SDL playback device by queueing them. Open starts the audio
 * subsystem, opens the device and works out the queue limit in bytes, which Push checks before
 * queueing each block. Close undoes only the steps that succeeded, so it serves reopening, a
 * failed Open and destruction alike.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <cstring>

namespace tt {

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(int inRate, int inBlockFrames, int inMaxQueuedBlocks, std::string* outError) {
  Close();
  // The message is built before Close runs, so SDL_GetError still describes the original failure.
  auto fail = [&](std::string inWhy) {
    if (outError != nullptr) *outError = std::move(inWhy);
    Close();
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("audio init failed: ") + SDL_GetError());
  m_SubsystemUp = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr) return fail("no audio driver");
  if (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
    return fail(std::string("audio driver \"") + driver + "\" is not a real device");
  }
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = inRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(inBlockFrames);
  want.callback = nullptr;
  SDL_AudioSpec have;
  SDL_zero(have);
  // Passing 0 for allowed changes makes SDL convert, so the format pushed stays the one requested.
  m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m_Device == 0) return fail(std::string("cannot open audio device: ") + SDL_GetError());
  // For example, 512 frames take 512 * 2 * 4 = 4096 bytes, and 4 such blocks set the limit to
  // 16384.
  const uint32_t blockBytes = static_cast<uint32_t>(inBlockFrames) * 2u * sizeof(float);
  m_MaxQueuedBytes = blockBytes * static_cast<uint32_t>(inMaxQueuedBlocks);
  m_Silence.assign(static_cast<size_t>(inBlockFrames) * 2, 0.f);
  // SDL opens devices paused; nothing would play without this.
  SDL_PauseAudioDevice(m_Device, 0);
  return true;
}

void AudioDevice::Close() {
  if (m_Device != 0) {
    SDL_CloseAudioDevice(m_Device);
    m_Device = 0;
  }
  if (m_SubsystemUp) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_SubsystemUp = false;
  }
}

void AudioDevice::Push(const float* inStereo, int inFrames) {
  if (m_Device == 0 || inFrames <= 0) return;
  const uint32_t bytes = static_cast<uint32_t>(inFrames) * 2u * sizeof(float);
  const uint32_t queued = SDL_GetQueuedAudioSize(m_Device);
  if (queued + bytes > m_MaxQueuedBytes) {
    ++m_Dropped;  // the game ran ahead of the card: keep the queue short rather than lag behind
    return;
  }
  // The first block after Open also meets an empty queue, so it gets the cushion and counts as an
  // underrun.
  if (queued == 0) {
    ++m_Underruns;
    SDL_QueueAudio(m_Device, m_Silence.data(), static_cast<Uint32>(m_Silence.size() * sizeof(float)));
  }
  SDL_QueueAudio(m_Device, inStereo, bytes);
}

}  // namespace tt
