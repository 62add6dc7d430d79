/*
 * Asks the X server for a window's size and the root window for the states its window manager
 * announces. Both public functions first get the X11 handles through SDL; when that fails or X11
 * support is not compiled in, the size comes from SDL and fullscreen is assumed to work.
 */
#include "engine/render/WindowShape.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(TT_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace tt {
namespace {

WindowPixels SdlPixels(SDL_Window* inWindow) {
  WindowPixels out;
  SDL_GetWindowSizeInPixels(inWindow, &out.width, &out.height);
  return out;
}

#if defined(TT_HAVE_X11)
bool X11Of(SDL_Window* inWindow, Display*& outDisplay, Window& outWindow) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it must be filled in before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(inWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  outDisplay = info.info.x11.display;
  outWindow = info.info.x11.window;
  return outDisplay != nullptr && outWindow != 0;
}

// The atoms the root window's _NET_SUPPORTED lists: a window manager that follows the desktop
// conventions sets it, and names there every window state it carries out.
bool RootSupports(Display* inDisplay, const char* inAtomName) {
  // True means look up without creating: an atom nobody has interned gives 0, which settles the
  // answer without reading the property.
  const Atom supported = XInternAtom(inDisplay, "_NET_SUPPORTED", True);
  const Atom wanted = XInternAtom(inDisplay, inAtomName, True);
  if (supported == 0 || wanted == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(inDisplay, DefaultRootWindow(inDisplay), supported, 0, 4096, False,
                                        XA_ATOM, &type, &format, &count, &after, &data);
  bool found = false;
  if (status == Success && data != nullptr && type == XA_ATOM && format == 32) {
    // Xlib hands format 32 items back as an array of longs, even where a long has 64 bits, so
    // stepping by Atom matches the data.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  if (data != nullptr) XFree(data);
  return found;
}
#endif

}  // namespace

WindowPixels RealWindowPixels(SDL_Window* inWindow) {
#if defined(TT_HAVE_X11)
  Display* display = nullptr;
  Window window = 0;
  if (X11Of(inWindow, display, window)) {
    XWindowAttributes attributes{};
    // A zero return means the query failed; SDL's size is used then.
    if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.width > 0 &&
        attributes.height > 0) {
      return {attributes.width, attributes.height};
    }
  }
#endif
  return SdlPixels(inWindow);
}

bool DesktopMakesFullscreen(SDL_Window* inWindow) {
#if defined(TT_HAVE_X11)
  Display* display = nullptr;
  Window window = 0;
  if (X11Of(inWindow, display, window)) {
    return RootSupports(display, "_NET_WM_STATE") && RootSupports(display, "_NET_WM_STATE_FULLSCREEN");
  }
#endif
  (void)inWindow;
  return true;
}

}  // namespace tt
