// Finding a graphics device, in a stand-in device folder: which nodes mean there is one.
#include "engine/render/GraphicsDevice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps test runs that go on at the same time apart.
struct DeviceFolder {
  fs::path root;
  explicit DeviceFolder(const std::string& inName) : root(fs::temp_directory_path() / ("tt-devices-" + inName + "-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~DeviceFolder() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Node(const std::string& inRelative) {
    fs::create_directories((root / inRelative).parent_path());
    // Nodes are ordinary files holding one zero byte, so here a node can count only by its name
    // and by whether it opens.
    std::ofstream(root / inRelative).put('\0');
  }
};

struct Case {
  const char* name;
  std::initializer_list<const char*> nodes;
  bool hasDevice;
};

TEST(GraphicsDeviceTest, NodesThatMeanAGraphicsDevice) {
  const Case cases[] = {
      {"empty", {}, false},
      {"render_node", {"dri/renderD128"}, true},
      {"card_only", {"dri/card0"}, true},
      {"dri_without_nodes", {"dri/by-path/pci-0000:00:02.0-card"}, false},
      {"vendor_card", {"nvidiactl", "nvidia0"}, true},
      {"vendor_control_only", {"nvidiactl", "nvidia-modeset", "nvidia-uvm"}, false},
      {"unrelated", {"null", "tty0", "input/event0"}, false},
  };
  for (const Case& c : cases) {
    // A new folder for each row, so nvidia0 from the vendor_card row cannot make
    // vendor_control_only pass as a device.
    DeviceFolder folder(c.name);
    for (const char* node : c.nodes) folder.Node(node);
    EXPECT_EQ(tt::HasGraphicsDevice(folder.root), c.hasDevice) << c.name;
  }
}

TEST(GraphicsDeviceTest, AMissingFolderMeansNone) {
  EXPECT_FALSE(tt::HasGraphicsDevice(fs::temp_directory_path() / "tt-no-such-device-folder"));
}

TEST(GraphicsDeviceTest, ANodeThisProcessMayNotOpenDoesNotCount) {
  // Root bypasses permission bits, so the locked node would open and the expectation would fail.
  if (::geteuid() == 0) GTEST_SKIP() << "root may open any node";
  DeviceFolder folder("locked");
  folder.Node("dri/renderD128");
  // Taking every permission away leaves the name matching, so the result depends on opening the
  // node alone.
  fs::permissions(folder.root / "dri/renderD128", fs::perms::none);
  EXPECT_FALSE(tt::HasGraphicsDevice(folder.root));
}

}  // namespace
