// A real window on an X display (the wrapper starts a virtual one): the renderer shows frames by
// each path, and what the X server holds in the window afterwards is read back and compared with
// what was drawn. Steady frames must make no heap allocation in our code and keep the one window
// frame they have; a new window size makes exactly one new frame.
#include <gtest/gtest.h>
// X11 after GoogleTest: its macros (None, Bool...) break GoogleTest's headers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/art/Image.h"
#include "engine/camera/Display.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "tests/support/AllocationCounter.h"

namespace tt {
namespace {

constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kGreen{0.f, 1.f, 0.f, 1.f};
constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};
constexpr Color kYellow{1.f, 0.9f, 0.1f, 1.f};

uint32_t Rgb(const Color& inColor) {
  auto byte = [](float inValue) { return static_cast<uint32_t>(inValue * 255.f + 0.5f); };
  return byte(inColor.r) << 16 | byte(inColor.g) << 8 | byte(inColor.b);
}

/// What the X server shows in the window right now, 0xRRGGBB a pixel.
struct WindowPixels {
  int width = 0;
  int height = 0;
  std::unique_ptr<uint32_t[]> rgb;
  uint32_t At(int inX, int inY) const { return rgb[static_cast<size_t>(inY) * static_cast<size_t>(width) + static_cast<size_t>(inX)]; }
};

WindowPixels Grab(SDL_Window* inWindow) {
  WindowPixels out;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(inWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return out;
  ::Display* server = info.info.x11.display;
  XSync(server, False);
  XWindowAttributes attributes{};
  XGetWindowAttributes(server, info.info.x11.window, &attributes);
  XImage* image = XGetImage(server, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return out;
  out.width = attributes.width;
  out.height = attributes.height;
  out.rgb = std::make_unique<uint32_t[]>(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // Scaled by the visual's masks, so any 24- or 32-bit layout reads as 0xRRGGBB.
      auto channel = [p](unsigned long inMask) {
        if (inMask == 0) return 0u;
        int shift = 0;
        while (((inMask >> shift) & 1u) == 0) ++shift;
        const unsigned long max = inMask >> shift;
        return static_cast<uint32_t>(((p & inMask) >> shift) * 255u / max);
      };
      out.rgb[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
          channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
    }
  }
  XDestroyImage(image);
  return out;
}

/// Four quadrants of different colours (so a mirrored, turned or channel-swapped frame shows) and a
/// yellow square off the centre.
void DrawQuadrants(Compositor& ioDraws) {
  const auto w = static_cast<float>(ioDraws.Width());
  const auto h = static_cast<float>(ioDraws.Height());
  ioDraws.Clear(Color::Black());
  ioDraws.Fill(0, 0, w / 2, h / 2, kRed);
  ioDraws.Fill(w / 2, 0, w / 2, h / 2, kGreen);
  ioDraws.Fill(0, h / 2, w / 2, h / 2, kBlue);
  ioDraws.Fill(w * 0.6f, h * 0.6f, w * 0.2f, h * 0.2f, kYellow);
}

/// Checks the grabbed window against DrawQuadrants' picture at sample points well inside each part.
void ExpectQuadrants(const WindowPixels& inShown, int inWidth, int inHeight, const std::string& inWhat) {
  ASSERT_EQ(inShown.width, inWidth) << inWhat;
  ASSERT_EQ(inShown.height, inHeight) << inWhat;
  struct Sample {
    float fx, fy;
    uint32_t rgb;
    const char* part;
  };
  const Sample samples[] = {
      {0.25f, 0.25f, Rgb(kRed), "top left"},       {0.75f, 0.25f, Rgb(kGreen), "top right"},
      {0.25f, 0.75f, Rgb(kBlue), "bottom left"},   {0.7f, 0.7f, Rgb(kYellow), "yellow square"},
      {0.9f, 0.9f, 0x000000u, "bottom right"},     {0.05f, 0.05f, Rgb(kRed), "top left corner"},
  };
  for (const Sample& s : samples) {
    const uint32_t got = inShown.At(static_cast<int>(s.fx * inWidth), static_cast<int>(s.fy * inHeight));
    EXPECT_EQ(got, s.rgb) << inWhat << ", " << s.part << ": shown 0x" << std::hex << got << ", drawn 0x" << s.rgb;
  }
}

struct PathCase {
  PresentPath path;
  const char* renderDriver;  // SDL's renderer to ask for (null: SDL's own choice)
  bool texture;              // frames should go through a streaming texture
  const char* what;
};

class WindowPresentTest : public ::testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display to open a window on";
    if (GetParam().renderDriver != nullptr) SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam().renderDriver);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    m_Window = SDL_CreateWindow("present test", 0, 0, 180, 320, SDL_WINDOW_SHOWN);
    ASSERT_NE(m_Window, nullptr) << SDL_GetError();
    Display::SetSize(180, 320);
  }
  void TearDown() override {
    m_Renderer.reset();
    if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    Display::SetSize(1080, 1920);
  }
  /// Draws the quadrants and shows them, twice (a double-buffered window shows the second).
  void ShowQuadrants() {
    for (int i = 0; i < 2; ++i) {
      DrawQuadrants(*m_Renderer->Draws());
      m_Renderer->Present();
      Pump();
    }
  }
  static void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
    }
  }

  SDL_Window* m_Window = nullptr;
  std::unique_ptr<Renderer> m_Renderer;
};

TEST_P(WindowPresentTest, TheDrawnFrameReachesTheWindowAndSteadyFramesKeepTheirFrame) {
  const PathCase& c = GetParam();
  m_Renderer = Renderer::CreateForWindow(m_Window, c.path);
  ASSERT_NE(m_Renderer, nullptr);
  if (c.texture && c.renderDriver != nullptr) {
    // Where SDL cannot make the renderer asked for (no OpenGL installed) there is nothing to try.
    SDL_RendererInfo info{};
    if (m_Renderer->Sdl() == nullptr || SDL_GetRendererInfo(m_Renderer->Sdl(), &info) != 0 ||
        std::string(info.name) != c.renderDriver) {
      GTEST_SKIP() << "no " << c.renderDriver << " renderer here";
    }
  }
  EXPECT_EQ(m_Renderer->PresentsThroughTexture(), c.texture) << c.what;
  ASSERT_NE(m_Renderer->Draws(), nullptr);
  EXPECT_EQ(m_Renderer->WindowFrameBuilds(), 1u);

  ShowQuadrants();
  ExpectQuadrants(Grab(m_Window), 180, 320, c.what);

  // Steady frames: the same frame every time, and no allocation through operator new (ours, or a
  // software OpenGL's, whose shader compiler runs in the first frames that use a new state). The
  // C allocator's count is only reported: the X and OpenGL libraries keep their own buffers.
  auto frame = [this] {
    DrawQuadrants(*m_Renderer->Draws());
    EXPECT_FALSE(m_Renderer->SyncDisplaySize());
    m_Renderer->Present();
  };
  for (int i = 0; i < 10; ++i) frame();
  const long news = support::AllocationCount();
  const long mallocs = support::MallocCount();
  constexpr int kSteadyFrames = 20;
  const uint64_t start = SDL_GetPerformanceCounter();
  for (int i = 0; i < kSteadyFrames; ++i) frame();
  const double elapsed =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
  // Frames follow the display's refresh, whichever path: never faster (a busy machine only slows
  // them, so this lower bound holds anywhere).
  SDL_DisplayMode mode{};
  const int hz = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  EXPECT_GE(elapsed, 0.7 * kSteadyFrames / hz) << c.what << ": " << kSteadyFrames << " frames in " << elapsed << " s";
  EXPECT_EQ(support::AllocationCount() - news, 0) << c.what;
  std::printf("%s: %.1f mallocs a steady frame\n", c.what,
              static_cast<double>(support::MallocCount() - mallocs) / kSteadyFrames);
  EXPECT_EQ(m_Renderer->WindowFrameBuilds(), 1u) << c.what << ": the window's frame was made again while its size stayed";

  // A new window size: one new frame of that size, and it reaches the window too.
  SDL_SetWindowSize(m_Window, 240, 300);
  for (int i = 0; i < 50; ++i) {
    Pump();
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(m_Window, &w, &h);
    if (w == 240 && h == 300) break;
    SDL_Delay(10);
  }
  Display::SetSize(240, 300);
  EXPECT_TRUE(m_Renderer->SyncDisplaySize());
  EXPECT_FALSE(m_Renderer->SyncDisplaySize());
  EXPECT_EQ(m_Renderer->WindowFrameBuilds(), 2u) << c.what;
  ShowQuadrants();
  ExpectQuadrants(Grab(m_Window), 240, 300, std::string(c.what) + " after a resize");
}

// Frames that change in part send only those parts: what the window shows must still be the whole
// frame, pixel for pixel, after a part changed and after a frame in which nothing changed.
TEST_P(WindowPresentTest, AFrameChangedInPartReachesTheWindowWhole) {
  const PathCase& c = GetParam();
  m_Renderer = Renderer::CreateForWindow(m_Window, c.path);
  ASSERT_NE(m_Renderer, nullptr);
  if (c.texture && c.renderDriver != nullptr) {
    SDL_RendererInfo info{};
    if (m_Renderer->Sdl() == nullptr || SDL_GetRendererInfo(m_Renderer->Sdl(), &info) != 0 ||
        std::string(info.name) != c.renderDriver) {
      GTEST_SKIP() << "no " << c.renderDriver << " renderer here";
    }
  }
  ShowQuadrants();
  auto expectFrame = [&](const std::string& inWhat) {
    const WindowPixels shown = Grab(m_Window);
    Image drawn;
    ASSERT_TRUE(m_Renderer->ReadPixels(drawn));
    ASSERT_EQ(shown.width, drawn.Width()) << inWhat;
    ASSERT_EQ(shown.height, drawn.Height()) << inWhat;
    int differing = 0;
    for (int y = 0; y < drawn.Height(); ++y)
      for (int x = 0; x < drawn.Width(); ++x) {
        const Rgba8 p = drawn.At(x, y);
        differing += shown.At(x, y) == (static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b) ? 0 : 1;
      }
    EXPECT_EQ(differing, 0) << c.what << ", " << inWhat;
  };
  // The yellow square moves and a small mark appears: two parts of the frame change.
  for (int i = 0; i < 2; ++i) {
    Compositor& draws = *m_Renderer->Draws();
    draws.Clear(Color::Black());
    draws.Fill(0, 0, 90, 160, kRed);
    draws.Fill(90, 0, 90, 160, kGreen);
    draws.Fill(0, 160, 90, 160, kBlue);
    draws.Fill(20, 30, 36, 64, kYellow);
    draws.Fill(150, 290, 10, 10, kGreen);
    m_Renderer->Present();
    Pump();
    if (i == 0) {
      EXPECT_FALSE(draws.LastDamage().Full()) << c.what;
      expectFrame("after a change in part");
    } else {
      EXPECT_TRUE(draws.LastDamage().Empty()) << c.what;
      expectFrame("after a frame that changed nothing");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WindowPresentTest,
    ::testing::Values(PathCase{PresentPath::Texture, "opengl", true, "texture on OpenGL"},
                      PathCase{PresentPath::Texture, "software", true, "texture on SDL's software renderer"},
                      PathCase{PresentPath::Surface, nullptr, false, "window surface"},
                      PathCase{PresentPath::Automatic, nullptr, false, "automatic on a software display"}),
    [](const ::testing::TestParamInfo<PathCase>& inInfo) {
      switch (inInfo.index) {
        case 0: return std::string("TextureOnOpenGl");
        case 1: return std::string("TextureOnSoftwareRenderer");
        case 2: return std::string("WindowSurface");
        default: return std::string("Automatic");
      }
    });

}  // namespace
}  // namespace tt
