// Whole-module runs of CEDAR's final stage on the tests' disc: the hero
// walks into the boss's arena firing and wears the type-73 boss down; its
// destruction starts the stage-end scatter and controller, and the ending
// comes once the controller sees him stand on a carrier: once standing on
// the collapsing bridge's links, once on one of the boss's platforms, and
// once put in the air as the boss falls, the pad taken only after he has
// landed. Headless each the same in two runs; a golden image of the
// scatter's first wave and a golden contact sheet of the scatter.
//
// CEDAR_GOLDEN_UPDATE=1 rewrites the golden image from the current run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "titles/cedar/tests/stage_runs.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Scratch;

using cedarrun::F;
using cedarrun::kStartGame;
using cedarrun::RunDriven;

// The arena: the driver's stage step at frame 700 of the attract loop; the
// stage's opening; in to x 246, then standing with the shot's button held.
constexpr int kOpening = 260, kArena = F(700), kFrames = F(4700);
const std::string kInput = kStartGame + cedarrun::At(400) + std::to_string(228 + kOpening) + " right\n" + cedarrun::Firing(5000);

struct EndingLine {
  int frame = 0, stands = 0, air = 0, taken = 0, signal = 0, done = 0, end = 0, platform = 0;
};
std::vector<EndingLine> EndingLines(const std::string& out) {
  std::vector<EndingLine> v;
  for (const std::string& l : Lines(out, "ending")) {
    EndingLine e;
    if (std::sscanf(l.c_str(), "%d stands=%d air=%d taken=%d signal=%d done=%d end=%d platform=%d", &e.frame, &e.stands,
                    &e.air, &e.taken, &e.signal, &e.done, &e.end, &e.platform) == 8)
      v.push_back(e);
  }
  return v;
}
// The first frame of the boss's destruction, from its "boss" lines.
int Destroyed(const std::string& out) {
  for (const std::string& l : Lines(out, "boss")) {
    int frame = 0, destroyed = 0;
    if (std::sscanf(l.c_str(), "%d parts=%*d turn=%*d volleys=%*d core=%*d phase=%*d destroyed=%d", &frame, &destroyed) ==
            2 &&
        destroyed != 0)
      return frame;
  }
  return 0;
}

// A run: the arena, the boss and ending printed every frame, `more` of the
// driver's lines besides.
std::string Play(const Scratch& s, const std::string& more) {
  std::ofstream(s.dir + "/input.txt") << kInput;
  std::string drive = "0 " + std::to_string(kArena) + " stage 9\n";
  for (int f = kArena; f < kFrames; ++f) drive += "0 " + std::to_string(f) + " boss\n0 " + std::to_string(f) + " ending\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive + more;
  return RunDriven(s, "--frames " + std::to_string(kFrames) + " --frame-hash --input " + s.Arg("input.txt"));
}

// The first frame the pad is taken, and whether he stood then.
const EndingLine* Taken(const std::vector<EndingLine>& v) {
  const auto t = std::find_if(v.begin(), v.end(), [](const EndingLine& e) { return e.taken != 0; });
  return t == v.end() ? nullptr : &*t;
}

TEST(CedarFinalStage, TheEndingComesOnceTheHeroStandsOnABridgeLinkABossPlatformOrAfterHisFall) {
  Scratch s;
  const std::string link = Play(s, "");
  const int destroyed = Destroyed(link);
  ASSERT_GT(destroyed, 0);
  struct Case {
    const char* name;
    std::string more;  // the driver's lines the frame before the destruction
    bool platform, fell;
  };
  const std::string before = "0 " + std::to_string(destroyed - 1);
  const Case cases[] = {{"on a bridge link", "", false, false},
                        {"on a boss platform", before + " onplatform\n", true, true},
                        {"in the air at the boss's fall", before + " place 246 200\n", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(s.dir + "/ms");
    std::filesystem::create_directories(s.dir + "/ms");
    const std::string out = c.more.empty() ? link : Play(s, c.more);
    EXPECT_EQ(Destroyed(out), destroyed);
    const std::vector<EndingLine> ending = EndingLines(out);
    const EndingLine* taken = Taken(ending);
    ASSERT_NE(taken, nullptr);
    // The controller takes the pad on the frame it sees him stand on a
    // carrier (the landing's frame, his air state cleared the next), not
    // before.
    EXPECT_GT(taken->frame, destroyed);
    EXPECT_EQ(taken->stands, 1);
    EXPECT_EQ(taken->platform, c.platform ? 1 : 0);
    bool in_air = false;
    for (const EndingLine& e : ending)
      if (e.frame > destroyed && e.frame < taken->frame) in_air = in_air || (e.stands == 0 && e.air != 0);
    EXPECT_EQ(in_air, c.fell);
    // The scatter's last piece raises the end signal; the closing task's
    // end, then the stage's end.
    const auto signal = std::find_if(ending.begin(), ending.end(), [](const EndingLine& e) { return e.signal != 0; });
    const auto end = std::find_if(ending.begin(), ending.end(), [](const EndingLine& e) { return e.end != 0; });
    ASSERT_NE(signal, ending.end());
    ASSERT_NE(end, ending.end());
    EXPECT_GT(signal->frame, destroyed);
    EXPECT_GT(end->frame, std::max(signal->frame, taken->frame + 60));
    EXPECT_EQ(end->done, 1);
    // Headless, the same again; on the link, with a snap of the scatter's
    // first wave flying up, 39 frames after it starts (84 after the
    // destruction), and the scatter on a contact sheet from its start to
    // its end signal in five steps.
    std::filesystem::remove_all(s.dir + "/ms");
    std::filesystem::create_directories(s.dir + "/ms");
    const int start = destroyed + 84;
    std::vector<int> steps;
    for (int k = 0; k <= 5; ++k) steps.push_back(start + (signal->frame - start) * k / 5);
    const std::map<int, int> sheet = cedarrun::SheetSnaps({{start + 39 + 20, 1}}, steps, 2);
    EXPECT_EQ(FrameHashes(out), FrameHashes(Play(s, c.more.empty() ? cedarrun::SnapLines(sheet, 1) : c.more)));
    if (c.more.empty()) {
      cedarrun::CheckSnap(s, 1, "cedar_scatter");
      cedarrun::CheckHalfSheet(cedarrun::ReadSnaps(s, sheet), "cedar_scatter_sheet", 4);
    }
  }
}

}  // namespace
