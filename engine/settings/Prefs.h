#pragma once
// The app's one settings store, reachable from anywhere like a phone's preferences. The app opens it
// at start (Prefs::Open) and saves it when it quits normally; until then (and in tests) it is an
// in-memory store with no file, whose Save fails harmlessly.
#include <filesystem>

#include "engine/settings/SettingsStore.h"

namespace tt {

class Prefs {
 public:
  static SettingsStore& Store();
  /// Replaces the store by the one in inFile and loads it (a bad file reads as empty, see
  /// SettingsStore). Returns the new store.
  static SettingsStore& Open(const std::filesystem::path& inFile);
  /// Back to an in-memory store with no file (tests).
  static void Close();
};

}  // namespace tt
