/*
 * Feeds a stage with enemies from twelve fixed schedules, each a block of limits and a table of
 * spawns with the same index. Two tasks share schedule_phase: one only counts it up, the other
 * reads it at each pass to choose the current pair. The spawning task sets the bullet limit,
 * compares the live count with the threshold and makes at most one spawn call per pass.
 * spawn_index keeps its place in the work area between passes.
 */
#include "titles/larch/enemies/schedules.h"

#include "titles/larch/core/work.h"
#include "titles/larch/enemies/spawners.h"
#include "titles/larch/tasks/scheduler.h"

namespace {

LarchWork& W() { return larch_work; }

// The tables' families and positions by their short names.
constexpr LarchSpawner k20 = larch_spawn_kind20, k21 = larch_spawn_kind21, k23 = larch_spawn_kind23,
                       k40 = larch_spawn_kind40, k41n = larch_spawn_kind41_n, k41m = larch_spawn_kind41_m,
                       k42n = larch_spawn_kind42_n, k42m = larch_spawn_kind42_m, k43 = larch_spawn_kind43;
// T4 is x 16 + 32 * 3 = 112 with y 255, the word 0x70FF. The riders' spawner knows a top position
// by that 255.
constexpr uint16_t T1 = LarchTop(1), T2 = LarchTop(2), T3 = LarchTop(3), T4 = LarchTop(4), T5 = LarchTop(5),
                   T6 = LarchTop(6), T7 = LarchTop(7);
// L3 is x 0, y 96, the word 0x0060; the riders' spawner takes x 0 as the left side.
constexpr uint16_t L2 = LarchLeft(2), L3 = LarchLeft(3), L4 = LarchLeft(4), L5 = LarchLeft(5), L6 = LarchLeft(6),
                   L7 = LarchLeft(7);
// R4 is x 232, y 128, the word 0xE880.
constexpr uint16_t R2 = LarchRight(2), R3 = LarchRight(3), R4 = LarchRight(4), R5 = LarchRight(5),
                   R6 = LarchRight(6), R7 = LarchRight(7);

}  // namespace

// Row i belongs to row i of the tables below. All rows end in {12, 7}; the steps before it need
// not rise in both numbers, as {3, 3} followed by {2, 5} shows.
const SpawnScheduleBlock kLarchScheduleBlocks[kLarchSchedules] = {
    {{{3, 3}, {2, 5}, {3, 2}, {2, 4}, {5, 5}, {3, 6}, {6, 3}, {12, 7}}},
    {{{2, 5}, {8, 2}, {3, 5}, {8, 3}, {4, 6}, {6, 3}, {4, 5}, {12, 7}}},
    {{{3, 4}, {5, 3}, {3, 5}, {7, 3}, {3, 6}, {6, 4}, {8, 6}, {12, 7}}},
    {{{5, 5}, {8, 2}, {4, 6}, {8, 3}, {6, 6}, {6, 4}, {8, 5}, {12, 7}}},
    {{{6, 3}, {5, 6}, {8, 4}, {6, 5}, {8, 3}, {4, 7}, {8, 5}, {12, 7}}},
    {{{2, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {12, 7}}},
    {{{6, 3}, {5, 5}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {12, 7}}},
    {{{4, 5}, {8, 1}, {4, 5}, {8, 3}, {8, 6}, {8, 4}, {12, 6}, {12, 7}}},
    {{{4, 6}, {8, 3}, {4, 6}, {8, 2}, {8, 6}, {10, 6}, {13, 7}, {12, 7}}},
    {{{4, 4}, {4, 1}, {2, 3}, {8, 2}, {6, 5}, {8, 2}, {12, 6}, {12, 7}}},
    {{{3, 4}, {3, 1}, {2, 6}, {6, 2}, {6, 4}, {8, 3}, {12, 6}, {12, 7}}},
    {{{6, 5}, {7, 3}, {8, 3}, {4, 6}, {8, 4}, {8, 6}, {12, 5}, {12, 7}}},
};

// The index is advanced before it is used, so from a spawn_index of 0 the first call takes the
// second entry, and the first entry comes after the sixteenth.
const LarchSpawnEntry kLarchScheduleTables[kLarchSchedules][16] = {
    {{k20, T4}, {k20, L3}, {k20, T3}, {k20, T5}, {k23, T4}, {k20, T5}, {k40, T3}, {k20, T4},
     {k20, T5}, {k20, T3}, {k20, L3}, {k20, T5}, {k20, T3}, {k20, T4}, {k20, T5}, {k20, T3}},
    {{k20, T2}, {k20, T6}, {k41m, L5}, {k23, T3}, {k20, L5}, {k20, T1}, {k20, R5}, {k20, T7},
     {k23, T5}, {k20, T3}, {k40, T2}, {k40, T6}, {k20, L5}, {k20, T4}, {k20, R5}, {k20, T5}},
    {{k20, T4}, {k23, T5}, {k20, L3}, {k20, R3}, {k40, T4}, {k20, T5}, {k20, T4}, {k20, R3},
     {k40, T5}, {k20, T4}, {k20, T5}, {k20, L3}, {k23, T4}, {k20, R3}, {k20, T5}, {k20, L3}},
    {{k20, T4}, {k20, T2}, {k20, T6}, {k40, T3}, {k23, T5}, {k40, T7}, {k20, T1}, {k40, T2},
     {k23, T3}, {k20, R5}, {k20, L5}, {k20, T3}, {k20, T7}, {k20, R5}, {k20, L5}, {k20, T6}},
    {{k40, T3}, {k40, T4}, {k40, T5}, {k20, R5}, {k20, T6}, {k20, R6}, {k23, T3}, {k20, R4},
     {k20, T5}, {k20, T6}, {k20, T7}, {k40, T6}, {k20, R4}, {k20, T3}, {k20, R5}, {k20, R4}},
    {{k23, T4}, {k23, T6}, {k21, L4}, {k43, T5}, {k41m, L3}, {k41n, R3}, {k21, L4}, {k21, R4},
     {k23, T7}, {k40, T5}, {k41m, L3}, {k41n, R3}, {k21, L4}, {k21, L3}, {k21, R4}, {k21, R3}},
    {{k40, T2}, {k41m, L5}, {k41n, R4}, {k21, T1}, {k21, T2}, {k21, L7}, {k21, L6}, {k21, L5},
     {k41n, R4}, {k21, R3}, {k21, R4}, {k21, T1}, {k21, T2}, {k21, L5}, {k21, L6}, {k21, L7}},
    {{k21, R4}, {k23, T4}, {k42n, R4}, {k21, L4}, {k21, L3}, {k21, R4}, {k43, T4}, {k21, R3},
     {k42m, L4}, {k21, L2}, {k23, T4}, {k21, R4}, {k42m, L4}, {k21, R3}, {k43, T4}, {k21, L3}},
    {{k20, T3}, {k23, T5}, {k40, T6}, {k40, T5}, {k40, T3}, {k23, T4}, {k20, L3}, {k20, T6},
     {k20, T4}, {k20, R4}, {k20, T5}, {k23, T3}, {k41n, R5}, {k41m, L5}, {k20, R3}, {k20, L4}},
    {{k41m, L5}, {k41n, R5}, {k41m, L3}, {k41n, R3}, {k20, L4}, {k20, R4}, {k20, L3}, {k20, R3},
     {k41m, L4}, {k41n, R4}, {k41m, L2}, {k41n, R2}, {k20, L5}, {k20, R5}, {k20, L3}, {k20, R3}},
    {{k23, T4}, {k20, L3}, {k20, R3}, {k40, T3}, {k41n, R4}, {k20, R7}, {k23, T6}, {k20, T5},
     {k20, T1}, {k40, T6}, {k41m, L4}, {k20, R4}, {k23, T3}, {k40, T4}, {k41n, R4}, {k20, L4}},
    {{k41m, L4}, {k41m, L3}, {k41m, L2}, {k20, R2}, {k20, R3}, {k20, R4}, {k20, L4}, {k23, T2},
     {k41m, L2}, {k41m, L3}, {k41m, L4}, {k23, T6}, {k40, T4}, {k20, L2}, {k20, L4}, {k20, R3}},
};

uint8_t larch_schedule_live() {
  uint32_t live = 0;
  // Kinds 0x20 to 0x4F only: bosses (0x60 and up) and the riders' bullet of kind 112 stay out of
  // the count and never hold back a spawn.
  for (int32_t k = 32; k <= 79; ++k) live += W().live_counts[k];
  return uint8_t(live);
}

void SpawnSchedule(const SpawnScheduleBlock& block, const LarchSpawnEntry (&table)[16]) {
  LarchWork& w = W();
  // Zeroed before the phase task starts, so pair 0 gets its full 480 frames. spawn_index is not
  // reset here, so a schedule goes on from the index it finds.
  w.schedule_phase = 0;
  co_task_start(4, larch_schedule_phase_task);
  for (;;) {
    co_task_wait(18);
    // The phase goes on counting past 7, so the clamp keeps the index within the eight pairs. A
    // new phase takes effect at the next pass, not at once.
    const uint8_t* pair = block.pairs[w.schedule_phase < 7 ? w.schedule_phase : 7];
    // Every pass, spawn or not: a script's limit lasts at most 18 frames.
    w.bullet_cap = pair[0];
    // One call per pass: with a threshold of 5 and nobody alive, filling up takes at least five
    // passes, or 90 frames. At or above the threshold the index stays where it is.
    if (larch_schedule_live() < pair[1]) {
      // The index moves on whether or not a group is free.
      w.spawn_index = uint8_t((w.spawn_index + 1) & 15);
      const LarchSpawnEntry& e = table[w.spawn_index];
      // A call that places nothing is not repeated; its entry waits for the next round of the
      // table.
      e.family(e.position);
    }
  }
}

void larch_schedule_phase_task() {
  for (;;) {
    for (int32_t n = 0; n < 8; ++n) co_task_wait(60);
    W().schedule_phase = uint8_t(W().schedule_phase + 1);
  }
}

// The index is used as it comes and must be 0 to 11.
void larch_schedule(int32_t i) { SpawnSchedule(kLarchScheduleBlocks[i], kLarchScheduleTables[i]); }
