#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace tt {
namespace {

namespace fs = std::filesystem;

struct State {
  fs::path folder;
  fs::path executable;
  bool resolved = false;
};

State& S() {
  static State s;
  return s;
}

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

fs::path Resolve() {
  if (const char* env = std::getenv("TILTOPIA_ASSETS"); env != nullptr && *env != '\0' && IsDir(env)) return env;
  if (!S().executable.empty()) {
    fs::path dir = S().executable.parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
      if (IsDir(dir / "assets")) return dir / "assets";
      dir = dir.parent_path();
    }
  }
#ifdef TILTOPIA_SOURCE_DIR
  if (IsDir(fs::path(TILTOPIA_SOURCE_DIR) / "assets")) return fs::path(TILTOPIA_SOURCE_DIR) / "assets";
#endif
  return {};
}

}  // namespace

const fs::path& Resources::AssetFolder() {
  if (!S().resolved) {
    S().folder = Resolve();
    S().resolved = true;
  }
  return S().folder;
}

void Resources::SetAssetFolder(fs::path inFolder) {
  S().folder = std::move(inFolder);
  S().resolved = true;
}

void Resources::SetExecutablePath(const fs::path& inPath) {
  S().executable = inPath;
  S().resolved = false;
}

bool Resources::IsPlainName(std::string_view inName) {
  if (inName.empty() || inName.size() > 128 || inName.find("..") != std::string_view::npos) return false;
  for (char c : inName) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.' || c == ' ';
    if (!ok) return false;
  }
  return true;
}

std::optional<fs::path> Resources::Find(std::string_view inName, std::string_view inExtension) {
  if (!IsPlainName(inName) || AssetFolder().empty()) return std::nullopt;
  fs::path p = AssetFolder() / (std::string(inName) + std::string(inExtension));
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  return p;
}

std::optional<std::string> Resources::LoadText(std::string_view inName, size_t inMaxBytes) {
  const auto path = Find(inName, ".asset");
  if (!path) return std::nullopt;
  std::error_code ec;
  const auto size = fs::file_size(*path, ec);
  if (ec || size > inMaxBytes) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  if (static_cast<size_t>(in.gcount()) != size) return std::nullopt;
  return text;
}

}  // namespace tt
