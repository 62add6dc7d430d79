// The settings loader: any file loads or is refused (moved aside) without a crash, and a file that
// loads survives save and load unchanged: saving what was loaded, loading it again and saving once
// more gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"
#include "fuzz/FuzzFolder.h"

namespace {

std::string ReadBytes(const std::filesystem::path& inPath) {
  std::ifstream in(inPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize) {
  namespace fs = std::filesystem;
  tt::Log::SetQuiet(true);
  const fs::path folder = tiltopia::fuzz::FuzzFolder();
  const fs::path file = folder / "settings.txt";
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path(), ignored);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(inData), static_cast<std::streamsize>(inSize));
  }
  tt::SettingsStore store(file);
  if (!store.Load()) {
    // Refused: moved aside whole, so nothing of it is lost.
    if (fs::exists(file) || ReadBytes(folder / "settings.txt.bad").size() != inSize) std::abort();
    return 0;
  }
  if (!store.Save()) std::abort();
  const std::string first = ReadBytes(file);
  tt::SettingsStore again(file);
  if (!again.Load() || !again.Save()) std::abort();
  if (ReadBytes(file) != first) std::abort();
  return 0;
}
