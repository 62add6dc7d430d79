// Writes a contact sheet of every art-kit picture to a PNG: each picture twice, over a checkerboard
// (to see transparency) and over a sky colour (as in the toy), plus tinted balls with the face drawn
// on top, as the game shows them. Also prints how long painting everything at 256 px takes.
//
//   art_preview [out.png] [cell size in px] [picture names...]   (no names: every picture)
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/art/ArtKit.h"

namespace {

struct Sheet {
  int width, height;
  std::vector<tt::Rgba8> pixels;
  tt::Rgba8& At(int inX, int inY) {
    return pixels[static_cast<size_t>(inY) * static_cast<size_t>(width) + static_cast<size_t>(inX)];
  }
};

void Background(Sheet& inOut, int inX, int inY, int inW, int inH, bool inChecker) {
  for (int y = 0; y < inH; ++y) {
    for (int x = 0; x < inW; ++x) {
      tt::Rgba8 c;
      if (inChecker) {
        const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
        c = dark ? tt::Rgba8{200, 200, 205, 255} : tt::Rgba8{245, 245, 250, 255};
      } else {
        const float t = static_cast<float>(y) / static_cast<float>(inH);
        c = {static_cast<uint8_t>(90 + 60 * t), static_cast<uint8_t>(170 + 40 * t), 240, 255};
      }
      inOut.At(inX + x, inY + y) = c;
    }
  }
}

void Blit(Sheet& inOut, const tt::Image& inImage, int inX, int inY, tt::Rgba8 inTint = {255, 255, 255, 255}) {
  for (int y = 0; y < inImage.Height() && inY + y < inOut.height; ++y) {
    for (int x = 0; x < inImage.Width() && inX + x < inOut.width; ++x) {
      const tt::Rgba8 s = inImage.At(x, y);
      tt::Rgba8& d = inOut.At(inX + x, inY + y);
      const float a = static_cast<float>(s.a) / 255.f;
      auto mix = [a](uint8_t inS, uint8_t inTintC, uint8_t inD) {
        const float sv = static_cast<float>(inS) * static_cast<float>(inTintC) / 255.f;
        return static_cast<uint8_t>(sv * a + static_cast<float>(inD) * (1.f - a) + 0.5f);
      };
      d = {mix(s.r, inTint.r, d.r), mix(s.g, inTint.g, d.g), mix(s.b, inTint.b, d.b), 255};
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "/tmp/art_preview.png";
  const int cell = argc > 2 ? std::max(16, std::atoi(argv[2])) : 128;

  // Start-up cost: every picture at 256 px.
  const auto t0 = std::chrono::steady_clock::now();
  size_t bytes = 0;
  for (const std::string& name : tt::ArtKit::Names())
    bytes += static_cast<size_t>(tt::ArtKit::Paint(name, 256).Width());
  const auto t1 = std::chrono::steady_clock::now();
  std::printf("painted %zu pictures at 256 px in %.1f ms (%zu)\n", tt::ArtKit::Names().size(),
              std::chrono::duration<double, std::milli>(t1 - t0).count(), bytes);

  std::vector<std::string> names(argv + std::min(argc, 3), argv + argc);
  if (names.empty()) names = tt::ArtKit::Names();
  std::vector<tt::Image> images;
  for (const std::string& name : names) images.push_back(tt::ArtKit::Paint(name, cell));
  // Layout: each picture takes a slot of one or more cells (wide pictures take more), twice over.
  const int pad = 6;
  const int columns = 8;  // in cells
  std::vector<std::pair<int, int>> slots;
  int col = 0, row = 0;
  for (const tt::Image& img : images) {
    const int span = (img.Width() + cell - 1) / cell;
    if (col + span * 2 > columns) {
      col = 0;
      ++row;
    }
    slots.emplace_back(col, row);
    col += span * 2;
  }
  const int rows = row + 2;  // one extra row for the tinted balls, and one more below for faces on things
  Sheet sheet{columns * (cell + pad) + pad, (rows + 1) * (cell + pad) + pad, {}};
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height),
                      {60, 56, 72, 255});
  for (size_t i = 0; i < images.size(); ++i) {
    const tt::Image& img = images[i];
    const int span = (img.Width() + cell - 1) / cell;
    const int w = span * cell + (span - 1) * pad;
    const int x = pad + slots[i].first * (cell + pad);
    const int y = pad + slots[i].second * (cell + pad);
    Background(sheet, x, y, w, cell, true);
    Blit(sheet, img, x, y);
    const int x2 = x + w + pad;
    Background(sheet, x2, y, w, cell, false);
    Blit(sheet, img, x2, y);
  }
  // Tinted balls with the untinted face over them, as the game draws them.
  const tt::Rgba8 tints[] = {{255, 77, 94, 255},  {255, 159, 28, 255}, {255, 214, 31, 255},
                             {61, 209, 92, 255},  {47, 168, 255, 255}, {166, 107, 255, 255},
                             {200, 200, 220, 255}};
  const tt::Image ball = tt::ArtKit::Paint("Ball", cell);
  const char* faces[] = {"EyesOpen", "EyesHalf", "EyesClosed"};
  for (int i = 0; i < 7; ++i) {
    const int x = pad + i * (cell + pad);
    const int y = pad + (rows - 1) * (cell + pad);
    Background(sheet, x, y, cell, cell, false);
    Blit(sheet, ball, x, y, tints[i]);
    Blit(sheet, tt::ArtKit::Paint(faces[i % 3], cell), x, y);
  }
  // The same face over the sports balls and fruit, which blink too.
  const char* things[] = {"Soccerball", "Basketball", "Tennisball", "Apple",
                          "Orange",     "BlueBerry",  "MusicNote",  "Strawberry"};
  for (int i = 0; i < 8; ++i) {
    const int x = pad + i * (cell + pad);
    const int y = pad + rows * (cell + pad);
    Background(sheet, x, y, cell, cell, false);
    Blit(sheet, tt::ArtKit::Paint(things[i], cell), x, y);
    Blit(sheet, tt::ArtKit::Paint(faces[i % 3], cell), x, y);
  }
  if (stbi_write_png(out.c_str(), sheet.width, sheet.height, 4, sheet.pixels.data(), sheet.width * 4) == 0) {
    std::fprintf(stderr, "could not write %s\n", out.c_str());
    return 1;
  }
  std::printf("wrote %s (%d x %d)\n", out.c_str(), sheet.width, sheet.height);
  return 0;
}
