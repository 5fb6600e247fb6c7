// The keep's lord and the bird men in a whole-module run: the test module
// birch_keep brings two bird men to the first player of a one-player game
// on the demo disc, played by our player, and the lord once the screen
// locks at a wave, whom the player beats; two runs play the same frames,
// and a contact sheet keeps six of them (BIRCH_GOLDEN_UPDATE=1 rewrites
// it).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Scratch;

// The lord falls some 8100 frames in and the round is won after its lie.
constexpr int kFrames = 8600;

TEST(BirchKeepModule, BirdMenAndTheKeepsLordFightThePlayer) {
  Scratch s;
  testsupport::ShellResult runs[2];
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i) {
    const std::string k = std::to_string(i);
    fs::create_directories(s.dir + "/ms" + k);
    fs::create_directories(s.dir + "/frames" + k);
    threads.emplace_back([&, i, k] {
      runs[i] = testsupport::RunShell(testsupport::Quoted(kTestBin + "/birch_keep") + " --headless --disc " +
                                          testsupport::Quoted(kBin + "/../disc") + " --memstick " + s.Arg("ms" + k) +
                                          " --frames " + std::to_string(kFrames) + " --frame-hash --log - --dump " +
                                          s.Arg("frames" + k) + " --dump-every 100",
                                      s.dir + "/stderr" + k + ".txt");
    });
  }
  for (std::thread& t : threads) t.join();
  for (const testsupport::ShellResult& r : runs) ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testsupport::FrameHashes(runs[0].out), testsupport::FrameHashes(runs[1].out)) << "two runs differ";
  int birds = 0, lord = 0, open = 0, blow = 0, hit = 0, vitality = 0, down = 0, won = 0;
  for (const std::string& l : testsupport::Lines(runs[0].out, "keep test:")) {
    std::sscanf(l.c_str(), "birds at %d", &birds);
    std::sscanf(l.c_str(), "lord at %d", &lord);
    std::sscanf(l.c_str(), "lord open at %d", &open);
    std::sscanf(l.c_str(), "blow at %d", &blow);
    std::sscanf(l.c_str(), "lord hit at %d, vitality %d", &hit, &vitality);
    std::sscanf(l.c_str(), "lord down at %d", &down);
    std::sscanf(l.c_str(), "round won at %d", &won);
  }
  ASSERT_GT(birds, 0) << runs[0].out;
  EXPECT_GT(lord, birds) << "the lord comes once the screen locks";
  EXPECT_GT(open, lord) << "it walks in from its wait";
  EXPECT_GT(blow, open) << "with its heavy blow";
  EXPECT_GT(hit, open) << "and the player strikes it";
  EXPECT_LT(vitality, 360);
  EXPECT_GT(down, hit) << "the player beats it (left with 40)";
  EXPECT_GT(won, down + 180) << "the round is won after its lie";
  // The sheet: the bird men flying in and perched, the lord come in with a
  // bird man, the fight, its fall under the stage-clear texts, and the
  // round won.
  std::vector<std::string> frames;
  for (int f : {2500, 2800, 5300, 6000, 8200, 8400}) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", f);
    frames.push_back(s.dir + "/frames0" + name);
  }
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, frames, 0, s.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/birch_keep_sheet.png", "BIRCH_GOLDEN_UPDATE",
                                  "the bird men or the lord look different");
}

}  // namespace
