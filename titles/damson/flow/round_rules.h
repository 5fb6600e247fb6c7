// The rules of a fight: who plays each match, how a round is decided (a
// knock-out, a double knock-out, time over, a bonus stage's points), the round
// clock, how many rounds win a match, what becomes of the loser, the arcade's
// opponent order with its bonus stages, the levels a round starts with and
// the versus records the versus mode keeps. The game flow calls these from
// its steps; the screens that show the outcome are the round sequences'.
#pragma once

#include <cstdint>

struct PlayerWork;

// The stage order: row r holds the characters r, r + 1, ..., 7, 0, ...,
// r - 1, then 10, 11, 9, 8 and four ends (16).
inline constexpr int kStageOrderRows = 8, kStageListEntries = 16;
inline constexpr int16_t kStageListEnd = 16;
extern const int8_t kStageOrder[kStageOrderRows][kStageListEntries];
// (opponents beaten, bonus stage) pairs, ended by a pair of -1.
extern const int8_t kBonusTable[4][2];
// A bonus stage's starting clock and clock_sub (stages 12, 13, 14).
extern const uint8_t kBonusClocks[3][2];
// The level the side behind is raised by, by a random draw.
extern const uint8_t kLevelRaise[32];
inline constexpr uint8_t kClockUnitFrames = 40;
inline constexpr uint16_t kMatchCountCap = 999;
inline constexpr uint8_t kStreakCap = 99;

void round_players_init();
void round_sides_init();
void round_begin();
void round_mode_setup();
// The arcade's next stage (a bonus stage when the bonus table says so).
void round_timer_tick();
void round_flow_check();
void round_clock_tick();
void round_win_set(PlayerWork& winner, PlayerWork& loser);
void bonus_judge_a();
void bonus_judge_b();
void bonus_count_down();
void clock_warn_step();
void round_end_step();
void match_stats_record();
void round_count_next();
void plr_continue_update(PlayerWork& loser, PlayerWork& winner, int32_t loser_bit);
void stage_list_strike(int32_t character);
void beaten_mark(PlayerWork& loser, PlayerWork& winner);
void side_reset(PlayerWork& player);
void next_match();
void game_over_fade();
void game_over_now();

// The per-character versus counts a side of `version` adds to, by the
// module record's choice (one set a side and version, or one for both).
uint8_t* versus_count_table(int32_t side, int32_t version, int32_t kind);
