// The computer modules of characters 3 and 5: trees of routines by attack
// kind (standing, crouching, the attack that belongs to a jump), button,
// strength and step. Character 3 throws in the air, shoots, leaps in a
// strike and chains; character 5 repeats its normal attacks with a fresh
// near/far choice, throws on the ground and in the air, bounces off after a
// jump attack that hit, spins, shoots and holds a charged strike.
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/c3.h"
#include "titles/damson/fighters/c5.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }
bool Active(const PlayerWork& p) { return (p.work.frame_attr & 0xFF) != 0; }
bool Last(const PlayerWork& p) { return p.work.frame_attr < 0; }
bool Moving(const PlayerWork& p) { return p.work.vx != 0; }
bool Decided() { return round_state.round_result != 0; }
uint8_t Strength(const PlayerWork& p) { return p.attack_strength % 3; }
int16_t TowardsFacing(const PlayerWork& p, int32_t v) { return int16_t(p.work.facing != 0 ? v : -v); }
// Falling (the y speed below 0) and on the ground.
bool Landed(PlayerWork& p) { return p.work.vy < 0 && plr_land_check() != 0; }
void Sound(PlayerWork& p, int32_t code) { snd_request(&p.work, code, p.side); }
using SlotStateRun = void (*)(int32_t, int32_t, WorkRecord*);
void EnterAttackState(PlayerWork& p) {
  p.work.routine1 = 5;
  p.work.routine2 = p.work.routine3 = 0;
}

// ==== Character 3 ====
struct C3Scratch {
  uint8_t kick_landed;  // the jumping kick has landed
};
C3Scratch& C3(PlayerWork& p) { return cpu_char_view<C3Scratch>(p); }

// Its normal starts: the sequence, the swing (none for a throw), the
// animation stepped once.
void C3Start(PlayerWork& p, uint8_t group, uint8_t sequence, int swing) {
  p.work.routine2 = 1;
  p.move_sequence = sequence;
  if (swing >= 0) snd_attack_swing(uint8_t(swing));
  anim_set(group, sequence);
  anim_step();
}
bool C3Throw(PlayerWork& p, int32_t box) { return p.throw_flag != 0 && plr_throw_check(box) != 0; }

void C3TurnBack(PlayerWork& p) {
  p.work.facing ^= 1;
  p.facing_to_opp = p.work.facing;
  p.work.frame_changed = 1;
}
constexpr CpuQuickThrow kC3QuickThrow = {0, 13, C3TurnBack};
constexpr CpuSlamThrow kC3Slam = {1, 13, 2, 128, 0, false, false, 0};

void C3PunchStart(PlayerWork& p) {
  switch (Strength(p)) {
    case 0: return C3Start(p, 32, 0, 0);
    case 1:
      if (C3Throw(p, 0)) {
        p.work.facing = p.decision_facing;
        return C3Start(p, 32, 6, -1);
      }
      return C3Start(p, 32, p.opp_distance >= 40 ? 3 : 2, 1);
    default:
      if (C3Throw(p, 1)) {
        p.work.facing = p.decision_facing ^ 1;
        return C3Start(p, 32, 7, -1);
      }
      return C3Start(p, 32, p.opp_distance > 60 ? 5 : 4, 2);
  }
}
void C3PunchRun(PlayerWork& p) {
  switch (p.move_sequence) {
    case 0: return cpu_normal_run(plr_to_neutral);
    case 6: return cpu_throw_quick(kC3QuickThrow);
    case 7: return cpu_throw_slam(kC3Slam);
    default:
      if (Last(p)) return plr_to_neutral();
      anim_step();
      return;
  }
}

// The medium kick with throw_flag is a jumping kick, which ends 7 frames
// after it lands.
void C3KickStart(PlayerWork& p) {
  switch (Strength(p)) {
    case 0: return C3Start(p, 33, 0, 0);
    case 1:
      if (p.throw_flag != 0) {
        p.work.vy = 0x600;
        p.work.ax = 0;
        p.work.ay = 128;
        p.work.vx = TowardsFacing(p, 0x400);
        C3(p).kick_landed = 0;
        p.air_state = 1;
        return C3Start(p, 33, 5, 1);
      }
      return C3Start(p, 33, p.opp_distance > 37 ? 2 : 1, 1);
    default:
      if (p.throw_flag != 0 && p.opp_distance <= 70) return C3Start(p, 33, 6, 2);
      return C3Start(p, 33, p.opp_distance >= 40 ? 4 : 3, 2);
  }
}
void C3KickRun(PlayerWork& p) {
  if (p.move_sequence == 0) return cpu_normal_run(plr_to_neutral);
  if (p.move_sequence != 5) {
    if (Last(p)) return plr_to_neutral();
    return anim_step();
  }
  if (C3(p).kick_landed != 0) {
    if (cpu_count_down(p.work)) return plr_to_neutral();
  } else {
    obj_move_accel();
    if (Landed(p)) {
      C3(p).kick_landed = 1;
      p.air_state = p.attacking = p.air_attack = 0;
      Sound(p, 47);
      p.work.set_timer(7);
      anim_set_first(5);
    }
  }
  anim_step();
}

// Crouching: the light attacks follow up; the medium and heavy kicks swing
// on their marked frames.
void C3CrouchStart(PlayerWork& p) {
  const uint8_t s = Strength(p);
  const bool kick = p.attack_is_kick != 0;
  C3Start(p, uint8_t(kick ? 35 : 34), s, kick && s == 2 ? -1 : s);
}
void C3CrouchRun(PlayerWork& p) {
  if (Strength(p) == 0) return cpu_normal_run(cpu_to_crouch_neutral);
  if (Last(p)) return cpu_to_crouch_neutral();
  const uint8_t mark = uint8_t(p.work.frame_attr & 0xFF);
  if (p.attack_is_kick != 0 && mark == 1) snd_attack_swing(1);
  if (p.attack_is_kick != 0 && mark >= 2 && mark <= 127) snd_attack_swing(2);
  anim_step();
}

// The air throws (kind 2, started by the jump attack's test).
void C3AirPunch(PlayerWork& p) {
  auto land = [&p] {
    if (!Landed(p)) return false;
    p.work.routine2 = 3;
    anim_set_first(42);
    return true;
  };
  switch (p.work.routine2) {
    case 0:
      p.work.facing = p.facing_to_opp = p.decision_facing;
      p.hit_stop = 12;
      anim_set(41, p.move_sequence);
      obj_move_accel();
      if (!land()) p.work.routine2 = 1;
      return;
    case 1:
      anim_step();
      if (Last(p)) {
        p.work.routine2 = 2;
        plr_hit_apply_set(4, p.work.facing, 15);
      }
      obj_move_accel();
      land();
      return;
    case 2:
      if (Landed(p)) {
        p.jump_req = 0;
        return cpu_to_landing();
      }
      obj_move_accel();
      return;
    default:
      anim_step();
      if (!Last(p)) return;
      plr_hit_apply_set(0, p.work.facing, 32);
      p.jump_req = 0;
      cpu_to_landing();
      return;
  }
}
void C3AirKick(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.facing = p.facing_to_opp = p.decision_facing ^ 1;
      p.hit_stop = 12;
      if (w.vy > 0) w.vy = 0;
      w.vx = 0;
      anim_set(41, p.move_sequence);
      obj_move_accel();
      w.routine2 = 1;
      return;
    case 1:
      anim_step();
      obj_move_accel();
      if (Landed(p)) {
        w.routine2 = 2;
        anim_set_first(43);
      }
      return;
    case 2:
      w.routine2 = 3;
      p.hit_stop = p.opponent->hit_stop = 12;
      plr_hit_apply(5, w.facing, 15, 2, TowardsFacing(p, 16), 60, 46);
      round_once_banner();
      return;
    default:
      anim_step();
      if (!Last(p)) return;
      p.jump_req = 0;
      plr_to_neutral();
      return;
  }
}

constexpr CpuButtonTable kC3Standing = {
    {{C3PunchStart, C3PunchRun}, {C3PunchStart, C3PunchRun}, {C3PunchStart, C3PunchRun}},
    {{C3KickStart, C3KickRun}, {C3KickStart, C3KickRun}, {C3KickStart, C3KickRun}},
};
constexpr CpuButtonTable kC3Crouching = {
    {{C3CrouchStart, C3CrouchRun}, {C3CrouchStart, C3CrouchRun}, {C3CrouchStart, C3CrouchRun}},
    {{C3CrouchStart, C3CrouchRun}, {C3CrouchStart, C3CrouchRun}, {C3CrouchStart, C3CrouchRun}},
};
constexpr CpuButtonTable kC3Air = {
    {{C3AirPunch, C3AirPunch, C3AirPunch, C3AirPunch},
     {C3AirPunch, C3AirPunch, C3AirPunch, C3AirPunch},
     {C3AirPunch, C3AirPunch, C3AirPunch, C3AirPunch}},
    {{C3AirKick, C3AirKick, C3AirKick, C3AirKick},
     {C3AirKick, C3AirKick, C3AirKick, C3AirKick},
     {C3AirKick, C3AirKick, C3AirKick, C3AirKick}},
};
constexpr CpuKindTree kC3Tree[3] = {cpu_kind_tree(kC3Standing), cpu_kind_tree(kC3Crouching), cpu_kind_tree(kC3Air)};

// The jump attack: first the air throw, high enough (48 above the ground
// falling, 32 rising) with a medium or heavy attack.
constexpr int kC3ThrowHeightFalling = 48, kC3ThrowHeightRising = 32;
int32_t C3JumpAttack() {
  PlayerWork& p = Me();
  const uint8_t s = Strength(p);
  const bool kick = p.attack_is_kick != 0;
  const int height = p.work.y_int() - kGroundY;
  const bool high = height >= (p.work.vy < 0 ? kC3ThrowHeightFalling : kC3ThrowHeightRising);
  if (p.throw_flag != 0 && high && s != 0 && plr_throw_check_any(kick ? 3 : 2) != 0) {
    p.move_sequence = kick ? 1 : 0;
    EnterAttackState(p);
    return -1;
  }
  static constexpr uint8_t kPunch[2][3] = {{3, 4, 5}, {0, 1, 2}}, kKick[2][3] = {{0, 1, 4}, {2, 3, 5}};
  const uint8_t(&table)[2][3] = kick ? kKick : kPunch;
  const uint8_t sequence = table[Moving(p) ? 1 : 0][s];
  p.move_sequence = sequence;
  snd_attack_swing(s);
  anim_set(uint8_t(kick ? 37 : 36), sequence);
  return 0;
}

// Special 0, the projectile: it leaves on the wind-up's active frame;
// after the wind-up the side waits the fighters' time.
void C3Shot(PlayerWork& p) {
  switch (p.work.routine2) {
    case 0:
      anim_set(38, Strength(p));
      Sound(p, 112);
      p.work.routine2 = 1;
      return;
    case 1:
      if (Active(p)) {
        if (cpu_shot_take(p, 3, Strength(p)) != nullptr) snd_request_if_enabled(&p.work, 138, p.side);
        p.work.routine2 = 2;
      }
      anim_step();
      return;
    case 2:
      if (Last(p)) {
        p.work.routine2 = 3;
        fgt_d3_timer_set();
      }
      anim_step();
      return;
    default:
      if (cpu_count_down(p.work)) return plr_to_neutral();
      anim_step();
      return;
  }
}

// Special 1, the jumping strike.
struct C3Launch {
  int16_t vx, vy, ay;
};
constexpr C3Launch kC3Strike[3] = {{0x180, 0x800, 0x60}, {0x180, 0x900, 0x60}, {0x180, 0xa00, 0x60}};
void C3Strike(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0: {
      const C3Launch& l = kC3Strike[Strength(p)];
      w.vx = TowardsFacing(p, l.vx);
      w.ax = 0;
      w.vy = l.vy;
      w.ay = l.ay;
      p.air_state = 1;
      anim_set(39, Strength(p));
      snd_attack_swing(2);
      anim_step();
      w.routine2 = 1;
      return;
    }
    case 1:
      if (Active(p)) w.routine2 = 2;
      anim_step();
      return;
    case 2:
      obj_move_accel();
      if (w.vy < 0) {
        if (plr_land_check() != 0) {
          w.routine2 = 3;
          p.air_state = 0;
          Sound(p, 47);
        } else if (Active(p)) {
          return;
        }
      }
      anim_step();
      return;
    case 3:
      if (!Last(p)) return anim_step();
      w.routine3 = 0;
      w.routine2 = 4;
      return;
    default: plr_to_neutral(); return;
  }
}

constexpr CpuChainRecord kC3Chain[3] = {
    {61, 32, 4, 5, 0, -1, 2, 1}, {40, 34, 1, 1, 1, 1, 1, 0}, {40, 34, 1, 1, 0, 0, 1, 0}};
constexpr CpuChainForm kC3ChainForm = {kC3Chain, 3, true, false};
void C3ChainAgain() { Me().chain_flag = 1; }
void C3Chain(PlayerWork&) { cpu_chain_special(kC3ChainForm, C3ChainAgain); }

constexpr CpuStep kC3Specials[3] = {C3Shot, C3Strike, C3Chain};

// The specials run in a loop: a chain that goes on runs its next special
// in the same frame.
void C3SpecialRun(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  do {
    p.chain_flag = 0;
    cpu_special_table_run(p, kC3Specials, 3);
  } while (p.chain_flag != 0 && p.work.routine1 == 5);
}

// The attack state of both: the hit pause (marked as the module marks it),
// the specials, else the tree; and the standing kick's start (slots 19 and
// 20, which nothing reads).
template <CpuPauseMark Mark, SlotStateRun Special, const CpuKindTree* Tree>
void AttackRun(int32_t a, int32_t b, WorkRecord* w) {
  PlayerWork& p = Me();
  if (cpu_module_hit_pause(p, Mark)) return;
  if (p.special_flag != 0) return Special(a, b, w);
  cpu_tree_run(p, Tree, 3);
}
template <const CpuKindTree* Tree>
void KickStart() {
  PlayerWork& p = Me();
  p.attack_is_kick = 1;
  p.work.routine2 = 0;
  cpu_tree_run(p, Tree, 3);
}

const CpuModule kModule3 = {3,
                            cpu_c3_init,
                            C3SpecialRun,
                            AttackRun<CpuPauseMark::kRemaining, C3SpecialRun, kC3Tree>,
                            C3JumpAttack,
                            KickStart<kC3Tree>,
                            &kFighterMoves3,
                            3,
                            3};

// ==== Character 5 ====
struct C5Scratch {
  // The character's repeat fields (C5Area: threshold, near and far), which
  // the human set-up writes too.
  uint8_t repeat_fields[3];
  uint8_t repeat;
  uint8_t air_variant;  // the jump attack runs as attack kind 2
  uint8_t shot_strength;
  uint8_t spin_strength, speed_step, frame_count, frame_index;
  uint8_t hold;         // the charged strike's count of frames
  uint8_t hold_loaded;  // its count was loaded
  uint16_t speed, max_speed, loop_count;
};
C5Scratch& C5(PlayerWork& p) { return cpu_char_view<C5Scratch>(p); }

// The normal attacks: near, far, threshold, repeat, swing.
struct C5Attack {
  uint8_t near_seq, far_seq;
  uint16_t threshold;
  uint8_t repeat, swing;
};
constexpr C5Attack kC5Attacks[2][3] = {
    {{0, 1, 21, 1, 0}, {2, 3, 36, 0, 1}, {4, 5, 41, 0, 2}},
    {{0, 1, 36, 1, 0}, {2, 4, 41, 0, 1}, {5, 7, 41, 0, 2}},
};
constexpr int kC5ThrowBelow = 36;

void C5Restart() { fgt_c5_attack_close_far(); }
void C5Start(PlayerWork& p, const C5Attack& a) {
  C5Scratch& v = C5(p);
  C5Area& f = c5_area(p);
  f.c5_chain_near_seq = a.near_seq;
  f.c5_chain_far_seq = a.far_seq;
  f.c5_chain_distance = uint8_t(a.threshold);
  v.repeat = a.repeat;
  snd_attack_swing(a.swing);
  fgt_c5_attack_close_far();
  p.work.routine2 = 1;
}
void C5StandStart(PlayerWork& p) {
  const uint8_t s = Strength(p);
  // The medium and heavy punches throw close in.
  if (p.attack_is_kick == 0 && s != 0 && p.throw_flag != 0 && p.opp_distance < kC5ThrowBelow && plr_throw_check(0) != 0) {
    p.work.routine2 = 2;
    p.work.facing = p.decision_facing;
    p.move_sequence = uint8_t(s + 5);
    anim_set(32, p.move_sequence);
    Sound(p, 72);
    return;
  }
  C5Start(p, kC5Attacks[p.attack_is_kick & 1][s]);
}
void C5CrouchStart(PlayerWork& p) {
  const uint8_t s = Strength(p);
  C5Start(p, {s, s, 0, uint8_t(p.attack_is_kick != 0 && s == 0 ? 1 : 0), s});
}
void C5NormalRun(PlayerWork& p) { cpu_repeat_run(C5(p).repeat != 0, C5Restart); }

// The ground throw, steps 2-5.
void C5Throw(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 2:
      w.routine2 = 3;
      anim_set(32, p.move_sequence);
      return;
    case 3:
      anim_step();
      if ((w.frame_attr & 0x80) == 0) return;
      w.routine2 = 4;
      p.facing_to_opp = w.facing;
      w.set_timer(10);
      plr_hit_apply_set(6, w.facing, 13);
      return;
    case 4:
      if (cpu_count_down(w)) w.routine2 = 5;
      return;
    default:
      anim_step();
      if (Last(p)) plr_to_neutral();
      return;
  }
}

// Kind 2: the air throw with throw_flag, else the jump attack's landing,
// which bounces off after a hit.
void C5AirThrow(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      p.hit_stop = 12;
      w.facing = p.decision_facing;
      anim_set(36, 6);
      Sound(p, 72);
      w.routine2 = 1;
      return;
    case 1:
      obj_move_accel();
      if (Landed(p)) {
        w.routine2 = 2;
        anim_set(36, 8);
        p.facing_to_opp = w.facing;
        plr_hit_apply_set(6, w.facing, 14);
      } else if ((w.frame_attr & 0x80) != 0) {
        w.routine1 = 2;
        w.routine2 = 4;
        w.routine3 = 0;
        p.attacking = p.attack_pending = p.air_attack_req = 0;
        p.facing_to_opp = w.facing;
        plr_hit_apply_set(4, w.facing, 14);
      } else {
        anim_step();
      }
      return;
    default:
      if (!Last(p)) return anim_step();
      p.air_attack_req = p.jump_req = 0;
      cpu_to_landing();
      return;
  }
}
constexpr int16_t kC5BounceVx = 0x400, kC5BounceAx = 5, kC5BounceVy = 0x600, kC5BounceAy = 72;
constexpr int8_t kC5BounceDelay = 35;
void cpu_c5_land(PlayerWork& p) {
  WorkRecord& w = p.work;
  if (p.hit_landed == 0) {
    obj_move_accel();
    if (Landed(p)) {
      p.jump_req = 0;
      return cpu_to_landing();
    }
    if (ModuleRecord().c5_fall_holds_last_frame && Last(p)) return;
    return anim_step();
  }
  const int16_t old_vx = w.vx;
  w.routine1 = 2;
  w.routine2 = 1;
  w.routine3 = 0;
  p.air_attack_delay = kC5BounceDelay;
  p.air_attack_req = p.attacking = 0;
  w.vx = kC5BounceVx;
  w.ax = kC5BounceAx;
  w.vy = kC5BounceVy;
  w.ay = kC5BounceAy;
  const bool keep = fgt_d5_near_edge() != 0 || old_vx > 0 || (old_vx == 0 && w.facing == 1);
  if (!keep) {
    w.vx = int16_t(-w.vx);
    w.ax = int16_t(-w.ax);
  }
}
void C5Air(PlayerWork& p) {
  if (p.throw_flag != 0) return C5AirThrow(p);
  cpu_c5_land(p);
}

constexpr CpuButtonTable kC5Standing = {
    {{C5StandStart, C5NormalRun, C5Throw, C5Throw, C5Throw, C5Throw},
     {C5StandStart, C5NormalRun, C5Throw, C5Throw, C5Throw, C5Throw},
     {C5StandStart, C5NormalRun, C5Throw, C5Throw, C5Throw, C5Throw}},
    {{C5StandStart, C5NormalRun}, {C5StandStart, C5NormalRun}, {C5StandStart, C5NormalRun}},
};
constexpr CpuButtonTable kC5Crouching = {
    {{C5CrouchStart, C5NormalRun}, {C5CrouchStart, C5NormalRun}, {C5CrouchStart, C5NormalRun}},
    {{C5CrouchStart, C5NormalRun}, {C5CrouchStart, C5NormalRun}, {C5CrouchStart, C5NormalRun}},
};
constexpr CpuButtonTable kC5Air = {
    {{C5Air, C5Air, C5Air, C5Air, C5Air}, {C5Air, C5Air, C5Air, C5Air, C5Air}, {C5Air, C5Air, C5Air, C5Air, C5Air}},
    {{C5Air, C5Air, C5Air, C5Air, C5Air}, {C5Air, C5Air, C5Air, C5Air, C5Air}, {C5Air, C5Air, C5Air, C5Air, C5Air}},
};
constexpr CpuKindTree kC5Tree[3] = {cpu_kind_tree(kC5Standing), cpu_kind_tree(kC5Crouching), cpu_kind_tree(kC5Air)};

// The jump attack: the air throw high up with a medium or heavy punch; the
// medium kick's variant runs in the attack state.
int32_t C5JumpAttack() {
  PlayerWork& p = Me();
  const uint8_t s = Strength(p);
  const bool kick = p.attack_is_kick != 0, moving = Moving(p);
  if (!kick && p.throw_flag != 0 && s != 0 && fgt_d5_high_check() != 0 && plr_throw_check_any(1) != 0) {
    EnterAttackState(p);
    return -1;
  }
  C5Scratch& v = C5(p);
  v.air_variant = 0;
  uint8_t sequence;
  if (!kick) {
    sequence = uint8_t(s + (moving ? 3 : 0));
  } else if (s == 0) {
    sequence = moving ? 5 : 0;
  } else if (s == 2) {
    sequence = moving ? 7 : 4;
  } else if (p.variant_flag == 0) {
    sequence = moving ? 6 : 3;
  } else {
    sequence = moving ? 8 : 1;
    v.air_variant = 1;
    p.hit_landed = 0;
  }
  p.move_sequence = sequence;
  snd_attack_swing(s);
  anim_set(uint8_t(kick ? 37 : 36), sequence);
  if (v.air_variant == 0) return 0;
  EnterAttackState(p);
  return -1;
}

// Special 0, the spin: up at a start speed, spinning slower each turn;
// at the lowest speed it holds its loop count, then falls spinning faster.
struct C5SpinValues {
  uint16_t speed;
  uint8_t step;
  uint16_t loops;
  uint8_t group;
};
constexpr C5SpinValues kC5Spins[3] = {{0x400, 160, 4, 42}, {0x480, 112, 8, 45}, {0x500, 96, 20, 46}};
constexpr uint16_t kC5SlowestSpeed = 256;
void C5SpinPicture(PlayerWork& p) {
  C5Scratch& v = C5(p);
  v.frame_count = uint8_t(v.speed / 256);
  anim_set(kC5Spins[v.spin_strength % 3].group, v.frame_index);
  if (Last(p)) snd_attack_swing(0);
}
// One frame of the turn: the frame count down, moving while it lasts; at
// its end the next picture at `speed_change` (below the slowest speed the
// step advances).
void C5SpinTick(PlayerWork& p, int speed_change) {
  C5Scratch& v = C5(p);
  if (--v.frame_count != 0) return obj_move_accel();
  const int speed = int(v.speed) + speed_change;
  v.frame_index = uint8_t((v.frame_index + 1) % 8);
  if (speed < kC5SlowestSpeed) {
    ++p.work.routine2;
    v.speed = kC5SlowestSpeed;
  } else {
    v.speed = uint16_t(speed_change > 0 && speed > v.max_speed ? v.max_speed : speed);
  }
  C5SpinPicture(p);
}
void C5Spin(PlayerWork& p) {
  WorkRecord& w = p.work;
  C5Scratch& v = C5(p);
  switch (w.routine2) {
    case 0:
      v.spin_strength = Strength(p);
      anim_set_first(41);
      w.routine2 = 1;
      [[fallthrough]];
    case 1: {
      const C5SpinValues& s = kC5Spins[v.spin_strength % 3];
      if (Last(p)) {
        w.routine2 = 2;
        v.frame_index = 0;
        v.speed = v.max_speed = s.speed;
        v.speed_step = s.step;
        v.loop_count = s.loops;
        w.vx = TowardsFacing(p, 0x380);
        w.ax = 0;
        w.vy = 0x400;
        w.ay = 96;
        cpu_level_event();
        p.air_state = 1;
        Sound(p, 115);
      }
      anim_step();
      return;
    }
    case 2:
      w.routine2 = 3;
      C5SpinPicture(p);
      obj_move_accel();
      return;
    case 3:
      if (w.vy < 0) w.vy = w.ay = 0;
      C5SpinTick(p, -int(v.speed_step));
      return;
    case 4:
      if (v.loop_count-- == 1) {
        w.routine2 = 5;
        w.set_timer(12);
        obj_move_accel();
        return;
      }
      // At the slowest speed each tick advances the step: back to this one.
      C5SpinTick(p, -int(v.speed_step));
      w.routine2 = uint8_t(w.routine2 - 1);
      return;
    case 5:
      w.set_timer(w.timer() - 1u);
      if (int8_t(w.timer()) < 0) {
        if (Landed(p)) {
          w.routine2 = 6;
          anim_set_first(43);
          anim_step();
          return;
        }
        w.vy = -0x400;
        w.ay = -96;
      }
      C5SpinTick(p, v.speed_step);
      return;
    default:
      if (!Last(p)) return anim_step();
      Sound(p, 47);
      p.air_state = 0;
      plr_to_neutral();
      return;
  }
}

// Special 1, the charged strike: its count is loaded on the strike's marked
// frame (the count was never loaded, so the strike would last the 256
// frames of a cleared byte); once it runs out, or the round is decided, the
// second sequence.
constexpr uint8_t kC5StrikeHold = 15;
void C5Charged(PlayerWork& p) {
  WorkRecord& w = p.work;
  C5Scratch& v = C5(p);
  const uint8_t s = Strength(p);
  switch (w.routine2) {
    case 0:
      anim_set(44, s);
      v.hold_loaded = 0;
      w.routine2 = 1;
      return;
    case 1: {
      if (Last(p)) Sound(p, 72);
      bool out = Decided();
      if (!out) {
        out = v.hold-- == 1;
        if (!out && v.hold_loaded == 0 && Active(p)) {
          v.hold = kC5StrikeHold;
          v.hold_loaded = 1;
        }
      }
      if (!out) return anim_step();
      w.routine2 = 2;
      anim_set(44, uint8_t(s + 3));
      return;
    }
    default:
      if (w.frame_attr < -0x7f00) return plr_to_neutral();
      anim_step();
      return;
  }
}

// Special 2, the projectile: it leaves at the wind-up's last frame.
void C5Shot(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      C5(p).shot_strength = Strength(p);
      anim_set_first(47);
      w.routine2 = 1;
      return;
    case 1:
      if (Last(p)) {
        w.routine2 = 2;
        if (cpu_shot_take(p, 6, C5(p).shot_strength) != nullptr) {
          Sound(p, 72);
          snd_request_if_enabled(&w, 139, p.side);
        }
        w.set_timer(40);
      }
      anim_step();
      return;
    default:
      if (cpu_count_down(w)) plr_to_neutral();
      return;
  }
}

constexpr CpuStep kC5Specials[3] = {C5Spin, C5Charged, C5Shot};
void C5SpecialRun(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  cpu_special_table_run(p, kC5Specials, 3);
}

// The hit pause leaves its remaining frames in the hit-landed byte.
const CpuModule kModule5 = {5,
                            cpu_c5_init,
                            C5SpecialRun,
                            AttackRun<CpuPauseMark::kCount, C5SpecialRun, kC5Tree>,
                            C5JumpAttack,
                            KickStart<kC5Tree>,
                            &kFighterMoves5,
                            6,
                            5};

}  // namespace

int32_t fgt_c5_attack_close_far() {
  PlayerWork& p = Me();
  C5Area& f = c5_area(p);
  p.move_sequence = cpu_near_far(f.c5_chain_near_seq, f.c5_chain_far_seq, f.c5_chain_distance);
  // The attack fields the fighters' animation start reads.
  p.attack_seq = p.move_sequence;
  p.attack_kind = p.posture != 0 ? 1 : 0;
  return fgt_c5_attack_anim_v();
}

void cpu_c3_init() {
  cpu_module_init(kModule3);
  fgt_c3_cpu_tables_set();
}

// The side keeps its palette, and takes a small work of its own when one
// is free (without one it does without).
void cpu_c5_init() {
  cpu_module_init(kModule5);
  fgt_c5_cpu_tables_set();
  PlayerWork& p = Me();
  p.saved_palette = p.work.palette;
  if (SmallWork* s = small_alloc()) {
    s->owner = &p.work;
    s->active = 1;
    s->palette = 24;
    p.work.attached[0] = reinterpret_cast<WorkRecord*>(s);
  }
}
