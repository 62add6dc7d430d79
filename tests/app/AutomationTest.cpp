// The automation interface end to end: the app runs headless on a small scene, a script taps a
// button, drags a slider, tilts the device and asks for dumps, and the dumps show the effects.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"

namespace tiltopia::app {
namespace {

// Counts what reaches the world: touches seen and the tilt read.
struct WorldProbe : tt::Behaviour {
  // Counts frames in which the world sees a touch, not touches: one finger held for three frames
  // adds three. It is static because the test reads it after the app and its scene are gone.
  static inline int touchFrames = 0;
  static inline tt::Vec3 lastTilt{};
  void Update() override {
    // Reads the world's view of input, so a touch that a widget has taken must already be missing
    // from this count.
    if (tt::Input::touchCount() > 0) ++touchFrames;
    lastTilt = tt::Input::acceleration();
  }
};

// What the widget callbacks report. The members are static so that the captureless lambdas in the
// scene builder can reach them, and so that they outlive the App, which RunScript destroys before
// it returns.
struct Counters {
  static inline int clicks = 0;
  static inline int dragEnds = 0;
  static inline float lastValue = -1.f;
};

void BuildAutomationScene(tt::Scene& s) {
  s.CreateObject("Main Camera")->AddComponent<tt::Camera>()->orthographicSize = 10.f;
  // A world object under the button: a touch on the button must not reach it.
  tt::GameObject* target = s.CreateObject("Target");
  // The box spans x from -17 to 23 and y from -16 to 24, while the camera shows 20 units by 10 on
  // the 1000 by 2000 display, so the target fills far more than the view. The same position is
  // looked for in the second dump.
  target->GetTransform().SetLocalPosition({3.f, 4.f, 20.f});
  target->AddComponent<tt::BoxCollider>()->SetSize({40.f, 40.f, 1.f});
  target->AddComponent<WorldProbe>();

  tt::GameObject* go = s.CreateObject("Go");
  auto* button = go->AddComponent<tt::Button>();
  // On the 1000 by 2000 display the button is centred at pixel 250, 1000 and spans x from 150 to
  // 350.
  button->anchor = {0.25f, 0.5f};
  button->size = {200.f, 200.f};
  button->onClick.Add([] { ++Counters::clicks; });

  tt::GameObject* question = s.CreateObject("Question");
  auto* label = question->AddComponent<tt::Label>();
  // The anchor is a share of the display and marks the widget's centre: 500, 200 here. Half of 600
  // by 100 taken off gives the corner 200, 150 that the dump test expects.
  label->anchor = {0.5f, 0.1f};
  label->size = {600.f, 100.f};
  label->text = "3 x 4 = ?";

  tt::GameObject* volume = s.CreateObject("Volume");
  auto* slider = volume->AddComponent<tt::Slider>();
  // Centred at 500, 1600 and 800 wide, the slider spans x from 100 to 900. The script's drag from
  // 120 to 880 at height 1600 depends on this layout.
  slider->anchor = {0.5f, 0.8f};
  slider->size = {800.f, 80.f};
  slider->onValueChanged.Add([](float v) { Counters::lastValue = v; });
  slider->onDragEnd.Add([] { ++Counters::dragEnds; });
}

class AutomationTest : public ::testing::Test {
 protected:
  // The counters are static and keep their values from one test to the next in a process, so they
  // are put back here before each test.
  void SetUp() override {
    tt::SceneRegistry::Register("AutomationTest", BuildAutomationScene);
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown deletes whole.
    dir = std::filesystem::temp_directory_path() / ("tiltopia-automation-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Counters::clicks = Counters::dragEnds = 0;
    Counters::lastValue = -1.f;
    WorldProbe::touchFrames = 0;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Write(const std::string& inName, const std::string& inText) {
    const std::string path = (dir / inName).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the app opens the script.
    std::ofstream(path) << inText;
    return path;
  }
  static std::string Read(const std::string& inPath) {
    // Binary mode keeps the picture's bytes as they are. A file that cannot be opened gives an
    // empty string, not an error, so callers have to check for that themselves.
    std::ifstream in(inPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Runs one complete app on the test scene and returns its exit status: 0 for a full run, 2 when
  // a script command fails. inSeconds must reach past the last command, as 1.2 does for a dump at
  // 1.0.
  int RunScript(const std::string& inScript, double inSeconds, const std::string& inDump = {}) {
    Options o;
    o.headless = true;
    o.sceneName = "AutomationTest";
    o.seconds = inSeconds;
    o.displayWidth = 1000;
    o.displayHeight = 2000;
    o.scriptFile = Write("script.txt", inScript);
    o.dumpFile = inDump;
    // The generator is shared by the process. Without a fresh seed a second run would carry on
    // where the first one stopped, and the dumps could differ.
    tt::Random::Seed(7);
    App app(o);
    return app.Run();
  }

  std::filesystem::path dir;
};

TEST_F(AutomationTest, ScriptTapsDragsTiltsAndTheDumpsShowIt) {
  const std::string before = (dir / "before.json").string();
  const std::string after = (dir / "after.json").string();
  const std::string shot = (dir / "shot.png").string();
  const std::string script =
      "# tap the button by name, drag the slider from its left end to its right end, tilt\n"
      "0.1 dump " + before + "\n"
      "0.2 tap @Go\n"
      "0.5 touch-down 1 120 1600\n"
      "0.6 touch-move 1 500 1600\n"
      "0.7 touch-move 1 880 1600\n"
      "0.8 touch-up 1\n"
      "0.9 tilt 0.5 -0.5 0\n"
      "0.95 screenshot " + shot + "\n"
      "1.0 dump " + after + "\n";
  ASSERT_EQ(RunScript(script, 1.2), 0);
  EXPECT_EQ(Counters::clicks, 1);
  EXPECT_EQ(Counters::dragEnds, 1);
  // A plain share of the width would give (880 - 100) / 800 = 0.975, outside this tolerance, so
  // the slider has to reach its full value before the edge of its rectangle.
  EXPECT_NEAR(Counters::lastValue, 1.f, 0.02f);
  EXPECT_EQ(WorldProbe::touchFrames, 0) << "touches on widgets reached the world";
  EXPECT_FLOAT_EQ(WorldProbe::lastTilt.x, 0.5f);

  // Headless frames are drawn only when a picture is asked for: the screenshot is a whole frame of
  // the display's size (PNG header: width and height, big-endian, at bytes 16 to 23).
  const std::string png = Read(shot);
  // Must stop the test on a short or missing file: the header bytes up to index 23 are read below,
  // and substr(1, 3) throws on an empty string.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Each byte goes through unsigned char because plain char may be signed. Width 1000 is stored as
  // 00 00 03 E8, and E8 would otherwise turn negative; read properly it is 3 * 256 + 232.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 1000u);
  EXPECT_EQ(be32(20), 2000u);

  const std::string a = Read(before), b = Read(after);
  EXPECT_NE(a.find("\"display\":[1000,2000]"), std::string::npos) << a;
  EXPECT_NE(a.find("\"name\":\"Volume\",\"kind\":\"slider\""), std::string::npos) << a;
  EXPECT_NE(a.find("\"value\":0}"), std::string::npos) << a;
  EXPECT_NE(a.find("\"name\":\"Question\",\"kind\":\"label\",\"rect\":[200,150,600,100],\"text\":\"3 x 4 = ?\"}"),
            std::string::npos)
      << a;
  EXPECT_NE(b.find("\"value\":1}"), std::string::npos) << b;
  EXPECT_NE(b.find("\"name\":\"Target\",\"tag\":\"Untagged\",\"layer\":0,\"position\":[3,4,20]"), std::string::npos) << b;
  EXPECT_NE(b.find("\"components\":[\"BoxCollider\",\"WorldProbe\"]"), std::string::npos) << b;
}

// Covers a widget tap, a world touch and a tilt. The held finger at 500, 1000 is clear of all
// three widgets, since the button ends at x 350.
TEST_F(AutomationTest, IdenticalRunsGiveIdenticalDumps) {
  const std::string script = "0.2 tap @Go\n0.3 touch-down 4 500 1000\n0.6 touch-up 4\n0.7 tilt 0 0 -1\n";
  const std::string first = (dir / "first.json").string(), second = (dir / "second.json").string();
  ASSERT_EQ(RunScript(script, 1.0, first), 0);
  ASSERT_EQ(RunScript(script, 1.0, second), 0);
  EXPECT_EQ(Read(first), Read(second));
  // Two missing files would also compare equal, as two empty strings, so the dump must be shown to
  // exist.
  EXPECT_FALSE(Read(first).empty());
}

TEST_F(AutomationTest, ANameWithNothingActiveStopsTheRunNamingTheLine) {
  // Capturing has to start before the run and end before the checks, so that their own output is
  // not swallowed.
  testing::internal::CaptureStderr();
  const int status = RunScript("0.1 log hello\n0.2 tap @Nobody\n", 1.0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("script.txt:2: nothing named \"Nobody\" is active"), std::string::npos) << err;
  EXPECT_NE(err.find("hello"), std::string::npos) << err;
}

}  // namespace
}  // namespace tiltopia::app
