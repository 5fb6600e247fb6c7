/*
 * Keeps the computer's points and derives its level from them. Most event routines work out a gain
 * or loss and pass it to Add, which changes the points and calls cpu_level_update to clamp them to
 * the current band and set the level. Many of them first ask EventsCount and do nothing when it
 * says no. The points, band and level live in stage_state, the per-round counts in round_state.
 */
#include "titles/damson/flow/cpu_level.h"

#include <algorithm>

#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/random.h"

const int16_t kCpuBands[8][5][2] = {
    {{0, 24}, {0, 64}, {0, 112}, {0, 168}, {0, 168}},
    {{24, 48}, {24, 88}, {24, 136}, {24, 184}, {24, 192}},
    {{40, 64}, {40, 104}, {40, 152}, {40, 200}, {40, 208}},
    {{56, 80}, {56, 120}, {56, 168}, {56, 216}, {56, 224}},
    {{72, 96}, {72, 136}, {72, 184}, {72, 232}, {72, 240}},
    {{88, 112}, {88, 152}, {88, 200}, {88, 248}, {88, 255}},
    {{104, 112}, {104, 168}, {104, 216}, {104, 248}, {104, 255}},
    // Column 0's minimum lies above its maximum: the clamp's order makes the
    // points 112.
    {{120, 112}, {120, 184}, {120, 216}, {120, 255}, {120, 255}},
};

namespace {

// A bit mask over a draw of 0-31: bits 13 and 23 are set, so those two draws keep the points and
// the other thirty reset them.
constexpr uint32_t kPeriodicKeep = 0x802000;
constexpr uint8_t kHitStep[9] = {0, 2, 4, 8, 12, 16, 20, 24, 28};
constexpr uint8_t kDrawGain[9] = {0, 2, 8, 16, 20, 24, 32, 40, 48};
constexpr uint8_t kWinnerGain[5] = {4, 3, 1, 1, 3};
constexpr uint8_t kWinnerLoss[5] = {12, 9, 3, 3, 6};
// Compared with the winner's remaining vitality; the number of thresholds above it indexes the
// gain and loss tables.
constexpr int16_t kWinnerThresholds[4] = {113, 81, 49, 17};
constexpr uint8_t kContinueLoss[16] = {24, 32, 40, 48, 56, 60, 64, 68, 72, 76, 80, 84, 88, 92, 96, 99};
constexpr uint8_t kRandomLoss[32] = {10, 32, 2, 0, 10, 8, 16, 8, 20, 8, 16, 10, 16, 10, 20, 16,
                                     2,  16, 10, 8, 10, 32, 10, 2, 0, 10, 8, 20, 8, 10, 16, 10};
constexpr uint16_t kAttackButtons = 0xFC;

// The attack-press table (0 for 0-30 presses, 1 to 40, 2 to 50, 3 to 59, 4
// at 60) and the remaining-time tables by the clock.
constexpr uint8_t AttackPressPoints(int32_t n) { return n <= 30 ? 0 : n <= 40 ? 1 : n <= 50 ? 2 : n <= 59 ? 3 : 4; }
constexpr uint8_t TimeGain(int32_t clock) { return clock < 20 ? 3 : clock < 40 ? 1 : clock < 60 ? 0 : clock < 80 ? 1 : 3; }
constexpr uint8_t TimeLoss(int32_t clock) { return clock < 20 ? 0 : clock < 40 ? 4 : clock < 60 ? 6 : clock < 80 ? 9 : 15; }

// The routines that move the points by the fight's events stand in
// two-human play and in bonus stages.
bool EventsCount() { return game_state.sides_playing != 3 && stage_state.bonus_stage == 0; }

void Add(int32_t points) {
  stage_state.cpu_points = int16_t(stage_state.cpu_points + points);
  cpu_level_update();
}

}  // namespace

// Row and column are limited to the table, so options above 7 use the hardest row and a fifth or
// later win the last column. During a demo fight nothing changes, which leaves the values of
// cpu_level_max standing.
void cpu_level_update() {
  if (game_state.demo_fight != 0) return;
  if (demo_version.index == 0 && game_state.ending_scene != 0) return;
  StageState& s = stage_state;
  const int32_t row = std::min<int32_t>(settings.live.options.byte(32), 7);
  const int32_t column = std::clamp<int32_t>(s.beat_count, 0, 4);
  s.cpu_points_min = kCpuBands[row][column][0];
  s.cpu_points_max = kCpuBands[row][column][1];
  int32_t p = std::min<int32_t>(s.cpu_points, 255);
  if (p < s.cpu_points_min) p = s.cpu_points_min;
  // The maximum is applied last and wins over the minimum: in row 7, column 0, 50 points become
  // 120, then 112, giving level 112 / 8 = 14.
  if (p > s.cpu_points_max) p = s.cpu_points_max;
  s.cpu_points = int16_t(p);
  s.cpu_level_now = int16_t(p / 8);
}

// Sets the level directly and leaves cpu_points as they are.
void cpu_level_max() {
  stage_state.cpu_points_min = 105;
  stage_state.cpu_points_max = 255;
  stage_state.cpu_level_now = 31;
}

void cpu_level_periodic() {
  if (game_state.demo_fight != 0) {
    cpu_level_max();
    return;
  }
  game_state.cpu_round_count = uint8_t((game_state.cpu_round_count + 1) % 16);
  // The draw is made only on each sixteenth count. After a reset the update below normally lifts
  // the points to the band's minimum: in row 2, column 1 they end at 40, level 5.
  if (game_state.cpu_round_count == 0 && (kPeriodicKeep >> (rand8() % 32) & 1) == 0) {
    stage_state.cpu_points = stage_state.cpu_points_min = stage_state.cpu_level_now = 0;
  }
  cpu_level_update();
}

void cpu_level_event() {
  if (EventsCount()) Add(1);
}

// Unlike cpu_level_event, this also counts in two-human play and bonus stages.
void cpu_level_add2() { Add(2); }

void cpu_level_time_tick() {
  if (!EventsCount()) return;
  StageState& s = stage_state;
  const int16_t before = s.cpu_tick_count++;
  // The old count is tested, so starting from 0 the gain comes on the 241st call.
  if (before >= 240) {
    s.cpu_tick_count = 0;
    Add(3);
  }
  const PlayerWork& human = player_works[player_works[0].human != 0 ? 0 : 1];
  // Several buttons pressed in one call count once, and a count of -1 stays -1, which switches the
  // counting off.
  if ((human.pad_pressed & kAttackButtons) != 0 && round_state.attack_press_count != -1) ++round_state.attack_press_count;
}

void cpu_level_add_by_index() {
  if (!EventsCount()) return;
  const int32_t n = round_state.attack_press_count;
  Add(n > 60 ? 4 : n < 0 ? 0 : AttackPressPoints(n));
}

void cpu_level_add_by_index_b() {
  if (!EventsCount()) return;
  const int32_t n = round_state.hit_step_count;
  Add(n > 8 ? 32 : n < 0 ? 0 : kHitStep[n]);
}

void cpu_level_add_by_count() {
  if (!EventsCount()) return;
  const int32_t clock = std::min<int32_t>(round_state.clock, 99);
  // With 85 on the clock, a human loss takes 15 points and a computer loss adds 3.
  Add(round_end.loser_human != 0 ? -TimeLoss(clock) : TimeGain(clock));
}

void cpu_level_adjust() {
  if (!EventsCount()) return;
  RoundState& r = round_state;
  // A negative result is a draw. The count is read before it is raised, so successive draws from 0
  // add 0, 2, 8 and so on, then 48 once it reaches 9.
  if (int8_t(r.round_result) < 0) {
    const int32_t gain = r.draw_count < 9 ? kDrawGain[r.draw_count] : 48;
    if (r.draw_count < 9) ++r.draw_count;
    Add(gain);
    return;
  }
  const int winner = r.round_result == 1 ? 0 : 1;
  // A winner with 100 vitality lies below 113 only, so i is 1: the points rise by 3 if the human
  // won and fall by 9 otherwise.
  int i = 0;
  while (i < 4 && kWinnerThresholds[i] > player_works[winner].vitality) ++i;
  Add(winner == stage_state.human_side ? kWinnerGain[i] : -kWinnerLoss[i]);
}

void cpu_level_add_by_ratio() {
  if (!EventsCount()) return;
  const int32_t tries = round_state.attack_tries;
  // Without tries the ratio is 0. The division drops the fraction: 9 hits in 11 tries give 81 and
  // add 2 points.
  const int32_t ratio = tries != 0 ? round_state.attack_hits * 100 / tries : 0;
  Add(ratio <= 60 ? 0 : ratio <= 80 ? 1 : ratio <= 90 ? 2 : 3);
}

void cpu_level_sub_random() {
  if (EventsCount()) Add(-kRandomLoss[rand8() % 32]);
}

void cpu_level_continue() {
  StageState& s = stage_state;
  // The step rises after each use, so the first continue from step 0 costs 24 and later ones more,
  // up to 99; a step outside the table costs 84.
  const int32_t loss = s.cpu_drop_step >= 0 && s.cpu_drop_step <= 15 ? kContinueLoss[s.cpu_drop_step] : 84;
  s.cpu_points = int16_t(std::max<int32_t>(s.cpu_points - loss, 0));
  cpu_level_update();
  ++s.cpu_drop_step;
}

void cpu_level_continue_b() {
  const int16_t before = stage_state.cpu_drop_count++;
  // Only a call that finds an odd count lowers the points, which is every second one.
  if (before & 1) cpu_level_continue();
}

void cpu_level_add8() {
  if (game_settings.game_mode != 1) stage_state.cpu_points = int16_t(stage_state.cpu_points + 8);
}
