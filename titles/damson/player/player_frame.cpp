/*
 * Drives a fighter through its frame: routine0 selects start, play or out, and play selects the
 * action by routine1. The plr_frame family is where moves end, resetting the shared state and
 * going on to neutral, crouch, landing, fall or guard. For a computer side most of these entries
 * hand over to the computer's own continuation instead. Outside NORMAL they also try a buffered
 * special first, and if one starts, the rest of the entry is skipped.
 */
#include "titles/damson/player/player_frame.h"

#include "shell/system/debug_print.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/player/hit_reactions.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/move_states.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/round_over.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }
bool Normal(const PlayerWork& p) { return p.work.version == int8_t(kVersionNormal); }

constexpr PlayerRoutine kTopStates[] = {plr_state_start, plr_state_play, plr_state_out};
// The order is the meaning of routine1, which other code writes as plain numbers: 5 is the attack,
// and 8 and 9 both run the round-over state.
constexpr PlayerRoutine kActionStates[] = {
    plr_neutral_run, plr_crouch_run, plr_jump_run,       plr_turn_run,       plr_guard_run, plr_attack_run,
    plr_special_run, plr_hit_run,    plr_round_over_run, plr_round_over_run, plr_down_run,
};
// Indexed by the move_choice that plr_move_choose stores, 0 to 6; the two must be changed
// together.
constexpr PlayerRoutine kMoveChoices[] = {plr_frame,        plr_round_over_enter, plr_turn_enter, plr_crouch_enter,
                                          plr_jump_enter,   plr_standup_enter,    plr_frame_plain};

// ASPEN and DAMSON fighters: a special buffered during the move (the mark
// is taken once) that the character's check lets start.
bool BufferedSpecial(PlayerWork& p) {
  if (Normal(p) || p.special_buffered == 0) return false;
  // The mark is cleared before the check, so a refused special is dropped and not tried again at
  // the next entry.
  p.special_buffered = 0;
  if (plr_side_special_check() == 0) return false;
  plr_special_run();
  return true;
}

// The entries' common start: the cancel window closed, and a computer side
// handed to its own continuation. True when the human side goes on.
bool EntryStart(PlayerWork& p, CpuContinuation next) {
  if (!Normal(p)) p.cancel_window = 0;
  if (p.human != 0) return true;
  p.push_total = 0;
  if (next == CpuContinuation::kGuard) p.cpu_guard_mark = 1;
  cpu_neutral_return();
  cpu_continue(next);
  return false;
}

void Clear(PlayerWork& p) {
  p.attacking = p.air_attack = 0;
  p.work.routine2 = p.work.routine3 = 0;
}

}  // namespace

// An index past the table is reported once per flag, then the fighter is forced back to play and
// neutral. Setting routine0 to 1 matters when routine0 itself was the bad index, as it would
// otherwise fail again next frame.
void plr_table_run(const PlayerRoutine* table, size_t size, uint32_t index, const char* what, bool& reported) {
  if (index < size) {
    table[index]();
    return;
  }
  PlayerWork& p = Me();
  if (!reported) FaultPrint("side %d: %s %u has no routine; back to neutral\n", int(p.side), what, unsigned(index));
  reported = true;
  p.work.routine0 = 1;
  plr_frame();
}

void plr_state_run() {
  static bool reported = false;
  plr_table_run(kTopStates, Me().work.routine0, "routine0", reported);
}

void plr_state_start() {
  PlayerWork& p = Me();
  p.work.routine0 = 1;
  // The binding routine of either side is the dispatch.
  plr_dispatch();
  plr_spawn();
  p.work.sub_index = p.walk_dir = 2;
  anim_set_first(1);
}

void plr_state_play() {
  PlayerWork& p = Me();
  p.behind_object = 0;
  if (Normal(p)) {
    if (stage_state.bonus_stage != 0) {
      if (p.bonus_timer != 0) --p.bonus_timer;
      // A hit still plays its reaction, but the vitality stays.
      if (p.vitality != p.vitality_shown) p.vitality = int16_t(p.vitality_shown ^ 1);
    }
    if (p.throw_lock != 0) --p.throw_lock;
  } else {
    p.reaction_mark = 0;
  }
  plr_side_frame_hook();
  if (game_state.flow_hold != 0) {
    anim_step();
  } else {
    if (Normal(p)) {
      if (p.timer_b != 0) --p.timer_b;
    } else {
      plr_frozen_step();
    }
    // A held fighter skips both its action state and the damage check and has its position set by
    // plr_held_position.
    if (p.hold_flag < 0) {
      if (Normal(p) && p.stun_timer != 0 && --p.stun_timer == 0) p.stun_points = 0;
      plr_held_position();
    } else {
      static bool reported = false;
      plr_table_run(kActionStates, p.work.routine1, "routine1", reported);
      if (!Normal(p)) {
        // Outside NORMAL the damage check runs whatever the action did; NORMAL runs it, and its
        // stun countdown, only if the action left routine0 at 1.
        plr_damage_check();
      } else if (p.work.routine0 == 1) {
        if (p.stun_timer != 0) --p.stun_timer;
        if (p.stun_timer == 0) p.stun_points = 0;
        plr_damage_check();
      }
    }
  }
  // Cleared after the action has run, so plr_attack_enter could still see the flag during this
  // frame.
  if (game_state.one_in_512 != 0) game_state.one_in_512 = 0;
}

void plr_frame() {
  PlayerWork& p = Me();
  if (!EntryStart(p, CpuContinuation::kStand)) return;
  if (!Normal(p)) plr_facing_update();
  plr_held_dir_update();
  p.push_total = 0;
  // Released is forced even when a direction is held. The neutral step run below reads the pad
  // again, finds sub_index different from walk_dir and so starts the walk animation afresh.
  p.work.sub_index |= 2;
  p.walk_dir = p.work.sub_index;
  Clear(p);
  p.work.routine1 = 0;
  if (BufferedSpecial(p)) return;
  plr_neutral_run();
}

void plr_frame_crouch() {
  PlayerWork& p = Me();
  if (!EntryStart(p, CpuContinuation::kCrouch)) return;
  if (!Normal(p)) plr_facing_update();
  p.push_total = 0;
  p.work.routine1 = 1;
  Clear(p);
  if (BufferedSpecial(p)) return;
  anim_set(2, 2);
  plr_crouch_run();
}

// Repeats the landing of plr_jump_flight for a move that ends in the air. The landing step runs in
// this same call, so without input the timer already goes from 7 to 6 here.
void plr_frame_move() {
  PlayerWork& p = Me();
  if (!EntryStart(p, CpuContinuation::kMove)) return;
  if (!Normal(p)) plr_facing_update();
  p.push_total = 0;
  p.attacking = p.air_attack = 0;
  p.work.routine1 = 2;
  p.work.routine2 = 2;
  p.work.routine3 = 0;
  p.work.set_timer(7);
  p.air_state = 0;
  snd_request(&p.work, 47, p.side);
  if (BufferedSpecial(p)) return;
  anim_set(5, 0);
  plr_jump_run();
}

void plr_frame_plain() {
  Me().push_total = 0;
  plr_fall_enter();
}

void plr_frame_guard() {
  PlayerWork& p = Me();
  if (!EntryStart(p, CpuContinuation::kGuard)) return;
  if (!Normal(p)) plr_facing_update();
  p.push_total = 0;
  p.work.routine1 = 4;
  // The guard resumes in the posture of the current frame: step 2 if the frame is marked
  // crouching, step 0 if not or if there is no frame. The guard step itself does not run in this
  // call.
  p.work.routine2 = (p.work.frame_ptr.get() != nullptr && p.work.frame_ptr.get()[kFrameCrouch] != 0) ? 2 : 0;
  if (!Normal(p)) BufferedSpecial(p);
}

// Unlike the plr_frame entries, this discards a buffered special without trying it and does not
// hand a computer side over.
void plr_standup_enter() {
  PlayerWork& p = Me();
  if (!Normal(p)) {
    plr_facing_update();
    p.cancel_window = p.special_buffered = 0;
  }
  p.push_total = 0;
  p.air_attack = 0;
  p.work.routine3 = 0;
  p.work.routine1 = 1;
  p.work.routine2 = 1;
  anim_set(3, 0);
  plr_crouch_run();
}

void plr_move_run() {
  static bool reported = false;
  plr_table_run(kMoveChoices, Me().move_choice, "move_choice", reported);
}

void plr_special_run() {
  PlayerWork& p = Me();
  if (!Normal(p)) p.cancel_window = 0;
  plr_side_special_state();
  // Tested after the special routine, so that in this one case a decided round replaces whatever
  // state the routine left.
  if (stage_state.bonus_stage != 0 && stage_state.stage == 13 && p.character == 10 && round_state.round_result != 0) {
    plr_round_over_enter();
  }
}
