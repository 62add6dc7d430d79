#include "engine/render/Renderer.h"

#ifdef __EMSCRIPTEN__
#include "engine/render/WebCanvas.h"
#endif

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <thread>
#include <optional>
#include <string>

#include "engine/camera/Display.h"
#include "engine/files/OutputFile.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/log/Log.h"

namespace tt {

namespace {

/// Presents in a row that come back clearly before the display's next refresh although vsync was
/// asked for: then the display does not wait (a real vsync never returns early twice running).
constexpr int kEarlyPresentsWithoutVsync = 3;

/// True for an OpenGL renderer whose OpenGL is Mesa's software rasteriser (its context is current
/// right after the renderer is made).
bool IsSoftwareOpenGl(const SDL_RendererInfo& inInfo) {
  const std::string name = inInfo.name != nullptr ? inInfo.name : "";
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  const unsigned char* renderer = getString(kGlRenderer);
  if (renderer == nullptr) return false;
  const std::string text(reinterpret_cast<const char*>(renderer));
  return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
         text.find("swrast") != std::string::npos;
}

}  // namespace

std::optional<PresentPath> ParsePresentPath(std::string_view inName) {
  if (inName == "auto") return PresentPath::Automatic;
  if (inName == "texture") return PresentPath::Texture;
  if (inName == "surface") return PresentPath::Surface;
  return std::nullopt;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* inWindow, PresentPath inPath) {
  if (inWindow == nullptr) {
    Log::Error("Renderer: no window to draw into");
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->m_Window = inWindow;
  // Without this SDL may show a window's surface through an OpenGL texture, decided once, at the
  // first request for the surface (the software renderer makes one): a second full copy of every
  // frame, and on a software OpenGL the slowest way to show it. The user's own setting wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // With no graphics device any accelerated renderer SDL found would rasterise on the processor and
  // be thrown away below; not making it saves its set-up.
  const bool noDevice = inPath == PresentPath::Automatic && !HasGraphicsDevice();
  if (noDevice) Log::Message("Renderer: no graphics device on this machine");
  if (inPath != PresentPath::Surface && !noDevice) {
    // Asked for by hand, the texture takes whichever renderer SDL has, a software one included.
    const Uint32 kind = inPath == PresentPath::Texture ? 0u : static_cast<Uint32>(SDL_RENDERER_ACCELERATED);
    r->m_Renderer = SDL_CreateRenderer(inWindow, -1, kind | SDL_RENDERER_PRESENTVSYNC);
    if (r->m_Renderer == nullptr && inPath == PresentPath::Texture) {
      Log::Error(std::string("Renderer: no SDL renderer for the window's texture: ") + SDL_GetError());
    }
  }
  SDL_RendererInfo info{};
  if (r->m_Renderer != nullptr && SDL_GetRendererInfo(r->m_Renderer, &info) != 0) info = SDL_RendererInfo{};
  if (r->m_Renderer != nullptr && inPath == PresentPath::Automatic &&
      ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || IsSoftwareOpenGl(info))) {
    // Neither SDL's software renderer nor an OpenGL that rasterises on the processor accelerates
    // anything: each would only copy the frame again. It goes to the window's own surface instead.
    Log::Message(std::string("Renderer: ") + info.name + " draws in software");
    SDL_DestroyRenderer(r->m_Renderer);
    r->m_Renderer = nullptr;
  }
  if (r->m_Renderer == nullptr) {
    Log::Message("Renderer: showing frames through the window's surface");
    if (SDL_GetWindowSurface(inWindow) == nullptr) {
      Log::Error(std::string("Renderer: cannot draw into the window: ") + SDL_GetError());
      return nullptr;
    }
    r->m_ToSurface = true;
  } else {
    r->m_VsyncPaced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Message(std::string("Renderer: showing frames through a streaming texture on ") +
                 (info.name != nullptr ? info.name : "SDL's renderer") +
                 (r->m_VsyncPaced ? " (vsync asked)" : " (no vsync: paced by the clock)"));
    SDL_SetRenderDrawBlendMode(r->m_Renderer, SDL_BLENDMODE_BLEND);
  }
  r->m_Generation = 1;
  r->SyncDisplaySize();
  return r;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless() {
  std::unique_ptr<Renderer> r(new Renderer());
  if (!r->BuildSoftware(Display::Width(), Display::Height())) return nullptr;
  return r;
}

Renderer::~Renderer() {
  if (m_Window != nullptr) {
    if (m_FrameSurface != nullptr) SDL_FreeSurface(m_FrameSurface);
    if (m_WindowFrame != nullptr) SDL_DestroyTexture(m_WindowFrame);
    if (m_Renderer != nullptr) SDL_DestroyRenderer(m_Renderer);
    m_Renderer = nullptr;
  } else {
    ReleaseSoftware();
  }
}

bool Renderer::BuildSoftware(int inWidth, int inHeight) {
  ReleaseSoftware();
  // ARGB8888 is the software renderer's fast format (blending into RGBA32 costs about twice as much).
  m_Surface = SDL_CreateRGBSurfaceWithFormat(0, inWidth, inHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (m_Surface == nullptr) {
    Log::Error(std::string("Renderer: cannot create a ") + std::to_string(inWidth) + " x " + std::to_string(inHeight) +
               " surface: " + SDL_GetError());
    return false;
  }
  m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
  if (m_Renderer == nullptr) {
    Log::Error(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(m_Surface);
    m_Surface = nullptr;
    return false;
  }
  SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
  m_Compositor.Attach(static_cast<uint32_t*>(m_Surface->pixels), inWidth, inHeight, m_Surface->pitch);
  m_Width = inWidth;
  m_Height = inHeight;
  ++m_Generation;
  m_FrameOpen = false;
  return true;
}

void Renderer::ReleaseSoftware() {
  m_Compositor.Attach(nullptr, 0, 0, 0);
  if (m_Renderer != nullptr) SDL_DestroyRenderer(m_Renderer);
  if (m_Surface != nullptr) SDL_FreeSurface(m_Surface);
  m_Renderer = nullptr;
  m_Surface = nullptr;
}

bool Renderer::SyncDisplaySize() {
  const int w = Display::Width();
  const int h = Display::Height();
  if (IsHeadless()) {
    if (w == m_Width && h == m_Height && m_Renderer != nullptr) return false;
    return BuildSoftware(w, h);
  }
  return SyncWindowFrame(w, h);
}

bool Renderer::SyncWindowFrame(int inWidth, int inHeight) {
  if (m_ToSurface) {
    if (m_Compositor.Width() == inWidth && m_Compositor.Height() == inHeight) return false;
    m_Compositor.Allocate(inWidth, inHeight);
    if (m_FrameSurface != nullptr) SDL_FreeSurface(m_FrameSurface);
    m_FrameSurface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(m_Compositor.Pixels()), inWidth, inHeight,
                                                        32, m_Compositor.Stride(), SDL_PIXELFORMAT_ARGB8888);
    if (m_FrameSurface != nullptr) SDL_SetSurfaceBlendMode(m_FrameSurface, SDL_BLENDMODE_NONE);
    ++m_WindowFrameBuilds;
    m_ShowWhole = true;
    m_Width = inWidth;
    m_Height = inHeight;
    return true;
  }
  // Same size: keep the texture (a failed one is not tried again every frame).
  if (m_Compositor.Width() == inWidth && m_Compositor.Height() == inHeight) return false;
  // The frame is drawn at display pixels; showing it stretches it over the window's output
  // (high-density screens).
  m_Compositor.Allocate(inWidth, inHeight);
  if (m_WindowFrame != nullptr) SDL_DestroyTexture(m_WindowFrame);
  m_WindowFrame = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, inWidth, inHeight);
  if (m_WindowFrame == nullptr) {
    Log::Error(std::string("Renderer: cannot create the window's frame: ") + SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(m_WindowFrame, SDL_BLENDMODE_NONE);
    ++m_WindowFrameBuilds;
    m_ShowWhole = true;
  }
  m_Width = inWidth;
  m_Height = inHeight;
  return true;
}

void Renderer::TakeRectsToShow() {
  m_Compositor.Finish();
  m_Compositor.TakeUnshown(m_ToShow);
  if (m_ShowWhole) {
    m_ToShow.AddAll();
    m_ShowWhole = false;
  }
}

void Renderer::Present() {
  if (m_ToSurface) {
    PresentToSurface();
    m_FrameOpen = false;
    return;
  }
  if (m_Renderer == nullptr) return;
  if (!IsHeadless() && m_WindowFrame != nullptr && m_Compositor.Pixels() != nullptr) {
    TakeRectsToShow();
    if (m_ToShow.Empty()) {
      // Nothing changed: the window keeps showing the last frame.
      PaceToDisplay(false);
    } else {
      // The texture keeps what it was given before: only the changed parts go up again.
      const auto* pixels = reinterpret_cast<const uint8_t*>(m_Compositor.Pixels());
      for (const PixelBox& box : m_ToShow.Rects()) {
        const SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_UpdateTexture(m_WindowFrame, &rect,
                          pixels + static_cast<ptrdiff_t>(box.y0) * m_Compositor.Stride() + static_cast<ptrdiff_t>(box.x0) * 4,
                          m_Compositor.Stride());
      }
      SDL_RenderCopy(m_Renderer, m_WindowFrame, nullptr, nullptr);
      SDL_RenderPresent(m_Renderer);
      PaceToDisplay(m_VsyncPaced);
    }
  }
  m_FrameOpen = false;
}

void Renderer::PresentToSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(m_Window);
  if (surface == nullptr || m_FrameSurface == nullptr) return;
  TakeRectsToShow();  // the frame surface is made over the compositor's pixels
#ifdef __EMSCRIPTEN__
  // The page's canvas keeps the last frame it was given; a frame with changes goes on whole (the
  // canvas takes one image at its own pixel size), and the page's animation frames pace the loop.
  if (!m_ToShow.Empty()) {
    PresentOnWebCanvas(m_Compositor.Pixels(), m_Compositor.Width(), m_Compositor.Height(),
                       static_cast<size_t>(m_Compositor.Stride()));
  }
  return;
#endif
  const bool sameSize = surface->w == m_FrameSurface->w && surface->h == m_FrameSurface->h;
  if (surface != m_ShownSurface || surface->w != m_ShownSurfaceW || surface->h != m_ShownSurfaceH || !sameSize) {
    // A new window surface holds nothing yet; a scaled frame is shown whole (parts would not meet).
    m_ToShow.AddAll();
    m_ShownSurface = surface;
    m_ShownSurfaceW = surface->w;
    m_ShownSurfaceH = surface->h;
  }
  if (m_ToShow.Empty()) {
    PaceToDisplay(false);  // nothing changed: nothing copied, nothing sent
    return;
  }
  if (!sameSize) {
    SDL_BlitScaled(m_FrameSurface, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(m_Window);
  } else {
    std::array<SDL_Rect, DamageRegion::kMaxRects> rects{};
    int count = 0;
    for (const PixelBox& box : m_ToShow.Rects()) {
      SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
      rects[static_cast<size_t>(count++)] = rect;
      SDL_BlitSurface(m_FrameSurface, &rect, surface, &rect);  // the same place on both
    }
    SDL_UpdateWindowSurfaceRects(m_Window, rects.data(), count);
  }
  PaceToDisplay(false);
}

void Renderer::PaceToDisplay(bool inAfterVsync) {
#ifdef __EMSCRIPTEN__
  // In a browser the page's animation frames pace the loop: a wait here would only stall the page.
  (void)inAfterVsync;
  return;
#endif
  // Without vertical sync, wait out the rest of the display's refresh period, so a fast frame does
  // not spin the processor (a tablet's battery) for frames no one sees. After a present that asked
  // for vsync the wait has normally happened already; a frame that still comes back clearly early
  // (more than a quarter period) shows that it did not (SDL's software renderer and virtual X
  // displays accept the request and ignore it), and is held back to the period too.
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(m_Window);
  const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t period = frequency / static_cast<uint64_t>(hz);
  const uint64_t now = SDL_GetPerformanceCounter();
  if (m_NextPresent == 0 || now > m_NextPresent + period) {
    m_NextPresent = now + period;  // first frame, or late by more than a frame: start again from now
    return;
  }
  const uint64_t slack = inAfterVsync ? period / 4 : 0;
  if (now + slack < m_NextPresent) {
    if (inAfterVsync && ++m_EarlyPresents >= kEarlyPresentsWithoutVsync) {
      // Frame after frame back early: the display does not wait. From now on the clock paces.
      m_VsyncPaced = false;
      Log::Message("Renderer: the display does not wait for vsync; frames paced by the clock");
    }
    // One sleep to the moment (the system wakes a few tens of microseconds late at most, and the next
    // frame is still due one period after this one's due time, so lateness does not add up). Spinning
    // out the last part of a millisecond would cost a frame that changed nothing several times its
    // own work.
    const auto ns = static_cast<int64_t>((m_NextPresent - now) * 1000000000ull / frequency);
    std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
  } else if (inAfterVsync) {
    // The display paced this frame: follow its clock rather than ours.
    m_EarlyPresents = 0;
    m_NextPresent = now + period;
    return;
  }
  m_NextPresent += period;
}

bool Renderer::ReadPixels(Image& outImage) const {
  if ((m_Renderer == nullptr && !m_ToSurface) || m_Compositor.Width() <= 0 || m_Compositor.Height() <= 0) {
    Log::Error("Renderer: nothing to read, no drawing target");
    return false;
  }
  m_Compositor.Read(outImage);
  return true;
}

bool Renderer::SavePng(std::string_view inPath) const {
  Image image;
  if (!ReadPixels(image)) return false;
  return WritePng(image, inPath);
}

bool WritePng(const Image& inImage, std::string_view inPath) {
  const std::string path(inPath);
  if (inImage.Empty()) {
    Log::Error("Screenshot: empty picture, nothing written to " + path);
    return false;
  }
  if (path.empty()) {
    Log::Error("Screenshot: no file name given");
    return false;
  }
  // Written beside the file and put in its place only when whole: a full disk or a device such as
  // /dev/full leaves the old picture (or none) and says so, never a cut PNG.
  OutputFile file;
  std::string error;
  if (!file.Open(path, &error)) {
    Log::Error("Screenshot: not written: " + error);
    return false;
  }
  const auto write = [](void* inFile, void* inData, int inBytes) {
    static_cast<OutputFile*>(inFile)->Write(inData, static_cast<size_t>(inBytes));
  };
  const int encoded = stbi_write_png_to_func(write, &file, inImage.Width(), inImage.Height(), 4, inImage.Data(),
                                             inImage.Width() * 4);
  if (encoded == 0) {
    file.Abandon();
    Log::Error("Screenshot: cannot encode the picture for " + path);
    return false;
  }
  if (!file.Commit(&error)) {
    Log::Error("Screenshot: not written: " + error);
    return false;
  }
  return true;
}

}  // namespace tt
