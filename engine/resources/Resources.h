#pragma once
// Named assets from the app's asset folder. The folder is, in order: the TILTOPIA_ASSETS environment
// variable; "assets" beside the executable or one or two folders above it (a build tree); the folder
// the build was configured from. Names are plain asset names ("CheatManager"): anything with a path
// separator or "..", or a name that is empty, is refused, so an asset name can never reach outside
// the folder.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tt {

class Resources {
 public:
  /// The asset folder (empty when none was found).
  static const std::filesystem::path& AssetFolder();
  /// Points the asset folder elsewhere (tests, the --assets option).
  static void SetAssetFolder(std::filesystem::path inFolder);
  /// Records the running executable's path, for finding "assets" beside it.
  static void SetExecutablePath(const std::filesystem::path& inPath);

  /// The path of a named asset file with the given extension (".asset", ".wav", ".png"), or nothing
  /// when the name is not a plain name or no such file exists.
  static std::optional<std::filesystem::path> Find(std::string_view inName, std::string_view inExtension);
  /// The text of "<name>.asset", or nothing when it is missing, not a plain name, or over inMaxBytes.
  static std::optional<std::string> LoadText(std::string_view inName, size_t inMaxBytes = 64 * 1024);
  /// True for a name that can be looked up ([A-Za-z0-9_-. ], no "..", not empty).
  static bool IsPlainName(std::string_view inName);
};

}  // namespace tt
