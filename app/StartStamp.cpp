/*
 * Takes the time since main from the steady clock, which clock changes cannot move, and the
 * printed time of day from the system clock.
 */
#include "app/StartStamp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace tiltopia::app {
namespace {

std::chrono::steady_clock::time_point g_MainStart = std::chrono::steady_clock::now();
bool g_Stamped = false;

bool Wanted() {
  const char* v = std::getenv("TILTOPIA_START_STAMP");
  return v != nullptr && *v != '\0' && *v != '0';
}

}  // namespace

void StartStamp::MainStarted() { g_MainStart = std::chrono::steady_clock::now(); }

void StartStamp::FirstFrameDrawn() {
  if (g_Stamped) return;
  // Set before the variable is looked up, so the environment is read at most once, not every
  // frame.
  g_Stamped = true;
  if (!Wanted()) return;
  const auto wall = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count();
  const double sinceMain =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_MainStart).count();
  // %09lld keeps leading zeros: 5 ns prints as .000000005.
  std::fprintf(stderr, "tiltopia: first frame drawn at %lld.%09lld (%.1f ms after main)\n",
               static_cast<long long>(ns / 1000000000), static_cast<long long>(ns % 1000000000), sinceMain);
  std::fflush(stderr);
}

}  // namespace tiltopia::app
