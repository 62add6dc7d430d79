#include "engine/render/Renderer.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <string>

#include "engine/camera/Display.h"
#include "engine/log/Log.h"

namespace tt {

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* inWindow) {
  if (inWindow == nullptr) {
    Log::Error("Renderer: no window to draw into");
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->m_Window = inWindow;
  r->m_Renderer = SDL_CreateRenderer(inWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (r->m_Renderer == nullptr) {
    Log::Message(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    r->m_Renderer = SDL_CreateRenderer(inWindow, -1, SDL_RENDERER_SOFTWARE);
  }
  if (r->m_Renderer == nullptr) {
    Log::Error(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r->m_Renderer, SDL_BLENDMODE_BLEND);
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
  m_Width = inWidth;
  m_Height = inHeight;
  ++m_Generation;
  m_FrameOpen = false;
  return true;
}

void Renderer::ReleaseSoftware() {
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
  int outW = 0;
  int outH = 0;
  if (SDL_GetRendererOutputSize(m_Renderer, &outW, &outH) == 0 && outW > 0 && outH > 0) {
    m_Width = outW;
    m_Height = outH;
    // Draw in display pixels whatever the window's output resolution (high-density screens).
    SDL_RenderSetScale(m_Renderer, static_cast<float>(outW) / static_cast<float>(w),
                       static_cast<float>(outH) / static_cast<float>(h));
  }
  return false;
}

void Renderer::Present() {
  if (m_Renderer == nullptr) return;
  if (!IsHeadless()) SDL_RenderPresent(m_Renderer);
  m_FrameOpen = false;
}

bool Renderer::ReadPixels(Image& outImage) const {
  if (m_Renderer == nullptr || m_Width <= 0 || m_Height <= 0) {
    Log::Error("Renderer: nothing to read, no drawing target");
    return false;
  }
  Image image(m_Width, m_Height);
  // RGBA32 is the byte order r, g, b, a in memory on every machine, which is what Image holds.
  if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), m_Width * 4) != 0) {
    Log::Error(std::string("Renderer: cannot read the frame's pixels: ") + SDL_GetError());
    return false;
  }
  outImage = std::move(image);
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
  const int ok = stbi_write_png(path.c_str(), inImage.Width(), inImage.Height(), 4, inImage.Data(), inImage.Width() * 4);
  if (ok == 0) {
    Log::Error("Screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace tt
