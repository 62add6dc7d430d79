#include "engine/audio/VoiceClips.h"

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace tt {
namespace {

bool gReportedMissing = false;

}  // namespace

AudioClipPtr VoiceClips::Load(std::string_view inLanguage, std::string_view inName) {
  if (!Resources::IsPlainName(inName) || !Resources::IsPlainName(inLanguage)) return nullptr;
  const std::filesystem::path folder = Resources::AssetFolder() / "sounds" / std::string(inLanguage);
  const std::filesystem::path path = folder / ("voice_" + std::string(inName) + ".wav");
  std::error_code ec;
  if (Resources::AssetFolder().empty() || !std::filesystem::exists(path, ec)) {
    if (!gReportedMissing) {
      gReportedMissing = true;
      Log::Message("Sound: spoken clips not found in " + folder.string() + ", playing without them");
    }
    return nullptr;
  }
  std::string error;
  AudioClipPtr clip = AudioClip::LoadWav(path, &error);
  if (!clip) Log::Error(error);
  return clip;
}

}  // namespace tt
