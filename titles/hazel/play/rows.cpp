// The routine of every row of the routine table: the stage ends, the wave
// scripts and stage tasks, the rank and item-carrier settings and the
// spawners of part A; the motion routines of the small objects (part B) and
// of the large ones (part C).
#include "titles/hazel/play/rows.h"

#include <utility>

#include "titles/hazel/packs/linking.h"
#include "titles/hazel/play/behaviours.h"
#include "titles/hazel/play/spawners.h"
#include "titles/hazel/play/stage_flow.h"
#include "titles/hazel/play/waves.h"
#include "titles/hazel/system/work_memory.h"

namespace {

// The level goes over in C, the low byte of BC; B keeps what it held.
template <int32_t N>
void RankRow() {
  hazel_reg_bc = uint16_t((hazel_reg_bc & 0xFF00) | hazel_rank_level(N));
  hazel_rank_set();
}
// The table's own row number is passed on unchanged here, whereas the rank, formation and
// large-step rows count from 0 within their group.
template <int32_t Row>
void SpecialRow() {
  hazel_spawn_special(Row);
}
template <int32_t Row>
void LargeSpawnRow() {
  hazel_spawn_large(Row);
}
template <int32_t Row>
void CountdownRow() {
  hazel_countdown_step(Row);
}
template <int32_t Row>
void SmallStepRow() {
  hazel_small_step(Row);
}
// Splits N into a group of five and a place in it: row 108 is N = 7 and becomes
// hazel_formation_state(1, 2).
template <int32_t N>
void FormationRow() {
  hazel_formation_state(N / 5, N % 5);
}
template <int32_t N>
void LargeStepRow() {
  hazel_large_step(N);
}
template <int32_t Row>
void LargeMoverRow() {
  hazel_large_mover(Row);
}

// The entry of `row` among Fn<First + I>.
template <template <int32_t> class Pick, int32_t First, int32_t... I>
HazelTaskEntry Among(int32_t row, std::integer_sequence<int32_t, I...>) {
  // The row is known only at run time but a template argument must be a constant, so the fold
  // compares the row with each number in the sequence. The numbers differ, so at most one matches;
  // without a match the result stays null.
  HazelTaskEntry e = nullptr;
  ((row == First + I ? (e = Pick<First + I>::entry, 0) : 0), ...);
  return e;
}
// Picks for Among: each turns a table row into a plain function pointer at compile time. Here the
// row loses its base, so row 41 is RankRow<0> and row 53 is RankRow<12>.
template <int32_t R>
struct Rank {
  static constexpr HazelTaskEntry entry = RankRow<R - 41>;
};
template <int32_t R>
struct Special {
  static constexpr HazelTaskEntry entry = SpecialRow<R>;
};
template <int32_t R>
struct LargeSpawn {
  static constexpr HazelTaskEntry entry = LargeSpawnRow<R>;
};
template <int32_t R>
struct Countdown {
  static constexpr HazelTaskEntry entry = CountdownRow<R>;
};
template <int32_t R>
struct SmallStep {
  static constexpr HazelTaskEntry entry = SmallStepRow<R>;
};
template <int32_t R>
struct Formation {
  static constexpr HazelTaskEntry entry = FormationRow<R - 101>;
};
template <int32_t R>
struct LargeStep {
  static constexpr HazelTaskEntry entry = LargeStepRow<R - 137>;
};
template <int32_t R>
struct LargeMover {
  static constexpr HazelTaskEntry entry = LargeMoverRow<R>;
};

// Both ends belong to the range: 41 to 53 makes 13 instances. A row outside gives null, which lets
// the caller try the next range.
template <template <int32_t> class Pick, int32_t First, int32_t Last>
HazelTaskEntry Range(int32_t row) {
  if (row < First || row > Last) return nullptr;
  return Among<Pick, First>(row, std::make_integer_sequence<int32_t, Last - First + 1>{});
}

}  // namespace

// hazel_play_row is asked first, so a routine it returns takes precedence over the ranges and the
// switch below. The ranges do not overlap, so their order among themselves does not matter.
HazelTaskEntry hazel_row_routine(int32_t row) {
  if (HazelTaskEntry play = hazel_play_row(row)) return play;
  if (HazelTaskEntry e = Range<Rank, 41, 53>(row)) return e;
  if (HazelTaskEntry e = Range<Special, 57, 61>(row)) return e;
  if (HazelTaskEntry e = Range<LargeSpawn, 64, 85>(row)) return e;
  if (HazelTaskEntry e = Range<Countdown, 92, 95>(row)) return e;
  if (HazelTaskEntry e = Range<SmallStep, 96, 99>(row)) return e;
  if (HazelTaskEntry e = Range<Formation, 101, 115>(row)) return e;
  if (HazelTaskEntry e = Range<LargeStep, 137, 148>(row)) return e;
  if (HazelTaskEntry e = Range<LargeMover, 150, 154>(row)) return e;
  switch (row) {
    case 0: return hazel_stage_end;
    case 1: return hazel_stage_end_bonus;
    case 54: return hazel_item_next_1;
    case 55: return hazel_item_next_2;
    case 56: return hazel_item_next_4;
    case 62: return hazel_spawn_group_a;
    case 63: return hazel_spawn_group_b;
    case 87: return hazel_turret_step;
    case 90: return hazel_countdown_path;
    case 91: return hazel_hunter_step;
    case 100: return hazel_group_member_step;
    case 134: return hazel_entry_countdown_p1;
    case 135: return hazel_entry_countdown_p2;
    // Row 136 shares the mover of rows 150 to 154 but lies outside their range, so it is named
    // alone.
    case 136: return LargeMoverRow<136>;
    case 149: return hazel_large_step_counter;
    // A row without a routine, such as 86 when hazel_play_row has none for it, gets a real
    // function, so the caller need not test for null.
    default: return hazel_routine_nothing;
  }
}
