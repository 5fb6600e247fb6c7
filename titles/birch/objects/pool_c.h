// Pool C's pick-up items, breakable barriers and containers, short effects
// (dust, sparkle, score figures, fragments, blink flash, blast column) and
// the markers and images tied to another object; what their files share:
// the tables, the animation data and a few steps of every type.
#pragma once

#include <array>
#include <cstdint>

#include "titles/birch/objects/object_library.h"
#include "titles/birch/objects/stages.h"

namespace birch::pc {

// Per-type fields from +176.
inline constexpr uint32_t kW176 = 176, kW178 = 178, kW180 = 180, kW182 = 182;

// A speed set's throw (16.16).
struct Throw {
  int32_t vx, vz;
};
// A burst pattern: the speed set, the item codes thrown in its order, and
// whether it is the special outcome (sparkle, sound, one item at rest).
// A pattern with a condition runs the row's pattern `alt` while the
// condition holds.
enum class BurstCond : uint8_t { kNone, kStrikerHasLives, kPoolAEmpty };
struct BurstPattern {
  const Throw* speeds;
  uint8_t count;
  std::array<uint16_t, 6> items;
  bool special;
  BurstCond cond;
  uint8_t alt;
};
// A row of the burst choice: the pattern for each random number 0-31.
struct BurstRow {
  std::array<uint8_t, 32> choice;
  std::array<BurstPattern, 6> patterns;
};

// A fragment's row: offset and the four 16.16 values.
struct FragmentRow {
  int16_t dx, dz;
  int32_t vx, vy, slow, fall;
};
struct BlastRow {
  int8_t dx, dy;
  uint8_t delay, spare;
};

}  // namespace birch::pc

extern const std::array<uint16_t, 30> BirchItemDropTable;
extern const std::array<birch::pc::BurstRow, 9> BirchBurstChoiceTable;  // type 6 v0-4, type 8 v0-3
extern const std::array<birch::pc::FragmentRow, 7> BirchFragmentFanTable;
extern const std::array<birch::pc::BlastRow, 14> BirchBlastColumnTable;
// By variant, then subvariant: {columns - 1, rows - 1, words...}.
extern const std::array<std::array<std::array<uint16_t, 14>, 2>, 2> BirchBarrierBlocks;
extern const std::array<std::array<std::array<uint16_t, 12>, 2>, 2> BirchBarrierClearBlocks;

// The after-image slots the caster writes and type 26 reads (42 bytes).
extern uint8_t BirchAfterimageSlots[42];

// The item code of a drop-table index: 0 (no item) past the table.
uint32_t birch_item_drop_code(uint32_t index);

// The four flying pieces of a broken container (or crate) around `o`, as
// many as the pool holds, each freed on landing.
void birch_container_throw_pieces(uint32_t o);

// The pool C types of these files (a0 = the object).
void birch_pc_floor_barrier();
void birch_pc_food_large();
void birch_pc_food_small();
void birch_pc_treasure_large();
void birch_pc_treasure_small();
void birch_pc_special_item();
void birch_pc_container();
void birch_pc_enemy_marker();
void birch_pc_dust();
void birch_pc_sparkle();
void birch_pc_score_popup();
void birch_pc_levelup_caption();
void birch_pc_player_marker();
void birch_pc_mount_marker();
void birch_pc_fragment();
void birch_pc_afterimage();
void birch_pc_blink_flash();
void birch_pc_blast_column();
void birch_pc_enemy_aura();
// Puts these types into an object routine table (by pool C type).
void birch_pool_c_items_register(std::array<Routine, 115>& table);

// ---- Animation data (placeholder data of ours) --------------------------------------------

// Animation tables (32-bit addresses of frame records, for the selectors)
// and single frame records (for the starts and restarts).
struct BirchPoolCAnims {
  uint32_t items[5];          // types 6-10, by variant
  uint32_t item_counts[5];    // entries of each
  uint32_t barrier;           // by variant
  uint32_t barrier_broken;    // by variant
  uint32_t container;         // standing frame record
  uint32_t container_broken;  // frame record
  uint32_t pieces;            // by variant (4-7)
  uint32_t dust, sparkle;     // chained frame records
  uint32_t score_figures;     // by variant
  uint32_t fragment;
  uint32_t blink_flash;
  uint32_t explosion;
  uint32_t enemy_marker;      // by variant
  uint32_t caption;
  uint32_t player_marker;     // by character
  uint32_t mount_marker;
  uint32_t afterimage_first;
  uint32_t afterimage;        // BirchAfterimageAnimTable: 8, by pose AND 7
  uint32_t aura;
};
const BirchPoolCAnims& birch_pool_c_anims();

namespace birch::pc {

// Steps every type of these files takes.
inline void Draw3(uint32_t o) {
  cpu.a0 = o;
  birch_obj_draw3();
}
inline void DrawList2(uint32_t o) {
  cpu.a0 = o;
  birch_obj_draw_list2();
}
inline bool OddTick() { return (rd8(BirchA5() + kGameFrameCounter) & 1) != 0; }
// Frees the object into pool C.
inline void Free(uint32_t o) {
  wr8(o + obj::kStatus, 0);
  wr16(o + obj::kRoutine, 0);
  wr16(o + obj::kWork4, 0);
  cpu.a0 = o;
  birch_obj_free_c();
}
// One frame of a countdown: true on its last frame.
inline bool CountDown8(uint32_t at) {
  const uint32_t v = (rd8(at) - 1) & 0xFF;
  wr8(at, v);
  return v == 0;
}
inline bool CountDown16(uint32_t at) {
  const uint32_t v = (rd16(at) - 1) & 0xFFFF;
  wr16(at, v);
  return v == 0;
}
inline void Tick(uint32_t o) {
  cpu.a0 = o;
  birch_anim_tick();
}
inline void TickChained(uint32_t o) {
  cpu.a0 = o;
  birch_anim_tick_chained();
}
inline void Restart(uint32_t o, uint32_t record) {
  cpu.a0 = o;
  cpu.a4 = record;
  birch_anim_restart();
}
inline void StartChained(uint32_t o, uint32_t record) {
  cpu.a0 = o;
  cpu.a4 = record;
  birch_anim_start();
}
inline void Select(uint32_t o, uint32_t table, uint32_t n) {
  cpu.a0 = o;
  cpu.a4 = table;
  cpu.d0 = n;
  birch_anim_select();
}
inline void SelectChained(uint32_t o, uint32_t table, uint32_t n) {
  cpu.a0 = o;
  cpu.a4 = table;
  cpu.d0 = n;
  birch_anim_select_chained();
}
inline bool LastFrame(uint32_t o) { return (rd8(o + obj::kFrameB38) & 0x80) != 0; }
inline uint32_t Random() {
  birch_rand_byte();
  return cpu.d0 & 0xFF;
}
inline uint32_t Master(uint32_t o) { return BirchHandleAddr(rd16(o + obj::kWork58)); }

// The hit bookkeeping of a type that takes part in contact checks.
inline void ResetHits(uint32_t o) {
  wr8(o + obj::kAttackIdLast, 255);
  wr8(o + obj::kInReaction, 0);
  wr8(o + obj::kAttackIdNew, 0);
  wr16(o + obj::kHitGiven, 0);
  wr8(o + obj::kHitKind, 0);
}

// One frame of the current object a0 through its routine table {start,
// run, routine 4, routine 6} by `routine` / 2 (an empty entry does
// nothing).
using Step = void (*)(uint32_t);
inline void Dispatch(Step r0, Step r2, Step r4, Step r6) {
  const uint32_t o = cpu.a0;
  const Step steps[4] = {r0, r2, r4, r6};
  const uint32_t n = rd8(o + obj::kRoutine) / 2;
  if (n < 4 && steps[n] != nullptr) steps[n](o);
}

}  // namespace birch::pc
