// The character select's flow with its cursors: one player settles at
// once, players who want one character go through the roulette and the
// losers choose again, the third player gets the last character, and the
// countdown runs out into time up.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

constexpr uint32_t kPorts[3] = {kIoPort1, kIoPort2, kIoPort3};

// What a run of the select showed, frame by frame.
struct SelectRun {
  int settled_first = -1;   // frame at which a slot was first settled
  int end_wait_over = -1;   // frame at which the 120-frame wait ended
  int ended = -1;           // frame at which the game flow moved on
  std::vector<int> roulettes;            // frames at which a roulette began
  std::vector<std::vector<int>> moves;   // per roulette: frames of its moves and, last, its winner
  std::vector<uint8_t> seconds;          // every value the countdown took
  bool gave_last = false;                // a cursor was given the last character (state 8)
  uint8_t candidates_at_start = 0;       // candidates of the first roulette
  uint32_t clock_cells[2] = {};          // the countdown's cells when time ran out
};

// A joined player's buttons: `rights` presses of right from frame 4 on, then
// attack pressed every 16 frames from `confirm_from` (never when 0), which
// confirms again whenever the cursor asks for a new choice.
struct Pad {
  uint32_t rights;
  int confirm_from;
};

uint32_t Buttons(const Pad& pad, int frame) {
  if (frame >= 4 && frame < 4 + 4 * int(pad.rights) && (frame - 4) % 4 == 0) return 0x01;
  if (pad.confirm_from != 0 && frame >= pad.confirm_from && (frame - pad.confirm_from) % 16 == 0) return 0x10;
  return 0;
}

// Set by the flow's task when a cursor was given the last character (its
// state 8 lasts until the cursors' task runs).
bool g_gave_last = false;

SelectRun RunSelect(uint8_t joined, const std::vector<Pad>& pads, int frames) {
  FreshBoard();
  for (uint8_t& c : BirchSelectedChars) c = 0xEE;
  g_gave_last = false;
  wr16(A5(kFlowState), 2);
  wr8(A5(kPlayersIn), joined);
  wr8(A5(kPlayerCount), uint8_t(__builtin_popcount(joined)));
  wr8(A5(kGameKind), 2);
  for (uint32_t port : kPorts) BirchIoPage[port] = 0xFF;
  SelectRun run;
  uint32_t last_highlight = 0, last_sub = 0;
  RunKernel(
      [] {
        CreateBody<2>([] {
          while (rd16(A5(kFlowState)) == 2) {
            birch_flow_substate_dispatch();
            for (uint32_t n = 0; n < 3; ++n)
              if (rd8(PlayerRecord(n) + 2) == 8) g_gave_last = true;
            birch_sleep(1);
          }
        });
      },
      frames, [&](int frame) {
        for (uint32_t n = 0, k = 0; n < 3; ++n)
          if ((joined >> n) & 1) BirchIoPage[kPorts[n]] = uint8_t(~Buttons(pads[k++], frame + 1));
        const uint32_t sub = rd16(A5(kFlowSubState));
        if (rd16(A5(kFlowState)) != 2) {
          if (run.ended < 0) run.ended = frame;
          return;
        }
        if (run.settled_first < 0 && (BirchSelectedChars[0] < 3 || BirchSelectedChars[1] < 3 ||
                                      BirchSelectedChars[2] < 3))
          run.settled_first = frame;
        if (sub == 8 && rd16(A5(kFlowWord3)) == 2 && run.end_wait_over < 0) run.end_wait_over = frame;
        if (sub == 6 && last_sub != 6) {
          run.roulettes.push_back(frame);
          run.moves.emplace_back();
          if (run.roulettes.size() == 1) run.candidates_at_start = uint8_t(birch_select.last + 1);
          last_highlight = birch_select.highlight;
        } else if (sub == 6 && birch_select.highlight != last_highlight) {
          run.moves.back().push_back(frame);
          last_highlight = birch_select.highlight;
        } else if (last_sub == 6 && sub != 6) {
          run.moves.back().push_back(-frame);  // the winner, as a negative frame
        }
        last_sub = sub;
        if (birch_select.frames != 0 && (run.seconds.empty() || run.seconds.back() != birch_select.seconds)) run.seconds.push_back(birch_select.seconds);
        if (birch_select.time_up != 0 && run.clock_cells[0] == 0) {
          run.clock_cells[0] = rd32(TextCell(30, 8));
          run.clock_cells[1] = rd32(TextCell(32, 8));
        }
        run.gave_last = g_gave_last;
      });
  return run;
}

// Every joined slot holds a character, all different.
void ExpectDistinct(uint8_t joined) {
  std::set<uint8_t> chars;
  for (uint32_t n = 0; n < 3; ++n) {
    if (((joined >> n) & 1) == 0) {
      EXPECT_EQ(BirchSelectedChars[n], 255) << n;
      continue;
    }
    EXPECT_LT(BirchSelectedChars[n], 3) << n;
    chars.insert(BirchSelectedChars[n]);
  }
  EXPECT_EQ(chars.size(), size_t(__builtin_popcount(joined)));
}

// The moves of a roulette: the script's periods, then 0-2 more at 32 and
// the winner 32 frames after the last move.
void ExpectRoulette(int begun, const std::vector<int>& moves, const std::vector<int>& periods) {
  ASSERT_GE(moves.size(), periods.size() + 1);
  int at = begun;
  for (size_t i = 0; i < periods.size(); ++i) {
    EXPECT_EQ(moves[i] - at, periods[i]) << "move " << i;
    at = moves[i];
  }
  const size_t extra = moves.size() - periods.size() - 1;
  EXPECT_LE(extra, 2u);
  for (size_t i = periods.size(); i < moves.size(); ++i) {
    const int frame = moves[i] < 0 ? -moves[i] : moves[i];
    EXPECT_EQ(frame - at, 32) << "move " << i;
    at = frame;
  }
  EXPECT_LT(moves.back(), 0) << "the roulette ends with a winner";
}

std::vector<int> Periods(std::initializer_list<std::pair<int, int>> records) {
  std::vector<int> v;
  for (auto [period, steps] : records) v.insert(v.end(), size_t(steps), period);
  return v;
}

TEST(BirchSelectFlow, OnePlayerSettlesOnConfirmAndTheFlowEnds120FramesLater) {
  for (uint32_t rights : {0u, 2u}) {
    const SelectRun run = RunSelect(1, {{rights, 20}}, 300);
    // The press of frame 20 reaches the cursor with the next frame's input,
    // and the flow settles in the frame after the cursor's confirm.
    EXPECT_EQ(run.settled_first, 22) << rights;
    EXPECT_EQ(BirchSelectedChars[0], rights) << rights;
    EXPECT_EQ(run.end_wait_over - run.settled_first, 120) << rights;
    EXPECT_GT(run.ended, run.end_wait_over);
    EXPECT_TRUE(run.roulettes.empty());
    ExpectDistinct(1);
    // The credit task's slot went with the select's, and the cursors' task.
    EXPECT_EQ(birch_task_slot(3).state, kBirchTaskFree);
  }
}

TEST(BirchSelectFlow, PlayersOnOneCharacterGoThroughTheRoulette) {
  struct Case {
    const char* name;
    uint8_t joined;
    std::vector<Pad> pads;
    uint32_t first_candidates;
    size_t roulettes;
    bool gave_last;
  };
  const Case cases[] = {
      // Different characters settle at once.
      {"two apart", 3, {{0, 20}, {1, 24}}, 0, 0, false},
      {"three apart", 7, {{0, 20}, {1, 24}, {2, 28}}, 0, 0, false},
      // Two on one: the loser chooses again among the two left.
      {"two on one", 5, {{1, 20}, {1, 24}}, 2, 1, false},
      // Two of three on one: the third settles, the pair's loser gets the
      // last character.
      {"two of three", 7, {{2, 20}, {0, 24}, {2, 28}}, 2, 1, true},
      // Three on one: the two losers choose again, clash on the first free
      // character, a second roulette of two, and the third gets the last.
      {"three on one", 7, {{1, 20}, {1, 24}, {1, 28}}, 3, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SelectRun run = RunSelect(c.joined, c.pads, 900);
    EXPECT_GT(run.ended, 0);
    ExpectDistinct(c.joined);
    ASSERT_EQ(run.roulettes.size(), c.roulettes);
    EXPECT_EQ(run.gave_last, c.gave_last);
    if (c.roulettes == 0) continue;
    EXPECT_EQ(run.candidates_at_start, c.first_candidates);
    const bool three = c.first_candidates == 3;
    ExpectRoulette(run.roulettes[0], run.moves[0], three ? Periods({{4, 8}, {8, 2}, {16, 2}})
                                                         : Periods({{4, 12}, {8, 2}, {16, 2}}));
    if (c.roulettes == 2) ExpectRoulette(run.roulettes[1], run.moves[1], Periods({{4, 12}, {8, 2}, {16, 2}}));
  }
}

TEST(BirchSelectFlow, TheCountdownRunsOutIntoTimeUpUndrawn) {
  // Nobody confirms: the clock shows 15 down to 0, the step below 0 sets
  // time up, and the cursors then confirm by themselves.
  const SelectRun run = RunSelect(6, {{0, 0}, {0, 0}}, 1600);
  std::vector<uint8_t> expected;
  for (int s = 15; s >= 0; --s) expected.push_back(uint8_t((s / 10) << 4 | (s % 10)));
  expected.push_back(0x99);
  EXPECT_EQ(run.seconds, expected);
  // Time up leaves the clock's last picture, 00.
  const uint32_t zero = run.clock_cells[0];
  EXPECT_NE(zero, 0u);
  EXPECT_EQ(run.clock_cells[1], zero);
  // Both cursors were on the first character: a roulette settles them.
  EXPECT_EQ(run.roulettes.size(), 1u);
  EXPECT_GT(run.ended, 0);
  ExpectDistinct(6);
}

}  // namespace
