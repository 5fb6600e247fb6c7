// Whole runs of damson_fighters with characters 10 and 11 on their own code:
// DAMSON character 10 against ASPEN character 11, ASPEN 10 against DAMSON
// 11, then NORMAL 10 against NORMAL 11. Two headless runs give the same
// frames; found from the module's lines a frame: side 0's punch and kick
// rushes, power punch, throw and victory with its pieces; side 1's bounding
// rush, dive attack, back hop (each version's command) and throw; the
// NORMAL sides start nothing. A contact sheet of the steps matches its
// golden (DAMSON_GOLDEN_UPDATE=1 rewrites it; the sheet is left in
// build/run/damson_fighters_c10_c11/ to look at).
#include <gtest/gtest.h>

#include <string>

#include "fighters_run_lines.h"

namespace {

using testsupport::Scratch;

constexpr int kFrames = 6000, kDumpEvery = 10;

using fightersrun::First;
using fightersrun::FrameLine;
using fightersrun::Parse;
using fightersrun::RunLines;

TEST(DamsonFighters, CharactersTenAndElevenRushLungeThrowDiveHopAndPose) {
  Scratch s("fighters_c10_c11");
  const std::string lines = fightersrun::RunTwice(s, "round 10 2 11 1\nround 10 1 11 2\nround 10 0 11 0\n", kFrames, kDumpEvery);
  ASSERT_FALSE(lines.empty());
  const RunLines r = Parse(lines);
  ASSERT_FALSE(r.lines.empty());

  for (int round : {0, 1}) {
    // Side 0 (character 10): the throw (standing punch sequence 5), the
    // punch rush, the kick rush, the power punch.
    const int grip = First(r, round, 0, [](const FrameLine& l) { return l.side[0].r1 == 5 && l.side[0].seq == 5; });
    ASSERT_GE(grip, 0) << round;
    int at = grip;
    for (int move : {0, 1, 2}) {
      at = First(r, round, at, [&](const FrameLine& l) { return l.side[0].r1 == 6 && l.side[0].move == move; });
      ASSERT_GE(at, 0) << "round " << round << " command " << move;
    }
    // Side 1 (character 11): the bounding rush, the dive attack reaching its
    // dive (step 1 on the edge path), the back hop, the throw.
    at = First(r, round, at, [](const FrameLine& l) { return l.side[1].r1 == 6 && l.side[1].move == 0; });
    ASSERT_GE(at, 0) << round;
    at = First(r, round, at, [](const FrameLine& l) { return l.side[1].r1 == 6 && l.side[1].move == 1 && l.side[1].r2 == 1; });
    ASSERT_GE(at, 0) << round;
    at = First(r, round, at, [](const FrameLine& l) { return l.side[1].r1 == 6 && l.side[1].move == 2; });
    ASSERT_GE(at, 0) << round;
    at = First(r, round, at, [](const FrameLine& l) { return l.side[1].r1 == 5 && l.side[1].seq >= 3; });
    ASSERT_GE(at, 0) << round;
    // The knock-out and character 10's victory.
    const int out = First(r, round, at, [](const FrameLine& l) { return l.side[1].r0 == 2; });
    ASSERT_GE(out, 0) << round;
    EXPECT_GE(First(r, round, out, [](const FrameLine& l) { return l.side[0].r1 == 8; }), 0) << round;
  }
  EXPECT_GE(First(r, 0, 0, [](const FrameLine& l) { return l.pieces == 2; }), 0) << "the victory's pieces";
  // NORMAL 10 and 11 start nothing.
  EXPECT_EQ(First(r, 2, 0, [](const FrameLine& l) {
              return l.side[0].r1 == 5 || l.side[0].r1 == 6 || l.side[1].r1 == 5 || l.side[1].r1 == 6;
            }),
            -1);

  // The contact sheet of the steps.
  fightersrun::MarksSheet(r, s, "damson_fighters_c10_c11", 6, "damson_fighters_c10_c11_sheet.png", "characters 10 and 11 look different", kDumpEvery);
}

}  // namespace
