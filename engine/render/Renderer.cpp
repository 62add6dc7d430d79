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
  if (m_WindowFrame != nullptr && m_Compositor.Width() == inWidth && m_Compositor.Height() == inHeight) return false;
  // The frame is drawn at display pixels; showing it stretches it over the window's output
  // (high-density screens).
  m_Compositor.Allocate(inWidth, inHeight);
  if (m_WindowFrame != nullptr) SDL_DestroyTexture(m_WindowFrame);
  m_WindowFrame = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, inWidth, inHeight);
  if (m_WindowFrame == nullptr) {
    Log::Error(std::string("Renderer: cannot create the window's frame: ") + SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(m_WindowFrame, SDL_BLENDMODE_NONE);
  }
  m_Width = inWidth;
  m_Height = inHeight;
  return true;
}

void Renderer::Present() {
  if (m_Renderer == nullptr) return;
  if (!IsHeadless() && m_WindowFrame != nullptr && m_Compositor.Pixels() != nullptr) {
    SDL_UpdateTexture(m_WindowFrame, nullptr, m_Compositor.Pixels(), m_Compositor.Stride());
    SDL_RenderCopy(m_Renderer, m_WindowFrame, nullptr, nullptr);
    SDL_RenderPresent(m_Renderer);
  }
  m_FrameOpen = false;
}

bool Renderer::ReadPixels(Image& outImage) const {
  if (m_Renderer == nullptr || m_Compositor.Width() <= 0 || m_Compositor.Height() <= 0) {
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
  const int ok = stbi_write_png(path.c_str(), inImage.Width(), inImage.Height(), 4, inImage.Data(), inImage.Width() * 4);
  if (ok == 0) {
    Log::Error("Screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace tt
