// The monkey's invariant checks: a sound dump passes, and each way a dump can be broken is caught.
#include <gtest/gtest.h>

#include <string>

#include "tools/monkey/DumpChecker.h"
#include "tools/monkey/Json.h"

namespace monkey {
namespace {

// A small sound dump: two screens (the first shown, limit 2), one ball on it, one bubble in play of
// a pool of three, a button on a 400 x 800 display. Each case replaces one piece of it.
const std::string kScreens = R"([{"index":0,"name":"A","active":true,"active_balls":1,"max_balls":2},
                                 {"index":1,"name":"B","active":false,"active_balls":0,"max_balls":-1}])";

// Each argument is a raw JSON fragment spliced in as it stands, so a case can put in a value of
// any shape. The defaults agree with one another: the screens hold 1 + 0 balls and counted is 1,
// the bubbles are 2 pooled + 1 active = 3, and one Bubble object is listed for the active one. A
// case that changes a later argument has to repeat the earlier ones.
std::string Dump(const std::string& inScreens = kScreens,
                 const std::string& inCounted = "1", const std::string& inBubbles = R"({"pooled":2,"active":1})",
                 const std::string& inBall = R"({"name":"Red Ball","kind":"Ball","object_type":"Ball","screen":0,"position":[10,-5,500],"velocity":[1,2,3]})",
                 const std::string& inCurrent = "0", const std::string& inWidget = "[20,700,100,80]") {
  return R"({"time":1,"display":[400,800],"camera":{"position":[0,0,420],"size":51.2},"gravity":[0,-180,0],)"
         R"("widgets":[{"name":"RightArrow","kind":"button","rect":)" + inWidget + R"(}],)"
         R"("current_screen":)" + inCurrent + R"(,"screens":)" + inScreens + R"(,"bubbles":)" + inBubbles +
         R"(,"counted":)" + inCounted + R"(,"objects":[)" + inBall +
         R"(,{"name":"Bubble0","kind":"Bubble","object_type":"Bubble","screen":0,"position":[-3,20,500]}]})";
}

// Takes the checker by reference because it carries state from one dump to the next. A text that
// does not parse gives the single entry "unparsed", so a badly spliced dump cannot pass for one
// without breaks.
std::vector<std::string> Check(const std::string& inText, DumpChecker& ioChecker) {
  std::string error;
  const std::optional<Json> dump = Json::Parse(inText, error);
  EXPECT_TRUE(dump.has_value()) << error;
  return dump ? ioChecker.Check(*dump) : std::vector<std::string>{"unparsed"};
}

TEST(DumpCheckerTest, ASoundDumpPasses) {
  DumpChecker checker;
  EXPECT_EQ(Check(Dump(), checker), std::vector<std::string>{});
}

TEST(DumpCheckerTest, EachBrokenInvariantIsReported) {
  // An unfinished ball object: each case adds its position and the closing brace.
  const std::string sound = R"({"name":"Red Ball","kind":"Ball","object_type":"Ball","screen":0,)";
  struct Case {
    const char* what;
    std::string dump;
    const char* says;  // a piece of the message
  };
  // Where one change would upset a second rule, the case keeps the other numbers in step. Over the
  // limit, 3 balls stand against a limit of 2 and counted is raised to 3 too. The lost bubble
  // makes 1 + 1 = 2 instead of 3, while the bubble that is not awake keeps the sum, 1 + 2 = 3,
  // with only one Bubble object listed. The button starts at 350 and is 100 wide, so it ends at
  // 450 on a display of 400.
  const Case cases[] = {
      {"a position that is not a number", Dump(kScreens, "1", R"({"pooled":2,"active":1})", sound + R"("position":[null,0,500]})"),
       "not a number"},
      {"a ball past the wall", Dump(kScreens, "1", R"({"pooled":2,"active":1})", sound + R"("position":[50,0,500]})"),
       "outside the walls"},
      {"a ball below the floor", Dump(kScreens, "1", R"({"pooled":2,"active":1})", sound + R"("position":[0,-70,500]})"),
       "outside the walls"},
      {"a ball behind the slab", Dump(kScreens, "1", R"({"pooled":2,"active":1})", sound + R"("position":[0,0,530]})"),
       "outside the walls"},
      {"a ball listed on another screen",
       Dump(kScreens, "1", R"({"pooled":2,"active":1})",
            R"({"name":"Red Ball","kind":"Ball","object_type":"Ball","screen":1,"position":[0,0,500]})"),
       "listed on screen 1"},
      {"over the screen's limit",
       Dump(R"([{"index":0,"name":"A","active":true,"active_balls":3,"max_balls":2}])", "3"), "over its limit"},
      {"the game and the screens disagree", Dump(kScreens, "2"), "the screens 1"},
      {"bubbles lost from the pool", Dump(kScreens, "1", R"({"pooled":1,"active":1})"), "not the 3 of the pool"},
      {"a bubble in play that is not awake", Dump(kScreens, "1", R"({"pooled":1,"active":2})"), "bubble objects awake"},
      {"no such current screen", Dump(kScreens, "1", R"({"pooled":2,"active":1})", sound + R"("position":[0,0,500]})", "7"),
       "names no screen"},
      {"a button off the display",
       Dump(kScreens, "1", R"({"pooled":2,"active":1})", sound + R"("position":[0,0,500]})", "0", "[350,700,100,80]"),
       "not on the display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new checker for each case, so nothing remembered from the case before can cause or hide a
    // break.
    DumpChecker checker;
    Check(Dump(), checker);  // the run's first dump sets the pool's size
    const std::vector<std::string> breaks = Check(c.dump, checker);
    // Fatal, because breaks.front() below needs at least one entry.
    ASSERT_FALSE(breaks.empty());
    bool found = false;
    // Looks through all the messages: one wrong value may break several rules, and their order
    // does not matter here.
    for (const std::string& b : breaks) found = found || b.find(c.says) != std::string::npos;
    EXPECT_TRUE(found) << breaks.front();
  }
}

TEST(DumpCheckerTest, JsonReaderRejectsWhatIsNotJson) {
  // In turn: no text, an unclosed object, a missing value, a trailing comma, a missing comma, text
  // after the end, and a bare word that is no JSON literal. Each must also leave a message in
  // error.
  for (const char* text : {"", "{", R"({"a":})", R"({"a":1,})", "[1 2]", R"({"a":1} x)", "nan"}) {
    std::string error;
    EXPECT_FALSE(Json::Parse(text, error).has_value()) << text;
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  const std::optional<Json> v = Json::Parse(R"({"s":"a\"b\u0041","n":-1.5e3,"t":true,"f":false,"z":null,"l":[]})", error);
  ASSERT_TRUE(v.has_value()) << error;
  EXPECT_EQ((*v)["s"].String(), "a\"bA");
  EXPECT_EQ((*v)["n"].Number(), -1500.0);
  EXPECT_TRUE((*v)["t"].Bool());
  // The argument is the opposite of the expected answer, so false can only come from the parsed
  // value.
  EXPECT_FALSE((*v)["f"].Bool(true));
  EXPECT_TRUE((*v)["z"].IsNull());
  EXPECT_TRUE((*v)["l"].IsArray());
}

}  // namespace
}  // namespace monkey
