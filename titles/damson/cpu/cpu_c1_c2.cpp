// The computer modules of characters 1 and 2. Their moves are reached
// through a tree of routines (attack kind, button, strength, step); their
// normal attacks have no follow-up and end at their last frame. The
// crouching attacks and the jump attack's start are the two characters'
// shared steps.
#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }

using Step = void (*)(PlayerWork&);

void Report(const char* what, unsigned value) {
  static bool reported = false;
  if (!reported) FaultPrint("side %d: %s %u is outside its table; the move ends\n", int(Me().side), what, value);
  reported = true;
}

bool Active(const PlayerWork& p) { return (p.work.frame_attr & 0xFF) != 0; }
bool Decided() { return round_state.round_result != 0; }
int16_t TowardsFacing(const PlayerWork& p, int32_t v) { return int16_t(p.work.facing != 0 ? v : -v); }

// Runs the tree's routine for the side's kind, button, strength and step;
// a step past the table ends the attack.
template <size_t Kinds, size_t Steps>
void TreeRun(PlayerWork& p, const Step (&tree)[Kinds][2][3][Steps]) {
  if (p.posture >= Kinds) {
    Report("attack kind", p.posture);
    return cpu_attack_end();
  }
  if (p.work.routine2 >= Steps || tree[p.posture][p.attack_is_kick & 1][p.attack_strength % 3][p.work.routine2] == nullptr) {
    Report("attack step", p.work.routine2);
    return cpu_attack_end();
  }
  tree[p.posture][p.attack_is_kick & 1][p.attack_strength % 3][p.work.routine2](p);
}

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

constexpr Step kC1Tree[2][2][3][3] = {
    {{{C1LightPunch, NormalRun, nullptr}, {C1MediumPunch, NormalRun, C1Quick}, {C1HeavyPunch, NormalRun, C1Held}},
     {{C1LightKick, NormalRun, nullptr}, {C1MediumKick, NormalRun, nullptr}, {C1HeavyKick, NormalRun, C1Held}}},
    {{{CrouchStart, NormalRun, nullptr}, {CrouchStart, NormalRun, nullptr}, {CrouchStart, NormalRun, nullptr}},
     {{CrouchStart, NormalRun, nullptr}, {CrouchStart, NormalRun, nullptr}, {CrouchStart, NormalRun, nullptr}}},
};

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
  if (p.hit_pause != 0 && --p.hit_pause != 0) {
    p.hit_landed = p.hit_pause;
    return;
  }
  if (p.attack_is_kick >= 3) {
    Report("special number", p.attack_is_kick);
    return cpu_attack_end();
  }
  kC1Specials[p.attack_is_kick](p);
}

void C1AttackRun(int32_t a, int32_t b, WorkRecord* w) {
  PlayerWork& p = Me();
  if (p.special_flag != 0) return C1SpecialRun(a, b, w);
  if (p.hit_pause != 0) {
    --p.hit_pause;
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

const CpuModule kModule1 = {1, cpu_c1_init, C1SpecialRun, C1AttackRun, JumpAttack<true>, C1KickStart, nullptr, -1, 1};

}  // namespace

void cpu_c1_init() { cpu_module_init(kModule1); }
