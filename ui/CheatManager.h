#pragma once
// Developer settings, read from the asset "CheatManager" in the app's asset folder. The asset is a
// short text of "Key: value" lines ("#" starts a comment); only ShowDebugger is read. A missing asset
// gives the defaults silently; a malformed one gives the defaults and one error line.
#include <string_view>

namespace tiltopia {

class CheatManager {
 public:
  /// Loads the asset on first use.
  static CheatManager& Instance();
  /// Parses an asset's text; malformed text yields the defaults (and one error line).
  static CheatManager Parse(std::string_view inText);
  /// Forgets the loaded instance (the next Instance() loads again).
  static void ResetForTest();

  bool ShowDebugger = false;
};

}  // namespace tiltopia
