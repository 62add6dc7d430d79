#pragma once
// Whether this machine has a graphics device the program may use. Without one every OpenGL is a
// software rasteriser, so a window is best shown through its own surface, and the slow set-up of an
// OpenGL renderer only to find that out (a tenth of a second on a processor-only machine) is skipped.
#include <filesystem>

namespace tt {

/// True when inDevices (normally "/dev") holds a graphics device node this process may open for
/// reading and writing: a DRM render node or card ("dri/renderD*", "dri/card*"), or a vendor
/// driver's own node ("nvidia0" and up).
bool HasGraphicsDevice(const std::filesystem::path& inDevices = "/dev");

}  // namespace tt
