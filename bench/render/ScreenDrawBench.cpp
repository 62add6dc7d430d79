// Drawing the busiest frame of every screen of the real play scene at 1080 x 1920, in software on one
// thread, against two baselines measured in the same run, frame by frame in turn so machine noise
// hits them alike:
//   - copy_ms: a bare memory copy of a frame of that size (the floor: every pixel written once);
//   - sdl_ms:  SDL's software renderer drawing the same picture (the same calls, logged from our frame
//     and replayed through SDL_RenderCopyEx, fills and geometry);
//   - ours_ms: the render system drawing the frame.
// ours_mallocs and sdl_mallocs are the heap allocations each makes per frame, counted at malloc.
// A screen is made busy as a child would: the ball limit filled with balls, bubbles up to their
// limit, five fingers down across the screen, run for a few seconds so every toy is in motion.
// Run with --benchmark_repetitions=N to get the median and min of N runs.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "content/PlayScene.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/Compositor.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/widgets/WidgetSystem.h"
#include "screens/ScreenManager.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kScreens = 8;  // every screen of the play scene

/// The play scene at 1080 x 1920 with a headless render system that draws only when asked.
struct Play {
  tt::Engine engine;
  tt::ScriptedInputBackend* input = nullptr;
  tt::RenderSystem* render = nullptr;

  Play() {
    tt::Display::SetSize(1080, 1920);
    tt::Random::Seed(5);
    engine.Add(std::make_unique<tt::PhysicsWorld>());
    auto backend = std::make_unique<tt::ScriptedInputBackend>();
    input = backend.get();
    engine.Add(std::make_unique<tt::InputSystem>(std::move(backend)));
    engine.Add(std::make_unique<tt::WidgetSystem>());
    tt::AudioSystemDef audio;
    audio.useDevice = false;
    engine.Add(std::make_unique<tt::AudioSystem>(audio));
    auto system = tt::RenderSystem::CreateHeadless();
    system->SetDrawOnDemand(true);
    render = system.get();
    engine.Add(std::move(system));
    tiltopia::content::RegisterScenes();
    engine.LoadScene(tiltopia::content::kPlaySceneName);
    Run(30);
  }
  void Run(int inFrames) {
    for (int i = 0; i < inFrames; ++i) engine.Frame(kFrame);
  }

  /// Pans to screen inIndex and fills it with play.
  void MakeBusy(int inIndex) {
    for (int f = 1; f <= 5; ++f) input->TouchUp(f);
    Run(2);
    tiltopia::ScreenManager& screens = *tiltopia::ScreenManager::Instance.Get();
    for (int guard = 0; guard < 10 && screens.CurrentScreenID != inIndex; ++guard) {
      if (screens.CurrentScreenID < inIndex) screens.PanRight();
      else screens.PanLeft();
      Run(45);
    }
    tiltopia::GameManager& game = *tiltopia::GameManager::Instance;
    const tt::Vec3 centre = tt::Camera::Main()->GetTransform().Position();
    for (int i = 0; i < 80; ++i) {
      const tt::Vec3 at{centre.x - 32.f + static_cast<float>(i % 10) * 7.f,
                        centre.y - 40.f + static_cast<float>(i / 10) * 9.f, 500.f};
      game.SpawnBall(at, tiltopia::BallColor::Rnd, {});
    }
    for (int i = 0; i < 50; ++i) {
      game.SpawnBubble({centre.x + tt::Random::Range(-30.f, 30.f), centre.y + tt::Random::Range(-40.f, 40.f), 500.f}, 0,
                       tt::Random::Range(4.f, 7.f), {0, 0.2f, 0});
    }
    // Five fingers across the screen: they spawn, drag, fire and spin whatever is under them.
    const float xs[] = {200, 860, 540, 300, 780};
    const float ys[] = {300, 500, 960, 1400, 1700};
    for (int f = 0; f < 5; ++f) input->TouchDown(f + 1, xs[f], ys[f]);
    Run(150);
  }
};

/// SDL's software renderer over a surface of its own, drawing a logged frame with SDL calls.
class SdlReplay {
 public:
  SdlReplay() {
    m_Surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    m_Sdl = SDL_CreateSoftwareRenderer(m_Surface);
  }
  ~SdlReplay() {
    for (auto& [image, texture] : m_Textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(m_Sdl);
    SDL_FreeSurface(m_Surface);
  }
  SdlReplay(const SdlReplay&) = delete;
  SdlReplay& operator=(const SdlReplay&) = delete;

  void Prepare(const tt::DrawLog& inLog) {
    for (const tt::DrawCall& call : inLog.calls) {
      if (call.picture.image != nullptr) Texture(call.picture);
    }
    m_Vertices.clear();
    for (const tt::ColorVertex& v : inLog.vertices) {
      m_Vertices.push_back({{v.x, v.y}, ToSdl(v.color), {0, 0}});
    }
  }

  void Draw(const tt::DrawLog& inLog) {
    SDL_SetRenderDrawBlendMode(m_Sdl, SDL_BLENDMODE_BLEND);
    for (const tt::DrawCall& call : inLog.calls) {
      const SDL_Color c = ToSdl(call.color);
      switch (call.kind) {
        case tt::DrawCall::Kind::Clear:
          SDL_SetRenderDrawColor(m_Sdl, c.r, c.g, c.b, 255);
          SDL_RenderClear(m_Sdl);
          break;
        case tt::DrawCall::Kind::Draw: {
          SDL_Texture* texture = Texture(call.picture);
          SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
          SDL_SetTextureAlphaMod(texture, c.a);
          const float w = std::sqrt(call.across.x * call.across.x + call.across.y * call.across.y);
          const float signedH = (call.across.x * call.down.y - call.across.y * call.down.x) / std::max(w, 1e-6f);
          const float h = std::abs(signedH);
          const SDL_FRect dst{call.centre.x - w * 0.5f, call.centre.y - h * 0.5f, w, h};
          const double degrees = std::atan2(call.across.y, call.across.x) * tt::kRad2Deg;
          if (std::abs(degrees) < 0.01 && signedH > 0.f) {
            SDL_RenderCopyF(m_Sdl, texture, nullptr, &dst);
          } else {
            SDL_RenderCopyExF(m_Sdl, texture, nullptr, &dst, degrees, nullptr,
                              signedH < 0.f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
          }
          break;
        }
        case tt::DrawCall::Kind::DrawPart: {
          SDL_Texture* texture = Texture(call.picture);
          SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
          SDL_SetTextureAlphaMod(texture, c.a);
          const SDL_Rect src{call.srcX - call.picture.cropX, call.srcY - call.picture.cropY, call.srcW, call.srcH};
          const SDL_FRect dst{call.x, call.y, call.w, call.h};
          SDL_RenderCopyF(m_Sdl, texture, &src, &dst);
          break;
        }
        case tt::DrawCall::Kind::Fill: {
          SDL_SetRenderDrawColor(m_Sdl, c.r, c.g, c.b, c.a);
          const SDL_FRect rect{call.x, call.y, call.w, call.h};
          SDL_RenderFillRectF(m_Sdl, &rect);
          break;
        }
        case tt::DrawCall::Kind::Triangles:
          SDL_RenderGeometry(m_Sdl, nullptr, m_Vertices.data() + call.firstVertex, call.vertexCount, nullptr, 0);
          break;
        case tt::DrawCall::Kind::Multiply:
          SDL_SetRenderDrawBlendMode(m_Sdl, SDL_BLENDMODE_MOD);
          SDL_SetRenderDrawColor(m_Sdl, c.r, c.g, c.b, 255);
          SDL_RenderFillRect(m_Sdl, nullptr);
          SDL_SetRenderDrawBlendMode(m_Sdl, SDL_BLENDMODE_BLEND);
          break;
      }
    }
    SDL_RenderFlush(m_Sdl);
  }

 private:
  static SDL_Color ToSdl(const tt::Color& inColor) {
    return {tt::ChannelByte(inColor.r), tt::ChannelByte(inColor.g), tt::ChannelByte(inColor.b), tt::ChannelByte(inColor.a)};
  }
  /// An SDL texture of the picture's straight colours, made once.
  SDL_Texture* Texture(const tt::Picture& inPicture) {
    if (auto it = m_Textures.find(inPicture.image); it != m_Textures.end()) return it->second;
    const int w = inPicture.width;
    const int h = inPicture.height;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    const auto* data = reinterpret_cast<const uint8_t*>(pixman_image_get_data(inPicture.image));
    const int stride = pixman_image_get_stride(inPicture.image);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint32_t out = 0;
        if (inPicture.white) {
          out = static_cast<uint32_t>(data[y * stride + x]) << 24 | 0xFFFFFFu;
        } else {
          const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
          const uint32_t a = p >> 24;
          auto un = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
          out = a << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
        }
        pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = out;
      }
    }
    SDL_Texture* texture = SDL_CreateTexture(m_Sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m_Textures.emplace(inPicture.image, texture);
    return texture;
  }

  SDL_Surface* m_Surface = nullptr;
  SDL_Renderer* m_Sdl = nullptr;
  std::map<const void*, SDL_Texture*> m_Textures;
  std::vector<SDL_Vertex> m_Vertices;
};

Play& ThePlay() {
  static Play play;
  return play;
}

void BM_BusiestFrame(benchmark::State& state) {
  Play& play = ThePlay();
  const int screen = static_cast<int>(state.range(0));
  play.MakeBusy(screen);
  tt::Scene& scene = play.engine.GetScene();
  tt::Compositor& draws = *play.render->GetRenderer()->Draws();

  // The frame's calls, for SDL to draw the same picture.
  tt::DrawLog log;
  draws.SetLog(&log);
  play.render->Render(scene);
  draws.SetLog(nullptr);
  SdlReplay sdl;
  sdl.Prepare(log);

  std::vector<uint32_t> copyTarget(1080u * 1920u);
  using Clock = std::chrono::steady_clock;
  double ours = 0, bare = 0, copy = 0;
  long ourMallocs = 0;
  long sdlMallocs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::memcpy(copyTarget.data(), draws.Pixels(), copyTarget.size() * 4);
    benchmark::DoNotOptimize(copyTarget.data());
    const auto t1 = Clock::now();
    const long m0 = support::MallocCount();
    sdl.Draw(log);
    const long m1 = support::MallocCount();
    const auto t2 = Clock::now();
    play.render->Render(scene);
    const auto t3 = Clock::now();
    const long m2 = support::MallocCount();
    sdlMallocs += m1 - m0;
    ourMallocs += m2 - m1;
    copy += std::chrono::duration<double>(t1 - t0).count();
    bare += std::chrono::duration<double>(t2 - t1).count();
    ours += std::chrono::duration<double>(t3 - t2).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n * 1e3;
  state.counters["sdl_ms"] = bare / n * 1e3;
  state.counters["copy_ms"] = copy / n * 1e3;
  state.counters["ours_over_sdl"] = bare > 0 ? ours / bare : 0;
  state.counters["ours_over_copy"] = copy > 0 ? ours / copy : 0;
  state.counters["calls"] = static_cast<double>(log.calls.size());
  // Heap allocations a drawn frame makes, counted at malloc (-1 where they cannot be counted).
  state.counters["ours_mallocs"] = support::MallocCount() < 0 ? -1.0 : static_cast<double>(ourMallocs) / n;
  state.counters["sdl_mallocs"] = support::MallocCount() < 0 ? -1.0 : static_cast<double>(sdlMallocs) / n;
  state.SetLabel("screen " + std::to_string(screen));
}

double Min(const std::vector<double>& inValues) { return *std::min_element(inValues.begin(), inValues.end()); }

BENCHMARK(BM_BusiestFrame)->DenseRange(0, kScreens - 1)->Unit(benchmark::kMillisecond)->MinTime(1.0)->ComputeStatistics("min", Min);

}  // namespace
