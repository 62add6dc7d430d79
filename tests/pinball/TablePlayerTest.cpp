// A short run of the pinball player: the real table played by both styles on a phone and in the
// 3:4 play area of a landscape or square display, upright and held a little turned. No ball ever comes to rest on the table
// outside the launcher's lane, and the play sends balls up the table.
#include <gtest/gtest.h>

#include <string>

#include "tools/pinball_player/TablePlayer.h"

namespace tiltopia::tools {
namespace {

TEST(TablePlayer, NoBallEverRestsOnTheTable) {
  struct Case {
    int width, height;
    PlayStyle style;
    float tilt;
  };
  for (const Case c : {Case{1080, 1920, PlayStyle::Mash, 0.f}, Case{1080, 1920, PlayStyle::Timed, 0.f},
                       Case{1920, 1080, PlayStyle::Timed, 0.f}, Case{1920, 1080, PlayStyle::Mash, 0.f},
                       Case{1200, 1200, PlayStyle::Mash, 10.f}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << StyleName(c.style) << " tilt " << c.tilt);
    PlayOptions options;
    options.width = c.width;
    options.height = c.height;
    options.style = c.style;
    options.tiltDegrees = c.tilt;
    options.seconds = 45.0;
    options.seed = 7;
    PlayReport report;
    std::string error;
    ASSERT_TRUE(PlayTable(options, report, error)) << error;
    EXPECT_GT(report.presses, 0);
    EXPECT_GT(report.sentUp, 0) << "the bats should send balls up the table";
    EXPECT_EQ(report.leftTable, 0) << "a press in the flipper band took the view off the table";
    for (const Rest& rest : report.rests) {
      ADD_FAILURE() << "a ball rested at (" << rest.x << ", " << rest.y << ") at " << rest.time << " s";
    }
  }
}

}  // namespace
}  // namespace tiltopia::tools
