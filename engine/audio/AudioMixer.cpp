#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace tt {

AudioMixer::AudioMixer(int inRate, int inBlockFrames)
    : m_Rate(std::max(1, inRate)), m_BlockFrames(std::max(1, inBlockFrames)) {
  m_Block.assign(static_cast<size_t>(m_BlockFrames) * 2, 0.f);
  m_Sources.reserve(256);
}

std::span<const float> AudioMixer::MixBlock(std::span<AudioSource* const> inSources, int inFrames) {
  const int frames = std::clamp(inFrames, 0, m_BlockFrames);
  float* block = m_Block.data();
  std::fill(block, block + 2 * frames, 0.f);
  const float listener = std::clamp(AudioListener::volume, 0.f, 1.f);
  for (AudioSource* source : inSources) source->MixBlock(block, frames, m_Rate, listener);
  for (int i = 0; i < 2 * frames; ++i) block[i] = std::clamp(block[i], -1.f, 1.f);
  m_LastBlockFrames = frames;
  return {block, static_cast<size_t>(frames) * 2};
}

int64_t AudioMixer::Advance(const Scene& inScene, double inDelta, AudioOutput* inOutput) {
  if (!(inDelta > 0.0)) return 0;
  m_Carry += inDelta * m_Rate;
  const double whole = std::floor(m_Carry);
  m_Carry -= whole;
  int64_t remaining = static_cast<int64_t>(whole);
  const int64_t total = remaining;
  // No game code runs during the mix, so the playing sources are collected once; one that ends
  // part-way simply adds nothing to the later blocks. The list never outlives this call.
  m_Sources.clear();
  if (remaining > 0) AudioSource::CollectPlaying(inScene, m_Sources);
  // With no device and no capture nothing listens: the sources only move on, in the same blocks.
  const bool silent = inOutput == nullptr && !m_Capture;
  const float listener = std::clamp(AudioListener::volume, 0.f, 1.f);
  while (remaining > 0) {
    const int frames = static_cast<int>(std::min<int64_t>(remaining, m_BlockFrames));
    if (silent) {
      for (AudioSource* source : m_Sources) source->MixBlock(nullptr, frames, m_Rate, listener);
      remaining -= frames;
      continue;
    }
    const std::span<const float> block = MixBlock(m_Sources, frames);
    if (inOutput != nullptr) inOutput->Push(block.data(), frames);
    if (m_Capture) m_Captured.insert(m_Captured.end(), block.begin(), block.end());
    remaining -= frames;
  }
  m_Sources.clear();
  m_FramesMixed += total;
  return total;
}

}  // namespace tt
