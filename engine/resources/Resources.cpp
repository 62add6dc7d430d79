/*
 * Locates the asset folder and loads size-limited text files from it by name. The first call to
 * AssetFolder searches and keeps the result in shared state, which Find and LoadText go through.
 * SetAssetFolder replaces the kept result, while SetExecutablePath discards it so that the next
 * use searches again. Failures come back as an empty path or nullopt.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace tt {
namespace {

namespace fs = std::filesystem;

struct State {
  fs::path folder;
  fs::path tried;
  fs::path executable;
  // Also true after a search that found nothing, so a failed search is not repeated on each call.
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

fs::path RunningExecutable() {
  std::error_code ec;
  // The link names the running program itself, so it wins over the path given to
  // SetExecutablePath, which serves only when the link cannot be read.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  if (S().executable.empty()) return {};
  return fs::weakly_canonical(fs::absolute(S().executable, ec), ec);
}

// True when inPath lies inside inFolder (both made absolute and normal first).
bool IsInside(const fs::path& inPath, const fs::path& inFolder) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(inPath, ec).lexically_normal();
  const fs::path f = fs::weakly_canonical(inFolder, ec).lexically_normal();
  auto pi = p.begin();
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (fi->empty()) continue;  // a trailing separator
    // Whole components are compared, so /a/build2/x is not inside /a/build.
    if (pi == p.end() || *pi != *fi) return false;
  }
  return true;
}

// Finds the folder; outTried is set to the last candidate looked at.
fs::path Resolve(fs::path& outTried) {
  // A non-empty variable is final: if it names no folder, the search ends here instead of falling
  // through to the other candidates.
  if (const char* env = std::getenv("TILTOPIA_ASSETS"); env != nullptr && *env != '\0') {
    outTried = env;
    return IsDir(outTried) ? outTried : fs::path{};
  }
  const fs::path exe = RunningExecutable();
  if (!exe.empty()) {
    // For /usr/bin/game this gives /usr/share/tiltopia.
    outTried = (exe.parent_path() / ".." / "share" / "tiltopia").lexically_normal();
    if (IsDir(outTried)) return outTried;
  }
#if defined(TILTOPIA_SOURCE_DIR) && defined(TILTOPIA_BUILD_DIR)
  // Only a program that runs from the build tree may fall back on the sources: an installed copy
  // must never quietly depend on the machine it was built on.
  if (exe.empty() || IsInside(exe, TILTOPIA_BUILD_DIR)) {
    const fs::path source = fs::path(TILTOPIA_SOURCE_DIR) / "assets";
    // With a known executable, the reported folder stays the one under share.
    if (exe.empty()) outTried = source;
    if (IsDir(source)) return source;
  }
#endif
  return {};
}

}  // namespace

const fs::path& Resources::AssetFolder() {
  if (!S().resolved) {
    S().folder = Resolve(S().tried);
    S().resolved = true;
  }
  return S().folder;
}

const fs::path& Resources::TriedFolder() {
  if (!AssetFolder().empty()) return S().folder;
  return S().tried;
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
  // Neither path separators nor a double dot pass, so an accepted name stays a single path
  // component.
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
  // The size is checked before the buffer is allocated, so an oversized file costs no memory.
  if (ec || size > inMaxBytes) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // A short read, as when the file shrank meanwhile, fails as a whole; an empty file gives an
  // empty string, not nullopt.
  if (static_cast<size_t>(in.gcount()) != size) return std::nullopt;
  return text;
}

}  // namespace tt
