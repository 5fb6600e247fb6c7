// The computer side's fighting states: neutral, crouch, jump, turn and
// guard read the requests the script's actions leave instead of the pad,
// through one decision chain; the routines through which a state is
// entered or left, and the continuations a move's end hands the side to.
#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/hit_reactions.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/move_states.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/round_over.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }
uint16_t U16(int32_t v) { return uint16_t(v); }

// Byte 18 of the current frame record tells whether the pose is crouched; a work with no frame
// counts as standing. cpu_attack_end and cpu_enter_state4 rely on it, so they must look before
// another animation is set.
bool Crouching(const PlayerWork& p) {
  const uint8_t* f = p.work.frame_ptr.get();
  return f != nullptr && f[18] != 0;
}
bool Last(const PlayerWork& p) { return p.work.frame_attr < 0; }

void Set(uint8_t state, uint8_t sub) {
  WorkRecord& w = *cur_work();
  w.routine1 = state;
  w.routine2 = sub;
}

// The decision chain's steps; each true when it took the side elsewhere.
bool Round() {
  if (round_state.round_result == 0) return false;
  cpu_round_over();
  return true;
}
// Turning runs its own pass through the chain inside cpu_turn, so the side may come back
// attacking, jumping or guarding instead of turning. A caller that gets true must return without
// writing routine2, or it would spoil the state just entered.
bool Facing() {
  const PlayerWork& p = Me();
  if (p.facing_to_opp == p.work.facing) return false;
  cpu_turn();
  return true;
}
bool Pattern() {
  const int32_t r = cpu_pattern_decide();
  if (r == 0) return false;
  cpu_pattern_enter_slot(r);
  return true;
}
bool Reaction() {
  const int32_t r = cpu_react_decide();
  if (r == 0) return false;
  cpu_react_enter(r);
  return true;
}
bool Attack(int32_t kind) {
  if (Me().attack_pending == 0) return false;
  cpu_attack_start(kind);
  return true;
}
bool Jump() {
  if (Me().jump_req == 0) return false;
  plr_jump_enter();
  return true;
}
bool Guard() {
  if (Me().guard_req == 0) return false;
  cpu_guard_start();
  return true;
}
bool PatternOrReaction() { return Pattern() || Reaction(); }

void Neutral() {
  plr_neutral_reset();
  plr_neutral_run();
}

// ---- The jump ----
void AirStep(PlayerWork& p) {
  if (p.air_attack_delay != 0 && --p.air_attack_delay == 0) p.air_attack_req = 1;
  obj_move_accel();
  // Upward speed is positive, so landing and wall contact are tested only on the way down. Testing
  // at take-off, with the side still at ground level, could end the jump at once.
  if (p.work.vy < 0) {
    if (plr_land_check() != 0) {
      p.attacking = p.air_attack = 0;
      p.work.routine2 = 2;
      p.work.set_timer(7);
      p.air_state = 0;
      p.jump_req = 0;
      snd_request(&p.work, 47, p.side);
      anim_set(5, 0);
      return;
    }
    if (p.jump_prefix != 0 && (p.character == 5 || p.character == 11)) {
      if (p.wall_jump_delay != 0) {
        --p.wall_jump_delay;
      } else {
        const uint8_t contact = p.wall_contact != 0 ? p.wall_contact : p.push_side;
        if (p.work.y_int() > 103 && p.work.vx != 0 && contact != 0) {
          // A contact of 2 gives facing 1, toward the wall. Jump3 then flips the facing and
          // springs the other way, so this side leaves with facing 0 and a vx of -1024.
          p.work.facing = uint8_t(contact - 1);
          p.work.frame_changed = 1;
          p.work.routine2 = 3;
          p.wall_jump_timer = 6;
          snd_request(&p.work, 47, p.side);
          anim_set(38, 0);
          return;
        }
      }
    }
  }
  anim_step();
}

void Jump0(PlayerWork& p) {
  anim_step();
  if ((p.work.frame_attr & 0xFF) != 0) return;
  p.work.routine2 = 1;
  p.air_state = 1;
  p.landed_flag = 0;
}

void Jump1(PlayerWork& p) {
  if (p.air_attack_req == 0) return AirStep(p);
  const PlayerWork& o = *p.opponent.get();
  // Distances and limits are compared unsigned, so a negative distance becomes huge and fails: -1
  // reads as 65535, which no smaller limit admits.
  const uint16_t gap = U16(p.opp_distance), height = U16(p.opp_height);
  bool due;
  // Against an opponent below y 56 the gap and the height must both fit, and the side must be
  // falling or at least air_attack_floor high. Against a higher opponent the gap limit alone
  // decides.
  if (o.work.y_int() < 56) {
    due = U16(p.jump_low_gap) >= gap && U16(p.air_attack_height) >= height &&
          (p.work.vy < 0 || U16(p.work.y_int()) >= U16(p.air_attack_floor));
  } else {
    due = U16(p.jump_gap_limit) >= gap;
  }
  int32_t result;
  if (due) {
    const auto r = slot_routine<int32_t()>(side_routine_slots()[p.side & 1], 18);
    // A side without a routine in slot 18 gives 0, which takes the same path as any result of zero
    // or more: step 4, whose frames do not test the request again. A negative result restarts
    // routine2 and routine3 at 0 and moves the side one step here, unless hit stop holds it.
    result = r ? r() : 0;
  } else {
    // Character 7 dives from high up while throw_flag is set (its slot 3).
    if (p.character != 7 || p.throw_flag == 0) return AirStep(p);
    const auto r = slot_routine<SlotAirCheck>(side_routine_slots()[p.side & 1], kSlotJumpAttackCheck);
    if (!r || r() >= 0) return AirStep(p);
    result = -1;
  }
  p.attacking = p.air_attack = 1;
  if (result >= 0) {
    p.work.routine2 = 4;
    return AirStep(p);
  }
  p.work.routine2 = p.work.routine3 = 0;
  if (p.hit_stop == 0) {
    obj_move_accel();
    anim_step();
  }
}

void Jump2(PlayerWork& p) {
  if (Round() || Facing()) return;
  if (p.crouch_req != 0) {
    p.work.set_timer(0);
    if (PatternOrReaction() || Attack(1) || Guard()) return;
    return cpu_crouch();
  }
  if (PatternOrReaction() || Attack(0) || Jump() || Guard()) return;
  // Landing recovery lasts seven undisturbed calls from a timer of 7, the last one going to
  // neutral. The clamp keeps a larger timer from stretching it.
  if (p.work.timer() > 7) p.work.set_timer(7);
  p.work.set_timer(p.work.timer() - 1u);
  if (p.work.timer() == 0) Neutral();
}

void Jump3(PlayerWork& p) {
  // With wall_jump_timer at 6, five calls return here with the side held still, and the sixth
  // launches it.
  if (p.wall_jump_timer != 0 && --p.wall_jump_timer != 0) return;
  const uint8_t old = p.work.facing;
  p.work.routine2 = 1;
  p.work.facing ^= 1;
  p.work.vx = old == 1 ? -1024 : 1024;
  p.work.ax = old == 1 ? -5 : 5;
  p.work.vy = 1536;
  p.work.ay = 72;
  p.wall_jump_delay = 9;
  anim_set(39, 0);
}

void Jump4(PlayerWork& p) {
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  AirStep(p);
}

// ---- The guard ----
void AttackOrJump(PlayerWork& p) {
  if (p.attack_pending != 0) cpu_attack_start(p.crouch_req != 0 ? 1 : 0);
  else if (p.jump_req != 0) plr_jump_enter();
}
// The guard's steps pair up: 0 holds and 1 releases standing, 2 holds and 3 releases crouching.
// routine2 has to be written before AttackOrJump, because an attack started there resets it to 0,
// and a later write would overwrite that.
void GuardForm(PlayerWork& p, uint8_t sub, uint8_t group) {
  p.work.routine2 = sub;
  anim_keep_timer(group);
  AttackOrJump(p);
}
void Hold(PlayerWork& p) {
  if (p.guard_kind == 1) GuardForm(p, 0, 9);
  else GuardForm(p, 2, 11);
}
void Release(PlayerWork& p) {
  if (p.guard_kind == 1) GuardForm(p, 1, 10);
  else GuardForm(p, 3, 12);
}

void Guard0(PlayerWork& p) {
  if (Round() || Facing()) return;
  anim_step();
  if (PatternOrReaction()) return;
  if (p.guard_req == 0) return Release(p);
  if (p.guard_kind == 1) return AttackOrJump(p);
  GuardForm(p, 2, 11);
}
// Here and in Guard3 the round's end and the facing are not looked at; both wait until the release
// ends or the guard is taken up again. The last frame is tested first, so a finished release
// leaves the guard even if a new guard request stands on that frame.
void Guard1(PlayerWork& p) {
  anim_step();
  if (Last(p)) return Neutral();
  if (PatternOrReaction()) return;
  if (p.guard_req != 0) return Hold(p);
  if (p.guard_kind == 1) return AttackOrJump(p);
  GuardForm(p, 3, 12);
}
void Guard2(PlayerWork& p) {
  if (Round() || Facing()) return;
  anim_step();
  if (PatternOrReaction()) return;
  if (p.guard_req == 0) return Release(p);
  if (p.guard_kind == 1) return GuardForm(p, 0, 9);
  AttackOrJump(p);
}
void Guard3(PlayerWork& p) {
  anim_step();
  if (Last(p)) {
    cpu_enter_state1();
    cpu_crouch_run();
    return;
  }
  if (PatternOrReaction()) return;
  if (p.guard_req != 0) return Hold(p);
  if (p.guard_kind == 1) return GuardForm(p, 1, 10);
  AttackOrJump(p);
}

// ---- Crouch and turn ----
void Crouch0(PlayerWork& p) {
  anim_step();
  if (Round() || Facing() || PatternOrReaction()) return;
  if (p.crouch_req != 0) {
    if (Attack(1)) return;
    Guard();
    return;
  }
  if (Attack(0) || Jump() || Guard()) return;
  // A low attribute byte of 2 keeps the side down; once the animation has passed such frames, it
  // starts to rise through step 1.
  if ((p.work.frame_attr & 0xFF) == 2) return;
  p.work.routine2 = 1;
  anim_keep_timer(3);
}
void Crouch1(PlayerWork& p) {
  anim_step();
  if (Round() || Facing() || PatternOrReaction()) return;
  if (p.crouch_req != 0) {
    if (Attack(1) || Guard()) return;
    p.work.routine2 = 0;
    anim_keep_timer(2);
    return;
  }
  if (Attack(0) || Jump() || Guard()) return;
  if (Last(p)) Neutral();
}
void CrouchAgain() {
  cpu_enter_state1();
  cpu_crouch_run();
}
void Turn0(PlayerWork& p) {
  anim_step();
  if (Round() || Facing()) return;
  if (p.crouch_req != 0) {
    p.work.routine2 = 1;
    if (PatternOrReaction() || Attack(1) || Guard()) return;
    if (Last(p)) return CrouchAgain();
    anim_keep_timer(7);
    return;
  }
  // A side whose move_flags lacks the value 2 plays no standing turn, here as in cpu_turn, and
  // goes to neutral with its facing already changed.
  if ((p.move_flags & 2) == 0) return Neutral();
  if (PatternOrReaction() || Attack(0) || Jump() || Guard()) return;
  if (Last(p)) Neutral();
}
void Turn1(PlayerWork& p) {
  anim_step();
  if (Round()) return;
  if (p.crouch_req != 0) {
    if (PatternOrReaction() || Attack(1) || Guard()) return;
    if (Last(p)) CrouchAgain();
    return;
  }
  if (PatternOrReaction() || Attack(0) || Jump() || Guard()) return;
  if (Last(p)) return Neutral();
  p.work.routine2 = 0;
  anim_keep_timer(6);
}

using Step = void (*)(PlayerWork&);
template <size_t N>
void RunSteps(const Step (&steps)[N], const char* what) {
  PlayerWork& p = Me();
  const uint8_t sub = p.work.routine2;
  // The table's own size is the limit, so a routine2 of 4 in the four-step guard table goes on to
  // the report and neutral instead of reading past the array.
  if (sub < N) return steps[sub](p);
  static bool reported[5] = {};
  bool& r = reported[what[0] % 5];
  if (!r) FaultPrint("side %d: %s %u has no routine; back to neutral\n", int(p.side), what, unsigned(sub));
  r = true;
  Neutral();
}

}  // namespace

void cpu_crouch_run() {
  static constexpr Step kSteps[] = {Crouch0, Crouch1};
  RunSteps(kSteps, "the computer's crouch step");
}
void cpu_jump_run() {
  static constexpr Step kSteps[] = {Jump0, Jump1, Jump2, Jump3, Jump4};
  RunSteps(kSteps, "the computer's jump step");
}
void cpu_turn_run() {
  static constexpr Step kSteps[] = {Turn0, Turn1};
  RunSteps(kSteps, "the computer's turn step");
}
void cpu_guard_run() {
  static constexpr Step kSteps[] = {Guard0, Guard1, Guard2, Guard3};
  RunSteps(kSteps, "the computer's guard step");
}

void cpu_neutral_decide() {
  PlayerWork& p = Me();
  p.work.sub_index = p.move_flags;
  if (Round() || Facing()) return;
  if (p.crouch_req != 0) return cpu_crouch();
  if (PatternOrReaction() || Attack(0) || Jump() || Guard()) return;
  if (p.landed_flag != 0 && p.land_hold == 0) {
    p.landed_flag = 0;
    plr_fall_enter();
    return;
  }
  plr_walk_step();
}

void cpu_fight_state_run() {
  // routine1 indexes this table, so its order must match the numbers written by Set and the entry
  // routines: 1 crouch, 2 jump, 3 turn, 4 guard, 5 attack. State 6 does nothing.
  static constexpr PlayerRoutine kStates[] = {
      plr_neutral_run, cpu_crouch_run, cpu_jump_run,       cpu_turn_run,       cpu_guard_run, plr_attack_run,
      [] {},           plr_hit_run,    plr_round_over_run, plr_round_over_run, plr_down_run,
  };
  static bool reported = false;
  plr_table_run(kStates, Me().work.routine1, "routine1", reported);
}

// Only the state is set up; plr_attack_run starts from step 0 when state 5 is next dispatched.
// attack_pending stays set here and is cleared by the routines that end a move, such as
// plr_to_neutral.
void cpu_attack_start(int32_t kind) {
  PlayerWork& p = Me();
  p.work.routine1 = 5;
  p.attacking = 1;
  p.posture = uint8_t(kind);
  p.work.routine2 = p.work.routine3 = 0;
  p.attack_started = 1;
  cpu_engine.redecide = 1;
}

void cpu_guard_start() {
  PlayerWork& p = Me();
  if (p.guard_kind == 2) {
    Set(4, 1);
    anim_set(11, 0);
  } else {
    Set(4, 0);
    anim_set(9, 0);
  }
}

void cpu_turn() {
  PlayerWork& p = Me();
  // The facing is settled before the chain, so a move started from it already aims at the
  // opponent, and Facing does not fire again for the same turn.
  p.work.facing = p.facing_to_opp;
  p.work.frame_changed = 1;
  if (PatternOrReaction()) return;
  if (p.crouch_req != 0) {
    if (Attack(1) || Guard()) return;
    Set(3, 1);
    anim_set(7, 0);
    return;
  }
  if (Attack(0) || Jump() || Guard()) return;
  if ((p.move_flags & 2) != 0) {
    Set(3, 0);
    anim_set(6, 0);
    return;
  }
  Neutral();
}

void cpu_crouch() {
  if (PatternOrReaction() || Attack(1) || Guard()) return;
  Set(1, 0);
  anim_set(2, 0);
}

void cpu_round_over() {
  PlayerWork& p = Me();
  p.dizzy = 0;
  p.pose_kind = 0;
  plr_round_over_enter();
}

void cpu_stand_up() {
  PlayerWork& p = Me();
  plr_facing_update();
  Set(1, 1);
  p.attacking = p.air_attack = 0;
  p.work.routine3 = 0;
  anim_set(3, 0);
  plr_push_check();
  cpu_crouch_run();
}

void plr_neutral_reset() {
  PlayerWork& p = Me();
  plr_facing_update();
  p.work.sub_index |= 2;
  p.walk_dir = p.work.sub_index;
  p.attacking = p.air_attack = 0;
  p.work.routine1 = p.work.routine2 = p.work.routine3 = 0;
  plr_push_check();
}

void plr_to_neutral() {
  PlayerWork& p = Me();
  p.attack_pending = p.repeat_flag = 0;
  Neutral();
}

void cpu_attack_end() {
  if (Crouching(Me())) cpu_to_crouch_neutral();
  else plr_to_neutral();
}

void cpu_to_crouch_neutral() {
  PlayerWork& p = Me();
  p.attack_pending = p.repeat_flag = 0;
  cpu_enter_state1();
  cpu_crouch_run();
}

void cpu_to_landing() {
  PlayerWork& p = Me();
  p.attack_pending = p.repeat_flag = 0;
  cpu_enter_state2();
}

void cpu_enter_state1() {
  PlayerWork& p = Me();
  plr_facing_update();
  p.work.routine1 = 1;
  p.attacking = p.air_attack = 0;
  p.work.routine2 = p.work.routine3 = 0;
  anim_set(2, 2);
  plr_push_check();
}

// Puts the side into the jump's recovery step, as AirStep does on touching down, without running
// it. Being apart from cpu_enter_state2, it lets cpu_continue check the patterns in between.
void cpu_enter_state2_prep() {
  PlayerWork& p = Me();
  plr_facing_update();
  p.attacking = p.air_attack = 0;
  Set(2, 2);
  p.work.routine3 = 0;
  p.work.set_timer(7);
  p.air_state = 0;
  snd_request(&p.work, 47, p.side);
  anim_set(5, 0);
  plr_push_check();
}

void cpu_enter_state2() {
  cpu_enter_state2_prep();
  cpu_jump_run();
}

// No animation is set, so the frame on show picks the step: crouched gives 2, upright 0.
void cpu_enter_state4() {
  PlayerWork& p = Me();
  plr_facing_update();
  p.work.routine1 = 4;
  p.work.routine2 = Crouching(p) ? 2 : 0;
}

void cpu_continue(CpuContinuation next) {
  cpu_engine.redecide = 1;
  switch (next) {
    case CpuContinuation::kStand:
      plr_neutral_reset();
      // A nonzero check means a pattern has taken the side, so the prepared state must not run on
      // top of it this frame. kGuard has no run to skip and ignores the result.
      if (cpu_pattern_check() == 0) plr_neutral_run();
      break;
    case CpuContinuation::kCrouch:
      cpu_enter_state1();
      if (cpu_pattern_check() == 0) cpu_crouch_run();
      break;
    case CpuContinuation::kMove:
      cpu_enter_state2_prep();
      if (cpu_pattern_check() == 0) cpu_jump_run();
      break;
    case CpuContinuation::kGuard:
      cpu_enter_state4();
      cpu_pattern_check();
      break;
  }
}
