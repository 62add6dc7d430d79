/*
 * Reads the developer settings once and shares the result through one object made on demand. The
 * first Instance call loads the text and hands it to Parse; later calls return the same object
 * until ResetForTest drops it. A reference from Instance must therefore not be kept across a
 * reset.
 */
#include "ui/CheatManager.h"

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace tiltopia {
namespace {

std::unique_ptr<CheatManager>& Loaded() {
  static std::unique_ptr<CheatManager> instance;
  return instance;
}

// Only narrows the view, so the result is valid as long as the caller's text is. The '\r' is
// stripped because Parse splits at '\n' alone and would otherwise read "true\r".
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

CheatManager CheatManager::Parse(std::string_view inText) {
  CheatManager result;
  bool showDebugger = false;
  size_t lineNo = 0;
  while (!inText.empty()) {
    const size_t end = inText.find('\n');
    std::string_view line = inText.substr(0, end);
    inText = end == std::string_view::npos ? std::string_view{} : inText.substr(end + 1);
    ++lineNo;
    // Cut before the colon is sought, so "ShowDebugger: 1 # on: now" yields the value "1".
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      tt::Log::Error("CheatManager asset, line " + std::to_string(lineNo) + ": expected \"Key: value\"");
      // A fresh object, so a valid ShowDebugger on an earlier line is dropped too.
      return CheatManager{};
    }
    const std::string_view key = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (key == "ShowDebugger") {
      if (value == "true" || value == "True" || value == "1") {
        showDebugger = true;
      } else if (value == "false" || value == "False" || value == "0") {
        showDebugger = false;
      } else {
        tt::Log::Error("CheatManager asset, line " + std::to_string(lineNo) + ": ShowDebugger must be true or false");
        return CheatManager{};
      }
    }
    // Other developer settings may appear in the asset; they are not read.
  }
  result.ShowDebugger = showDebugger;
  return result;
}

CheatManager& CheatManager::Instance() {
  if (!Loaded()) {
    const auto text = tt::Resources::LoadText("CheatManager");
    Loaded() = std::make_unique<CheatManager>(text ? Parse(*text) : CheatManager{});
  }
  return *Loaded();
}

void CheatManager::ResetForTest() { Loaded().reset(); }

}  // namespace tiltopia
