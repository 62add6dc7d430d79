#pragma once
// The running toy: builds the engine and its subsystems, opens the window (or runs headless), runs
// the frame loop, plays an automation script, and writes the end-of-run screenshot and dump.
//
// Windowed: a resizable portrait window (720 x 1280 unless the screen is smaller), frames follow
// the display with vsync, F11 toggles fullscreen, the mouse is a finger, the keys tilt the device.
// Headless (--headless, or no display): no window, frames at a fixed rate of game time, software
// drawing into memory, no sound card; the same seed, script, rate and display give the same run.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/StateDump.h"
#include "app/automation/Script.h"
#include "engine/math/Vec3.h"

struct SDL_Window;

namespace tt {
class ColliderOverlay;
class Engine;
class MergedInputBackend;
class SdlInputBackend;
class ScriptedInputBackend;
}  // namespace tt

namespace tiltopia::app {

class App {
 public:
  explicit App(Options inOptions);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Runs the toy; returns the process exit status (0 done, 1 could not start, 2 bad script).
  int Run();

  /// The hooks the game adds to the state dump.
  void SetDumpHooks(DumpHooks inHooks) { m_Hooks = std::move(inHooks); }

  /// The state dump of the toy as it stands now (what --dump writes).
  std::string DumpJson();
  /// Plays script lines (the --script language) from now: their times count from the current game
  /// time. Touches and tilt from it join the real ones. False, with outError set, for a bad script
  /// (nothing of it is played). Only a run whose input takes scripts (headless, --script, a browser).
  bool PlayScript(std::string_view inText, std::string& outError);
  /// The window's input (fingers, mouse, keys, sensors); null in a run that has none.
  tt::SdlInputBackend* DeviceInput() const { return m_SdlInput; }

 private:
  bool OpenWindow();
  /// One frame of a window: its events, the frame for the time gone by. False when the run ends
  /// (the window closed, or inSeconds of game time played; below 0 the window alone ends it).
  bool WindowFrame(double inSeconds);
#ifdef __EMSCRIPTEN__
  static void BrowserFrame(void* inApp);
#endif
  void BuildEngine();
  /// One frame of inDelta seconds: script commands due, the engine frame, then the script's actions.
  /// False when the script stops the run (its message has been printed).
  bool Frame(double inDelta);
  bool PerformActions();
  std::optional<tt::Vec2> Resolve(std::string_view inName) const;
  bool WriteDump(const std::string& inPath);
  bool WriteScreenshot(const std::string& inPath);
  /// Handles the window's events; false when the user closed it.
  bool PumpEvents();
  /// Lets the workers take background work again, once the first frame is shown.
  void EndStartHold();
  /// F11: fullscreen on or off. Where no window manager would carry out the request, the window
  /// itself is made to cover its display.
  void ToggleFullscreen();
  /// Lays out and draws for the size the window really has on the desktop.
  void FollowWindowSize();

  Options m_Options;
  bool m_Headless = true;
  bool m_HoldingBackground = false;  // background work held until the first frame is shown
  bool m_SdlVideo = false;
  SDL_Window* m_Window = nullptr;
  std::unique_ptr<tt::Engine> m_Engine;
  std::shared_ptr<tt::ColliderOverlay> m_Colliders;  // shared with the render system's overlay
  tt::SdlInputBackend* m_SdlInput = nullptr;          // owned by the engine's input system
  tt::ScriptedInputBackend* m_ScriptInput = nullptr;  // owned by the engine's input system
  tt::MergedInputBackend* m_MergedInput = nullptr;    // a browser's: owned by the engine's input system
  std::optional<ScriptPlayer> m_Player;
  DumpHooks m_Hooks;
  int m_ExitStatus = 0;
  // Covering the display without a window manager: the window's place and size to go back to.
  bool m_CoversDisplay = false;
  struct WindowedRect {
    int x = 0, y = 0, w = 0, h = 0;
  } m_WindowedRect;
  // After a fullscreen change the window manager resizes the window a moment later, and SDL (which
  // already counts the new size as the window's) may send no event for it: the real size is
  // followed each frame until then.
  uint64_t m_FollowSizeUntil = 0;  // SDL ticks, ms
  uint64_t m_LastFrameCounter = 0;  // performance counter at the last windowed frame
};

}  // namespace tiltopia::app
