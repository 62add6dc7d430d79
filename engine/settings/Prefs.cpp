/*
 * Keeps one process-wide store in a function-local static that starts with an empty path; Open and
 * Close replace the object, so references obtained earlier must not be used afterwards.
 */
#include "engine/settings/Prefs.h"

#include <memory>

namespace tt {
namespace {
std::unique_ptr<SettingsStore>& Current() {
  static std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>(std::filesystem::path{});
  return store;
}
}  // namespace

SettingsStore& Prefs::Store() { return *Current(); }

SettingsStore& Prefs::Open(const std::filesystem::path& inFile) {
  Current() = std::make_unique<SettingsStore>(inFile);
  Current()->Load();
  return *Current();
}

void Prefs::Close() { Current() = std::make_unique<SettingsStore>(std::filesystem::path{}); }

}  // namespace tt
