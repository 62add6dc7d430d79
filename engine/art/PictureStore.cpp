#include "engine/art/PictureStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/files/OutputFile.h"
#include "engine/jobs/JobPool.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'T', 'T', 'P', 'I', 'C', 'T', '0', '1'};
constexpr uint32_t kMaxSide = 8192;
constexpr uint32_t kMaxKey = 4096;

// FNV-1a over 64-bit words (then the tail bytes): enough to tell a damaged file from an intact one,
// and fast enough not to eat what reading instead of painting saves. Not a defence against forgery:
// the folder is the user's own.
uint64_t Checksum(const uint8_t* inData, size_t inSize) {
  constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t h = 1469598103934665603ull;
  size_t i = 0;
  for (; i + 8 <= inSize; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, inData + i, 8);
    h = (h ^ word) * kPrime;
  }
  for (; i < inSize; ++i) h = (h ^ inData[i]) * kPrime;
  return h;
}

void PutU32(std::vector<uint8_t>& ioOut, uint32_t inValue) {
  for (int i = 0; i < 4; ++i) ioOut.push_back(static_cast<uint8_t>(inValue >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& ioOut, uint64_t inValue) {
  for (int i = 0; i < 8; ++i) ioOut.push_back(static_cast<uint8_t>(inValue >> (8 * i)));
}

// Reads little-endian fields from a byte buffer; every read is bounds-checked.
struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  bool Has(size_t inCount) const { return inCount <= bytes.size() - at; }
  bool U32(uint32_t& outValue) {
    if (!Has(4)) return false;
    outValue = 0;
    for (int i = 0; i < 4; ++i) outValue |= static_cast<uint32_t>(bytes[at + static_cast<size_t>(i)]) << (8 * i);
    at += 4;
    return true;
  }
  bool U64(uint64_t& outValue) {
    if (!Has(8)) return false;
    outValue = 0;
    for (int i = 0; i < 8; ++i) outValue |= static_cast<uint64_t>(bytes[at + static_cast<size_t>(i)]) << (8 * i);
    at += 8;
    return true;
  }
};

std::string RecordKey(const std::string& inProgramKey, std::string_view inName, int inHeight) {
  return inProgramKey + '\n' + std::string(inName) + '\n' + std::to_string(inHeight);
}

bool NonEmpty(const char* inValue) { return inValue != nullptr && *inValue != '\0'; }

}  // namespace

PictureStore::PictureStore(fs::path inFolder, std::string inProgramKey)
    : m_Folder(std::move(inFolder)), m_ProgramKey(std::move(inProgramKey)) {}

PictureStore::~PictureStore() {
  std::vector<std::shared_ptr<Task>> saves;
  {
    std::lock_guard lock(m_SavesMutex);
    saves.swap(m_Saves);
  }
  // A store not started yet is written here; one being written is waited for.
  for (const std::shared_ptr<Task>& save : saves) save->Wait();
}

void PictureStore::SaveInBackground(std::string_view inName, int inHeight, const Image& inImage) const {
  auto task = JobPool::Shared().Submit(
      [this, name = std::string(inName), inHeight, image = inImage] { Save(name, inHeight, image); });
  std::lock_guard lock(m_SavesMutex);
  std::erase_if(m_Saves, [](const std::shared_ptr<Task>& inSave) { return inSave->Done(); });
  m_Saves.push_back(std::move(task));
}

fs::path PictureStore::FileFor(std::string_view inName, int inHeight) const {
  if (inName.empty() || inHeight <= 0 || m_Folder.empty()) return {};
  for (const char c : inName) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!plain) return {};
  }
  // Pictures taller than kLargeHeight follow the display's height (a backdrop), which changes as a
  // window is resized: one file a name holds the latest of them, so resizing cannot fill the folder.
  const std::string size = inHeight > kLargeHeight ? std::string("large") : std::to_string(inHeight);
  return m_Folder / (std::string(inName) + '-' + size + ".pic");
}

std::optional<Image> PictureStore::Load(std::string_view inName, int inHeight) const {
  const fs::path file = FileFor(inName, inHeight);
  if (file.empty()) return std::nullopt;
  // Opened without blocking and taken only when it is a regular file: a pipe or a device left in
  // the cache folder is no picture, and the picture is painted again instead.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const auto readAt = [fd](void* outData, size_t inBytes, off_t inOffset) {
    auto* at = static_cast<char*>(outData);
    while (inBytes > 0) {
      const ssize_t got = ::pread(fd, at, inBytes, inOffset);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      at += got;
      inOffset += got;
      inBytes -= static_cast<size_t>(got);
    }
    return true;
  };
  const std::streamoff length = info.st_size;
  // Larger than the largest picture with its header: not one of ours.
  constexpr std::streamoff kMaxLength = static_cast<std::streamoff>(kMaxSide) * kMaxSide * 4 + kMaxKey + 64;
  if (length <= 0 || length > kMaxLength) return std::nullopt;
  // The header first (magic, key, size, checksum), then the pixels straight into the picture: a
  // large picture is read once, not read and copied.
  const size_t headerMax = std::min(static_cast<size_t>(length), sizeof(kMagic) + 4 + size_t{kMaxKey} + 16);
  std::vector<uint8_t> header(headerMax);
  if (!readAt(header.data(), headerMax, 0)) return std::nullopt;
  if (header.size() < sizeof(kMagic) || std::memcmp(header.data(), kMagic, sizeof(kMagic)) != 0) return std::nullopt;
  Reader r{header, sizeof(kMagic)};
  uint32_t keyLength = 0;
  if (!r.U32(keyLength) || keyLength > kMaxKey || !r.Has(keyLength)) return std::nullopt;
  const std::string key(reinterpret_cast<const char*>(header.data() + r.at), keyLength);
  r.at += keyLength;
  if (key != RecordKey(m_ProgramKey, inName, inHeight)) return std::nullopt;
  uint32_t width = 0, height = 0;
  uint64_t sum = 0;
  if (!r.U32(width) || !r.U32(height) || !r.U64(sum)) return std::nullopt;
  if (width == 0 || width > kMaxSide || height != static_cast<uint32_t>(inHeight)) return std::nullopt;
  const size_t pixelBytes = static_cast<size_t>(width) * height * sizeof(Rgba8);
  // Exactly the pixels and nothing more: a file cut short or grown is not trusted.
  if (static_cast<size_t>(length) - r.at != pixelBytes) return std::nullopt;
  Image image(static_cast<int>(width), static_cast<int>(height));
  auto* pixels = reinterpret_cast<uint8_t*>(image.Data());
  if (!readAt(pixels, pixelBytes, static_cast<off_t>(r.at))) return std::nullopt;
  if (Checksum(pixels, pixelBytes) != sum) return std::nullopt;
  return image;
}

bool PictureStore::Save(std::string_view inName, int inHeight, const Image& inImage) const {
  const fs::path file = FileFor(inName, inHeight);
  if (file.empty() || inImage.Empty() || inImage.Height() != inHeight) return false;
  const std::string key = RecordKey(m_ProgramKey, inName, inHeight);
  const size_t pixelBytes = static_cast<size_t>(inImage.Width()) * static_cast<size_t>(inImage.Height()) * sizeof(Rgba8);
  const auto* pixels = reinterpret_cast<const uint8_t*>(inImage.Data());
  std::vector<uint8_t> out;
  out.reserve(sizeof(kMagic) + 4 + key.size() + 16 + pixelBytes);
  out.insert(out.end(), kMagic, kMagic + sizeof(kMagic));
  PutU32(out, static_cast<uint32_t>(key.size()));
  out.insert(out.end(), key.begin(), key.end());
  PutU32(out, static_cast<uint32_t>(inImage.Width()));
  PutU32(out, static_cast<uint32_t>(inImage.Height()));
  PutU64(out, Checksum(pixels, pixelBytes));
  out.insert(out.end(), pixels, pixels + pixelBytes);

  std::error_code ec;
  fs::create_directories(m_Folder, ec);
  // Written under a temporary name of this write's own (two runs or two workers writing the same
  // picture never mix bytes) and renamed into place; anything but a regular file at the name (a
  // pipe, a device, a folder) is left alone, and the picture is simply painted again next time.
  return OutputFile::WriteWhole(file, std::string_view(reinterpret_cast<const char*>(out.data()), out.size()), nullptr);
}

fs::path PictureStore::UserFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); NonEmpty(xdg) && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "tiltopia" / "pictures";
  }
  if (const char* home = std::getenv("HOME"); NonEmpty(home)) return fs::path(home) / ".cache" / "tiltopia" / "pictures";
  return {};
}

bool PictureStore::EnabledFor(bool inHeadless) {
  if (const char* value = std::getenv("TILTOPIA_ART_CACHE"); NonEmpty(value)) return std::string_view(value) != "0";
  return !inHeadless;
}

std::string PictureStore::ThisProgramKey() {
  std::string key = "tiltopia " TILTOPIA_VERSION;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto size = fs::file_size(exe, ec);
    const auto time = fs::last_write_time(exe, ec);
    if (!ec) {
      key += ' ' + std::to_string(size) + ' ' + std::to_string(static_cast<long long>(time.time_since_epoch().count()));
    }
  }
  return key;
}

}  // namespace tt
