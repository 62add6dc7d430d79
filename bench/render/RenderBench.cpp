// The cost of drawing a scene of sprites through the render system, against SDL drawing the same
// textures at the same places directly (SDL_RenderCopyEx in a loop), in the same run. Software
// renderer at 1080 x 1920, 300 sprites of about 64 pixels. RatioToSdl interleaves both, frame by frame,
// so machine noise hits them alike; its "ratio" counter is ours over SDL's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/art/Image.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace tt {
namespace {

// Draws one fixed set of 300 sprites in two ways on the same SDL renderer: through the render
// system, and through a hand-written loop of SDL copies. SpriteScene builds both sides from the
// same Placed records, so position, angle, tint and picture agree, and it warms the render
// system's textures before anything is timed. Ours and Direct time one path each; RatioToSdl runs
// the two back to back in every iteration. The direct loop repeats the camera's projection by
// hand, so changes to display size or camera placement must be carried into it.
constexpr int kSprites = 300;
constexpr float kSpritePixels = 64.f;
const char* const kNames[] = {"DotA", "DotB", "DotC", "DotD"};

/// Anti-aliased discs with a darker rim, one hue per name: alpha-blended like real sprites.
Image PaintDot(std::string_view inName, int inSize) {
  // The last letter picks the bright channel: DotA gives 0 and brightens red, DotB gives 1 and
  // brightens green.
  const int hue = inName.empty() ? 0 : inName.back() - 'A';
  Image image(inSize, inSize);
  const float half = static_cast<float>(inSize) * 0.5f;
  for (int y = 0; y < inSize; ++y) {
    for (int x = 0; x < inSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Alpha falls from 1 to 0 across one pixel centred on the rim. At size 64, half is 32: r = 1
      // gives 0.5, and half a pixel further in or out gives 1 or 0.
      const float cover = Clamp01((1.f - r) * half + 0.5f);
      // Brightness drops from 255 at the centre to 153 at the rim. Even in the corners, where r
      // stays below 1.42, the value is positive and fits the byte.
      const auto shade = static_cast<uint8_t>(255.f * (1.f - 0.4f * r));
      image.At(x, y) = {static_cast<uint8_t>(hue == 0 ? shade : 60), static_cast<uint8_t>(hue == 1 ? shade : 120),
                        static_cast<uint8_t>(hue >= 2 ? shade : 90), static_cast<uint8_t>(cover * 255.f)};
    }
  }
  return image;
}

struct Placed {
  const char* name;
  Vec3 position;
  float degrees;  // counter-clockwise, world
  Color tint;
};

/// One scene of sprites, and the same sprites for the direct loop.
class SpriteScene {
 public:
  SpriteScene(bool inTurnedAndTinted) {
    Display::SetSize(1080, 1920);
    // The fixed seed gives every benchmark with the same argument the same scene. Turned and
    // tinted sprites draw extra random numbers, so positions differ between the two arguments.
    Random::Seed(42);
    m_Render = RenderSystem::CreateHeadless();
    m_Render->SetPictureSource(&PaintDot);
    GameObject* cam = m_Scene.CreateObject("Camera");
    cam->GetTransform().SetPosition({0, 0, -10});
    m_Camera = cam->AddComponent<Camera>();
    m_Camera->orthographicSize = 80.f;
    // Pixels per world unit: 1920 / 160 = 12, so a 64 pixel sprite is about 5.33 units wide.
    // Positions reach 480 pixels sideways and 900 vertically from the centre, which keeps even
    // turned sprites wholly on screen.
    const float ppu = 1920.f / (2.f * m_Camera->orthographicSize);
    const float worldSize = kSpritePixels / ppu;
    for (int i = 0; i < kSprites; ++i) {
      Placed p;
      p.name = kNames[i % 4];
      p.position = {Random::Range(-40.f, 40.f), Random::Range(-75.f, 75.f), Random::Range(0.f, 10.f)};
      p.degrees = inTurnedAndTinted ? Random::Range(0.f, 360.f) : 0.f;
      p.tint = inTurnedAndTinted ? Color{Random::Range(0.5f, 1.f), Random::Range(0.5f, 1.f), 1.f, 0.9f} : Color::White();
      GameObject* go = m_Scene.CreateObject("sprite");
      go->GetTransform().SetPosition(p.position);
      go->GetTransform().SetEulerAngles({0, 0, p.degrees});
      go->GetTransform().SetLocalScale({worldSize, worldSize, 1});
      go->AddComponent<SpriteRenderer>(p.name)->color = p.tint;
      m_Placed.push_back(p);
    }
    // The direct loop draws in the same back-to-front order the render system uses.
    std::stable_sort(m_Placed.begin(), m_Placed.end(),
                     [](const Placed& a, const Placed& b) { return a.position.z > b.position.z; });
    m_Render->Render(m_Scene);  // makes every texture once
    // SDL's own textures of the same pictures, for the direct loop.
    SDL_Renderer* sdl = m_Render->GetRenderer()->Sdl();
    for (const char* name : kNames) {
      const Image image = PaintDot(name, static_cast<int>(kSpritePixels));
      // On a little-endian machine this format lies in memory as red, green, blue, alpha, the
      // order PaintDot writes. The row pitch is 4 bytes per pixel, 256 for a 64 pixel picture.
      SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.Width(),
                                               image.Height());
      SDL_UpdateTexture(texture, nullptr, image.Data(), image.Width() * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      m_SdlTextures.push_back(texture);
    }
    // The fourth character is the index: "DotC" gives 2. Names added to kNames must keep this
    // pattern and its order.
    for (const Placed& p : m_Placed) m_Textures.push_back(m_SdlTextures[static_cast<size_t>(p.name[3] - 'A')]);
    m_Ppu = ppu;
  }
  ~SpriteScene() {
    // This body runs before the members are destroyed, so the textures go while m_Render and its
    // SDL renderer still exist.
    for (SDL_Texture* texture : m_SdlTextures) SDL_DestroyTexture(texture);
  }
  // A copy would hold the same raw texture handles and destroy them a second time.
  SpriteScene(const SpriteScene&) = delete;
  SpriteScene& operator=(const SpriteScene&) = delete;

  void DrawOurs() { m_Render->Render(m_Scene); }

  void DrawDirect() {
    SDL_Renderer* sdl = m_Render->GetRenderer()->Sdl();
    const Color bg = m_Camera->backgroundColor;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, ChannelByte(bg.r), ChannelByte(bg.g), ChannelByte(bg.b), 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < m_Placed.size(); ++i) {
      const Placed& p = m_Placed[i];
      SDL_Texture* texture = m_Textures[i];
      // Tint is state of the texture, which many sprites share, so it is set before every copy;
      // otherwise a sprite would inherit the previous one's colour.
      SDL_SetTextureColorMod(texture, ChannelByte(p.tint.r), ChannelByte(p.tint.g), ChannelByte(p.tint.b));
      SDL_SetTextureAlphaMod(texture, ChannelByte(p.tint.a));
      // World to screen with the camera at the origin and y flipped: (10, -5) lands at (660,
      // 1020), and the 64 pixel square starts at (628, 988).
      const float x = p.position.x * m_Ppu + 540.f;
      const float y = 960.f - p.position.y * m_Ppu;
      const SDL_FRect dst{x - kSpritePixels * 0.5f, y - kSpritePixels * 0.5f, kSpritePixels, kSpritePixels};
      // SDL turns clockwise for positive angles, hence the negated degrees. The null centre makes
      // it rotate about the middle of dst.
      SDL_RenderCopyExF(sdl, texture, nullptr, &dst, static_cast<double>(-p.degrees), nullptr, SDL_FLIP_NONE);
    }
    // SDL may queue draw calls, so flushing makes the drawing happen inside the timed section.
    SDL_RenderFlush(sdl);
  }

 private:
  Scene m_Scene{"bench"};
  std::unique_ptr<RenderSystem> m_Render;
  Camera* m_Camera = nullptr;
  std::vector<Placed> m_Placed;
  std::vector<SDL_Texture*> m_SdlTextures;
  // One entry per m_Placed element, borrowed from m_SdlTextures, which holds the four handles to
  // destroy.
  std::vector<SDL_Texture*> m_Textures;
  float m_Ppu = 1.f;
};

void Ours(benchmark::State& state) {
  // The scene is built before the loop, so painting pictures and creating textures are not timed.
  SpriteScene scene(state.range(0) != 0);
  for (auto _ : state) scene.DrawOurs();
}

void Direct(benchmark::State& state) {
  SpriteScene scene(state.range(0) != 0);
  for (auto _ : state) scene.DrawDirect();
}

void RatioToSdl(benchmark::State& state) {
  SpriteScene scene(state.range(0) != 0);
  using Clock = std::chrono::steady_clock;
  double ours = 0.0;
  double direct = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    scene.DrawDirect();
    const auto t1 = Clock::now();
    scene.DrawOurs();
    const auto t2 = Clock::now();
    direct += std::chrono::duration<double>(t1 - t0).count();
    ours += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n * 1e3;
  state.counters["sdl_ms"] = direct / n * 1e3;
  // Totals are divided, so the ratio equals ours_ms over sdl_ms. The time column covers both draws
  // together.
  state.counters["ratio"] = direct > 0.0 ? ours / direct : 0.0;
}

// Argument: 0 = plain sprites, 1 = every sprite turned and tinted.
BENCHMARK(Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Direct)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RatioToSdl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace tt
