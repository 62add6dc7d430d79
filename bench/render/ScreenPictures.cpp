// screen_pictures [FOLDER]: the busiest frame of every screen, held upright, tilted and upside down,
// drawn twice from the same calls: by the compositor (what the toy shows) and by SDL's own software
// drawing (the way it drew before). Writes both as PNGs (FOLDER/<screen>-<posture>-ours.png and
// -sdl.png, default the current folder; -marks.png shows the last kind of difference below in
// magenta) and prints, per picture, how many pixels differ (any
// channel by more than 16 of 255, and by more than 64: the differences one sees; and those more
// than 64 apart from all nine pixels around them, which a sub-pixel shift does not explain) and
// the PSNR over the colour channels. Edges drawn at sub-pixel positions differ a little between any two
// rasterisers; a wrong colour, a missing, misplaced or mis-stacked picture shows as a large count
// and a low PSNR.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/render/BusyPlay.h"
#include "bench/render/SdlReplay.h"
#include "engine/art/Image.h"
#include "engine/render/Compositor.h"
#include "engine/render/Renderer.h"

namespace {

/// ARGB8888 rows as a straight RGBA image (both frames are opaque).
tt::Image ToImage(const uint32_t* inPixels, int inWidth, int inHeight, int inStrideBytes) {
  tt::Image image(inWidth, inHeight);
  for (int y = 0; y < inHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(inPixels) + y * inStrideBytes);
    for (int x = 0; x < inWidth; ++x) {
      const uint32_t p = row[x];
      image.At(x, y) = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
    }
  }
  return image;
}

struct Difference {
  long over16 = 0;
  long over64 = 0;
  long shifted64 = 0;  // pixels still more than 64 apart from every pixel one step around them
  double psnr = 0;
};

int MostApart(const tt::Rgba8& inA, const tt::Rgba8& inB) {
  return std::max({std::abs(inA.r - inB.r), std::abs(inA.g - inB.g), std::abs(inA.b - inB.b)});
}

/// Also marks, in ioMarks (a faded copy of inA), the pixels a sub-pixel shift does not explain.
Difference Compare(const tt::Image& inA, const tt::Image& inB, tt::Image& ioMarks) {
  Difference d;
  ioMarks = inA;
  for (int y = 0; y < ioMarks.Height(); ++y) {
    for (int x = 0; x < ioMarks.Width(); ++x) {
      tt::Rgba8& m = ioMarks.At(x, y);
      m = {static_cast<uint8_t>(160 + m.r / 4), static_cast<uint8_t>(160 + m.g / 4), static_cast<uint8_t>(160 + m.b / 4), 255};
    }
  }
  double squares = 0;
  for (int y = 0; y < inA.Height(); ++y) {
    for (int x = 0; x < inA.Width(); ++x) {
      const tt::Rgba8 a = inA.At(x, y);
      const tt::Rgba8 b = inB.At(x, y);
      const int dr = std::abs(a.r - b.r);
      const int dg = std::abs(a.g - b.g);
      const int db = std::abs(a.b - b.b);
      const int most = std::max({dr, dg, db});
      if (most > 16) ++d.over16;
      if (most > 64) {
        ++d.over64;
        // An edge placed a fraction of a pixel apart matches a neighbour; a wrong colour or a
        // missing picture does not.
        int nearest = most;
        for (int dy = -1; dy <= 1 && nearest > 64; ++dy) {
          for (int dx = -1; dx <= 1 && nearest > 64; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= inB.Width() || ny >= inB.Height()) continue;
            nearest = std::min(nearest, MostApart(a, inB.At(nx, ny)));
          }
        }
        if (nearest > 64) {
          ++d.shifted64;
          ioMarks.At(x, y) = {255, 0, 255, 255};
        }
      }
      squares += dr * dr + dg * dg + db * db;
    }
  }
  const double mse = squares / (3.0 * inA.Width() * inA.Height());
  d.psnr = mse > 0 ? 10.0 * std::log10(255.0 * 255.0 / mse) : 99.0;
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
  static const char* const kNames[] = {"1-balls", "2-bubbles", "3-space",   "4-numbers",
                                       "5-music", "6-pinball", "7-machine", "8-garden"};
  struct Posture {
    const char* name;
    tt::Vec3 gravity;
  };
  const Posture postures[] = {{"upright", {0, -1, 0}}, {"tilted", {-0.7f, -0.7f, 0}}, {"upside-down", {0, 1, 0}}};

  bench::BusyPlay play;
  tt::Compositor& draws = *play.render->GetRenderer()->Draws();
  const long total = static_cast<long>(draws.Width()) * draws.Height();
  std::printf("%-12s %-12s %10s %8s %10s %8s %10s %8s %6s\n", "screen", "posture", "diff>16", "%", "diff>64", "%",
              "beyond1px", "PSNR_dB", "calls");
  int status = 0;
  for (int screen = 0; screen < bench::kScreens; ++screen) {
    play.input->SetTilt({0, -1, 0});
    play.MakeBusy(screen);
    for (const Posture& posture : postures) {
      play.input->SetTilt(posture.gravity);
      play.Run(60);  // a second for the gravity to turn and the toys to follow it
      tt::DrawLog log;
      draws.SetLog(&log);
      play.render->Render(play.engine.GetScene());
      draws.SetLog(nullptr);
      const tt::Image ours = ToImage(draws.Pixels(), draws.Width(), draws.Height(), draws.Stride());
      bench::SdlReplay sdl;
      sdl.Prepare(log);
      sdl.Draw(log);
      SDL_Surface* s = sdl.Surface();
      const tt::Image theirs = ToImage(static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch);
      const std::string stem = folder + "/" + kNames[screen] + "-" + posture.name;
      tt::Image marks;
      const Difference d = Compare(ours, theirs, marks);
      if (!tt::WritePng(ours, stem + "-ours.png") || !tt::WritePng(theirs, stem + "-sdl.png") ||
          !tt::WritePng(marks, stem + "-marks.png")) {
        status = 1;
      }
      std::printf("%-12s %-12s %10ld %8.3f %10ld %8.3f %10ld %8.2f %6zu\n", kNames[screen], posture.name, d.over16,
                  100.0 * static_cast<double>(d.over16) / static_cast<double>(total), d.over64,
                  100.0 * static_cast<double>(d.over64) / static_cast<double>(total), d.shifted64, d.psnr,
                  log.calls.size());
    }
  }
  return status;
}
