// The shell's screens over the port titles that start their program
// themselves: START in play opens the pause menu over the frozen picture,
// and the held menu's frames follow its cursor (its texts and pictures come
// from the menu system the title opens at start-up; without them only the
// dim overlay and the window's outline were drawn, every frame the same).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "whole_runs.h"

namespace {

using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = testsupport::kBin + "/../disc";

std::vector<uint32_t> Dumped(const Scratch& s, int v) { return testsupport::DumpedFrame(s.dir + "/frames", v); }

TEST(PortScreens, AHeldPauseMenusFramesFollowItsCursor) {
  const struct {
    const char* module;
    const char* start;  // the start confirmation's new game
  } cases[] = {
      {"larch", "@200\n3 start\n@300\n3 cross\n"},
      {"juniper", "@200\n3 start\n@260\n3 cross\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    Scratch s;
    // START at 500; the cursor down at 560 and 580, then left alone.
    std::ofstream(s.dir + "/input.txt") << c.start << "@500\n3 start\n@560\n3 down\n@580\n3 down\n";
    const testsupport::ShellResult r = testsupport::RunShell(
        Quoted(testsupport::kBin + "/" + c.module) + " --headless --disc " + Quoted(kDisc) + " --memstick " +
            s.Arg("ms") + " --input " + s.Arg("input.txt") + " --frames 640 --dump " + s.Arg("frames") +
            " --dump-every 10",
        s.dir + "/stderr.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<uint32_t> before = Dumped(s, 480), open = Dumped(s, 540), first = Dumped(s, 570),
                                second = Dumped(s, 600), held = Dumped(s, 630);
    EXPECT_NE(before, open) << "the menu over the game";
    EXPECT_NE(open, first) << "the cursor's first step";
    EXPECT_NE(first, second) << "the cursor's second step";
    EXPECT_EQ(second, held) << "a held menu stays as it is";
  }
}

}  // namespace
