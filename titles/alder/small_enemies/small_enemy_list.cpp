// List C, the small enemies: the manager that runs each live slot's kind
// once a frame with the list-wide rules (the stage-2 boss timer, the wipe
// when a stage's large enemy falls, the object clear), the program
// variables the kinds share, and the periodic spawn latch of list B.
#include "titles/alder/small_enemies/small_enemies.h"

#include <algorithm>

// Walks the slots of list C once a frame, making each live one the current object in cpu.a6,
// applying the list-wide rules, calling the handler for its kind and then drawing it if visible.
// The variables here are shared by those handlers and can be reset together. The periodic latch
// works in two steps: one function arms it on a frame count, and another makes list B objects
// while it is armed.
AlderListCVars alder_c_vars;

namespace {

// The position in the table is the kind number, so entries cannot be moved or left out. Numbers 1,
// 2, 4, 46-48 and 53 share the empty handler, and 61 runs a list B handler.
constexpr Routine kKindTable[kSmallEnemyKinds] = {
    alder_kind_c0,  alder_kind_c0,  alder_kind_c0,  alder_kind_c3,  alder_kind_c0,  alder_kind_c5,  alder_kind_c6,
    alder_kind_c7,  alder_kind_c8,  alder_kind_c9,  alder_kind_c10, alder_kind_c11, alder_kind_c12, alder_kind_c13,
    alder_kind_c14, alder_kind_c15, alder_kind_c16, alder_kind_c17, alder_kind_c18, alder_kind_c19, alder_kind_c20,
    alder_kind_c21, alder_kind_c22, alder_kind_c23, alder_kind_c24, alder_kind_c25, alder_kind_c26, alder_kind_c27,
    alder_kind_c28, alder_kind_c29, alder_kind_c30, alder_kind_c31, alder_kind_c32, alder_kind_c33, alder_kind_c34,
    alder_kind_c35, alder_kind_c36, alder_kind_c37, alder_kind_c38, alder_kind_c39, alder_kind_c40, alder_kind_c41,
    alder_kind_c42, alder_kind_c43, alder_kind_c44, alder_kind_c45, alder_kind_c0,  alder_kind_c0,  alder_kind_c0,
    alder_kind_c49, alder_kind_c50, alder_kind_c51, alder_kind_c52, alder_kind_c0,  alder_kind_c54, alder_kind_c55,
    alder_kind_c56, alder_kind_c57, alder_kind_c58, alder_kind_c59, alder_kind_c60, alder_kind_b20, alder_kind_c62,
    alder_kind_c63, alder_kind_c64, alder_kind_c65, alder_kind_c66, alder_kind_c67,
};

void RunKind() {
  const uint32_t kind = kit::B(kObjKind);
  if (kind >= kSmallEnemyKinds) {
    alder_report_bad_kind('C', kind);
    return alder_kind_c0();
  }
  kKindTable[kind]();
}

}  // namespace

void alder_list_c_update() {
  alder_walk_flag = 1;
  if (alder_lists_held()) return;
  const bool boss_time_over = kit::Scene() == 2 && alder_boss_time_over();
  for (uint32_t i = 0; i < kListC.slots; ++i) {
    const uint32_t slot = cpu.a5 + kListC.first_slot + i * kListC.slot_bytes;
    cpu.a6 = slot;
    if (kit::B(kObjActive) == 0) continue;
    // This only empties the hit points and leaves the ending to the handler. The wipe below also
    // destroys, but only objects in state 2, so one already exploding is not started again.
    if (boss_time_over) kit::SetW(kObjHitPoints, 0);
    if (alder_kind2_state.wipe != 0 && kit::State() == 2) {
      kit::SetW(kObjHitPoints, 0);
      kit::Destroy(slot);
    }
    if (rd8(cpu.a5 + kObjectClear) != 0) {
      alder_obj_free_c();
      continue;
    }
    RunKind();
    // A handler may have changed a6, so the slot is restored before the visible flag is read and
    // the object drawn.
    cpu.a6 = slot;
    if (kit::B(kObjVisible) != 0) alder_obj_draw_c();
  }
  alder_walk_flag = 0;
}

void alder_kind_c0() {}

void alder_c_shared_clear() {
  AlderListCVars cleared{};
  // Counters 26-255 are carried over into the zeroed copy, so they survive the reset; everything
  // else becomes 0.
  std::copy(alder_c_vars.group_counters + kClearedGroupCounters, alder_c_vars.group_counters + kGroupCounters,
            cleared.group_counters + kClearedGroupCounters);
  alder_c_vars = cleared;
}

void alder_periodic_spawn_check() {
  // The low six bits are 0 once in 64 frames, and the latch is armed only if the count is exactly
  // 6 on such a frame.
  if ((kit::FrameByte() & 0x3f) != 0) return;
  if (alder_c_vars.latch_count == 6) alder_c_vars.latch_armed = 1;
}

void alder_spawn_b_latched() {
  if (alder_c_vars.latch_armed == 0) return;
  if (!kit::Take(alder_obj_alloc_b)) return;
  const uint32_t b = cpu.a4;
  wr8(b + kObjActive, rd8(b + kObjActive) + 1);
  // The low three bits of the seed choose among kinds 28 to 35: a seed of 0x2d gives 5 and so kind
  // 33.
  wr8(b + kObjKind, 28 + (rd8(cpu.a5 + kRandomSeed) & 7));
  wr8(b + kObjSubKind, 0);
  kit::CopyPos(b, cpu.a6);
  wr16(b + kObjActive, 0x0258);
}
