// The computer modules of characters 1 and 2. Their moves are reached
// through a tree of routines (attack kind, button, strength, step); their
// normal attacks have no follow-up and end at their last frame. The
// crouching attacks and the jump attack's start are the two characters'
// shared steps.
#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c2.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }

using Step = CpuStep;

bool Active(const PlayerWork& p) { return (p.work.frame_attr & 0xFF) != 0; }
bool Decided() { return round_state.round_result != 0; }
int16_t TowardsFacing(const PlayerWork& p, int32_t v) { return int16_t(p.work.facing != 0 ? v : -v); }

using ButtonTable = CpuButtonTable;
void TreeRun(PlayerWork& p, const CpuKindTree (&kinds)[2]) { cpu_tree_run(p, kinds, 2); }

// ---- Shared steps ----
// A normal attack's start: the swing of its strength, the group of the
// button (punch group, kick group + 1) and the sequence.
void NormalStart(PlayerWork& p, uint8_t group, uint8_t sequence, uint8_t swing) {
  snd_attack_swing(swing);
  p.move_sequence = sequence;
  anim_set(uint8_t(group + (p.attack_is_kick & 1)), sequence);
  p.work.routine2 = 1;
}
// Every normal attack runs to its last frame.
void NormalRun(PlayerWork& p) {
  if (p.work.frame_attr < 0) return cpu_attack_end();
  anim_step();
}
void CrouchStart(PlayerWork& p) { NormalStart(p, 34, p.attack_strength % 3, p.attack_strength % 3); }
constexpr ButtonTable kCrouching = {
    {{CrouchStart, NormalRun, nullptr}, {CrouchStart, NormalRun, nullptr}, {CrouchStart, NormalRun, nullptr}},
    {{CrouchStart, NormalRun, nullptr}, {CrouchStart, NormalRun, nullptr}, {CrouchStart, NormalRun, nullptr}},
};

// The jump attack: the strength's sequence, plus 3 while the side moves
// horizontally; character 1 keeps the moving sequence, character 2 the
// strength.
template <bool KeepMoving>
int32_t JumpAttack() {
  PlayerWork& p = Me();
  const uint8_t strength = p.attack_strength % 3;
  const uint8_t sequence = uint8_t(strength + (p.work.vx != 0 ? 3 : 0));
  snd_attack_swing(strength);
  anim_set(uint8_t(36 + (p.attack_is_kick & 1)), sequence);
  p.move_sequence = KeepMoving ? sequence : strength;
  return 0;
}

// A throw's start when throw_flag is set and the box's test passes: the
// throw's step and sequence, no swing.
bool ThrowStart(PlayerWork& p, int32_t box, uint8_t sequence, uint8_t facing) {
  if (p.throw_flag == 0 || plr_throw_check(box) == 0) return false;
  p.work.routine2 = 2;
  p.move_sequence = sequence;
  p.work.facing = facing;
  return true;
}

// ---- Character 1 ----
// The quick throw turns the side away; at its end it turns back and steps
// 40 pixels the way it now faces.
void C1TurnBack(PlayerWork& p) {
  p.work.facing ^= 1;
  p.work.frame_changed = 1;
  p.work.set_x_int(p.work.x_int() + (p.work.facing != 0 ? 40 : -40));
}
constexpr CpuQuickThrow kC1QuickThrow = {0, 13, C1TurnBack, 71};
constexpr CpuHeldThrow kC1HeldThrow = {35, 12, 8, 130, 10, 2, 57, 64, 71, 2, 40, 77};
constexpr int kC1LightKickNear = 57, kC1KickFar = 70;

void C1LightPunch(PlayerWork& p) { NormalStart(p, 32, 0, 0); }
void C1MediumPunch(PlayerWork& p) {
  if (ThrowStart(p, 0, 3, p.decision_facing ^ 1)) {
    p.work.frame_changed = 1;
    anim_set(32, 3);
    return;
  }
  NormalStart(p, 32, 1, 1);
}
void C1HeavyPunch(PlayerWork& p) {
  if (ThrowStart(p, 1, 4, p.decision_facing)) return;
  NormalStart(p, 32, 2, 2);
}
void C1LightKick(PlayerWork& p) { NormalStart(p, 32, p.opp_distance < kC1LightKickNear ? 0 : 3, 0); }
void C1MediumKick(PlayerWork& p) {
  const uint8_t sequence = p.opp_distance >= kC1KickFar ? 4 : p.throw_flag != 0 ? 6 : 1;
  NormalStart(p, 32, sequence, 1);
}
void C1HeavyKick(PlayerWork& p) {
  if (p.opp_distance < kC1KickFar && ThrowStart(p, 2, 7, p.decision_facing)) return;
  NormalStart(p, 32, p.opp_distance >= kC1KickFar ? 5 : 2, 0);
}
void C1Quick(PlayerWork&) { cpu_throw_quick(kC1QuickThrow); }
void C1Held(PlayerWork& p) {
  if (p.work.routine3 == 0) anim_set(uint8_t(32 + (p.attack_is_kick & 1)), p.move_sequence);
  cpu_throw_held(kC1HeldThrow);
}

constexpr ButtonTable kC1Standing = {
    {{C1LightPunch, NormalRun, nullptr}, {C1MediumPunch, NormalRun, C1Quick}, {C1HeavyPunch, NormalRun, C1Held}},
    {{C1LightKick, NormalRun, nullptr}, {C1MediumKick, NormalRun, nullptr}, {C1HeavyKick, NormalRun, C1Held}},
};
constexpr CpuKindTree kC1Tree[2] = {cpu_kind_tree(kC1Standing), cpu_kind_tree(kCrouching)};

// Special 0, the slide: a count of attack_param frames at a speed of
// chain_index's sign, then its end sequence.
constexpr int32_t kC1SlideBack = 0x12000, kC1SlideOn = -0xc000;
void C1SlideMove(PlayerWork& p) {
  p.contact_dir = int8_t(p.speed_x32 > 0 ? 1 : p.speed_x32 < 0 ? -1 : 0);
  p.work.x += p.speed_x32;
}
void C1Slide(PlayerWork& p) {
  const uint8_t strength = p.attack_strength % 3;
  switch (p.work.routine2) {
    case 0: {
      p.move_counter = uint8_t(p.attack_param);
      const int8_t dir = int8_t(p.chain_index);
      const int32_t speed = dir == 0 ? 0 : dir < 0 ? kC1SlideBack : kC1SlideOn;
      p.speed_x32 = p.work.facing != 0 ? speed : -speed;
      anim_set(39, strength);
      p.work.routine2 = 1;
      C1SlideMove(p);
      return;
    }
    case 1:
      C1SlideMove(p);
      if (!Decided() && --p.move_counter != 0) {
        if ((p.work.frame_attr & 0xFF) == 4 && p.work.frame_timer == 1) snd_request(&p.work, 71, p.side);
        anim_step();
        return;
      }
      p.work.routine2 = 2;
      anim_set(39, uint8_t(strength + 3));
      return;
    default:
      if (p.work.frame_attr < -0x7f00) return plr_to_neutral();
      anim_step();
      return;
  }
}

// Special 1, the charge: the strength's speed towards the facing, airborne
// from its active frame for at most 40 frames; a hit or the push contact
// bounces it back, the limit in front or the count ends it.
constexpr int16_t kC1ChargeSpeed[3] = {0x600, 0x800, 0xa00};
void C1Bounce(PlayerWork& p) {
  p.work.routine2 = 4;
  p.work.ax = -0x20;
  p.work.vy = p.work.ay = 0;
  p.work.vx = p.work.facing != 0 ? -0x400 : 0x400;
}
void C1Charge(PlayerWork& p) {
  switch (p.work.routine2) {
    case 0:
      p.hit_landed = 0;
      p.work.vx = TowardsFacing(p, kC1ChargeSpeed[p.attack_strength % 3]);
      anim_set(40, p.attack_strength % 3);
      p.work.routine2 = 1;
      [[fallthrough]];
    case 1:
      if (p.hit_landed != 0) {
        p.work.routine2 = 5;
        p.hit_landed = 0;
      } else if (Active(p)) {
        p.work.routine2 = 2;
        p.work.set_timer(40);
        p.work.vy = 0;
        p.air_state = 1;
        snd_request(&p.work, 108, p.side);
      }
      anim_step();
      return;
    case 2: {
      if (game_state.push != 0 || p.hit_landed != 0) return C1Bounce(p);
      const uint8_t left = uint8_t(p.work.timer() - 1u);
      p.work.set_timer(left);
      if (p.wall_contact == p.work.facing + 1 || left == 0) {
        p.hit_landed = 0;
        p.work.routine2 = 5;
        p.work.vx = 0;
        return;
      }
      obj_move();
      return;
    }
    case 4:
      obj_move_accel();
      if ((p.work.frame_attr & 0xFF) == 2) {
        p.work.routine2 = 5;
        snd_request(&p.work, 47, p.side);
      }
      anim_step();
      return;
    default:
      p.air_state = 0;
      if (p.work.frame_attr < 0) {
        p.work.vx = 0;
        p.hit_landed = 0;
        return plr_to_neutral();
      }
      anim_step();
      return;
  }
}

// Special 2, the leap: launched by the strength's values, it turns into a
// drop once its x speed has turned against the facing.
struct Launch {
  int16_t vx, ax, vy, ay;
};
constexpr Launch kC1Leap[3] = {{0x1400, 0x160, 0x280, -56}, {0x1600, 0x160, 0x2a0, -56}, {0x1800, 0x160, 0x2c0, -96}};
void C1Leap(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0: {
      const Launch& l = kC1Leap[p.attack_strength % 3];
      anim_set(41, p.attack_strength % 3);
      w.vx = TowardsFacing(p, l.vx);
      w.ax = TowardsFacing(p, l.ax);
      w.vy = l.vy;
      w.ay = l.ay;
      w.routine2 = 1;
      return;
    }
    case 1:
      if ((w.frame_attr & 0xFF) == 0) {
        w.routine2 = 2;
        p.air_state = 1;
        snd_request(&w, 70, p.side);
      }
      anim_step();
      return;
    case 2:
      obj_move_accel();
      if ((w.frame_attr & 0xFF) == 0) anim_step();
      if (w.facing != 0 ? w.vx < 0 : w.vx >= 0) {
        w.vx = w.ax = 0;
        w.vy = -0x400;
        w.ay = 76;
        w.routine2 = 3;
        anim_step();
      }
      return;
    case 3:
      if ((w.frame_attr & 0x80) == 0) w.routine2 = 4;
      anim_step();
      return;
    case 4:
      obj_move_accel();
      if (w.vy < 0 && plr_land_check() != 0) {
        w.routine2 = 5;
        p.air_state = 0;
      }
      if (!Active(p)) anim_step();
      return;
    default:
      if (w.frame_attr < 0) return plr_to_neutral();
      anim_step();
      return;
  }
}

constexpr Step kC1Specials[3] = {C1Slide, C1Charge, C1Leap};

void C1SpecialRun(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // The pause's remaining frames are the hit-landed byte; its last frame
  // runs the move.
  if (p.hit_stop != 0 && --p.hit_stop != 0) {
    p.hit_landed = p.hit_stop;
    return;
  }
  cpu_special_table_run(p, kC1Specials, 3);
}

void C1AttackRun(int32_t a, int32_t b, WorkRecord* w) {
  PlayerWork& p = Me();
  if (p.special_flag != 0) return C1SpecialRun(a, b, w);
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  TreeRun(p, kC1Tree);
}

void C1KickStart() {
  PlayerWork& p = Me();
  p.attack_is_kick = 1;
  p.work.routine2 = 0;
  TreeRun(p, kC1Tree);
}

// The module poses with the character's victory of its side's version.
void C1Victory() { fgt_c1_victory_run_v(); }
constexpr CpuFighterMoves kC1Moves = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, C1Victory, nullptr};
const CpuModule kModule1 = {1, cpu_c1_init, C1SpecialRun, C1AttackRun, JumpAttack<true>, C1KickStart, &kC1Moves, -1, 1};

// ---- Character 2 ----
constexpr int kC2PunchFar = 40, kC2LightKickFar = 42, kC2MediumKickFar = 45;

void C2LightPunch(PlayerWork& p) { NormalStart(p, 32, p.opp_distance >= kC2PunchFar ? 3 : 0, 0); }
void C2MediumPunch(PlayerWork& p) {
  const uint8_t sequence = p.opp_distance >= kC2PunchFar ? 4 : p.throw_flag != 0 ? 6 : 1;
  NormalStart(p, 32, sequence, 1);
}
// Without throw_flag (or with a failed throw) the heavy punch's own
// sequence 5; the move would otherwise play whatever sequence came before.
void C2HeavyPunch(PlayerWork& p) {
  if (ThrowStart(p, 0, 7, p.decision_facing)) return;
  NormalStart(p, 32, 5, 2);
}
void C2LightKick(PlayerWork& p) { NormalStart(p, 32, p.opp_distance > kC2LightKickFar ? 3 : 0, 0); }
void C2MediumKick(PlayerWork& p) { NormalStart(p, 32, p.opp_distance > kC2MediumKickFar ? 4 : 1, 1); }
void C2HeavyKick(PlayerWork& p) { NormalStart(p, 32, 5, 2); }
void C2Throw(PlayerWork& p) { fgt_d2_substate_run(p); }

constexpr ButtonTable kC2Standing = {
    {{C2LightPunch, NormalRun, nullptr}, {C2MediumPunch, NormalRun, nullptr}, {C2HeavyPunch, NormalRun, C2Throw}},
    {{C2LightKick, NormalRun, nullptr}, {C2MediumKick, NormalRun, nullptr}, {C2HeavyKick, NormalRun, nullptr}},
};
constexpr CpuKindTree kC2Tree[2] = {cpu_kind_tree(kC2Standing), cpu_kind_tree(kCrouching)};

// Special 0, the spin: attack_param frames turning to the opponent, a
// whirr every 8 frames; a decided round leaves it 20 frames.
void C2Spin(PlayerWork& p) {
  WorkRecord& w = p.work;
  if (w.routine2 == 0) {
    p.move_counter2 = 1;
    snd_request(&w, 135, p.side);
    p.move_counter = uint8_t(p.attack_param);
    anim_set(41, p.attack_strength % 3);
    w.routine2 = 1;
    return;
  }
  if (w.facing != p.facing_to_opp) {
    w.facing = p.facing_to_opp;
    w.frame_changed = 1;
  }
  if (--p.move_counter == 0) return plr_to_neutral();
  if (w.routine2 == 1 && Decided()) {
    w.routine2 = 2;
    p.move_counter = 20;
  }
  if (--p.move_counter2 == 0) {
    p.move_counter2 = 8;
    snd_request(&w, 135, p.side);
  }
  anim_step();
}

// Special 1, the rush: airborne at the strength's speed for its run frames,
// stopped by the push contact or a contact in front; a hit bounces it up
// and back.
constexpr int16_t kC2RushSpeed[3] = {0x600, 0x800, 0xa00};
constexpr uint8_t kC2RushFrames[3] = {25, 25, 60};
void C2FrameStep(PlayerWork& p) {
  if (Active(p) && p.work.frame_timer == 1) snd_attack_swing(1);
  anim_step();
}
void C2Land(PlayerWork& p) {
  snd_request(&p.work, 47, p.side);
  p.work.vx = 0;
  p.hit_landed = 0;
  cpu_to_landing();
}
void C2Bounce(PlayerWork& p) {
  p.work.vx = p.work.facing != 0 ? -0x200 : 0x200;
  p.work.ax = 0;
  p.work.vy = 0xa00;
  p.work.ay = 128;
  p.work.routine2 = 3;
}
void C2Rush(PlayerWork& p) {
  WorkRecord& w = p.work;
  const uint8_t strength = p.attack_strength % 3;
  switch (w.routine2) {
    case 0:
      p.hit_landed = 0;
      anim_set(40, strength);
      if (strength == 2) snd_request(&w, 109, p.side);
      w.vx = TowardsFacing(p, kC2RushSpeed[strength]);
      w.routine2 = 2;
      p.air_state = 1;
      w.vy = 0;
      p.move_counter = kC2RushFrames[strength];
      if (p.hit_landed != 0) return C2Bounce(p);
      C2FrameStep(p);
      obj_move();
      return;
    case 1:
    case 2: {
      if (p.hit_landed != 0) return C2Bounce(p);
      const uint8_t front = uint8_t(w.facing + 1);
      if (game_state.push == 0 && (p.wall_contact & front) == 0 && (p.push_side & front) == 0 && --p.move_counter != 0) {
        C2FrameStep(p);
        obj_move();
        return;
      }
      return C2Land(p);
    }
    default:
      obj_move_accel();
      if (w.vy < 0 && plr_land_check() != 0) return C2Land(p);
      C2FrameStep(p);
      return;
  }
}

// Special 3, the jump: launched by the strength's values; once its x speed
// has run out it goes on in the moving sequence at the same point; landed,
// it crouches 7 frames.
constexpr Launch kC2Jump[3] = {{0x900, 0x70, 0x880, 0x60}, {0xa00, 0x70, 0x980, 0x60}, {0xb00, 0x70, 0xa80, 0x60}};
// The sequence's frame `n` records on from its first, stopping at its last
// frame (an attribute of a last frame would count far past the sequence).
void C2ContinueAt(PlayerWork& p, uint8_t group, uint8_t sequence) {
  const FighterFrame* old = reinterpret_cast<const FighterFrame*>(p.work.frame_ptr.get());
  const uint16_t timer = old != nullptr ? old->timer : 1;
  uint32_t n = uint16_t(p.work.frame_attr) >> 4;
  anim_set(group, sequence);
  const FighterFrame* f = reinterpret_cast<const FighterFrame*>(p.work.frame_ptr.get());
  for (; n != 0 && f->attribute >= 0; --n) ++f;
  if (n != 0) {
    static bool reported = false;
    if (!reported) FaultPrint("side %d: the jump goes on past its sequence's last frame; it stays there\n", int(p.side));
    reported = true;
  }
  p.work.frame_ptr = reinterpret_cast<const uint8_t*>(f);
  p.work.frame_attr = f->attribute;
  p.work.frame_timer = timer;
}
void C2Jump(PlayerWork& p) {
  WorkRecord& w = p.work;
  const uint8_t strength = p.attack_strength % 3;
  switch (w.routine2) {
    case 0: {
      const Launch& l = kC2Jump[strength];
      anim_set(43, strength);
      w.vx = TowardsFacing(p, l.vx);
      w.ax = TowardsFacing(p, l.ax);
      w.vy = l.vy;
      w.ay = l.ay;
      p.air_state = 1;
      if (strength == 2) snd_request(&w, 109, p.side);
      w.routine2 = 1;
      return;
    }
    case 1:
    case 2:
      obj_move_accel();
      if (w.routine2 == 1 && (w.ax < 0 ? w.vx >= 0 : w.vx < 0)) {
        w.vx = w.ax = 0;
        w.routine2 = 2;
        C2ContinueAt(p, 43, uint8_t(strength + 3));
      }
      if (w.vy < 0 && plr_land_check() != 0) {
        w.routine2 = 3;
        snd_request(&w, 47, p.side);
        w.vx = 0;
        p.hit_landed = 0;
        p.air_state = 0;
        w.set_timer(7);
        anim_set(43, 6);
        return;
      }
      if ((w.frame_attr & 1) != 0 && w.frame_timer == 1) snd_attack_swing(1);
      anim_step();
      return;
    default:
      if (cpu_count_down(w)) plr_to_neutral();
      return;
  }
}

constexpr CpuChainRecord kC2Chain[2] = {{40, 32, 1, 4, 1, -1, 1, 0}, {40, 32, 1, 4, 0, -1, 1, 0}};
constexpr CpuChainForm kC2ChainForm = {kC2Chain, 2, false, false};
void C2ChainAgain() { Me().chain_flag = 1; }
void C2Chain(PlayerWork&) { cpu_chain_special(kC2ChainForm, C2ChainAgain); }

constexpr Step kC2Specials[4] = {C2Spin, C2Rush, C2Chain, C2Jump};

// The specials run in a loop: a chain that goes on runs its next special
// in the same frame.
void C2SpecialRun(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  do {
    p.chain_flag = 0;
    if (p.hit_stop != 0 && --p.hit_stop != 0) {
      p.hit_landed = 1;
      return;
    }
    cpu_special_table_run(p, kC2Specials, 4);
  } while (p.chain_flag != 0);
}

void C2AttackRun(int32_t a, int32_t b, WorkRecord* w) {
  PlayerWork& p = Me();
  if (p.special_flag != 0) return C2SpecialRun(a, b, w);
  if (p.hit_stop != 0) {
    if (--p.hit_stop != 0) p.hit_landed = 1;
    return;
  }
  TreeRun(p, kC2Tree);
}

// Slots 19 and 20 (which nothing reads): the attack routine.
void C2AttackHook() { C2AttackRun(0, 1, cur_work()); }

// The module poses with DAMSON's victory whatever the side's version.
constexpr CpuFighterMoves kC2Moves = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fgt_d2_victory_run, nullptr};
const CpuModule kModule2 = {2, cpu_c2_init, C2SpecialRun, C2AttackRun, JumpAttack<false>, C2AttackHook, &kC2Moves, -1, 2};

}  // namespace

void cpu_c1_init() {
  cpu_module_init(kModule1);
  fgt_c1_cpu_tables_set();
}
void cpu_c2_init() {
  cpu_module_init(kModule2);
  fgt_c2_cpu_tables_set();
}
