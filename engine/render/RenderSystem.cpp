#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/art/ArtKit.h"
#include "engine/art/PictureStore.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace tt {
namespace {

constexpr size_t kReservedDrawables = 2048;

// The art kit's pictures, kept in the user's cache folder between runs where that is turned on: a
// start-up then reads what the last run painted instead of painting it again. What is painted is
// written to the folder in the background, finished before the drawing goes.
PictureSource DefaultSource(bool inHeadless) {
  const auto paint = [](std::string_view inName, int inSize) { return ArtKit::Paint(inName, inSize); };
  if (!PictureStore::EnabledFor(inHeadless)) return paint;
  std::filesystem::path folder = PictureStore::UserFolder();
  if (folder.empty()) return paint;
  auto store = std::make_shared<const PictureStore>(std::move(folder), PictureStore::ThisProgramKey());
  return [store, paint](std::string_view inName, int inSize) {
    return store->LoadOrPaintStoringInBackground(inName, inSize, [&] { return paint(inName, inSize); });
  };
}

}  // namespace

std::unique_ptr<RenderSystem> RenderSystem::CreateHeadless() {
  return std::make_unique<RenderSystem>(Renderer::CreateHeadless());
}

std::unique_ptr<RenderSystem> RenderSystem::CreateForWindow(SDL_Window* inWindow, PresentPath inPath) {
  return std::make_unique<RenderSystem>(Renderer::CreateForWindow(inWindow, inPath));
}

RenderSystem::RenderSystem(std::unique_ptr<Renderer> inRenderer) : m_Renderer(std::move(inRenderer)) {
  m_Entries.reserve(kReservedDrawables);
  m_Vertices.reserve((TrailRenderer::kCapacity + 1) * 2);
  m_Indices.reserve(TrailRenderer::kCapacity * 6);
  m_Overlays.reserve(16);
  if (m_Renderer == nullptr) {
    Log::Error("Drawing: no renderer, nothing will be drawn");
    return;
  }
  m_Textures = std::make_unique<TextureCache>(*m_Renderer);
  m_Textures->SetSource(DefaultSource(m_Renderer->IsHeadless()));
  m_Canvas = std::make_unique<SdlCanvas>(*m_Renderer, *m_Textures);
}

RenderSystem::~RenderSystem() {
  // Textures belong to the SDL renderer: release them before it goes.
  m_Canvas.reset();
  m_Textures.reset();
  m_Renderer.reset();
}

RenderSystem* RenderSystem::Current() {
  Engine* engine = Engine::Current();
  return engine != nullptr ? engine->Find<RenderSystem>() : nullptr;
}

Canvas* RenderSystem::GetCanvas() const { return m_Canvas.get(); }

void RenderSystem::SetPictureSource(PictureSource inSource) {
  if (m_Textures) m_Textures->SetSource(std::move(inSource));
}

int RenderSystem::AddOverlay(OverlayDraw inDraw, int inLayer) {
  const int id = m_NextOverlayId++;
  Overlay overlay{id, inLayer, std::move(inDraw)};
  // Keep the list ordered by layer; equal layers keep their registration order.
  auto at = std::upper_bound(m_Overlays.begin(), m_Overlays.end(), inLayer,
                             [](int inL, const Overlay& inO) { return inL < inO.layer; });
  m_Overlays.insert(at, std::move(overlay));
  return id;
}

void RenderSystem::RemoveOverlay(int inId) {
  std::erase_if(m_Overlays, [inId](const Overlay& o) { return o.id == inId; });
}

void RenderSystem::Collect(Scene& inScene) {
  m_Entries.clear();
  for (const auto& object : inScene.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components()) {
      if (!component->IsDrawable() || component->IsDestroyed() || !component->IsEnabled()) continue;
      auto* drawable = static_cast<Drawable*>(component.get());
      m_Entries.push_back({drawable->Depth(), drawable->sortingOrder, drawable->CreationIndex(), drawable});
    }
  }
}

void RenderSystem::Simulate(Scene& inScene, float inDelta) {
  // Particles with a gravity modifier fall with the world's gravity, whichever way it points now.
  ParticleSystem::SetGravity(Physics::gravity);
  Collect(inScene);
  for (const Entry& e : m_Entries) e.drawable->Simulate(inDelta);
}

void RenderSystem::Draw(Scene& inScene) {
  Simulate(inScene, Time::Delta());
  if (!m_DrawOnDemand) Render(inScene);
}

void RenderSystem::Render(Scene& inScene) {
  if (!m_Renderer) return;
  m_RenderedFrame = Time::FrameCount();
  m_Renderer->SyncDisplaySize();
  m_Textures->SyncWithRenderer();
  Compositor* draws = m_Renderer->Draws();
  if (draws == nullptr) return;
  m_Renderer->MarkFrameOpen();
  const Camera* camera = Camera::Main();
  const Color modulation = Light::WorldModulation(inScene);
  m_LastModulation = modulation;

  draws->Clear(camera != nullptr ? camera->backgroundColor : Color::Black());

  m_LastDrawCount = 0;
  if (camera != nullptr) {
    Collect(inScene);
    std::sort(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) {
      if (a.depth != b.depth) return a.depth > b.depth;
      if (a.order != b.order) return a.order < b.order;
      return a.creation < b.creation;
    });
    const float size = camera->orthographicSize > 1e-6f ? camera->orthographicSize : 1e-6f;
    const float ppu = static_cast<float>(Display::Height()) / (2.f * size);
    DrawContext context(*draws, *m_Textures, camera->GetTransform().Position(), ppu, static_cast<float>(Display::Width()),
                        static_cast<float>(Display::Height()), m_Vertices, m_Indices);
    for (const Entry& e : m_Entries) e.drawable->Draw(context);
    m_LastDrawCount = m_Entries.size();

    if (modulation != Color::White()) {
      // One multiply over the whole world: cheaper than tinting every draw.
      draws->Multiply(modulation);
    }
  }

  for (const Overlay& overlay : m_Overlays) {
    if (overlay.draw) overlay.draw(*m_Canvas);
  }
}

void RenderSystem::EndFrame(Scene& /*inScene*/, float /*inDelta*/) {
  if (m_Renderer) m_Renderer->Present();
}

bool RenderSystem::ReadFrame(Image& outImage) {
  if (!m_Renderer) {
    Log::Error("Screenshot: no renderer");
    return false;
  }
  // A presented window frame is gone from the back buffer, and a frame drawn on demand may not be
  // drawn yet: draw the scene as it stands to read it.
  const bool stale = m_DrawOnDemand ? m_RenderedFrame != Time::FrameCount()
                                    : !m_Renderer->IsHeadless() && !m_Renderer->HasUnpresentedFrame();
  if (stale) {
    if (Engine* engine = Engine::Current()) Render(engine->GetScene());
  }
  return m_Renderer->ReadPixels(outImage);
}

bool RenderSystem::Screenshot(std::string_view inPath) {
  Image image;
  if (!ReadFrame(image)) {
    Log::Error("Screenshot: no frame to write to " + std::string(inPath));
    return false;
  }
  return WritePng(image, inPath);
}

}  // namespace tt
