// The picture-cache reader: any file at a picture's name gives the picture back only when it is one
// this program wrote intact, else nothing (the picture is painted again), never a crash or a read
// past the file. With TILTOPIA_FUZZ_SEED_DIR set, the first run writes a valid record there as a seed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/art/Image.h"
#include "engine/art/PictureStore.h"
#include "fuzz/FuzzFolder.h"

namespace {

constexpr char kName[] = "Ball";
constexpr int kHeight = 4;

const tt::PictureStore& Store() {
  static const tt::PictureStore store(tiltopia::fuzz::FuzzFolder(), "fuzz key");
  return store;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("TILTOPIA_FUZZ_SEED_DIR"); seeds != nullptr && *seeds != '\0') {
    tt::Image image(3, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < 3; ++x) image.At(x, y) = tt::Rgba8{static_cast<uint8_t>(x * 80), static_cast<uint8_t>(y * 60), 7, 255};
    }
    if (!Store().Save(kName, kHeight, image)) std::abort();
    std::error_code ignored;
    std::filesystem::copy_file(Store().FileFor(kName, kHeight), std::filesystem::path(seeds) / "valid.pic",
                               std::filesystem::copy_options::overwrite_existing, ignored);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize) {
  const std::filesystem::path file = Store().FileFor(kName, kHeight);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(inData), static_cast<std::streamsize>(inSize));
  }
  if (const std::optional<tt::Image> image = Store().Load(kName, kHeight)) {
    if (image->Height() != kHeight || image->Width() <= 0) std::abort();
  }
  return 0;
}
