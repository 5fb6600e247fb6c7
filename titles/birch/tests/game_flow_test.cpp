// The game flow: round ends, the stage clear and its tally, the credit
// check, the demo play's states, player slots with the select and the
// starting level, the continue countdown and game over, the play clock and
// go sign, and the score and credit displays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

constexpr uint32_t kColumn = 128, kRow = 4;

uint32_t Player(uint32_t i) { return A5(kPlayers + i * kPlayerBytes); }
uint32_t Map1() { return BirchImageAddr(kScroll1Map); }
uint32_t Cell(uint32_t column, uint32_t row) { return Map1() + column * kColumn + row * kRow; }
uint32_t State() { return rd16(A5(kFlowWords)); }

// A player in play with its panel at the text layer's top left.
uint32_t InPlay(uint32_t i, uint8_t character = 0) {
  const uint32_t p = Player(i);
  wr8(p + kObjActive, 1);
  wr8(p + kPlSlot, uint8_t(i));
  wr8(p + kObjCharacter, character);
  wr32(p + kPlPanel, Map1() + 0x400 * i);
  return p;
}

// ---- Round ends and the stage clear ----------------------------------------------------------

TEST(BirchRounds, TheLastRoundOfAStageLeadsToItsClear) {
  struct Case {
    uint8_t stage, ends;
    uint32_t state;
  };
  for (const Case& c : {Case{4, 1, 16}, Case{6, 5, 14}, Case{6, 6, 16}, Case{2, 3, 14}, Case{2, 4, 16}}) {
    FreshBoard();
    wr8(A5(kStage), c.stage);
    for (int i = 0; i < c.ends; ++i) birch_round_end();
    EXPECT_EQ(State(), c.state) << int(c.stage) << " " << int(c.ends);
    EXPECT_EQ(rd16(A5(kFlowSubState)), 0);
  }
}

// A boss's fall wins a round before the stage's last: the round change
// takes the round-won byte down with the round-end byte, or the next
// round's players would walk off at once.
TEST(BirchRounds, TheRoundChangeTakesDownTheRoundWon) {
  FreshBoard();
  wr8(A5(kStage), 5);
  wr8(A5(kTallyRunning), 1);
  wr8(A5(kRoundEnded), 1);
  birch_round_end();
  ASSERT_EQ(State(), 14);
  RunKernel([] { CreateBody<2>([] { birch_next_round(); }); }, 120);
  EXPECT_EQ(State(), 8);
  EXPECT_EQ(rd8(A5(kRound)), 1);
  EXPECT_EQ(rd8(A5(kTallyRunning)), 0);
  EXPECT_EQ(rd8(A5(kRoundEnded)), 0);
}

// The clear ends with the tally's byte and the last round's exit flag
// both down: either left set holds the next stage's entries at their
// places.
void ClearEnds(uint8_t stage) {
  FreshBoard();
  wr16(A5(kFlowWords), 16);
  wr8(A5(kStage), stage);
  wr16(A5(kFlowSubState), 4);
  wr16(A5(kFlowStep), 8);
  wr8(A5(kTallyRunning), 2);
  wr8(A5(kRoundEnded), 1);
  birch_stage_clear();
  EXPECT_EQ(rd16(A5(kTallyRunning)), 0) << int(stage);
}

TEST(BirchRounds, TheLastStagesClearEndsInTheEndingWithoutASound) {
  ClearEnds(6);
  EXPECT_EQ(State(), 18);
  EXPECT_EQ(rd8(A5(kGameCleared)), 1);
  EXPECT_EQ(rd8(A5(kStage)), 0);
  EXPECT_EQ(rd16(A5(kSoundWrite)), 0);  // no request
  // Any other stage goes on to the next one's introduction.
  ClearEnds(3);
  EXPECT_EQ(State(), 6);
  EXPECT_EQ(rd8(A5(kStage)), 4);
}

// The tally of a stage 0 clear for players with these defeats (none: not
// in play), run in the game task until it has set its next step.
struct Tally {
  std::vector<uint32_t> clear_bonus;
  uint32_t record, time_bonus;
  std::vector<uint32_t> special;
};
Tally RunTally(const std::vector<int>& defeats, uint32_t clear_time, uint32_t best, uint8_t grade = 0) {
  FreshBoard();
  for (uint32_t i = 0; i < defeats.size(); ++i) {
    if (defeats[i] < 0) continue;
    const uint32_t p = InPlay(i);
    wr8(p + kPlDefeats, uint8_t(defeats[i]));
    wr8(p + kPlGrade, grade);
  }
  wr32(A5(kClearTime), clear_time);
  wr32(A5(kBestTimes), best);
  wr32(A5(kTimeLimit), 21780);
  RunKernel([] { CreateBody<2>([] { birch_tally_run(); }); }, 120);
  EXPECT_EQ(rd16(A5(kFlowStep)), 4);
  Tally t;
  for (uint32_t i = 0; i < 3; ++i) t.clear_bonus.push_back(rd32(A5(kClearBonus + 4 * i)));
  for (uint32_t i = 0; i < 3; ++i) t.special.push_back(rd32(A5(kSpecialBonus + 4 * i)));
  t.record = rd32(A5(kRecordBonus));
  t.time_bonus = rd32(A5(kTimeBonus));
  return t;
}

TEST(BirchTally, PrizesByPlaceRecordsAndTheTimeBonus) {
  struct Case {
    std::vector<int> defeats;
    std::vector<uint32_t> prizes;
  };
  // Stage 0's prizes: first 8000, second 6000, third 5000.
  const Case cases[] = {{{7, 7, -1}, {0x6000, 0x6000, 0}},
                        {{7, 3, -1}, {0x6000, 0x5000, 0}},
                        {{5, 5, 2}, {0x8000, 0x8000, 0x6000}},
                        {{-1, 30, -1}, {0, 0x5000, 0}}};
  for (const Case& c : cases) EXPECT_EQ(RunTally(c.defeats, 21000, 215999).clear_bonus, c.prizes) << c.defeats[0];
  struct Time {
    uint32_t clear, best, record, bonus;
  };
  for (const Time& t : {Time{2000, 2000, 0x2000, 0x3290}, Time{2001, 2000, 0, 0x3290}, Time{21779, 215999, 0x2000, 0},
                        Time{21720, 215999, 0x2000, 0x10}}) {
    const Tally r = RunTally({0, -1, -1}, t.clear, t.best);
    EXPECT_EQ(r.record, t.record) << t.clear;
    EXPECT_EQ(r.time_bonus, t.bonus) << t.clear;
    if (t.record != 0) {
      EXPECT_EQ(rd32(A5(kBestTimes)), t.clear);
    }
  }
  EXPECT_EQ(RunTally({0, -1, -1}, 2000, 2000, 5).special[0], 0x3000u);
}

TEST(BirchTally, TheTotalCountsInAUnitAtATimeFromItsLowestDigit) {
  FreshBoard();
  const uint32_t p = InPlay(0);
  wr32(A5(kStageTotals), 0x6130);
  std::vector<uint32_t> totals, scores;
  for (int i = 0; i < 6; ++i) {
    birch_tally_transfer();
    totals.push_back(rd32(A5(kStageTotals)));
    scores.push_back(rd32(p + kPlScore));
  }
  EXPECT_EQ(totals, (std::vector<uint32_t>{0x6120, 0x6110, 0x6100, 0x6000, 0x5000, 0x4000}));
  EXPECT_EQ(scores, (std::vector<uint32_t>{0x10, 0x20, 0x30, 0x130, 0x1130, 0x2130}));
}

TEST(BirchTally, TheGaugeFillsFiveEighthsALevel) {
  for (uint8_t level : {uint8_t(0), uint8_t(15)}) {
    FreshBoard();
    wr8(InPlay(0) + kPlLevel, level);
    birch_gauge_frame();
    for (int i = 0; i < 200; ++i) {
      cpu.d0 = 0;
      birch_gauge_step();
    }
    EXPECT_EQ(birch_sys.gauge_count[0], (level + 1) * 5);
    // The last fill drawn: eighth (count - 1) & 7 + 1 of its row.
    const uint32_t row = 21 - ((level + 1) * 5 - 1) / 8;
    EXPECT_NE(rd16(rd32(Player(0) + kPlPanel) + 12 * kColumn + row * kRow), 0x9140) << int(level);
  }
}

TEST(BirchTally, ANewPressEndsTheWaitAfterTheTallyAtOnce) {
  FreshBoard();
  InPlay(0);
  wr16(A5(kFlowWords), 16);
  wr16(A5(kFlowSubState), 2);
  wr16(A5(kFlowStep), 4);
  wr16(A5(kFlowTimer), 120);
  wr8(A5(kPlayerInputs), 0x10);  // held from before: no press
  wr8(A5(kPlayerInputs + 1), 0x10);
  for (int f = 0; f < 10; ++f) birch_stage_clear();
  EXPECT_EQ(rd16(A5(kFlowSubState)), 2);
  EXPECT_EQ(rd16(A5(kFlowTimer)), 110);
  wr8(A5(kPlayerInputs + 3), 0);
  wr8(A5(kPlayerInputs + 2), 0x20);  // player 2 presses
  birch_stage_clear();
  EXPECT_EQ(rd16(A5(kFlowSubState)), 4);
  EXPECT_EQ(rd16(A5(kFlowStep)), 0);
}

// ---- Credits and the demo play ------------------------------------------------------------------

TEST(BirchFlow, TheCreditCheckStartsOneOrTwoByTheCost) {
  struct Case {
    uint8_t double_cost, credits, start_bits, p1_attack;
    uint8_t credits_after, players;
  };
  const Case cases[] = {
      {0, 1, 2, 0, 1, 0},  // two asked for, one credit: nothing
      {0, 1, 2, 1, 0, 1},  // with player 1's press in the same frame: one player
      {0, 2, 2, 0, 0, 2},
      {1, 3, 2, 0, 3, 0},  // double cost: three credits start no two
      {1, 3, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    FreshBoard();
    RunKernel(
        [&] {
          wr8(A5(kDoubleCost), c.double_cost);
          wr8(A5(kCredits), c.credits);
          wr8(A5(kStartButtons), c.start_bits);
          wr8(A5(kPlayerInputs), c.p1_attack ? 0x10 : 0);
          birch_credit_start_check();
        },
        0);
    EXPECT_EQ(rd8(A5(kCredits)), c.credits_after) << int(c.double_cost) << int(c.credits) << int(c.start_bits);
    EXPECT_EQ(rd8(A5(kPlayerCount)), c.players) << int(c.double_cost) << int(c.credits) << int(c.start_bits);
    EXPECT_EQ(birch_task_slot(2).state != kBirchTaskFree, c.players != 0);
  }
}

TEST(BirchFlow, ADemoPlayGoesStraightToItsRoundAndKindOneHasNoPrompt) {
  for (uint8_t kind : {uint8_t(0), uint8_t(1)}) {
    FreshBoard();
    std::vector<uint32_t> states;
    bool prompt = false;
    RunKernel(
        [&] {
          birch_sys.demo_kind = kind;
          wr8(A5(kPlayerCount), 1);
          wr8(A5(kPlayersIn), 1);
          birch_create(2, birch_game_task);
        },
        40,
        [&](int) {
          if (states.empty() || states.back() != State()) states.push_back(State());
          prompt = prompt || birch_task_slot(14).state != kBirchTaskFree;
        });
    EXPECT_EQ(states, (std::vector<uint32_t>{0, 8, 10, 12})) << int(kind);
    EXPECT_EQ(prompt, kind == 0);
  }
}

// ---- Player slots, the select and the starting level ---------------------------------------

TEST(BirchSlots, AJoinerTakesEveryCreditOfHisSlotAsLives) {
  FreshBoard();
  RunKernel(
      [] {
        wr8(A5(kPlayType), 0);
        birch_sys.coin_shooter = 0;
        wr8(A5(kFreePlay), 0);
        wr8(A5(kLivesPerCredit), 3);
        wr8(A5(kCredits + 1), 4);
        cpu.a0 = InPlay(1);
        cpu.a6 = A5(kCredits + 1);
        birch_slot_enter();
      },
      0);
  EXPECT_EQ(rd8(Player(1) + kPlLives), 0x14);
  EXPECT_EQ(rd8(A5(kCredits + 1)), 0);
}

// A joiner's record is set up for play: full vitality and the panel of its
// slot in the cabinet's layout (the two-player layout puts the third
// player's panel in the middle).
TEST(BirchSlots, AJoinerStartsWithFullVitalityAndHisSlotsPanel) {
  struct Case {
    uint8_t play_type;
    uint32_t slot, panel;
  };
  for (const Case& c : {Case{0, 0, 0x408}, Case{0, 1, 0xC08}, Case{0, 2, 0x1408}, Case{1, 1, 0x1408}, Case{1, 2, 0xC08}}) {
    FreshBoard();
    wr8(A5(kPlayType), c.play_type);
    const uint32_t p = Player(c.slot);
    wr8(p + kPlSlot, uint8_t(c.slot));
    wr16(p + kPlVitality, 3);
    cpu.a0 = p;
    birch_player_obj_start();
    EXPECT_EQ(rd16(p + kPlVitality), kVitalityFull) << c.slot;
    EXPECT_EQ(rd16(p + kPlVitalityShown), kVitalityFull) << c.slot;
    EXPECT_EQ(rd16(p + 6), kVitalityFull) << "the maximum";
    EXPECT_EQ(rd32(p + kPlPanel), Map1() + c.panel) << int(c.play_type) << " " << c.slot;
  }
}

TEST(BirchSlots, EveryNewPressDropsTheContinueCountAndHoldingDoesNot) {
  FreshBoard();
  const uint32_t p = InPlay(0);
  wr32(Player(1) + kPlPanel, Map1() + 0x400);  // the other slot's panel
  wr8(A5(kPlayType), 1);
  wr8(A5(kContinuesAllowed), 1);
  wr8(p + kPlSlotState, 6);
  wr8(p + kPlSlotStep, 2);
  wr8(p + kPlCountdown, 9);
  wr8(p + kPlTick, 180);
  const uint8_t pad[] = {0x10, 0x10, 0x10, 0, 0x20, 0x20, 0, 0x10};
  std::vector<uint32_t> counts;
  uint8_t before = 0;
  RunKernel(
      [&] {
        for (uint8_t now : pad) {
          wr8(A5(kPlayerInputs), now);
          wr8(A5(kPlayerInputs + 1), before);
          birch_slots_step();
          counts.push_back(rd8(p + kPlCountdown));
          before = now;
        }
      },
      0);
  EXPECT_EQ(counts, (std::vector<uint32_t>{8, 8, 8, 8, 7, 7, 7, 6}));
}

TEST(BirchSlots, TheStartingLevelByStageAndTheThresholdsOfItsRow) {
  struct Case {
    uint8_t stage, round;
    uint16_t scroll;
    uint32_t score;
    uint8_t level, row;
    uint8_t level_after;
    uint32_t threshold;
  };
  const Case cases[] = {
      {6, 3, 0, 0, 0, 0, 9, 0x43000},     // a new player: row 9, column 9
      {4, 0, 0, 0x500, 4, 2, 6, 0x149000},  // a continuing player keeps row 2 and takes column 6
      {3, 0, 0, 0x500, 4, 2, 5, 0x113000},
      {2, 1, 1280, 0, 0, 0, 3, 0x27000},
      {2, 1, 1279, 0, 0, 0, 2, 0x23000},
      {1, 0, 1279, 0, 0, 0, 0, 0x12000},
      {7, 0, 0, 0, 0, 0, 15, 0x9999999},  // past the last stage: the table's last row
  };
  for (const Case& c : cases) {
    FreshBoard();
    const uint32_t p = InPlay(0);
    wr8(A5(kGameKind), 2);
    wr8(A5(kStage), c.stage);
    wr8(A5(kRound), c.round);
    wr16(A5(kCameraX), c.scroll);
    wr32(p + kPlScore, c.score);
    wr8(p + kPlLevel, c.level);
    wr32(p + kPlThresholdRow, Addr(kBirchLevelUpScoreTable) + 64 * c.row);
    cpu.a0 = p;
    birch_level_min();
    cpu.a0 = p;
    birch_level_thresholds();
    EXPECT_EQ(rd8(p + kPlLevel), c.level_after) << int(c.stage) << " " << c.scroll;
    EXPECT_EQ(rd32(p + kPlThreshold), c.threshold) << int(c.stage) << " " << c.scroll;
  }
  // The continuing player of the text: row 2, level 4, 80000.
  FreshBoard();
  const uint32_t p = InPlay(0);
  wr32(p + kPlScore, 0x100);
  wr8(p + kPlLevel, 4);
  wr32(p + kPlThresholdRow, Addr(kBirchLevelUpScoreTable) + 64 * 2);
  cpu.a0 = p;
  birch_level_thresholds();
  EXPECT_EQ(rd32(p + kPlThreshold), 0x80000u);
}

TEST(BirchSlots, TheChoiceSkipsTheCharactersOthersHave) {
  FreshBoard();
  wr8(A5(kPlayType), 0);
  InPlay(0, 0);
  InPlay(1, 1);
  const uint32_t p = InPlay(2, 0);
  wr8(p + kObjActive, 4);
  cpu.a0 = p;
  birch_char_make_free();
  EXPECT_EQ(rd8(p + kObjCharacter), 2);
  wr8(p + kPlSlotState, 2);
  wr8(p + kPlSlotStep, 2);
  wr8(p + kPlCountdown, 0x21);
  wr8(p + kPlTick, 60);
  RunKernel(
      [&] {
        for (uint8_t dir : {uint8_t(1), uint8_t(0), uint8_t(2)}) {
          wr8(A5(kPlayerInputs + 4), dir);
          wr8(A5(kPlayerInputs + 5), 0);
          birch_slots_step();
          EXPECT_EQ(rd8(p + kObjCharacter), 2) << int(dir);
        }
      },
      0);
}

// ---- Continue and game over -------------------------------------------------------------------

TEST(BirchContinue, ItEndsAtOnceWhileAnybodyPlaysAndShowsTheLaterOfEqualCounts) {
  FreshBoard();
  wr8(Player(0), 2);
  wr8(Player(1), 1);
  RunKernel([] { birch_create(4, birch_continue_task); }, 3);
  EXPECT_EQ(birch_task_slot(4).state, kBirchTaskFree);
  EXPECT_EQ(birch_sys.continue_state, 0);
  // Two waiting with equal counts: player 3 is shown.
  FreshBoard();
  wr8(A5(kContinuesAllowed), 1);
  for (uint32_t i : {0u, 2u}) {
    wr8(Player(i), 2);
    wr8(Player(i) + kPlSlotState, 6);
    wr8(Player(i) + kPlCountdown, 7);
  }
  RunKernel([] { birch_create(4, birch_continue_task); }, 3);
  EXPECT_EQ(birch_sys.continue_state, 2);
  EXPECT_EQ(birch_sys.continue_player, BirchHandleOf(Player(2)));
}

TEST(BirchContinue, WhenNobodyContinuesTheGameEndsAndTheAttractShowsTheRankingFirst) {
  FreshBoard();
  wr8(A5(kGameRunning), 1);
  wr8(A5(kGameKind), 2);
  wr8(Player(0), 2);
  wr8(Player(0) + kPlSlotState, 6);
  wr8(Player(0) + kPlCountdown, 0x99);
  bool game_over = false, attract = false, ranking_first = false;
  RunKernel([] { birch_create(4, birch_continue_task); }, 1200, [&](int f) {
    if (f == 5) wr8(Player(0), 0);  // the slot leaves after its name entry
    game_over = game_over || birch_task_slot(6).state != kBirchTaskFree;
    if (!attract && game_over && birch_task_slot(0).state != kBirchTaskFree) {
      attract = true;
      ranking_first = rd8(A5(kShowRanking)) == 1 && rd8(A5(kGameKind)) == 0;
    }
  });
  EXPECT_TRUE(game_over);
  EXPECT_TRUE(attract);
  EXPECT_TRUE(ranking_first);
}

// ---- Play clock and go sign ---------------------------------------------------------------------

// The play clock one frame on, as the vertical blank counts it: the
// frame byte up to 60, then a second (BCD) less; 0:00 stays.
void ClockDown() {
  const uint32_t v = rd32(A5(kPlayTime));
  if (v == 0) return;
  uint32_t frames = (v & 0xFF) + 1, seconds = (v >> 8) & 0xFF, minutes = (v >> 16) & 0xFF;
  if (frames == 60) {
    frames = 0;
    if (seconds == 0) {
      seconds = 0x59;
      minutes = (minutes & 15) ? minutes - 1 : minutes - 7;
    } else {
      seconds = (seconds & 15) ? seconds - 1 : seconds - 7;
    }
  }
  wr32(A5(kPlayTime), minutes << 16 | seconds << 8 | frames);
}

bool ClockShown() { return rd16(Cell(32, 6)) == 0x8800 + 'T'; }
bool WarningShown() { return rd16(Cell(30, 10)) == 0x94C0; }

TEST(BirchClock, ShownEveryHalfMinuteWithTheWarningAtThirtyAndTheLastTen) {
  FreshBoard();
  wr32(A5(kPlayTime), 0x010100);  // 1:01:00
  // Per frame from 1:01: shown, warning shown (either blink phase).
  std::vector<bool> shown, warning;
  for (int f = 0; f < 61 * 60 + 130; ++f) {
    wr8(A5(kGameFrameCounter), uint8_t(f));
    birch_clock_display_step();
    shown.push_back(ClockShown());
    warning.push_back(WarningShown() || (warning.size() > 15 && warning[warning.size() - 16]));
    ClockDown();
  }
  // The first frame whose seconds read s (60 for 1:00).
  auto at = [](int s) { return size_t(60 * (61 - s)); };
  EXPECT_FALSE(shown[at(60) - 1]);
  EXPECT_TRUE(shown[at(60)]);  // 1:00, for its timer of 360 (the last tick blanks)
  EXPECT_TRUE(shown[at(60) + 358]);
  EXPECT_FALSE(shown[at(60) + 359]);
  EXPECT_TRUE(shown[at(30) + 100]);  // 0:30, with the warning
  EXPECT_TRUE(warning[at(30) + 100]);
  EXPECT_FALSE(warning[at(60) + 100]);
  EXPECT_FALSE(shown[at(24) + 30]);  // 0:24 to 0:10: nothing
  EXPECT_FALSE(shown[at(11) + 30]);
  EXPECT_TRUE(shown[at(10) + 30]);  // from 0:10 on
  EXPECT_TRUE(warning[at(5)]);
  // At 0:00 message 35 stays 120 frames, then the display clears.
  EXPECT_EQ(rd32(A5(kPlayTime)), 0u);
  EXPECT_TRUE(shown[at(0) + 119]);
  EXPECT_FALSE(shown[at(0) + 120]);
  EXPECT_EQ(rd16(A5(kClockState)), 10);
}

TEST(BirchClock, TheGoSignComesAfter600StillFramesAndStays120AfterAMove) {
  FreshBoard();
  std::vector<bool> sign;  // shown in this frame's blink window
  for (int f = 0; f < 900; ++f) {
    wr8(A5(kGameFrameCounter), uint8_t(f));
    const bool moving = f >= 700;
    wr16(A5(kCameraXBefore), 0);
    wr16(A5(kCameraX), moving ? uint16_t(f) : 0);
    birch_go_sign_step();
    sign.push_back(rd16(Cell(42, 9)) == 0x9608);
  }
  bool before = false, during = false, after = false;
  for (int f = 0; f < 599; ++f) before = before || sign[size_t(f)];
  for (int f = 600; f < 700; ++f) during = during || sign[size_t(f)];
  for (int f = 832; f < 900; ++f) after = after || sign[size_t(f)];
  EXPECT_FALSE(before);
  EXPECT_TRUE(during);
  EXPECT_TRUE(sign[740]);  // still blinking within the 120 frames after the move
  EXPECT_FALSE(after);
  EXPECT_EQ(rd16(A5(kGoState)), 0);
}

// ---- Scores and credits --------------------------------------------------------------------------

std::string Digits(uint32_t column, uint32_t row, uint32_t n) {
  std::string s;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t code = rd16(Cell(column + i, row));
    s += code == kBlank1 ? ' ' : code >= 0x8800 && code <= 0x8809 ? char('0' + code - 0x8800) : '?';
  }
  return s;
}

TEST(BirchScores, DigitsSaturationTheHighScoreAndTheRandomBytes) {
  FreshBoard();
  struct Case {
    uint32_t score;
    const char* shown;
  };
  for (const Case& c : {Case{0, "       0"}, Case{0x105, "     105"}, Case{0x99999999, "99999999"}}) {
    wr32(A5(kHighScore), 0x99999999);
    wr32(Player(0) + kPlScore, c.score);
    cpu.a1 = Player(0) + kPlScore;
    cpu.a2 = Cell(4, 4);
    cpu.d6 = 26;
    birch_score_show();
    EXPECT_EQ(Digits(4, 4, 8), c.shown);
  }
  // Entry 37 (10000) on 99995000 saturates.
  wr32(Player(0) + kPlScore, 0x99995000);
  cpu.a1 = Player(0) + kPlScore;
  cpu.d0 = 37 * 4;
  birch_score_add();
  EXPECT_EQ(rd32(Player(0) + kPlScore), 0x99999999u);
  // The high score follows a greater score only in the two-player layout.
  for (uint8_t layout : {uint8_t(0), uint8_t(1)}) {
    wr8(A5(kPlayType), layout);
    wr32(A5(kHighScore), 0x1000);
    wr32(Player(0) + kPlScore, 0x2000);
    cpu.a1 = Player(0) + kPlScore;
    cpu.a2 = Cell(4, 4);
    birch_score_show();
    EXPECT_EQ(rd32(A5(kHighScore)), layout ? 0x2000u : 0x1000u);
  }
  const uint8_t* r = birch_random_table();
  EXPECT_EQ(std::vector<uint8_t>(r, r + 19), (std::vector<uint8_t>{0x33, 0x44, 0x88, 0xFF, 0x99, 0xEE, 0x22, 0x55, 0x66,
                                                                 0x11, 0xDD, 0xAA, 0xCC, 0xBB, 0x77, 0x00, 0x03, 0x34,
                                                                 0x48}));
  EXPECT_EQ(std::vector<uint8_t>(r + 248, r + 256),
            (std::vector<uint8_t>{0x16, 0xD1, 0xAD, 0xCA, 0xBC, 0x7B, 0x07, 0x30}));
}

TEST(BirchScores, ACreditByteShowsItsLowDigit) {
  FreshBoard();
  wr8(A5(kGameKind), 2);
  wr8(A5(kPlayType), 1);
  wr8(A5(kCredits), 0x12);
  birch_credit_show();
  // The credit digit 2 at column 36, row 28: its upper left cell.
  EXPECT_EQ(rd16(Cell(36, 28)), 0x8800 + 0x0B2D);
  EXPECT_EQ(rd16(Cell(37, 29)), 0x8800 + 0x0B3E);
}

}  // namespace
