// The general (enemy type 14) in a whole module: the test module
// birch_general takes a credited game, played by our player, to the
// seventh stage's last round, whose event brings the general in the
// saddle. Its entrance waits for the scroll, it fights
// mounted, dismounts below 240 and fights on foot, climbs back onto its
// mount with two new props, and is beaten, which wins and ends the round;
// two runs alike, and a contact sheet of the demo disc's pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kBin;
using testsupport::Scratch;

constexpr int kFrames = 8000;  // the round ends some 7000 frames in

testsupport::ShellResult RunGeneral(Scratch& s, const std::string& ms, const std::string& disc, const std::string& more) {
  return testsupport::RunShell(testsupport::Quoted(testsupport::kTestBin + "/birch_general") + " --headless --disc " +
                                   testsupport::Quoted(kBin + "/../" + disc) + " --memstick " + s.Arg(ms) +
                                   " --frames " + std::to_string(kFrames) + " --log - " + more,
                               s.dir + "/stderr_" + ms + ".txt");
}

// The blank (and the scroll where it says one) of each of the watcher's
// lines.
struct Seen {
  int at = 0, scroll = 0, props = -1;
};
std::map<std::string, Seen> Events(const std::string& out) {
  std::map<std::string, Seen> events;
  for (const std::string& line : testsupport::Lines(out, "general test:")) {
    const size_t at = line.find(" at ");
    if (at == std::string::npos) continue;
    Seen s;
    const char* rest = line.c_str() + at + 4;
    if (std::sscanf(rest, "%d, scroll %d", &s.at, &s.scroll) < 1) continue;
    std::sscanf(rest, "%*d, new props %d", &s.props);
    events[line.substr(0, at)] = s;
  }
  return events;
}

TEST(BirchGeneralRun, MountedEntranceDismountClimbBackAndDefeat) {
  Scratch s;
  const testsupport::ShellResult a = RunGeneral(s, "ms", "test_disc", "--frame-hash");
  const testsupport::ShellResult b = RunGeneral(s, "ms2", "test_disc", "--frame-hash");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  std::map<std::string, Seen> e = Events(a.out);
  for (const char* what : {"spawned", "shown", "rears", "fights", "dismounts", "on foot", "climbs back", "defeated",
                           "round won", "round ends"})
    ASSERT_EQ(e.count(what), 1u) << what << "\n" << a.out;
  // Drawn from 1534 on (on the screen a little later, as the scroll brings
  // X 1984 in), rearing from 1662.
  EXPECT_GE(e["shown"].scroll, 1534);
  EXPECT_LT(e["shown"].scroll, 1662);
  EXPECT_GE(e["rears"].scroll, 1662);
  EXPECT_LT(e["rears"].scroll, 1680);
  EXPECT_LT(e["rears"].at, e["fights"].at);
  EXPECT_LT(e["fights"].at, e["dismounts"].at);
  EXPECT_LT(e["dismounts"].at, e["on foot"].at);
  EXPECT_LT(e["on foot"].at, e["climbs back"].at);
  EXPECT_EQ(e["climbs back"].props, 2);
  EXPECT_LT(e["climbs back"].at, e["defeated"].at);
  EXPECT_LT(e["defeated"].at, e["round won"].at);
  EXPECT_LT(e["round won"].at, e["round ends"].at);
  EXPECT_EQ(a.out.find("outside its table"), std::string::npos) << a.out;

  // The demo disc's pictures: standing in the saddle, rearing, fighting
  // mounted, the dismount, on foot, and the entrance again after the climb.
  fs::create_directories(s.dir + "/frames");
  const testsupport::ShellResult d =
      RunGeneral(s, "ms3", "disc", "--dump " + s.Arg("frames") + " --dump-every 10");
  ASSERT_EQ(d.status, 0) << d.err;
  e = Events(d.out);
  ASSERT_EQ(e.count("climbs back"), 1u) << d.out;
  auto frame = [&](int blank) {
    char name[32];
    std::snprintf(name, sizeof name, "/frames/frame_%06d.png", (blank + 9) / 10 * 10);
    return s.dir + name;
  };
  const std::vector<std::string> frames = {frame(e["shown"].at + 30),   frame(e["rears"].at + 40),
                                           frame(e["fights"].at + 100), frame(e["dismounts"].at + 120),
                                           frame(e["on foot"].at + 60), frame(e["climbs back"].at + 30)};
  for (const std::string& f : frames) ASSERT_TRUE(fs::exists(f)) << f;
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, frames, 0, s.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/birch_general_sheet.png",
                                  "BIRCH_GOLDEN_UPDATE", "the general's sheet changed");
}

}  // namespace
