// The pinball table through the automation interface: the app runs the real play scene headless, a
// script pans to the table, holds and lets go of the flippers and plays for a minute, and the
// state dumps show the start ball, the flippers' angles and every ball still on the table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "content/DumpFields.h"
#include "engine/settings/Prefs.h"
#include "engine/settings/SettingsStore.h"
#include "engine/random/Random.h"

namespace tiltopia::app {
namespace {

class TableScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("tiltopia-pinball-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Path(const std::string& inName) const { return (dir / inName).string(); }
  static std::string Read(const std::string& inPath) {
    std::ifstream in(inPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int Run(const std::string& inScript, double inSeconds) {
    std::ofstream(Path("script.txt")) << inScript;
    Options o;
    o.headless = true;
    o.seconds = inSeconds;
    o.displayWidth = 1080;
    o.displayHeight = 1920;
    o.prefsFile = Path("prefs.txt");
    o.scriptFile = Path("script.txt");
    tt::Random::Seed(1);
    tt::Prefs::Open(o.prefsFile);
    App app(o);
    app.SetDumpHooks({content::WriteGameState, content::WriteObjectState});
    const int status = app.Run();
    tt::Prefs::Close();
    return status;
  }
  /// Where the table is in the row of screens, read from the dump of a short run.
  int TableIndex() {
    const std::string first = Path("first.json");
    EXPECT_EQ(Run("0.1 dump " + first + "\n", 0.2), 0);
    std::smatch m;
    const std::string dump = Read(first);
    const std::regex entry(R"re(\{"index":(\d+),"name":"Pinball")re");
    return std::regex_search(dump, m, entry) ? std::stoi(m[1]) : -1;
  }
  /// The script lines that pan from the first screen to the table, one tap on the right arrow a
  /// screen, 0.7 s apart; the table wakes at the last tap, returned in outArrival.
  static std::string ToTable(int inIndex, double& outArrival) {
    std::string s;
    for (int i = 0; i < inIndex; ++i) s += std::to_string(0.2 + 0.7 * i) + " tap @RightArrow\n";
    outArrival = 0.2 + 0.7 * (inIndex - 1);
    return s;
  }
  static std::string At(double inT) { return std::to_string(inT); }
  /// The table screen's entry of "screens" in a dump: how many balls it lists.
  int TableBalls(const std::string& inDump) const {
    std::smatch m;
    const std::regex entry(R"re("name":"Pinball","active":(true|false),"active_balls":(\d+))re");
    return std::regex_search(inDump, m, entry) ? std::stoi(m[2]) : -1;
  }
  struct FlipperState {
    std::string name;
    float angle = 0.f;
    bool pressed = false;
  };
  static std::vector<FlipperState> Flippers(const std::string& inDump) {
    std::vector<FlipperState> out;
    const std::regex one(R"re(\{"name":"(\w+)","angle":(-?[0-9.e+-]+),"pressed":(true|false)\})re");
    for (auto it = std::sregex_iterator(inDump.begin(), inDump.end(), one); it != std::sregex_iterator(); ++it) {
      out.push_back({(*it)[1], std::stof((*it)[2]), (*it)[3] == "true"});
    }
    return out;
  }

  std::filesystem::path dir;
};

TEST_F(TableScriptTest, TheStartBallAndAHeldFlipperAsTheDumpsShowThem) {
  const int index = TableIndex();
  ASSERT_GE(index, 1);
  double t = 0;
  const std::string pan = ToTable(index, t);
  const std::string script = pan +
                             At(t + 0.9) + " dump " + Path("early.json") + "\n" +
                             At(t + 1.15) + " dump " + Path("ball.json") + "\n" +
                             At(t + 2.0) + " touch-down 1 300 1650\n" +
                             At(t + 2.3) + " dump " + Path("held.json") + "\n" +
                             At(t + 2.5) + " touch-up 1\n" +
                             At(t + 2.9) + " dump " + Path("let-go.json") + "\n";
  ASSERT_EQ(Run(script, t + 3.0), 0);
  EXPECT_EQ(TableBalls(Read(Path("early.json"))), 0);
  const std::string ball = Read(Path("ball.json"));
  EXPECT_EQ(TableBalls(ball), 1);
  EXPECT_NE(ball.find("\"kind\":\"Ball\",\"screen\":" + std::to_string(index) +
                      ",\"object_type\":\"Ball\",\"ball_color\":\"Reflective\""),
            std::string::npos);
  EXPECT_NE(ball.find(R"("pinball":{"theme":0,"diamonds_active":0,"diamonds_lit":0,"blinkers_lit":0,"next_multiball":3,"level_index":0,"flippers":[)"),
            std::string::npos)
      << ball;

  const std::vector<FlipperState> held = Flippers(Read(Path("held.json")));
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].name, "LeftFlipper");
  EXPECT_TRUE(held[0].pressed);
  EXPECT_NEAR(held[0].angle, 30.f, 1.5f);
  EXPECT_FALSE(held[1].pressed);
  EXPECT_NEAR(held[1].angle, 30.f, 1.5f);  // the right bat rests tip down
  const std::vector<FlipperState> free = Flippers(Read(Path("let-go.json")));
  ASSERT_EQ(free.size(), 2u);
  EXPECT_FALSE(free[0].pressed);
  EXPECT_NEAR(free[0].angle, -30.f, 1.5f);
}

TEST_F(TableScriptTest, AMinuteOfFlipperPlayKeepsTheBallsOnTheTable) {
  const int index = TableIndex();
  ASSERT_GE(index, 1);
  double arrival = 0;
  std::string script = ToTable(index, arrival);
  // Left and right in turn, quick strikes with now and then a long hold, for a minute; a dump every
  // ten seconds.
  for (int i = 0; i < 120; ++i) {
    const double t = arrival + 1.0 + 0.5 * i;
    const bool left = (i / 3) % 2 == 0;
    const double hold = i % 7 == 0 ? 0.4 : 0.12;
    script += std::to_string(t) + " touch-down 1 " + (left ? "300" : "780") + " 1650\n";
    script += std::to_string(t + hold) + " touch-up 1\n";
    if (i % 20 == 19) script += std::to_string(t + 0.45) + " dump " + Path("play" + std::to_string(i / 20) + ".json") + "\n";
  }
  ASSERT_EQ(Run(script, arrival + 61.5), 0);
  const std::regex ball("\"position\":\\[(-?[0-9.e+-]+),(-?[0-9.e+-]+),(-?[0-9.e+-]+)\\][^{}]*?\"kind\":\"Ball\",\"screen\":" +
                        std::to_string(index));
  for (int d = 0; d < 6; ++d) {
    SCOPED_TRACE(d);
    const std::string dump = Read(Path("play" + std::to_string(d) + ".json"));
    EXPECT_GE(TableBalls(dump), 1);
    int seen = 0;
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), ball); it != std::sregex_iterator(); ++it) {
      ++seen;
      // Screens stand 80 units apart; the table's walls hold balls within 38.4 of its middle and
      // the display's height (68.3 units either side).
      const float x = std::stof((*it)[1]) - 80.f * static_cast<float>(index), y = std::stof((*it)[2]), z = std::stof((*it)[3]) - 500.f;
      EXPECT_LT(std::fabs(x), 38.4f) << x;
      EXPECT_LT(std::fabs(y), 68.5f) << y;
      EXPECT_LT(std::fabs(z), 5.f) << z;
    }
    EXPECT_EQ(seen, TableBalls(dump));
  }
}

}  // namespace
}  // namespace tiltopia::app
