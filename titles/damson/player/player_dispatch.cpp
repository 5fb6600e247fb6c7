/*
 * Connects a side to its character's code through two tables. plr_dispatch runs one init from the
 * routine table, which fills the side's slots; from then on the callers here look the slot up by
 * the current side on each call. The init must therefore run before the checks and states have any
 * effect, as an empty slot does nothing. The remaining routines decide the neutral sub-state and
 * enter and run the attack state.
 */
#include "titles/damson/player/player_dispatch.h"

#include "shell/system/debug_print.h"
#include "titles/damson/fighters/overlay.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

FighterRoutineTable fighter_routine_table = {{
    fgt_c0_init_v, fgt_c1_init_v, fgt_c2_init_v, fgt_c3_init_v, fgt_c4_init_v,  fgt_c5_init_v,
    fgt_c6_init_v, fgt_c7_init_v, fgt_c8_init_v, fgt_c9_init_v, fgt_c10_init_v, fgt_c11_init_v,
    cpu_c0_init,   cpu_c1_init,   cpu_c2_init,   cpu_c3_init,   cpu_c4_init,    cpu_c5_init,
    cpu_c6_init,   cpu_c7_init,   cpu_c8_init,   cpu_c9_init,   cpu_c10_init,   cpu_c11_init,
}};

void plr_dispatch() {
  const PlayerWork& p = *AsPlayer(cur_work());
  const uint32_t index = p.human != 0 ? p.character : p.character + uint32_t(kCpuInitFirst);
  // The character is tested, not the index: a human side with character 14 would otherwise read
  // entry 14, the computer init of character 2.
  const pf::RoutineRef<void()> init =
      p.character < kCpuInitFirst ? fighter_routine_table.entries[index] : pf::RoutineRef<void()>(nullptr);
  if (!init) {
    static bool reported = false;
    if (!reported) FaultPrint("side %d: character %d has no routines; nothing is bound\n", int(p.side), int(p.character));
    reported = true;
    return;
  }
  init();
}

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }

template <typename F>
pf::RoutineRef<F> SideSlot(int slot) {
  return slot_routine<F>(side_routine_slots()[Me().side != 0 ? 1 : 0], slot);
}

template <typename F>
auto CallSlot(int slot) {
  // decltype(r()){} gives the empty slot a zero of the slot's own return type, which the callers
  // read as nothing started.
  const pf::RoutineRef<F> r = SideSlot<F>(slot);
  return r ? r() : decltype(r()){};
}

}  // namespace

uint8_t plr_side_attack_check() { return CallSlot<SlotCheck>(kSlotAttackCheck); }
uint8_t plr_side_crouch_attack_check() { return CallSlot<SlotCheck>(kSlotCrouchAttackCheck); }
int8_t plr_side_jump_attack_check() { return CallSlot<SlotAirCheck>(kSlotJumpAttackCheck); }

uint8_t plr_side_special_check() {
  if (CallSlot<SlotCheck>(kSlotSpecialCheck) == 0) return 0;
  PlayerWork& p = Me();
  p.work.facing = p.facing_to_opp;
  p.work.frame_changed = 1;
  return 1;
}

void plr_side_frame_hook() {
  if (const pf::RoutineRef<SlotHook> r = SideSlot<SlotHook>(kSlotFrameHook)) r();
}

bool plr_jump_wanted() {
  const PlayerWork& p = Me();
  return (p.pad_held & kPadUp) != 0 && p.jump_locked == 0;
}

// The tests run in order of precedence, so a decided round hides all the others. While crouched, a
// wanted jump wins even with down held. The caller must look at the answer as well as move_choice,
// because 4 is stored for a jump and also for standing still.
int32_t plr_move_choose() {
  PlayerWork& p = Me();
  auto choose = [&p](uint8_t choice, int32_t change) {
    p.move_choice = choice;
    return change;
  };
  if (round_state.round_result != 0) return choose(1, 1);
  if (plr_in_air() != 0) return choose(6, 1);
  if (p.facing_to_opp != p.work.facing) return choose(2, 1);
  const bool down = (p.pad_held & kPadDown) != 0;
  if (p.posture != 0) {
    if (plr_jump_wanted()) return choose(4, 1);
    return choose(5, down ? 0 : 1);
  }
  if (down) return choose(3, 1);
  return choose(4, plr_jump_wanted() ? 1 : 0);
}

void eff_routine79_fighter_v() { fgt_c1_eff_state_run_v(); }
void eff_routine40_fighter_v() { fgt_overlay_drop_run_v(); }
void eff_routine180_fighter_v() { fgt_overlay_run_v(); }
void eff_routine58_fighter_v() { fgt_c10_eff_state_run_v(); }

void plr_attack_enter() {
  PlayerWork& p = Me();
  const bool normal = p.work.version == int8_t(kVersionNormal);
  // Returning before any write leaves the fighter in its present state, although the attack check
  // has already answered nonzero.
  if (normal && game_state.one_in_512 != 0) return;
  p.work.routine1 = 5;
  p.attacking = 1;
  p.work.routine2 = p.work.routine3 = 0;
  if (!normal) p.cancel_window = 5;
}

void plr_side_special_state() {
  PlayerWork& p = Me();
  if (const pf::RoutineRef<SlotState> r = SideSlot<SlotState>(kSlotSpecialState)) r(p.side, 1, &p.work);
}

void plr_attack_run() {
  PlayerWork& p = Me();
  p.attacking = 1;
  // The window is counted before the attack routine runs, so a fresh window of 5 is seen as 4 on
  // the first frame outside the hit pause.
  if (p.work.version != int8_t(kVersionNormal) && p.hit_stop == 0 && p.cancel_window != 0) --p.cancel_window;
  if (const pf::RoutineRef<SlotState> r = SideSlot<SlotState>(kSlotAttackState)) r(p.side, 1, &p.work);
}
