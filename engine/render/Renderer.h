#pragma once
// Owner of the frame and of the SDL context that shows it. Every frame is drawn in software by the
// compositor (Draws()) into memory of the display's size, the same way everywhere. Two kinds:
//   - windowed: the finished frame goes to the window as one streaming texture through SDL's
//     accelerated renderer (vsync) where there is one, else straight into the window's surface. Showing
//     one picture is cheap on either, even on a software OpenGL held to few threads, where drawing
//     hundreds of blended quads through it is not. PresentPath chooses between the two by hand (a
//     texture on a software OpenGL is the way a machine with a real GPU shows frames, so it can be
//     exercised on one without). Either way only the parts of the frame that changed since the last
//     present are sent (the compositor says which), and a frame in which nothing changed is not sent;
//   - headless: the frame is an ARGB8888 SDL surface (with SDL's software renderer over it for
//     anyone who draws through SDL). It needs no video subsystem, so it works with
//     SDL_VIDEODRIVER=dummy, offscreen, or no video init at all.
// The drawing target follows Display's size: call SyncDisplaySize() before drawing a frame. When a
// headless target is rebuilt, every texture made on the old one is gone; Generation() changes then, so
// caches know to drop their textures.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/art/Image.h"
#include "engine/math/Color.h"
#include "engine/render/Compositor.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;

namespace tt {

/// How a window shows the finished frame.
enum class PresentPath {
  Automatic,  // a streaming texture through an accelerated renderer, the window's surface elsewhere
  Texture,    // a streaming texture through SDL's renderer, whatever draws it (software OpenGL too)
  Surface,    // a copy into the window's own surface
};

/// The path named "auto", "texture" or "surface"; empty for any other text.
std::optional<PresentPath> ParsePresentPath(std::string_view inName);

class Renderer {
 public:
  /// A renderer for the app's window (the app keeps the window alive longer than this), showing
  /// frames the way inPath asks. Null (and an error line) when it cannot show frames at all.
  static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* inWindow, PresentPath inPath = PresentPath::Automatic);
  /// A software renderer into a surface of Display's size. Null (and an error line) on failure.
  static std::unique_ptr<Renderer> CreateHeadless();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* Sdl() const { return m_Renderer; }
  /// Draws the frame (null when there is no drawing target).
  Compositor* Draws() { return m_Compositor.Width() > 0 ? &m_Compositor : nullptr; }
  bool IsHeadless() const { return m_Window == nullptr; }
  /// Changes whenever the SDL renderer is replaced (its textures are then invalid).
  uint32_t Generation() const { return m_Generation; }
  /// Size of the drawing target in pixels.
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }

  /// Follows Display's size. Headless: rebuilds the surface and renderer when the size changed
  /// (returns true then). Windowed: scales drawing so display pixels fill the window's output.
  bool SyncDisplaySize();
  /// Shows the frame (windowed): only the parts drawn since the last present, and nothing at all when
  /// nothing changed (the pacing to the display still happens). Headless keeps it for screenshots.
  void Present();
  /// The next present shows the whole frame (the window's contents were lost: uncovered, exposed).
  void ShowWholeFrameNext() { m_ShowWhole = true; }
  /// True between the first draw call of a frame and its Present (the frame can still be read).
  bool HasUnpresentedFrame() const { return m_FrameOpen; }
  void MarkFrameOpen() { m_FrameOpen = true; }

  /// Windowed: true when frames go through a streaming texture, false through the window's surface.
  bool PresentsThroughTexture() const { return m_WindowFrame != nullptr; }
  /// Windowed: how many times the window's frame (texture or surface wrapper) was made; once per
  /// window size, never per frame.
  uint32_t WindowFrameBuilds() const { return m_WindowFrameBuilds; }

  /// The current target's pixels, straight RGBA. False (and an error line) when they cannot be read.
  bool ReadPixels(Image& outImage) const;
  /// Writes the current target to a PNG file. False (and an error line naming the path) on failure.
  bool SavePng(std::string_view inPath) const;

 private:
  Renderer() = default;
  bool BuildSoftware(int inWidth, int inHeight);
  void ReleaseSoftware();

  SDL_Window* m_Window = nullptr;
  bool SyncWindowFrame(int inWidth, int inHeight);
  void PresentToSurface();
  /// Rectangles of the frame to show now (everything drawn since the last present).
  void TakeRectsToShow();
  void PaceToDisplay(bool inAfterVsync);

  SDL_Surface* m_Surface = nullptr;
  SDL_Renderer* m_Renderer = nullptr;
  SDL_Texture* m_WindowFrame = nullptr;   // the compositor's frame, shown through the SDL renderer
  SDL_Surface* m_FrameSurface = nullptr;  // the same pixels, blitted to the window's surface
  Compositor m_Compositor;
  DamageRegion m_ToShow;  // parts of the frame the window has yet to show
  bool m_ShowWhole = true;
  const SDL_Surface* m_ShownSurface = nullptr;  // the window surface last presented to, and its size
  int m_ShownSurfaceW = 0;
  int m_ShownSurfaceH = 0;
  uint64_t m_NextPresent = 0;  // performance-counter time the next frame is due
  bool m_ToSurface = false;  // windowed, frames go to the window's own surface (no streaming texture)
  bool m_VsyncPaced = false;  // the SDL renderer was asked to wait for the display, and agreed
  int m_EarlyPresents = 0;     // presents in a row that came back before the display's refresh
  uint32_t m_WindowFrameBuilds = 0;  // times the window's texture or surface wrapper was made
  uint32_t m_Generation = 0;
  int m_Width = 0;
  int m_Height = 0;
  bool m_FrameOpen = false;
};

/// Writes straight RGBA pixels to a PNG file; false (and an error line naming the path) on failure.
bool WritePng(const Image& inImage, std::string_view inPath);

}  // namespace tt
