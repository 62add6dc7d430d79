// One-axis setters and the developer settings asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "ui/CheatManager.h"
#include "ui/Utils.h"

namespace tiltopia {
namespace {

// Checks small helpers without starting the game: setters that change one axis of a transform or
// the alpha of a colour, the developer settings read from a text asset, and the rule for which
// asset names may be loaded. The settings tests write a real file into a temporary folder, point
// the resource loader at it and count the errors logged while it is read.
TEST(UtilsTest, OneAxisSettersKeepTheOtherTwoAxes) {
  tt::Scene scene("t");
  tt::GameObject* parent = scene.CreateObject("p");
  tt::GameObject* child = scene.CreateObject("c", parent);
  parent->GetTransform().SetLocalPosition({100, 0, 0});
  tt::Transform& t = child->GetTransform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalScale({4, 5, 6});
  t.SetLocalEulerAngles({10, 20, 30});

  // The parent stands at x = 100, so world x 7 becomes local x 7 - 100 = -93.
  Utils::SetPositionX(t, 7);  // world x
  EXPECT_FLOAT_EQ(t.Position().x, 7);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, -93);
  EXPECT_FLOAT_EQ(t.LocalPosition().y, 2);
  Utils::SetLocalPositionY(t, 9);
  EXPECT_EQ(t.LocalPosition(), (tt::Vec3{-93, 9, 3}));
  Utils::SetLocalPositionZ(t, -1);
  EXPECT_EQ(t.LocalPosition(), (tt::Vec3{-93, 9, -1}));
  Utils::SetLocalScaleY(t, 1);
  EXPECT_EQ(t.LocalScale(), (tt::Vec3{4, 1, 6}));
  Utils::SetLocalRotationZ(t, 90);
  const tt::Vec3 e = t.LocalEulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 90, 1e-3);
  Utils::SetRotationZ(t, 45);
  EXPECT_NEAR(t.EulerAngles().z, 45, 1e-3);

  const tt::Color c = Utils::SetAlphaColor({0.1f, 0.2f, 0.3f, 1.f}, 0.25f);
  EXPECT_EQ(c, (tt::Color{0.1f, 0.2f, 0.3f, 0.25f}));
}

class CheatManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("tiltopia-cheat-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    tt::Resources::SetAssetFolder(folder);
    CheatManager::ResetForTest();
    tt::Log::SetQuiet(true);
    // Adds 1 for a message at error level and 0 for others. The sink holds this, so TearDown has
    // to detach it before the fixture goes away.
    tt::Log::SetSink([this](tt::LogLevel l, std::string_view) { errors += l == tt::LogLevel::Error; });
  }
  void TearDown() override {
    tt::Log::SetSink({});
    tt::Log::SetQuiet(false);
    CheatManager::ResetForTest();
    std::filesystem::remove_all(folder);
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // settings are read.
  void Write(const std::string& text) { std::ofstream(folder / "CheatManager.asset") << text; }
  std::filesystem::path folder;
  int errors = 0;
};

TEST_F(CheatManagerTest, ReadsShowDebuggerAndDefaultsToOff) {
  struct Case {
    const char* text;  // null: no asset at all
    bool show;
    int errors;
  };
  // A missing or empty asset is normal and logs nothing, while text that can't be understood logs
  // one error; all of them leave the debugger off. Comment lines and other keys are passed over,
  // and "True" counts as true.
  const Case cases[] = {
      {nullptr, false, 0},
      {"ShowDebugger: true\n", true, 0},
      {"# dev\nOther: 3\nShowDebugger: True", true, 0},
      {"ShowDebugger: false\n", false, 0},
      {"ShowDebugger: maybe\n", false, 1},
      {"\x01\x02garbage", false, 1},
      {"", false, 0},
  };
  for (const Case& k : cases) {
    // Drops the settings loaded for the case before, so that Instance() reads this case's file.
    CheatManager::ResetForTest();
    errors = 0;
    std::filesystem::remove(folder / "CheatManager.asset");
    if (k.text != nullptr) Write(k.text);
    EXPECT_EQ(CheatManager::Instance().ShowDebugger, k.show) << (k.text ? k.text : "(missing)");
    EXPECT_EQ(errors, k.errors) << (k.text ? k.text : "(missing)");
  }
}

TEST(ResourcesTest, RefusesNamesThatCouldLeaveTheAssetFolder) {
  // A separator is refused wherever it stands: "a/b" would stay inside the folder, yet it is no
  // plain name.
  for (const char* bad : {"", "../etc/passwd", "a/b", "..", "a\\b", "x\n"}) {
    EXPECT_FALSE(tt::Resources::IsPlainName(bad)) << bad;
    EXPECT_FALSE(tt::Resources::LoadText(bad).has_value()) << bad;
  }
  EXPECT_TRUE(tt::Resources::IsPlainName("CheatManager"));
}

}  // namespace
}  // namespace tiltopia
