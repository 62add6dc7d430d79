#pragma once
// Checks the invariants of the toy in its state dumps, as an outside observer sees them:
//  - the bubble pool is a partition: pooled + in play is the same total in every dump of a run, and
//    the bubbles in play are exactly the active bubble objects;
//  - the limits: no screen holds more counted objects than its limit, all screens together no more
//    than the global limit (80), and each active screen's count is exactly its counted objects;
//  - every number in the dump is finite, and every play object is inside an awake screen (between
//    its walls, give or take a body pressed into one, in the slab of depth); a counted object lies
//    on the screen it is listed on;
//  - the current screen is valid and active, and no more than two screens are awake (a pan);
//  - every widget that can be touched or read (buttons, sliders, check boxes, labels) lies on the
//    display.
#include <string>
#include <vector>

#include "tools/monkey/Json.h"

namespace monkey {

class DumpChecker {
 public:
  static constexpr int kMaxCounted = 80;
  static constexpr float kScreenSpacing = 80.f;

  /// Checks one dump; returns the invariants it breaks, each as one line of text (none: all hold).
  std::vector<std::string> Check(const Json& inDump);

 private:
  int m_BubbleTotal = -1;  // pooled + active of the run's first dump
};

}  // namespace monkey
