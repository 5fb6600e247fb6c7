// Whole runs of damson_fighters with characters 6 and 7 on their own code:
// DAMSON character 6 against DAMSON character 7, then ASPEN character 7
// against NORMAL character 7. Two headless runs give the same frames; found
// from the module's lines a frame: side 1's shot, burst, teleport, slide and
// dive; side 0's command throw, hold, punch-pair and kick-pair moves with
// their path effects, its victory and its companion's arrival; the two 7s'
// shots and bursts on the shared shot words. A contact sheet of the steps
// matches its golden (DAMSON_GOLDEN_UPDATE=1 rewrites it; the sheet is left
// in build/run/damson_fighters_c6_c7/ to look at).
#include <gtest/gtest.h>

#include <string>

#include "fighters_run_lines.h"

namespace {

using testsupport::Scratch;

constexpr int kFrames = 3000, kDumpEvery = 10;

using fightersrun::First;
using fightersrun::FrameLine;
using fightersrun::Parse;
using fightersrun::RunLines;

TEST(DamsonFighters, CharactersSixAndSevenThrowHoldShootBurstTeleportAndArrive) {
  Scratch s("fighters_c6_c7");
  const std::string lines = fightersrun::RunTwice(s, "round 6 2 7 2\nround 7 1 7 0\n", kFrames, kDumpEvery);
  ASSERT_FALSE(lines.empty());
  const RunLines r = Parse(lines);
  ASSERT_FALSE(r.lines.empty());

  // Side 1 (character 7): the shot move's shot, the burst move's burst, the
  // teleport, the slide and the dive (attack kind 2).
  const int shot = First(r, 0, 0, [](const FrameLine& l) { return l.side[1].r1 == 6 && l.side[1].move == 0 && l.side[1].shot; });
  ASSERT_GE(shot, 0);
  EXPECT_GE(First(r, 0, shot, [](const FrameLine& l) { return l.side[0].r1 == 7; }), 0) << "the shot hits";
  const int burst = First(r, 0, shot, [](const FrameLine& l) { return l.side[1].r1 == 6 && l.side[1].move == 1 && l.side[1].shot; });
  ASSERT_GE(burst, 0);
  const int teleport = First(r, 0, burst, [](const FrameLine& l) { return l.side[1].r1 == 6 && l.side[1].move == 2; });
  ASSERT_GE(teleport, 0);
  EXPECT_GE(First(r, 0, teleport, [](const FrameLine& l) { return l.side[1].r1 == 6 && l.side[1].r2 == 3; }), 0)
      << "it reappears";
  const int slide = First(r, 0, teleport, [](const FrameLine& l) {
    return l.side[1].r1 == 5 && l.side[1].kind == 1 && l.side[1].seq % 2 == 1;
  });
  ASSERT_GE(slide, 0);
  const int dive = First(r, 0, slide, [](const FrameLine& l) { return l.side[1].r1 == 5 && l.side[1].kind == 2; });
  ASSERT_GE(dive, 0);

  // Side 0 (character 6): the command throw (state 6 with no path effect)
  // throws side 1; the hold (standing punch sequence 5) bites; the
  // two-button moves leave their path effects.
  const int command = First(r, 0, dive, [](const FrameLine& l) { return l.side[0].r1 == 6; });
  ASSERT_GE(command, 0);
  EXPECT_GE(First(r, 0, command, [](const FrameLine& l) { return l.side[1].r1 == 10; }), 0);
  const int hold = First(r, 0, command, [](const FrameLine& l) { return l.side[0].r1 == 5 && l.side[0].seq == 5; });
  ASSERT_GE(hold, 0);
  int before = 0, after = 0;
  for (const FrameLine& l : r.lines) {
    if (l.round != 0) continue;
    if (l.frame == hold) before = l.side[1].vitality;
    if (l.frame > hold && l.side[0].r1 == 5) after = l.side[1].vitality;
  }
  EXPECT_LT(after, before) << "the hold's bites";
  const int pair = First(r, 0, hold + 1, [](const FrameLine& l) { return l.side[0].r1 == 6 && l.paths > 0; });
  ASSERT_GE(pair, 0);
  const int pair_end = First(r, 0, pair, [](const FrameLine& l) { return l.side[0].r1 != 6; });
  const int kick_pair = First(r, 0, pair_end, [](const FrameLine& l) { return l.side[0].r1 == 6 && l.paths > 0; });
  EXPECT_GE(kick_pair, 0);
  // The knock-out, the victory and the companion.
  const int out = First(r, 0, pair, [](const FrameLine& l) { return l.side[1].r0 == 2; });
  ASSERT_GE(out, 0);
  EXPECT_GE(First(r, 0, out, [](const FrameLine& l) { return l.side[0].r1 == 8; }), 0);
  EXPECT_GT(r.arrival, out);

  // Round 1: two 7s fire at once and burst at once.
  const int shots = First(r, 1, 0, [](const FrameLine& l) {
    return l.side[0].shot && l.side[1].shot && l.side[0].move == 0 && l.side[1].move == 0;
  });
  ASSERT_GE(shots, 0);
  EXPECT_GE(First(r, 1, shots, [](const FrameLine& l) {
              return l.side[0].shot && l.side[1].shot && l.side[0].move == 1 && l.side[1].move == 1;
            }),
            0);

  // The contact sheet of the steps.
  fightersrun::MarksSheet(r, s, "damson_fighters_c6_c7", 5, "damson_fighters_c6_c7_sheet.png", "characters 6 and 7 look different", kDumpEvery);
}

}  // namespace
