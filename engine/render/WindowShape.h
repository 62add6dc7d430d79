#pragma once
// What the desktop really did with a window. SDL keeps its own idea of a window's size and may
// change it before the desktop has (or when the desktop never will: a fullscreen request that no
// window manager carries out leaves the window as it was, while SDL reports the whole screen). A
// frame laid out for SDL's idea would then not fit the window; these ask the desktop itself.
struct SDL_Window;

namespace tt {

struct WindowPixels {
  int width = 0;
  int height = 0;
  bool operator==(const WindowPixels&) const = default;
};

/// The window's drawable size in pixels as the desktop has it now; SDL's own idea where the desktop
/// cannot be asked (not X11).
WindowPixels RealWindowPixels(SDL_Window* inWindow);

/// Whether asking for fullscreen will make the window fill the screen: on X11 only a window manager
/// that supports the fullscreen state does it. True where the desktop cannot be asked.
bool DesktopMakesFullscreen(SDL_Window* inWindow);

}  // namespace tt
