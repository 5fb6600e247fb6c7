// The computer's actions: the part of a script that takes time. Each runs
// once a frame by its step, fills in requests for the fighting states and
// ends itself, after which the next command is read in the same frame.
#include <cstdlib>

#include "shell/system/debug_print.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/cpu/cpu_bytecode.h"
#include "titles/damson/cpu/cpu_data.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

using namespace cpu_code;

namespace {

// The work being processed decides whose action runs, so cur_work must be a player's whenever the
// functions here are called.
PlayerWork& Me() { return *AsPlayer(cur_work()); }
PlayerWork& Opp(PlayerWork& p) { return *p.opponent.get(); }
// Distances and positions are compared as unsigned 16-bit values, where -1 counts as 65535.
uint16_t U16(int32_t v) { return uint16_t(v); }

// Byte n of a work's current frame record (0 without one).
uint8_t FrameByte(const WorkRecord& w, int n) {
  const uint8_t* f = w.frame_ptr.get();
  return f != nullptr ? f[n] : 0;
}

bool ShotLives(const PlayerWork& p) {
  const WorkRecord* s = p.shot.get();
  return s != nullptr && s->active != 0;
}

// Prints once per kind of message, for both sides together. The first letter of the text picks the
// flag, so a new message needs a letter of its own.
void Report(const char* what, int value) {
  static bool reported[4] = {};
  const int i = what[0] == 'w' ? 0 : what[0] == 'd' ? 1 : what[0] == 'p' ? 2 : 3;
  if (!reported[i]) FaultPrint("side %d: %s %d is outside its table; the action ends\n", int(Me().side), what, value);
  reported[i] = true;
}

// The touched limit (wall contact, else the second contact byte).
uint8_t Limit(const PlayerWork& p) { return p.wall_contact != 0 ? p.wall_contact : p.push_side; }

void SubTriggerLook() {
  if (cpu_sub_triggered() != 0) cpu_sub_start();
}

// Ends a walk at its target, on a push, or at a limit in the walking direction. Direction is 0 or
// 1 and the limit 1 or 2, hence the minus one: limit 2 stops direction 1 but lets direction 0 walk
// away from it.
void WalkCheck(PlayerWork& p) {
  if (cpu_at_target() != 0 || game_state.push != 0) {
    cpu_action_end();
    return;
  }
  const uint8_t limit = Limit(p);
  if (limit != 0 && p.move_flags == limit - 1) {
    cpu_action_end();
    return;
  }
  SubTriggerLook();
}

// ---- 0: wait ----
void Wait0(PlayerWork& p) {
  ++p.action_step;
  p.jump_req = p.attack_pending = p.guard_req = 0;
  p.move_flags |= 2;
  // Halving drops bit 0, so 6 and 7 both mean kind 3.
  const uint8_t kind = p.operand[0] / 2, a = p.operand[1], b = p.operand[2];
  switch (kind) {
    case 0:
      if (a >= 8) {
        Report("dice entry", a);
        cpu_action_end();
        return;
      }
      p.wait_count = int8_t(p.cpu_dice[a]);
      break;
    case 1: break;
    case 2:
      p.wait_height = int16_t(a + 40);
      // Kind 2 waits for an airborne opponent to come down, so with the opponent on the ground
      // there is nothing to wait for.
      if (Opp(p).air_state == 0) {
        cpu_action_end();
        return;
      }
      break;
    case 3:
    case 5:
      // With this setting, kinds 3 and 5 both take gap and height from the operands, draw no
      // random time, and are checked in this same frame.
      if (ModuleRecord().cpu_wait_operands_only) {
        p.wait_gap = a;
        p.wait_height = b;
        break;
      }
      p.wait_gap = a;
      if (kind == 3) {
        p.wait_count = int8_t(kCpuWaitTimes[rand8() & 31]);
        break;
      }
      p.wait_height = b;
      p.wait_count = int8_t(kCpuWaitTimes[rand8() & 31]);
      return;  // first checked next frame
    case 4: break;
    case 6: p.wait_count = int8_t(a); break;
    default:
      Report("wait kind", kind);
      cpu_action_end();
      return;
  }
  // The first check falls in the starting frame and already counts: a count of 3 goes to 2 now and
  // ends the wait at the third check.
  cpu_operand_run();
}
void Wait1(PlayerWork&) { cpu_operand_run(); }

// ---- 1: walk ----
void Walk0(PlayerWork& p) {
  ++p.action_step;
  p.crouch_req = p.jump_req = 0;
  const uint8_t d = p.operand[0];
  p.move_flags = (d & 0x80) != 0 ? 1 : 0;
  if (p.work.facing != 0) p.move_flags ^= 1;
  const uint8_t distance = (d & 0x40) != 0 ? kCpuWalkRandom[d & 7][rand8() & 31] : kCpuWalkFixed[d & 15];
  p.target_x = int16_t(p.work.x_int() + (p.move_flags == 1 ? distance : -distance));
  WalkCheck(p);
}
void Walk1(PlayerWork& p) { WalkCheck(p); }

// ---- 2: approach ----
void Approach2(PlayerWork& p);
void Approach0(PlayerWork& p) {
  ++p.action_step;
  p.crouch_req = p.jump_req = 0;
  const uint8_t c = p.operand[0], o = p.operand[1];
  if (o != 0) {
    p.approach_offset = (c & 0x80) != 0 ? int16_t(-int8_t(o)) : int16_t(o);
    if ((c & 1) != 0) {
      // This second increment makes the step 2, so later frames go straight to Approach2 and skip
      // the tolerance test of WalkCheck.
      ++p.action_step;
      Approach2(p);
      return;
    }
  } else {
    uint8_t index = c;
    // The random class is combined with the operand's bit 7, so the script still decides the sign.
    // Operand 0xC2 picks from row 2 and gives a negative offset.
    if ((c & 0x40) != 0) index = uint8_t(kCpuApproachClass[c & 7][rand8() & 31] | (c & 0x80));
    const int16_t d = int16_t(kCpuApproachDistance[index & 15]);
    p.approach_offset = (index & 0x80) != 0 ? int16_t(-d) : d;
  }
  p.move_flags = uint8_t(cpu_target_update());
  WalkCheck(p);
}
void Approach1(PlayerWork& p) {
  p.move_flags = uint8_t(cpu_target_update());
  WalkCheck(p);
}
void Approach2(PlayerWork& p) {
  p.move_flags = uint8_t(cpu_target_update());
  const int16_t x = p.work.x_int();
  // The walk goes on until the target is no longer in front. Facing a larger x from 300, a target
  // at 310 continues and one at 299 ends the action.
  const bool ahead = p.work.facing != 0 ? p.target_x >= x : p.target_x < x;
  const uint8_t limit = Limit(p);
  if (!ahead || game_state.push != 0 || (limit != 0 && p.move_flags == limit - 1)) {
    cpu_action_end();
    return;
  }
  SubTriggerLook();
}

// ---- 3: crouch ----
void Crouch0(PlayerWork& p) {
  // Operand 0 asks for a crouch, anything else for standing. The request outlasts the action
  // because cpu_action_end does not clear crouch_req.
  p.crouch_req = p.operand[0] == 0 ? 1 : 0;
  cpu_action_end();
}

// ---- 4: jump ----
void Jump0(PlayerWork& p) {
  ++p.action_step;
  p.jump_req = 1;
  p.crouch_req = 0;
  const uint8_t j = p.operand[0], a = p.operand[1];
  p.cpu_dir = j & 15;
  p.special_flag = p.variant_flag = p.throw_flag = p.air_attack_req = 0;
  p.jump_attack = a;
  p.jump_gap_limit = p.operand[2];
  p.jump_low_gap = p.operand[3];
  p.decision_facing = p.work.facing;
  if ((j & 0xf0) == 0) return;
  // Bit 4 leaves the attack to chance; when the draw fails the jump still happens, without it.
  if ((a & 0x10) != 0 && !cpu_chance(cpu_slot(p, kSlotJumpMasks))) return;
  p.throw_flag = (a & 0x80) != 0 ? 1 : 0;
  p.air_attack_req = 1;
  p.posture = 2;
  p.attack_strength = (a & 15) / 2;
  p.variant_flag = (j & 0x80) != 0 ? 1 : 0;
  p.attack_is_kick = (j & 0x20) != 0 ? 1 : 0;
}
// Waits for the take-off. Without this step Jump2 would find the player still on the ground and
// end the jump before it began.
void Jump1(PlayerWork& p) {
  if (p.air_state != 0) ++p.action_step;
}
void Jump2(PlayerWork& p) {
  if (p.air_state != 0 || (p.character == 7 && p.jump_lock != 0)) return;
  p.jump_req = 0;
  cpu_action_end();
}

// The opponent's crouch copied while the watch flag is set (modes 0, 1, 3).
void Watch(PlayerWork& p) {
  if (p.script_mode == 2 || p.watch_flag == 0) return;
  p.crouch_req = FrameByte(Opp(p).work, 18) != 0 ? 1 : 0;
}

// ---- 5: punch ----
// One decode; true when it asks to decode again (a projectile special
// whose projectile still lives becomes the attack of its second operand).
bool PunchDecode(PlayerWork& p, uint8_t& pv) {
  p.attack_pending = 1;
  p.decision_facing = p.work.facing;
  Watch(p);
  p.attack_is_kick = 0;
  p.throw_flag = p.repeat_flag = p.special_flag = 0;
  const uint8_t q = p.operand[1];
  // The first operand selects by range. 0x84 is a throw of strength 2, 0x06 a plain punch of
  // strength 3, and 0x44 a repeated one of strength 2 with its count from the second operand. From
  // 0x50 to 0x7f it is a special.
  if ((pv & 0x80) != 0) {
    if ((pv & 0x40) == 0) {
      p.throw_flag = 1;
      p.attack_strength = (pv & 0x7f) / 2;
    }
  } else if (pv < 0x40) {
    p.attack_strength = pv / 2;
  } else if (pv < 0x50) {
    p.attack_strength = (pv & 15) / 2;
    p.repeat_count = int8_t(q - 1);
    p.repeat_flag = 1;
  } else {
    const uint8_t special = (pv & 15) / 2;
    // For specials this field holds the special's number, not a yes or no.
    p.attack_is_kick = special;
    p.attack_strength = q / 2;
    p.attack_param = p.operand[2];
    p.chain_index = p.operand[3];
    p.special_flag = 2;
    const uint16_t mask = p.character < 12 ? kCpuProjectileSpecials[p.character] : 0;
    if ((mask >> special & 1) != 0 && ShotLives(p)) {
      p.attack_is_kick = 0;
      // The second operand takes the place of the first: with 0x54 and 6, special 2 becomes a
      // plain punch of strength 3 while its projectile lives. The next pass clears the special
      // flag set above.
      pv = q;
      p.operand[2] = 0;
      return true;
    }
  }
  return false;
}
void Punch0(PlayerWork& p) {
  ++p.action_step;
  uint8_t pv = p.operand[0];
  if (!PunchDecode(p, pv)) return;
  if (PunchDecode(p, pv)) {
    // A replacement that is itself such a special would decode for ever.
    static bool reported = false;
    if (!reported) FaultPrint("side %d: a projectile special stands in for another; the punch ends\n", int(p.side));
    reported = true;
    p.special_flag = 0;
    cpu_action_end();
  }
}
// Shared by punch and kick: holds the action until the attack request is no longer pending.
void Attack1(PlayerWork& p) {
  if (p.attack_pending == 0) cpu_action_end();
}

// ---- 6: kick ----
void Kick0(PlayerWork& p) {
  ++p.action_step;
  p.attack_pending = 1;
  p.decision_facing = p.work.x_int() <= 640 ? 1 : 0;
  Watch(p);
  p.attack_is_kick = 1;
  p.throw_flag = p.repeat_flag = p.special_flag = 0;
  const uint8_t pv = p.operand[0];
  // Bit 7 marks a throw and the other bits are read independently of it: 0x86 is a throw of
  // strength 3, and 0x44 a repeated kick of strength 2.
  p.throw_flag = (pv & 0x80) != 0 ? 1 : 0;
  if ((pv & 0x7f) < 0x40) {
    p.attack_strength = (pv & 0x7f) / 2;
  } else {
    p.attack_strength = (pv & 15) / 2;
    p.repeat_count = int8_t(p.operand[1]);
    p.repeat_flag = 1;
  }
}

// ---- 7: guard ----
bool GuardTest(PlayerWork& p) {
  if (p.guard_hold == 0) {
    const PlayerWork& o = Opp(p);
    const bool projectile = uint8_t(p.react_kind) < kReactKinds && kCpuProjectileKind[uint8_t(p.react_kind)] != 0;
    const uint8_t mark = projectile && ShotLives(o) ? FrameByte(*o.shot.get(), 15) : FrameByte(o.work, 22);
    if (mark != 0) return false;
  }
  if (p.guard_req == 0 || p.react_armed == 0) return false;
  return --p.guard_timer != 0;
}
void Guard2(PlayerWork& p) {
  p.guard_req = 0;
  cpu_action_end();
}
void Guard0(PlayerWork& p) {
  // Set before the test below, which fails when there is no guard request.
  p.guard_req = 1;
  ++p.action_step;
  p.guard_hold = 0;
  const uint8_t g = p.operand[0];
  // These two take their time from a second operand. 3 and 0x83 give a fixed time of 2, and the
  // rest draw a random one. Other values with bit 7 also set the hold flag: 0x81 is kind 1, held.
  if (g == 0xc1 || g == 0xc2) {
    p.guard_kind = int8_t(g & 0x7f);
    p.guard_timer = int8_t(p.operand[1]);
  } else if (g <= 2) {
    p.guard_kind = int8_t(g);
    p.guard_timer = int8_t(kCpuGuardTimes[rand8() & 31]);
  } else if (g == 3) {
    p.guard_kind = 0;
    p.guard_timer = 2;
  } else if (g == 0x83) {
    p.guard_kind = 2;
    p.guard_timer = 2;
  } else {
    p.guard_kind = int8_t(g & 0x7f);
    p.guard_timer = int8_t(kCpuGuardTimes[rand8() & 31]);
    p.guard_hold = g & 0x80;
  }
  if (!GuardTest(p)) {
    p.guard_req = 0;
    // Leaves the end to Guard2 in the next frame, whereas a guard that fails later ends in the
    // same frame through Guard1.
    p.action_step = 2;
  }
}
void Guard1(PlayerWork& p) {
  if (!GuardTest(p)) Guard2(p);
}

using Step = void (*)(PlayerWork&);
struct Steps {
  const Step* steps;
  int count;
};
constexpr Step kWait[] = {Wait0, Wait1}, kWalk[] = {Walk0, Walk1}, kApproach[] = {Approach0, Approach1, Approach2},
               kCrouch[] = {Crouch0}, kJump[] = {Jump0, Jump1, Jump2}, kPunch[] = {Punch0, Attack1},
               kKick[] = {Kick0, Attack1}, kGuard[] = {Guard0, Guard1, Guard2};
// The position in this table is the action number, in the order of kActionInfo. Each count must
// match its array, since cpu_action_run relies on it to keep the step in bounds.
constexpr Steps kActionSteps[kActions] = {{kWait, 2}, {kWalk, 2}, {kApproach, 3}, {kCrouch, 1},
                                          {kJump, 3}, {kPunch, 2}, {kKick, 2},     {kGuard, 3}};

}  // namespace

void cpu_action_run() {
  PlayerWork& p = Me();
  if (p.action < 0 || p.action >= kActions || p.action_step < 0 ||
      p.action_step >= kActionSteps[p.action].count) {
    static bool reported = false;
    if (!reported) {
      FaultPrint("side %d: action %d step %d is outside its table; the action ends\n", int(p.side), int(p.action),
                 int(p.action_step));
    }
    reported = true;
    cpu_action_end();
    return;
  }
  kActionSteps[p.action].steps[p.action_step](p);
}

// Withdraws the open attack, guard and jump requests, returns to step 0, and sets rerun so that
// the engine goes on with the script.
void cpu_action_end() {
  PlayerWork& p = Me();
  p.mode_step = p.action_step = 0;
  p.attack_pending = p.guard_req = p.jump_req = 0;
  p.move_flags |= 2;
  cpu_engine.rerun = 1;
}

// Evaluates the wait condition for the kind in the first operand; nonzero means keep waiting.
void cpu_operand_run() {
  PlayerWork& p = Me();
  const PlayerWork& o = Opp(p);
  const uint16_t gap = U16(p.opp_distance);
  const uint16_t opp_y = U16(o.work.y_int());
  int32_t cont = 0;
  switch (p.operand[0] / 2) {
    case 0:
    case 6: cont = --p.wait_count != 0; break;
    case 1: cont = ShotLives(p); break;
    case 2: cont = o.air_state != 0 && (p.opp_rise >= 0 || opp_y > U16(p.wait_height)); break;
    // The gap is tested first, so the count runs only while the opponent is far enough away. Kind
    // 5 below counts down at every check.
    case 3: cont = gap >= U16(p.wait_gap) && --p.wait_count != 0; break;
    case 4:
      cont = FrameByte(o.work, 8) == 0 && FrameByte(o.work, 9) == 0 && FrameByte(o.work, 10) == 0 &&
             FrameByte(o.work, 11) == 0;
      break;
    case 5:
      cont = --p.wait_count != 0 && (gap >= U16(p.wait_gap) || p.opp_rise >= 0 || opp_y > U16(p.wait_height));
      break;
    default: break;
  }
  cpu_react_or_guard(cont);
}

void cpu_react_or_guard(int32_t cont) {
  if (cont == 0) {
    cpu_action_end();
  } else if (cpu_sub_triggered() != 0) {
    cpu_sub_start();
  }
}

// Places the target beside the opponent, on the side given by its facing, and returns the
// direction to walk. With the opponent at 400, half width 30 and offset 50, the target is 480 or
// 320. The facing update comes first because the side depends on it.
int32_t cpu_target_update() {
  PlayerWork& p = Me();
  if (game_state.facing_update != 0) plr_facing_update();
  const PlayerWork& o = Opp(p);
  const int32_t reach = o.half_width + p.approach_offset;
  p.target_x = int16_t(o.work.x_int() + (o.facing_to_opp != 0 ? reach : -reach));
  return U16(p.target_x) >= U16(p.work.x_int()) ? 1 : 0;
}

int32_t cpu_at_target() {
  const PlayerWork& p = Me();
  // Adding 4 and comparing as unsigned accepts differences from -4 to 4 in one test: -5 wraps to
  // 65535 and 5 gives 9, and both fail.
  return uint16_t(p.work.x_int() - p.target_x + 4) < 9 ? 1 : 0;
}
