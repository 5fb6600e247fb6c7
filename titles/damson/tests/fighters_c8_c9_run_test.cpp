// Whole runs of damson_fighters with characters 8 and 9 on their own code:
// DAMSON character 8 against DAMSON character 9, then ASPEN character 8
// against NORMAL character 9. Two headless runs give the same frames; found
// from the module's lines a frame: side 1's upper and lower shots that hit,
// its rising punch and leaping kick; side 0's flying punch, skimming kick,
// head stomp whose rebound turns into the dive punch, throw, slide,
// knock-out and victory; NORMAL 9 starting nothing. A contact sheet of the
// steps matches its golden (DAMSON_GOLDEN_UPDATE=1 rewrites it; the sheet
// is left in build/run/damson_fighters_c8_c9/ to look at).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters_run_lines.h"

namespace {

using testsupport::Scratch;

constexpr int kFrames = 3600, kDumpEvery = 10;

using fightersrun::First;
using fightersrun::FrameLine;
using fightersrun::Parse;
using fightersrun::RunLines;

TEST(DamsonFighters, CharactersEightAndNineShootRiseLeapFlySkimStompAndThrow) {
  Scratch s("fighters_c8_c9");
  const std::string lines = fightersrun::RunTwice(s, "round 8 2 9 2\nround 8 1 9 0\n", kFrames, kDumpEvery);
  ASSERT_FALSE(lines.empty());
  const RunLines r = Parse(lines);
  ASSERT_FALSE(r.lines.empty());
  const auto moving = [](int side, int move) {
    return [side, move](const FrameLine& l) { return l.side[side].r1 == 6 && l.side[side].move == move; };
  };

  // Side 1 (character 9): each shot hits side 0; the rising punch and the
  // leaping kick.
  int from = 0;
  for (const int command : {0, 2}) {
    const int shot = First(r, 0, from, [command](const FrameLine& l) {
      return l.side[1].r1 == 6 && l.side[1].move == command && l.side[1].shot;
    });
    ASSERT_GE(shot, 0) << command;
    from = First(r, 0, shot, [](const FrameLine& l) { return l.side[0].r1 == 7; });
    EXPECT_GE(from, 0) << "shot " << command << " hits";
  }
  const int rise = First(r, 0, from, moving(1, 1));
  ASSERT_GE(rise, 0);
  EXPECT_GE(First(r, 0, rise, [](const FrameLine& l) { return l.side[0].r1 == 7; }), 0) << "the rising punch hits";
  const int leap = First(r, 0, rise, moving(1, 3));
  ASSERT_GE(leap, 0);
  EXPECT_GE(First(r, 0, leap, [](const FrameLine& l) { return l.side[1].r1 == 6 && l.side[1].r2 == 4; }), 0) << "it lands";

  // Side 0 (character 8): the flying punch's level flight, the skimming
  // kick, the stomp's rebound into the dive punch, the throw, the slide.
  const int fly = First(r, 0, leap, [](const FrameLine& l) { return l.side[0].r1 == 6 && l.side[0].move == 0 && l.side[0].r2 == 4; });
  ASSERT_GE(fly, 0);
  EXPECT_GE(First(r, 0, fly, [](const FrameLine& l) { return l.side[1].r1 == 7; }), 0) << "the flying punch hits";
  const int skim = First(r, 0, fly, [](const FrameLine& l) { return l.side[0].r1 == 6 && l.side[0].move == 1 && l.side[0].r2 == 2; });
  ASSERT_GE(skim, 0);
  const int dive = First(r, 0, skim, [](const FrameLine& l) {
    return l.side[0].r1 == 6 && l.side[0].move == 2 && l.side[0].r2 == 6 && l.side[0].r3 == 2;
  });
  ASSERT_GE(dive, 0) << "the stomp's rebound and its dive punch";
  const int thrown = First(r, 0, dive, [](const FrameLine& l) { return l.side[0].r1 == 5 && l.side[0].seq == 4 && l.side[1].r1 == 10; });
  ASSERT_GE(thrown, 0);
  const int slide = First(r, 0, thrown, [](const FrameLine& l) { return l.side[0].r1 == 5 && l.side[0].kind == 1 && l.side[0].seq == 2; });
  ASSERT_GE(slide, 0);
  const int out = First(r, 0, slide, [](const FrameLine& l) { return l.side[1].r0 == 2; });
  ASSERT_GE(out, 0);
  EXPECT_GE(First(r, 0, out, [](const FrameLine& l) { return l.side[0].r1 == 8 && l.side[0].r3 == 1; }), 0) << "the victory";

  // Round 1: ASPEN 8 flies, NORMAL 9 starts nothing and is knocked out.
  EXPECT_GE(First(r, 1, 0, [](const FrameLine& l) { return l.side[0].r1 == 6 && l.side[0].r2 == 4; }), 0);
  EXPECT_EQ(First(r, 1, 0, [](const FrameLine& l) { return l.side[1].r1 == 5 || l.side[1].r1 == 6; }), -1);
  EXPECT_GE(First(r, 1, 0, [](const FrameLine& l) { return l.side[1].r0 == 2; }), 0);

  // The contact sheet of the steps.
  fightersrun::MarksSheet(r, s, "damson_fighters_c8_c9", 7, "damson_fighters_c8_c9_sheet.png",
                          "characters 8 and 9 look different", kDumpEvery);
}

}  // namespace
