/*
 * Maps each effect routine number to the function that runs it, and walks the effect slots calling
 * those functions. Routines take no arguments, so a runner must name the slot with set_cur_effect
 * before each call, and the routine finds its work through cur_effect(). eff_run_all looks the
 * routine up in EffectRoutineTable, while eff_run_served uses a caller's short list, which may
 * give a number a different routine than the table does. A routine may hand its work to
 * eff_states_run, which picks a step by routine0, and one of the two end functions finally frees
 * the slot.
 */
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/demo/cast_roll.h"
#include "titles/damson/demo/ending_demo.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/demo/ending_objects.h"
#include "titles/damson/demo/final_screen.h"

#include <array>
#include <iterator>

#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/effects/select_works.h"
#include "titles/damson/effects/bonus_objects.h"
#include "titles/damson/effects/continue_works.h"
#include "titles/damson/effects/flying_effects.h"
#include "titles/damson/effects/stage_works.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/work/object_pools.h"

namespace {

// The rows whose routine nothing of the table runs: the screens' works that
// other runners serve, and numbers nothing uses.
constexpr uint8_t kNoneRows[] = {
    18,  19,  20,  36,  37,  38,  39,  41,  42,  43,  45,  47,  48,  52,  55,  62,  66,  67,  70,  71,  73,  75,  76,
    78,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  99,  100, 101, 102, 103, 104, 105, 106, 107,
    108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130,
    131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 147, 148, 149, 150, 151, 152, 153, 154,
    155, 156, 157, 165, 168, 169, 170, 171, 172, 173, 174, 175, 177, 181, 183, 184, 185, 186, 187, 188, 189, 190, 191};
// 115 rows here and 81 assignments in BuildTable make exactly 196, so a number moved from this
// list to a real routine has to change this count as well.
static_assert(std::size(kNoneRows) == 115);

// The array starts out all null, so a row that is forgotten stays null and EveryRowServed can find
// it at compile time. A row assigned twice silently keeps the later routine.
constexpr std::array<EffectRoutine, kEffectRoutines> BuildTable() {
  std::array<EffectRoutine, kEffectRoutines> t{};
  for (uint8_t row : kNoneRows) t[row] = eff_routine_none;
  t[22] = eff_routine22_run;
  t[32] = eff_routine32_run;
  t[33] = eff_routine33_run;
  t[34] = eff_routine34_run;
  t[35] = eff_routine35_run;
  t[53] = eff_routine53_run;
  t[54] = eff_routine54_run;
  t[56] = eff_routine56_run;
  t[58] = eff_routine58_run;
  t[59] = eff_routine59_run;
  t[72] = eff_routine72_run;
  t[164] = eff_routine164_run;
  t[26] = eff_routine26_run;
  t[50] = eff_routine50_run;
  t[61] = eff_routine61_run;
  t[63] = eff_routine63_run;
  t[64] = eff_routine64_run;
  t[65] = eff_routine65_run;
  t[68] = eff_routine68_run;
  t[69] = eff_routine69_run;
  t[79] = eff_routine79_run;
  t[80] = eff_routine80_run;
  t[81] = eff_routine81_run;
  t[82] = eff_routine82_run;
  t[83] = eff_routine83_run;
  t[84] = eff_routine84_run;
  t[166] = eff_routine166_run;
  t[176] = eff_routine176_run;
  t[178] = eff_routine178_run;
  t[179] = eff_routine179_run;
  t[182] = eff_routine182_run;
  // The fighters' own effects of every fighter.
  t[40] = eff_routine40_fighter_v;
  t[180] = eff_routine180_fighter_v;
  // The select's and the map's works.
  t[30] = eff_routine30_run;
  t[31] = eff_routine31_run;
  t[44] = eff_routine44_run;
  t[46] = eff_routine46_run;
  t[98] = eff_routine98_run;
  // The versus screen's name plates and side marks.
  t[57] = eff_routine57_run;
  t[146] = eff_routine146_run;
  // Flying, bursting and attached effects.
  t[60] = eff_routine60_run;
  t[77] = eff_routine77_run;
  t[192] = eff_routine192_run;
  t[193] = eff_routine193_run;
  t[194] = eff_routine194_run;
  t[195] = eff_routine195_run;
  // The stages' works.
  constexpr EffectRoutine kStageRows[18] = {
      eff_routine0_run,  eff_routine1_run,  eff_routine2_run,  eff_routine3_run,  eff_routine4_run,  eff_routine5_run,
      eff_routine6_run,  eff_routine7_run,  eff_routine8_run,  eff_routine9_run,  eff_routine10_run, eff_routine11_run,
      eff_routine12_run, eff_routine13_run, eff_routine14_run, eff_routine15_run, eff_routine16_run, eff_routine17_run};
  // The position in kStageRows is the routine number, so its order matters: the entry at index 12
  // serves routine byte 12.
  for (size_t row = 0; row < std::size(kStageRows); ++row) t[row] = kStageRows[row];
  t[21] = eff_routine21_run;
  t[23] = eff_routine23_run;
  t[24] = eff_routine24_run;
  t[25] = eff_routine25_run;
  t[28] = eff_routine28_run;
  t[51] = eff_routine51_run;
  t[167] = eff_bonus14_hook;
  // The screens between fights.
  t[27] = eff_routine27_run;
  t[29] = eff_routine29_run;
  t[49] = eff_routine49_run;
  t[74] = eff_routine74_run;
  t[158] = eff_routine158_run;
  t[159] = eff_routine159_run;
  t[160] = eff_routine160_run;
  t[161] = eff_routine161_run;
  t[162] = eff_routine162_run;
  t[163] = eff_routine163_run;
  return t;
}
// Every row has its routine.
[[maybe_unused]] constexpr bool EveryRowServed() {
  for (EffectRoutine r : BuildTable()) {
    if (r == nullptr) return false;
  }
  return true;
}
// GCC's sanitizers' builds take a routine's address as no constant, so the
// check is made by the other builds.
#if !defined(AC_SANITIZE) || defined(__clang__)
static_assert(EveryRowServed());
#endif
// The effect version the manager stamps.
int8_t EffectVersion() { return int8_t(game_settings.effect_version); }

}  // namespace

const std::array<EffectRoutine, kEffectRoutines> EffectRoutineTable = BuildTable();

// A work on such a row stays active and keeps its slot; under eff_run_all only its run count and
// version change.
void eff_routine_none() {}

void eff_end() { eff_free(cur_effect()); }

void eff_end_release_owner() {
  WorkRecord* w = cur_effect();
  if (w->kind < 128) {
    if (WorkRecord* owner = w->owner.get()) {
      // Only the low 16 bits are lowered, and the upper half is put back untouched: 0x00070003
      // becomes 0x00070002. A plain decrement of the word would borrow from the upper half when
      // the count is 0.
      owner->words[0] = (owner->words[0] & 0xFFFF0000u) | uint16_t(owner->words[0] - 1);
    }
    // State 3 is the last entry of a four-state table, so the partner acts on it at its own next
    // run and is not freed here.
    if (WorkRecord* partner = pf::Ptr32<WorkRecord>::FromRaw(w->words[1]).get()) partner->routine0 = 3;
  }
  // The release comes last because the owner and partner pointers are read from this work.
  eff_free(w);
}

void eff_states_run(const EffectRoutine (&states)[4]) {
  WorkRecord* w = cur_effect();
  // The check must come before the lookup, since states holds only entries 0 to 3 and routine0 is
  // data carried in the work.
  if (w->routine0 >= 4) {
    eff::BadRoutine(w, "state", w->routine0, eff_free);
    return;
  }
  states[w->routine0]();
}

void eff_run_all() {
  // The active byte is tested when the loop reaches a slot, so a work started during the pass runs
  // in the same pass if its slot lies ahead, and waits for the next call if its slot lies behind.
  for (WorkRecord& w : effect_slots.works) {
    if (w.active == 0) continue;
    set_cur_effect(&w);
    ++w.runs;
    const uint8_t row = w.routine_no;
    w.version = EffectVersion();
    // The table has no row for bytes 196 to 255; such a work is freed and the pass goes on with
    // the next slot.
    if (row >= kEffectRoutines) {
      eff::BadRoutine(&w, "effect", row, eff_free);
      continue;
    }
    EffectRoutineTable[row]();
  }
}

void eff_run_served(const ServedRoutine* rows, size_t count, bool stamp) {
  for (WorkRecord& w : effect_slots.works) {
    if (w.active == 0) continue;
    for (size_t i = 0; i < count; ++i) {
      // Works whose number is not listed are left as they are: no run counted, no version stamped.
      if (rows[i].routine_no != w.routine_no) continue;
      set_cur_effect(&w);
      ++w.runs;
      if (stamp) w.version = EffectVersion();
      rows[i].run();
      // Leaving the list after one match keeps a work to one run per call, even if its routine
      // freed it or changed its routine byte, and makes the first of two equal numbers win.
      break;
    }
  }
}

void eff_run_selected_routines() {
  // Rows 13, 23 and 24 share the table's routines, so calling this and eff_run_all in one frame
  // would run those works twice. The other numbers listed are eff_routine_none in the table and
  // act only through this runner.
  static const ServedRoutine kServed[] = {
      {13, EffectRoutineTable[13]},
      {23, EffectRoutineTable[23]},
      {24, EffectRoutineTable[24]},
      {36, ending_obj36_run},
      {37, ending_obj37_run},
      {42, ending_faller_run},
      {45, ending_obj45_run},
      {75, ending_obj75_run},
      {78, ending_obj78_run},
      {87, eff_state_run_scaled},
      {88, eff_state_run_f},
      {114, eff_state_run_e},
      {115, ending_obj115_run},
      {116, ending_obj116_run},
  };
  eff_run_served(kServed, true);
}
