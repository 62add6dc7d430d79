/*
 * Turns a language and a clip name into a file path, loads that WAV file and trims it so speech
 * starts promptly. Load checks both names before building the path, and passes a successful result
 * through WithoutLeadingSilence. One flag, shared by all languages and names, limits the
 * missing-clip message.
 */
#include "engine/audio/VoiceClips.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace tt {
namespace {

bool gReportedMissing = false;

/// The clip without the silence before its first word, so that a voice asked for at a touch is
/// heard at once: it starts a breath (2 ms, faded in) before the first sample above -48 dBFS.
AudioClipPtr WithoutLeadingSilence(const AudioClipPtr& inClip) {
  // In interleaved stereo at 44100 Hz, lead is 44100 / 500 * 2 = 176 samples. An onset at sample
  // 1001 rounds down to 1000, a frame boundary, so the copy starts at 824 and the channels stay in
  // order.
  const std::span<const float> data = inClip->Data();
  const size_t channels = static_cast<size_t>(std::max(inClip->Channels(), 1));
  constexpr float kOnset = 1.f / 256.f;
  size_t onset = 0;
  while (onset < data.size() && std::abs(data[onset]) <= kOnset) ++onset;
  const size_t lead = static_cast<size_t>(inClip->Frequency()) / 500 * channels;
  const size_t from = (onset / channels) * channels > lead ? (onset / channels) * channels - lead : 0;
  // An entirely silent clip comes back untouched, as does one whose sound starts within the lead.
  if (from == 0 || onset >= data.size()) return inClip;
  std::vector<float> samples(data.begin() + static_cast<std::ptrdiff_t>(from), data.end());
  for (size_t i = 0; i < lead && i < samples.size(); ++i) {
    // Integer division gives both channels of a frame the same gain, rising from 0.
    samples[i] *= static_cast<float>(i / channels) / static_cast<float>(lead / channels);
  }
  return AudioClip::FromSamples(inClip->Name(), std::move(samples), inClip->Channels(), inClip->Frequency());
}

}  // namespace

AudioClipPtr VoiceClips::Load(std::string_view inLanguage, std::string_view inName) {
  if (!Resources::IsPlainName(inName) || !Resources::IsPlainName(inLanguage)) return nullptr;
  const std::filesystem::path folder = Resources::AssetFolder() / "sounds" / std::string(inLanguage);
  const std::filesystem::path path = folder / ("voice_" + std::string(inName) + ".wav");
  std::error_code ec;
  // With the error code passed, a failed lookup counts as missing instead of throwing.
  if (Resources::AssetFolder().empty() || !std::filesystem::exists(path, ec)) {
    if (!gReportedMissing) {
      gReportedMissing = true;
      Log::Message("Sound: spoken clips not found in " + folder.string() + ", playing without them");
    }
    return nullptr;
  }
  std::string error;
  AudioClipPtr clip = AudioClip::LoadWav(path, &error);
  if (!clip) {
    Log::Error(error);
    return nullptr;
  }
  return WithoutLeadingSilence(clip);
}

}  // namespace tt
