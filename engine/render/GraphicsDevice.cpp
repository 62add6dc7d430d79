/*
 * Decides by listing folders, first the DRM nodes under dri and then the device folder itself, and
 * stops at the first node whose name matches and which this process may read and write. A folder
 * that is missing or can't be listed sets the error code, which ends that loop as if the folder
 * were empty.
 */
#include "engine/render/GraphicsDevice.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace tt {

namespace {

bool Usable(const std::filesystem::path& inNode) { return ::access(inNode.c_str(), R_OK | W_OK) == 0; }

bool StartsWith(const std::string& inText, const char* inPrefix) { return inText.rfind(inPrefix, 0) == 0; }

}  // namespace

bool HasGraphicsDevice(const std::filesystem::path& inDevices) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(inDevices / "dri", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if ((StartsWith(name, "renderD") || StartsWith(name, "card")) && Usable(it->path())) return true;
  }
  ec.clear();
  for (std::filesystem::directory_iterator it(inDevices, ec), end; !ec && it != end; it.increment(ec)) {
    // The length test rejects a bare "nvidia", where find_first_not_of has nothing left to search
    // and would also return npos.
    const std::string name = it->path().filename().string();
    // nvidia0, nvidia1...: not nvidiactl or nvidia-modeset, which exist without a usable card.
    if (StartsWith(name, "nvidia") && name.size() > 6 && name.find_first_not_of("0123456789", 6) == std::string::npos &&
        Usable(it->path())) {
      return true;
    }
  }
  return false;
}

}  // namespace tt
