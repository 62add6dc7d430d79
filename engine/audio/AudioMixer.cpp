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
  m_Release = static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * m_Rate)));
}

void AudioMixer::Limit(float* ioStereo, int inFrames) {
  // The gain is kept as its reduction below 1, which shrinks by a fixed factor each frame: small
  // reductions keep their precision, so the recovery never stalls a rounding step short of 1.
  // Under this, the reduction is dropped, so a quiet mix passes bit-exact.
  constexpr float kRecovered = 1e-4f;
  float reduction = m_Reduction;
  for (int i = 0; i < inFrames; ++i) {
    float& left = ioStereo[2 * i];
    float& right = ioStereo[2 * i + 1];
    const float peak = std::max(std::fabs(left), std::fabs(right));
    if (peak * (1.f - reduction) > kCeiling) {
      reduction = 1.f - kCeiling / peak;
    } else if (reduction > 0.f) {
      reduction *= m_Release;
      if (reduction < kRecovered) reduction = 0.f;
    }
    if (reduction > 0.f) {
      // Rounding can land one step over the ceiling; the clamp takes it back.
      const float gain = 1.f - reduction;
      left = std::clamp(left * gain, -kCeiling, kCeiling);
      right = std::clamp(right * gain, -kCeiling, kCeiling);
    }
  }
  m_Reduction = reduction;
}

std::span<const float> AudioMixer::MixBlock(std::span<AudioSource* const> inSources, int inFrames) {
  const int frames = std::clamp(inFrames, 0, m_BlockFrames);
  float* block = m_Block.data();
  std::fill(block, block + 2 * frames, 0.f);
  const float listener = std::clamp(AudioListener::volume, 0.f, 1.f);
  for (AudioSource* source : inSources) source->MixBlock(block, frames, m_Rate, listener);
  Limit(block, frames);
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
