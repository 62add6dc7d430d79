#pragma once
// Named assets from the app's asset folder. The folder is the first that applies of:
// - the TILTOPIA_ASSETS environment variable, when set (a folder that is not there is not skipped:
//   whoever set it meant that one);
// - "../share/tiltopia" from the running executable's folder: the installed layout (bin/tiltopia
//   beside share/tiltopia), found relative to the executable so a moved or unpacked install works;
// - for an executable inside the build tree (the toy, tests and tools run from the build folder), the
//   "assets" folder of the source tree it was built from.
// The executable is /proc/self/exe where there is one, else the path given to SetExecutablePath.
// Names are plain asset names ("CheatManager"): anything with a path separator or "..", or a name
// that is empty, is refused, so an asset name can never reach outside the folder.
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
  /// Records the running executable's path (argv[0]), used where /proc/self/exe cannot be read.
  static void SetExecutablePath(const std::filesystem::path& inPath);
  /// The folder the search ended on: the asset folder when found, else the last place looked in
  /// (for the message that says where the assets were expected).
  static const std::filesystem::path& TriedFolder();

  /// The path of a named asset file with the given extension (".asset", ".wav", ".png"), or nothing
  /// when the name is not a plain name or no such file exists.
  static std::optional<std::filesystem::path> Find(std::string_view inName, std::string_view inExtension);
  /// The text of "<name>.asset", or nothing when it is missing, not a plain name, or over inMaxBytes.
  static std::optional<std::string> LoadText(std::string_view inName, size_t inMaxBytes = 64 * 1024);
  /// True for a name that can be looked up ([A-Za-z0-9_-. ], no "..", not empty).
  static bool IsPlainName(std::string_view inName);
};

}  // namespace tt
