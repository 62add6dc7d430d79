// Paints the toy's application icon with the art kit and writes it into a hicolor icon tree:
// OUT/hicolor/<S>x<S>/apps/<NAME>.png for every size S asked for. Run by the build, so the icon is
// always the art kit's own picture at every size (no stored image files).
//
//   make_icon OUT NAME SIZE...
//
// The picture: a smiling red ball with a small yellow and a small blue one, in front of a sky-blue
// rounded tile, the look of the first screen.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/art/ArtKit.h"
#include "engine/art/Painter.h"

namespace {

// Straight-alpha "over" of inTop, tinted by inTint, onto ioBase at (inX, inY).
void Over(tt::Image& ioBase, const tt::Image& inTop, int inX, int inY, tt::Rgba8 inTint = {255, 255, 255, 255}) {
  for (int y = 0; y < inTop.Height(); ++y) {
    for (int x = 0; x < inTop.Width(); ++x) {
      const int bx = inX + x, by = inY + y;
      if (bx < 0 || by < 0 || bx >= ioBase.Width() || by >= ioBase.Height()) continue;
      const tt::Rgba8 s = inTop.At(x, y);
      if (s.a == 0) continue;
      tt::Rgba8& d = ioBase.At(bx, by);
      const float sa = static_cast<float>(s.a) / 255.f;
      const float da = static_cast<float>(d.a) / 255.f;
      const float oa = sa + da * (1.f - sa);
      auto channel = [&](uint8_t inS, uint8_t inTintC, uint8_t inD) {
        const float sc = static_cast<float>(inS) * static_cast<float>(inTintC) / 255.f;
        const float out = (sc * sa + static_cast<float>(inD) * da * (1.f - sa)) / oa;
        return static_cast<uint8_t>(std::clamp(out + 0.5f, 0.f, 255.f));
      };
      d = {channel(s.r, inTint.r, d.r), channel(s.g, inTint.g, d.g), channel(s.b, inTint.b, d.b),
           static_cast<uint8_t>(std::clamp(oa * 255.f + 0.5f, 0.f, 255.f))};
    }
  }
}

// A ball of inDiameter pixels centred at (inCx, inCy), with the face when inFace.
void Ball(tt::Image& ioIcon, int inCx, int inCy, int inDiameter, tt::Rgba8 inTint, bool inFace) {
  if (inDiameter < 2) return;
  const int x = inCx - inDiameter / 2, y = inCy - inDiameter / 2;
  Over(ioIcon, tt::ArtKit::Paint("Ball", inDiameter), x, y, inTint);
  if (inFace) Over(ioIcon, tt::ArtKit::Paint("EyesOpen", inDiameter), x, y);
}

tt::Image Icon(int inSize) {
  tt::Painter tile(inSize, inSize, static_cast<float>(inSize) / 100.f);
  const tt::Shape back = tt::Shape::RoundRect({50, 50}, 47, 47, 20);
  tile.Fill(back, tt::Paint::Linear({50, 3}, {50, 97}, tt::Color(0.36f, 0.68f, 0.97f), tt::Color(0.62f, 0.86f, 1.f)));
  // A green hill along the bottom, clipped to the tile.
  tile.Fill(tt::Shape::Ellipse({50, 118}, 78, 40), tt::Color(0.33f, 0.78f, 0.4f), 0.f, tt::Blend::Atop);
  tt::Image icon = tile.ToImage();
  const auto px = [inSize](float inUnits) { return static_cast<int>(inUnits * static_cast<float>(inSize) / 100.f + 0.5f); };
  Ball(icon, px(25), px(30), px(22), {255, 214, 31, 255}, inSize >= 64);
  Ball(icon, px(77), px(26), px(18), {47, 168, 255, 255}, inSize >= 64);
  Ball(icon, px(52), px(60), px(62), {255, 77, 94, 255}, true);
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_icon OUT NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "make_icon: size %s is not from 8 to 1024\n", argv[i]);
      return 2;
    }
    const std::string edge = std::to_string(size);
    const std::filesystem::path folder = out / "hicolor" / (edge + "x" + edge) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const tt::Image icon = Icon(size);
    const std::string file = (folder / (name + ".png")).string();
    if (stbi_write_png(file.c_str(), size, size, 4, icon.Data(), size * 4) == 0) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
