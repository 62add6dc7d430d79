#pragma once
// Start-up timing for the start-up benchmark (bench/startup): with TILTOPIA_START_STAMP=1 in the
// environment the app writes one line to standard error when its first frame has been drawn (a
// window: drawn and presented; headless: drawn for its first screenshot, before the PNG is encoded):
//   tiltopia: first frame drawn at UNIX_SECONDS (MS ms after main)
// UNIX_SECONDS is the wall clock with nanoseconds, so a script that notes the time just before it
// launches the app gets launch-to-first-frame, library loading included. Without the variable
// nothing is written.
namespace tiltopia::app {

class StartStamp {
 public:
  /// Notes the start of main (the "after main" figure counts from here).
  static void MainStarted();
  /// Writes the line the first time it is called (when the variable is set); later calls do nothing.
  static void FirstFrameDrawn();
};

}  // namespace tiltopia::app
