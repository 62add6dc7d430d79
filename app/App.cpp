#include "app/App.h"

#include <SDL.h>
#include <malloc.h>
#include <signal.h>

#include <csignal>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/StartStamp.h"
#include "content/PlayScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/files/OutputFile.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/jobs/JobPool.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ColliderOverlay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowShape.h"
#include "engine/time/Time.h"
#include "engine/widgets/WidgetSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/input/MergedInputBackend.h"
#endif

namespace tiltopia::app {
namespace {

constexpr int kWindowWidth = 720;
constexpr int kWindowHeight = 1280;
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;
// A windowed frame never advances the game by more than this, so a stall (a dragged window, a
// debugger) does not fling everything through the walls.
constexpr double kMaxFrameDelta = 0.1;

// A window's frame is drawn at most this large a side, as --display allows; a larger window (a
// wall of screens, or a window stretched by hand to the X limit of 32767) shows the frame scaled up,
// instead of the toy taking gigabytes for one frame.
constexpr int kMaxDrawingSide = 8192;

tt::WindowPixels DrawingSize(tt::WindowPixels inWindow) {
  const int longest = std::max(inWindow.width, inWindow.height);
  if (longest <= kMaxDrawingSide) return inWindow;
  const double scale = static_cast<double>(kMaxDrawingSide) / longest;
  return {std::max(1, static_cast<int>(std::lround(inWindow.width * scale))),
          std::max(1, static_cast<int>(std::lround(inWindow.height * scale)))};
}

void GiveBackFreedMemory() {
#ifndef __EMSCRIPTEN__
  malloc_trim(0);
#endif
}

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // a browser page always has its canvas
#endif
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Catches SIGTERM and SIGINT for the life of a headless run; the loop polls Requested().
class StopSignals {
 public:
  StopSignals() {
    s_Caught = 0;
    struct sigaction action {};
    action.sa_handler = [](int inSignal) { s_Caught = inSignal; };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // a second signal is not caught: it ends the process
    sigaction(SIGTERM, &action, &m_OldTerm);
    sigaction(SIGINT, &action, &m_OldInt);
  }
  ~StopSignals() {
    sigaction(SIGTERM, &m_OldTerm, nullptr);
    sigaction(SIGINT, &m_OldInt, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  static int Requested() { return s_Caught; }

 private:
  static inline volatile std::sig_atomic_t s_Caught = 0;
  struct sigaction m_OldTerm {}, m_OldInt {};
};

}  // namespace

App::App(Options inOptions) : m_Options(std::move(inOptions)) {}

App::~App() {
  m_Player.reset();
  m_Engine.reset();  // subsystems first: they hold SDL renderers, devices and controllers
  if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
  if (m_SdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  SDL_Quit();
}

bool App::OpenWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    tt::Log::Message(std::string("tiltopia: no display (") + SDL_GetError() + "), running headless");
    return false;
  }
  m_SdlVideo = true;
  // Portrait, 720 x 1280, shrunk to fit a smaller screen while keeping the shape.
  int w = m_Options.displayWidth > 0 ? m_Options.displayWidth : kWindowWidth;
  int h = m_Options.displayHeight > 0 ? m_Options.displayHeight : kWindowHeight;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 9 / 10) {
    const double shrink = usable.h * 0.9 / h;
    w = static_cast<int>(w * shrink);
    h = static_cast<int>(h * shrink);
  }
  m_Window = SDL_CreateWindow("Tiltopia", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (m_Window == nullptr) {
    tt::Log::Message(std::string("tiltopia: cannot open a window (") + SDL_GetError() + "), running headless");
    return false;
  }
  SDL_SetWindowMinimumSize(m_Window, 180, 320);
  return true;
}

void App::BuildEngine() {
  m_Engine = std::make_unique<tt::Engine>();
  tt::Engine& engine = *m_Engine;

  engine.Add(std::make_unique<tt::PhysicsWorld>());

  // Scripted input drives a headless run and any run with a script; otherwise the desktop's.
  // In a browser both: the page's fingers, mouse, keys and motion sensor, and the automation
  // scripts the page is given.
  std::unique_ptr<tt::InputSystem> input;
#ifdef __EMSCRIPTEN__
  if (!m_Headless) {
    auto merged = std::make_unique<tt::MergedInputBackend>();
    m_SdlInput = &merged->Device();
    m_ScriptInput = &merged->Script();
    m_MergedInput = merged.get();
    input = std::make_unique<tt::InputSystem>(std::move(merged));
  } else
#endif
  if (m_Headless || !m_Options.scriptFile.empty()) {
    auto backend = std::make_unique<tt::ScriptedInputBackend>();
    m_ScriptInput = backend.get();
    input = std::make_unique<tt::InputSystem>(std::move(backend));
  } else {
    auto backend = std::make_unique<tt::SdlInputBackend>();
    m_SdlInput = backend.get();
    input = std::make_unique<tt::InputSystem>(std::move(backend));
  }
  // A touch that lands on a shown widget belongs to it and never reaches the world.
  tt::WidgetSystem::ClaimTouchesFrom(*input);
  engine.Add(std::move(input));
  engine.Add(std::make_unique<tt::WidgetSystem>());

  tt::AudioSystemDef audio;
  audio.useDevice = !m_Headless;
  engine.Add(std::make_unique<tt::AudioSystem>(audio));

  std::unique_ptr<tt::RenderSystem> render =
      m_Headless ? tt::RenderSystem::CreateHeadless() : tt::RenderSystem::CreateForWindow(m_Window, m_Options.present);
  if (render) {
    // Headless, nobody watches: the scene is drawn only for the screenshots asked for.
    if (m_Headless) render->SetDrawOnDemand(true);
    // The widgets draw above the world: those placed in the world first, then the overlay.
    render->AddOverlay([](tt::Canvas& inCanvas) {
      if (tt::WidgetSystem* widgets = tt::WidgetSystem::Current()) {
        widgets->DrawWorld(inCanvas);
        widgets->DrawOverlay(inCanvas);
      }
    });
    m_Colliders = std::make_shared<tt::ColliderOverlay>();
    m_Colliders->enabled = m_Options.showColliders;
    tt::ColliderOverlay::Install(*render, m_Colliders);
    engine.Add(std::move(render));
  }
}

int App::Run() {
  // A new run: the clock from zero, the physics settings back to their defaults.
  tt::Time::Reset();
  tt::Physics::ResetSettings();
  m_Headless = m_Options.headless || !HasDisplay() || !OpenWindow();
  // Headless, SIGTERM and SIGINT end the run like its last frame: the screenshot, dump and recording
  // are written whole, and the settings saved. A second one ends the process at once. (A window's
  // SDL turns them into a quit event, which ends the loop the same way.)
  std::optional<StopSignals> signals;
  if (m_Headless) signals.emplace();
  if (m_Headless) {
    tt::Display::SetSize(m_Options.displayWidth > 0 ? m_Options.displayWidth : kHeadlessWidth,
                         m_Options.displayHeight > 0 ? m_Options.displayHeight : kHeadlessHeight);
  } else {
    const tt::WindowPixels drawing = DrawingSize(tt::RealWindowPixels(m_Window));
    tt::Display::SetSize(drawing.width, drawing.height);
  }

  if (!m_Options.scriptFile.empty()) {
    ScriptParseResult script = LoadScript(m_Options.scriptFile);
    if (!script.ok()) {
      std::fprintf(stderr, "%s\n", tt::Printable(script.error).c_str());
      return 2;
    }
    m_Player.emplace(std::move(script.commands), m_Options.scriptFile);
  }

  BuildEngine();
  if (!m_Options.recordAudioFile.empty()) {
    std::string error;
    tt::AudioSystem* audio = m_Engine->Find<tt::AudioSystem>();
    if (audio == nullptr || !audio->StartRecording(m_Options.recordAudioFile, &error)) {
      std::fprintf(stderr, "tiltopia: %s\n", tt::Printable(error).c_str());
      return 1;
    }
  }
  if (m_SdlInput != nullptr) FollowWindowSize();
  content::RegisterScenes();
  // Until the first frame is shown, the workers paint that frame's pictures but make no sounds: on
  // a single core the sounds would take their time from the first frame. A sound played before it
  // is made is made at once by whoever plays it.
  tt::JobPool::Shared().HoldBackground(true);
  m_HoldingBackground = true;
  const bool loaded = m_Engine->LoadScene(m_Options.sceneName);
  if (!loaded) {
    EndStartHold();
    return 1;
  }

  // Game seconds to run; below 0, until the window is closed.
  const double seconds = m_Options.seconds ? *m_Options.seconds : (m_Headless ? 2.0 : -1.0);
  if (m_Headless) {
    // A fixed number of frames of exactly 1/fps each: no wall clock involved.
    const double dt = 1.0 / m_Options.fps;
    const auto frames = static_cast<long long>(std::llround(seconds * m_Options.fps));
    for (long long f = 0; f < frames && !StopSignals::Requested(); ++f) {
      // Headless, the first frame is drawn when a picture of it is asked for (WriteScreenshot).
      if (!Frame(dt)) {
        EndStartHold();
        return m_ExitStatus;
      }
    }
    if (const int caught = StopSignals::Requested()) {
      tt::Log::Message(std::string("tiltopia: ") + (caught == SIGINT ? "SIGINT" : "SIGTERM") +
                       ", ending the run after " + std::to_string(tt::Time::NowPrecise()) + " s of game time");
    }
  } else {
    m_LastFrameCounter = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: a frame on each of its animation frames, after Run has returned.
    // The toy (and the settings) live on with the page; there is no end of the run to report.
    emscripten_set_main_loop_arg(&App::BrowserFrame, this, 0, 0);
    return 0;
#else
    while (WindowFrame(seconds)) {
    }
    if (m_ExitStatus == 2) return m_ExitStatus;  // a bad script line stopped the run
#endif
  }

  // A scripted dump or screenshot that could not be written fails the run like the options' own.
  bool ok = m_ExitStatus == 0;
  if (!m_Options.screenshotFile.empty()) ok = WriteScreenshot(m_Options.screenshotFile) && ok;
  if (!m_Options.dumpFile.empty()) ok = WriteDump(m_Options.dumpFile) && ok;
  if (tt::AudioSystem* audio = m_Engine->Find<tt::AudioSystem>()) {
    std::string error;
    const bool full = audio->RecordingStoppedAtLimit();
    const double recorded = audio->RecordedSeconds();
    if (!audio->FinishRecording(&error)) {
      tt::Log::Error("tiltopia: " + error);
      ok = false;
    } else if (full) {
      tt::Log::Message("tiltopia: the recording " + m_Options.recordAudioFile + " stopped after " +
                       std::to_string(static_cast<long long>(recorded)) +
                       " s, the most a WAV file can hold; the rest of the run is not in it");
    }
  }
  return ok ? 0 : 1;
}

bool App::WindowFrame(double inSeconds) {
  if (!PumpEvents()) return false;
  const uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - m_LastFrameCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
  m_LastFrameCounter = now;
  if (dt <= 0.0) dt = 1.0 / 60.0;
  if (dt > kMaxFrameDelta) dt = kMaxFrameDelta;
  const bool more = Frame(dt);
  EndStartHold();  // the first frame is shown: the workers may make the sounds now
  if (!more) return false;
  // Every windowed frame is drawn and presented.
  StartStamp::FirstFrameDrawn();
  return !(inSeconds >= 0 && tt::Time::NowPrecise() >= inSeconds);
}

#ifdef __EMSCRIPTEN__
void App::BrowserFrame(void* inApp) {
  App& app = *static_cast<App*>(inApp);
  // A bad line in a page's script has been reported; the toy plays on without that script.
  if (!app.WindowFrame(-1.0) && app.m_ExitStatus == 2) {
    app.m_Player.reset();
    app.m_ExitStatus = 0;
  }
}
#endif

std::string App::DumpJson() { return DumpState(m_Engine->GetScene(), m_Hooks); }

bool App::PlayScript(std::string_view inText, std::string& outError) {
  if (m_ScriptInput == nullptr) {
    outError = "this run takes no scripts";
    return false;
  }
  ScriptParseResult script = ParseScript(inText, "script");
  if (!script.ok()) {
    outError = script.error;
    return false;
  }
  // From the coming frame's time on, as a script file plays from the start.
  const double base = tt::Time::NowPrecise() + tt::Time::Delta();
  bool tilts = false;
  for (ScriptCommand& c : script.commands) {
    c.time += base;
    tilts = tilts || c.verb == ScriptVerb::Tilt;
  }
#ifdef __EMSCRIPTEN__
  if (tilts && m_MergedInput != nullptr) m_MergedInput->UseScriptTilt();
#endif
  if (m_Player) {
    m_Player->Append(std::move(script.commands));
  } else {
    m_Player.emplace(std::move(script.commands), "script");
  }
  return true;
}

bool App::Frame(double inDelta) {
  if (m_Player && m_ScriptInput != nullptr) {
    std::string error;
    // The time the coming frame will have: the clock moves on by the last frame's length.
    const double next = tt::Time::NowPrecise() + tt::Time::Delta();
    if (!m_Player->Step(next, *m_ScriptInput, [this](std::string_view n) { return Resolve(n); }, error)) {
      std::fprintf(stderr, "%s\n", tt::Printable(error).c_str());
      m_ExitStatus = 2;
      return false;
    }
  }
  m_Engine->Frame(inDelta);
  return PerformActions();
}

bool App::PerformActions() {
  if (!m_Player) return true;
  for (const ScriptCommand* c : m_Player->Actions()) {
    switch (c->verb) {
      case ScriptVerb::Screenshot:
        if (!WriteScreenshot(c->text)) m_ExitStatus = 1;
        break;
      case ScriptVerb::Dump:
        if (!WriteDump(c->text)) m_ExitStatus = 1;
        break;
      case ScriptVerb::Log:
        tt::Log::Message(c->text);
        break;
      default:
        break;
    }
  }
  return true;
}

std::optional<tt::Vec2> App::Resolve(std::string_view inName) const {
  if (tt::WidgetSystem* widgets = tt::WidgetSystem::Current()) {
    if (const tt::Widget* w = widgets->FindActive(inName)) {
      const tt::PixelRect r = w->ComputedRect();
      return tt::Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
  }
  if (const tt::GameObject* o = m_Engine->GetScene().FindActive(inName)) {
    if (const tt::Camera* cam = tt::Camera::Main()) {
      const tt::Vec3 p = cam->WorldToScreenPoint(o->GetTransform().Position());
      return tt::Vec2{p.x, p.y};
    }
  }
  return std::nullopt;
}

bool App::WriteDump(const std::string& inPath) {
  const std::string text = DumpState(m_Engine->GetScene(), m_Hooks);
  std::string error;
  if (!tt::OutputFile::WriteWhole(inPath, text, &error)) {
    tt::Log::Error("tiltopia: dump not written: " + error);
    return false;
  }
  return true;
}

bool App::WriteScreenshot(const std::string& inPath) {
  tt::RenderSystem* render = m_Engine->Find<tt::RenderSystem>();
  if (render == nullptr) {
    tt::Log::Error("tiltopia: no drawing, so no screenshot for " + inPath);
    return false;
  }
  tt::Image image;
  if (!render->ReadFrame(image)) {
    tt::Log::Error("Screenshot: no frame to write to " + inPath);
    return false;
  }
  // Headless, a frame is drawn only when a picture of it is asked for: this is the first one.
  StartStamp::FirstFrameDrawn();
  EndStartHold();
  return tt::WritePng(image, inPath);
}

void App::EndStartHold() {
  if (!m_HoldingBackground) return;
  m_HoldingBackground = false;
  tt::JobPool::Shared().HoldBackground(false);
}

bool App::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
      ToggleFullscreen();
      continue;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && e.key.repeat == 0) {
      if (m_Colliders) m_Colliders->enabled = !m_Colliders->enabled;
      continue;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowWindowSize();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
      // The window's contents were lost while only changes are sent: the next frame is sent whole.
      tt::RenderSystem* render = m_Engine->Find<tt::RenderSystem>();
      if (render != nullptr && render->GetRenderer() != nullptr) render->GetRenderer()->ShowWholeFrameNext();
    }
    if (m_SdlInput != nullptr) m_SdlInput->HandleEvent(e);
  }
  if (m_FollowSizeUntil != 0) {
    FollowWindowSize();
    if (SDL_GetTicks64() >= m_FollowSizeUntil) m_FollowSizeUntil = 0;
  }
  return true;
}

void App::FollowWindowSize() {
  // The desktop's size of the window, not SDL's idea of it: the two differ while a window manager
  // has yet to carry out a fullscreen change, and for good when none ever will.
  const tt::WindowPixels real = tt::RealWindowPixels(m_Window);
  const tt::WindowPixels drawing = DrawingSize(real);
  const long long before = static_cast<long long>(tt::Display::Width()) * tt::Display::Height();
  tt::Display::SetSize(drawing.width, drawing.height);
  // The frames of a huge window were freed on the way down; hand the memory back to the system now
  // rather than keeping it for a size that may never come again (glibc's call: a page's memory is
  // the browser's to manage).
  if (static_cast<long long>(drawing.width) * drawing.height * 4 < before) GiveBackFreedMemory();
  if (m_SdlInput == nullptr) return;
  // Mouse and touch places come in SDL's window units; where those are not the drawing's pixels (a
  // high-density display, a window larger than the drawing), the input scales them.
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetWindowSizeInPixels(m_Window, &pw, &ph);
  SDL_GetWindowSize(m_Window, &ww, &wh);
  if (pw == ww && ph == wh && drawing == real) {
    m_SdlInput->SetWindowSize(0, 0);
  } else if (pw > 0 && ph > 0) {
    m_SdlInput->SetWindowSize(real.width * ww / pw, real.height * wh / ph);
  }
}

void App::ToggleFullscreen() {
  constexpr uint64_t kFollowMs = 1500;
  if (m_CoversDisplay) {
    SDL_SetWindowBordered(m_Window, SDL_TRUE);
    SDL_SetWindowSize(m_Window, m_WindowedRect.w, m_WindowedRect.h);
    SDL_SetWindowPosition(m_Window, m_WindowedRect.x, m_WindowedRect.y);
    m_CoversDisplay = false;
  } else if ((SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    SDL_SetWindowFullscreen(m_Window, 0);
  } else if (tt::DesktopMakesFullscreen(m_Window)) {
    SDL_SetWindowFullscreen(m_Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    // Nobody would carry out a fullscreen request (an X display without a window manager: SDL would
    // count the window as fullscreen while it keeps its size). The window is moved and resized to
    // cover its display instead, which such a display does at once.
    const int index = SDL_GetWindowDisplayIndex(m_Window);
    SDL_Rect bounds{};
    if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) {
      tt::Log::Error(std::string("Window: cannot go fullscreen: ") + SDL_GetError());
      return;
    }
    SDL_GetWindowPosition(m_Window, &m_WindowedRect.x, &m_WindowedRect.y);
    SDL_GetWindowSize(m_Window, &m_WindowedRect.w, &m_WindowedRect.h);
    SDL_SetWindowBordered(m_Window, SDL_FALSE);
    SDL_SetWindowPosition(m_Window, bounds.x, bounds.y);
    SDL_SetWindowSize(m_Window, bounds.w, bounds.h);
    m_CoversDisplay = true;
    tt::Log::Message(
        "Window: no window manager makes windows fullscreen here; the window covers the display instead");
  }
  FollowWindowSize();
  m_FollowSizeUntil = SDL_GetTicks64() + kFollowMs;
}

}  // namespace tiltopia::app
