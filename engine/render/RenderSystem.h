#pragma once
// The drawing subsystem. Each frame (the Draw hook) it advances trails and particles by the frame's
// game time, then draws what the main camera sees:
//   1. clear to the camera's background colour;
//   2. every drawable that is enabled on an active object, back to front (larger world z first, then
//      lower sortingOrder, then earlier creation);
//   3. the lights' modulation over the world (see Light.h);
//   4. the overlay: every registered overlay callback, in order of their layer then registration,
//      with the canvas (display pixels from the top-left);
// and presents the frame at the end of the frame (windowed). Headless, the frame stays in memory for
// Screenshot(). With no main camera the world is skipped (black), the overlay still drawn.
//
// Pictures come from a picture source by name (the art kit by default).
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

struct SDL_Vertex;
struct SDL_Window;

namespace tt {

class Drawable;
class SdlCanvas;

class RenderSystem final : public Subsystem {
 public:
  using OverlayDraw = std::function<void(Canvas&)>;

  /// Software drawing into memory at Display's size (no window, no video subsystem needed).
  static std::unique_ptr<RenderSystem> CreateHeadless();
  /// Drawing into the app's window, shown the way inPath asks.
  static std::unique_ptr<RenderSystem> CreateForWindow(SDL_Window* inWindow,
                                                       PresentPath inPath = PresentPath::Automatic);
  /// Null renderer: an error was logged; the system then draws nothing and screenshots fail.
  explicit RenderSystem(std::unique_ptr<Renderer> inRenderer);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// The render system of the running engine, or null.
  static RenderSystem* Current();

  void Draw(Scene& inScene) override;
  void EndFrame(Scene& inScene, float inDelta) override;

  /// Advances every active trail and particle system by inDelta seconds (Draw does this itself).
  void Simulate(Scene& inScene, float inDelta);
  /// Draws the scene as it stands, without advancing anything and without presenting.
  void Render(Scene& inScene);

  /// Writes the current frame to a PNG file at the display's size. False, with an error line naming
  /// the path, when nothing can be drawn or the file cannot be written.
  bool Screenshot(std::string_view inPath);
  /// The current frame's pixels (straight RGBA, display size); false when there is no frame.
  bool ReadFrame(Image& outImage);

  /// Registers an overlay painter; lower layers draw first. Returns an id for RemoveOverlay.
  int AddOverlay(OverlayDraw inDraw, int inLayer = 0);
  void RemoveOverlay(int inId);

  /// Where named pictures come from (tests and tools may install their own painter).
  void SetPictureSource(PictureSource inSource);

  /// Drawing on demand (headless runs): every frame still advances trails and particles, but the
  /// scene is drawn only when a picture of it is read (Screenshot, ReadFrame).
  void SetDrawOnDemand(bool inOnDemand) { m_DrawOnDemand = inOnDemand; }

  bool IsReady() const { return m_Renderer != nullptr; }
  Renderer* GetRenderer() const { return m_Renderer.get(); }
  TextureCache* Textures() const { return m_Textures.get(); }
  Canvas* GetCanvas() const;
  /// Drawables drawn by the last Render (tests, diagnostics).
  size_t LastDrawCount() const { return m_LastDrawCount; }
  /// The lights' modulation used by the last Render.
  const Color& LastWorldModulation() const { return m_LastModulation; }

 private:
  struct Entry {
    float depth;
    int order;
    uint64_t creation;
    Drawable* drawable;
  };
  struct Overlay {
    int id;
    int layer;
    OverlayDraw draw;
  };
  void Collect(Scene& inScene);

  std::unique_ptr<Renderer> m_Renderer;
  bool m_DrawOnDemand = false;
  uint64_t m_RenderedFrame = 0;
  std::unique_ptr<TextureCache> m_Textures;
  std::unique_ptr<SdlCanvas> m_Canvas;
  std::vector<Entry> m_Entries;
  std::vector<ColorVertex> m_Vertices;
  std::vector<int> m_Indices;
  std::vector<Overlay> m_Overlays;
  int m_NextOverlayId = 1;
  size_t m_LastDrawCount = 0;
  Color m_LastModulation = Color::White();
};

}  // namespace tt
