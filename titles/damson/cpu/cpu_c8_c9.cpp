// The computer modules of characters 8 and 9: moves reached through a tree
// of routines (attack kind, button, strength, step) and specials run in a
// chain loop. Character 8 also has its round intro (cpu_c8_intro) and two
// attached small works.
//
// The modules' names for the shared scratch bytes of PlayerWork:
// character 8: intro_step; hit_landed (the hit pause's remaining frames);
// move_x and move_count16 (special 0's saved x and counter); move_phase
// and move_kind (the homing leap's arc phase and its way down, 0 the drop,
// 1 the jump away); move_counter2 (the opponent's facing at the leap's
// contact); contact_dir (the leap's contact byte); colour_word (the saved
// palette). Character 9: hit_landed; move_count16 (special 2's sound
// counter); speed_x32, speed_dx32, speed_y32, gravity32 (special 2's
// speeds, 16.16).
#include <algorithm>

#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/c8.h"
#include "titles/damson/fighters/c9.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }
bool Active(const PlayerWork& p) { return (p.work.frame_attr & 0xFF) != 0; }
bool Last(const PlayerWork& p) { return p.work.frame_attr < 0; }
uint8_t Strength(const PlayerWork& p) { return p.attack_strength % 3; }
int16_t Towards(const PlayerWork& p, int32_t v) { return int16_t(p.work.facing != 0 ? v : -v); }
void Swing(uint8_t value) { snd_attack_swing(value); }
void Sound(PlayerWork& p, int32_t code) { snd_request(&p.work, code, p.side); }
bool Crouched(const PlayerWork& o) {
  const uint8_t* f = o.work.frame_ptr.get();
  return f != nullptr && f[kFrameCrouch] != 0;
}
// Falling and below the ground line: put on it.
bool Landed(PlayerWork& p) { return p.work.vy < 0 && plr_land_check() != 0; }

// A hit pause inside a special: true while it holds the move (the
// remaining frames in the hit-landed byte); `on_at_zero` lets the move go
// on in the frame the count reaches 0.
bool SpecialPause(PlayerWork& p, bool on_at_zero = false) {
  if (p.hit_stop == 0) return false;
  if (--p.hit_stop != 0) {
    p.hit_landed = p.hit_stop;
    return true;
  }
  return !on_at_zero;
}

// A normal attack's follow-up at an active frame: true when the attack
// was left or started again (the same sequence of `group`, with its swing).
bool FollowUpAgain(PlayerWork& p, uint8_t group) {
  if (!Active(p) || cpu_followup_test() == 0) return false;
  if (cpu_react_choose() != 0) {
    cpu_react_run();
    return true;
  }
  Swing(p.move_sequence);
  anim_set(group, p.move_sequence);
  return true;
}

void EndAttack(PlayerWork& p) {
  if (Last(p)) return cpu_attack_end();
  anim_step();
}
void EndNeutral(PlayerWork& p) {
  if (Last(p)) return plr_to_neutral();
  anim_step();
}
void EndCrouch(PlayerWork& p) {
  if (Last(p)) return cpu_to_crouch_neutral();
  anim_step();
}

// A punch's throw: step 2, turned away from decision_facing, its sequence.
void ThrowTurnedAway(PlayerWork& p, uint8_t sequence) {
  p.work.routine2 = 2;
  p.work.facing = p.decision_facing ^ 1;
  p.work.frame_changed = 1;
  p.move_sequence = sequence;
}
// The standing start's common part: step 1, the strength's sequence; the
// group of the button.
uint8_t StandBegin(PlayerWork& p, uint8_t punch_group, uint8_t kick_group) {
  p.work.routine2 = 1;
  p.move_sequence = Strength(p);
  return (p.attack_is_kick & 1) != 0 ? kick_group : punch_group;
}

// Off the ground from the first unmarked frame: step 2, airborne.
void TakeOff(PlayerWork& p) {
  if (!Active(p)) {
    p.work.routine2 = 2;
    p.air_state = 1;
  }
  anim_step();
}

void ChainAgain() { Me().chain_flag = 1; }

// The special loop: a chain that goes on runs its next special in the same
// frame.
void SpecialLoop(PlayerWork& p, const CpuStep* specials, uint8_t count) {
  do {
    p.chain_flag = 0;
    if (p.attack_is_kick >= count) return cpu_move_outside(p, "special number", p.attack_is_kick);
    specials[p.attack_is_kick](p);
  } while (p.chain_flag != 0);
}

// ---- Character 8 ----
constexpr int8_t kC8ThrowBox[4] = {-29, 53, 44, 16};
// The heavy crouching kick's slide; the light and medium values are kept
// but only the heavy kick slides.
constexpr int16_t kC8SlideSpeed[3] = {0xa00, 0xc00, 0xe00};
constexpr int16_t kC8SlideDecel = 0x80;

void C8StandStart(PlayerWork& p) {
  const uint8_t strength = Strength(p);
  const uint8_t group = StandBegin(p, 34, 35);
  if (group == 34) {
    if (strength != 0 && p.throw_flag != 0) {
      p.throw_x = kC8ThrowBox[0];
      p.throw_y = kC8ThrowBox[1];
      p.throw_w = kC8ThrowBox[2];
      p.throw_h = kC8ThrowBox[3];
      if (plr_throw_check(strength) != 0) {
        ThrowTurnedAway(p, 3);
        anim_set(34, 3);
        return;
      }
    }
    // A throw that failed keeps step 1: no follow-up.
    if (strength == 0 || p.throw_flag == 0) p.work.routine2 = 5;
  }
  Swing(p.move_sequence);
  anim_set(group, p.move_sequence);
}
void C8Grip(PlayerWork& p) {
  if (Active(p)) {
    plr_hit_apply_set(0, p.work.facing ^ 1, 13);
    p.work.routine2 = 3;
    return;
  }
  anim_step();
}
void C8TurnBack(PlayerWork& p) {
  anim_step();
  if ((p.work.frame_attr & 0xFF) != 2) return;
  p.work.routine2 = 4;
  p.work.facing ^= 1;
  p.facing_to_opp ^= 1;
  p.work.frame_changed = 1;
}
void C8PunchFollowUp(PlayerWork& p) {
  if (Last(p)) return plr_to_neutral();
  if (FollowUpAgain(p, 34)) return;
  anim_step();
}
constexpr CpuStep kC8StandSteps[6] = {C8StandStart, EndAttack, C8Grip, C8TurnBack, EndNeutral, C8PunchFollowUp};

void C8CrouchStart(PlayerWork& p) {
  const uint8_t strength = Strength(p);
  const bool kick = (p.attack_is_kick & 1) != 0;
  p.work.routine2 = !kick && strength == 0 ? 2 : 1;
  p.move_sequence = strength;
  Swing(strength);
  anim_set(kick ? 37 : 36, strength);
}
void C8LowPunchFollowUp(PlayerWork& p) {
  if (Last(p)) return plr_to_neutral();
  if (FollowUpAgain(p, 36)) return;
  anim_step();
}
void C8SlideStart(PlayerWork& p) {
  if (Active(p)) {
    p.work.routine2 = 2;
    p.work.vx = Towards(p, kC8SlideSpeed[2]);
    p.work.ax = Towards(p, kC8SlideDecel);
  }
  anim_step();
}
void C8Slide(PlayerWork& p) {
  obj_decel_x();
  if (p.work.vx != 0) return;
  p.work.routine2 = 3;
  // On to the next frame record at once.
  p.work.frame_timer = 1;
  anim_step();
}
constexpr CpuStep kC8CrouchSteps[2][3][4] = {
    {{C8CrouchStart, EndAttack, C8LowPunchFollowUp, nullptr},
     {C8CrouchStart, EndAttack, nullptr, nullptr},
     {C8CrouchStart, EndAttack, nullptr, nullptr}},
    {{C8CrouchStart, EndAttack, nullptr, nullptr},
     {C8CrouchStart, EndAttack, nullptr, nullptr},
     {C8CrouchStart, C8SlideStart, C8Slide, EndCrouch}},
};

// Every button and strength of the standing attacks takes the same steps.
struct C8StandTree {
  CpuStep steps[2][3][6];
  constexpr C8StandTree() : steps{} {
    for (auto& button : steps) {
      for (auto& strength : button) {
        for (int i = 0; i < 6; ++i) strength[i] = kC8StandSteps[i];
      }
    }
  }
};
constexpr C8StandTree kC8Stand{};
constexpr CpuKindTree kC8Tree[2] = {{&kC8Stand.steps[0][0][0], 6}, {&kC8CrouchSteps[0][0][0], 4}};

int32_t C8JumpAttack() {
  PlayerWork& p = Me();
  const uint8_t strength = Strength(p);
  Swing(strength);
  anim_set(uint8_t(38 + (p.attack_is_kick & 1)), uint8_t(strength + (p.work.vx != 0 ? 3 : 0)));
  return 0;
}

// Special 0, the leap: a hop of the strength's speed that flies level for
// its hop frames (in the palette two on) and drops.
constexpr int16_t kC8LeapSpeed[3] = {0x500, 0x700, 0x900};
constexpr int16_t kC8HopFrames[3] = {32, 36, 100};
constexpr uint8_t kC8LeapGroup[3] = {40, 41, 42};
void C8Leap(PlayerWork& p) {
  if (SpecialPause(p)) return;
  WorkRecord& w = p.work;
  const uint8_t group = kC8LeapGroup[Strength(p)];
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      anim_set(group, 0);
      Sound(p, 61);
      return;
    case 1:
      if (!Last(p)) return anim_step();
      w.routine2 = 2;
      w.vx = Towards(p, kC8LeapSpeed[Strength(p)]);
      w.ax = 0;
      w.vy = 0x400;
      w.ay = 192;
      p.move_count16 = kC8HopFrames[Strength(p)];
      p.air_state = 1;
      p.move_x = w.x_int();
      anim_set(group, 1);
      return;
    case 2:
      if (w.vy < 0) {
        w.routine2 = 3;
        w.vy = w.ay = 0;
        anim_set(group, 2);
        w.palette = int16_t(w.palette + 2);
      }
      obj_move_accel();
      return;
    case 3:
      if (--p.move_count16 == 0 || p.wall_contact == w.facing + 1) {
        w.routine2 = 4;
        w.ay = 192;
        anim_set(group, 1);
      } else {
        anim_step();
      }
      obj_move_accel();
      return;
    case 4:
      if (Landed(p)) {
        w.routine2 = 5;
        p.air_state = 0;
        anim_step();
        return;
      }
      obj_move_accel();
      return;
    default: return EndNeutral(p);
  }
}

// Special 1, the homing leap: an arc to a height above the opponent by its
// character and posture; a contact ends in a jump away (or, caught
// nothing, low or against a knocked-down opponent, a drop).
constexpr int16_t kC8LeapHeights[3][12] = {
    {81, 76, 71, 82, 81, 74, 97, 85, 78, 105, 94, 97},  // standing
    {60, 54, 48, 53, 60, 57, 58, 56, 48, 53, 62, 10},   // crouching
    {53, 64, 65, 66, 53, 73, 87, 70, 91, 109, 69, 104}, // airborne
};
constexpr uint8_t kC8HomingStart[3] = {0, 5, 6};
constexpr int16_t kC8HomingRiseCap = 1152;
constexpr int kC8ScreenNear = 96, kC8ScreenFar = 288;
constexpr uint16_t kC8CoinMask = 0x5555;
// 0 near the screen's left, 1 near its right, -1 between.
int C8ScreenSide(const PlayerWork& p) {
  const int left = bg_layers[0].scroll_x;
  if (p.work.x_int() < left + kC8ScreenNear) return 0;
  if (p.work.x_int() > left + kC8ScreenFar) return 1;
  return -1;
}
// What the hit check leaves for the leap (ours): on the frame its hit
// connects, positive when it caught the opponent, negative when guarded.
void C8Contact(PlayerWork& p) {
  if (p.hit_stop == 0 || p.contact_dir != 0) return;
  p.contact_dir = int8_t(p.opponent->work.routine1 == 4 ? -1 : 1);
}
// One frame of the arc; true when it landed (and the move ended).
bool C8Arc(PlayerWork& p) {
  WorkRecord& w = p.work;
  w.x += int32_t(w.vx) * 256;
  w.y += int32_t(w.vy) * 256;
  if (p.move_phase == 0) {
    w.y += int32_t(w.ay) * 256;
    if (w.ay - 64 < 0) {
      w.ay = 0;
      p.move_phase = 1;
    } else {
      w.ay = int16_t(w.ay - 64);
    }
  } else {
    w.y -= int32_t(w.ay) * 256;
    w.ay = int16_t(w.ay + 64);
  }
  if (p.move_phase == 0 || plr_land_check() == 0) return false;
  cpu_to_landing();
  return true;
}
void C8HomingTurn(PlayerWork& p) {
  WorkRecord& w = p.work;
  const PlayerWork& o = *p.opponent.get();
  const int side = C8ScreenSide(p);
  w.routine2 = 5;
  w.routine3 = 0;
  if (p.contact_dir < 0 || w.y_int() < 64 || o.knock_down != 0) {
    if (side == 0) w.facing = 1;
    if (side == 1) w.facing = 0;
    w.frame_changed = 1;
    p.move_kind = 0;
    w.vx = Towards(p, 0x380);
    w.ax = 5;
    w.vy = 0x500;
    w.ay = 72;
    anim_set(43, 12);
    return;
  }
  w.facing = side >= 0 ? uint8_t(side) : uint8_t((kC8CoinMask >> (rand8() % 16)) & 1);
  w.frame_changed = 1;
  p.move_kind = 1;
  const bool same = p.move_counter2 == w.facing;
  w.vx = int16_t(same ? 0x900 : 0x680);
  w.ax = int16_t(same ? 80 : 78);
  if (w.facing != 0) {
    w.vx = int16_t(-w.vx);
    w.ax = int16_t(-w.ax);
  }
  w.vy = 0x800;
  w.ay = 128;
  anim_set(43, uint8_t(Strength(p) + 9));
}
void C8Away(PlayerWork& p) {
  obj_move_accel();
  if (p.wall_contact != 0) p.work.vx = 0;
  if (Landed(p)) return cpu_to_landing();
  anim_step();
}
void C8Homing(PlayerWork& p) {
  WorkRecord& w = p.work;
  const PlayerWork& o = *p.opponent.get();
  switch (w.routine2) {
    case 0: {
      w.routine2 = 1;
      w.vx = int16_t(8 * (o.work.x_int() - w.x_int()));
      const int table = o.air_state != 0 ? 2 : Crouched(o) ? 1 : 0;
      const int height = o.work.y_int() + kC8LeapHeights[table][o.character % 12] - w.y_int();
      w.vy = int16_t(std::min(8 * height, int(kC8HomingRiseCap)));
      w.ay = 1024;
      p.contact_dir = 0;
      p.move_phase = p.move_kind = 0;
      anim_set(43, kC8HomingStart[Strength(p)]);
      return;
    }
    case 1: return TakeOff(p);
    case 2:
      C8Contact(p);
      if (C8Arc(p)) return;
      if (p.wall_contact == w.facing + 1 || p.push_side == w.facing + 1) w.vx = 0;
      if (Active(p)) {
        w.routine2 = 3;
        return;
      }
      anim_step();
      return;
    case 3:
      C8Contact(p);
      if (C8Arc(p)) return;
      if (p.wall_contact != 0) w.vx = 0;
      if (p.contact_dir != 0) {
        w.routine2 = 4;
        p.move_counter2 = o.work.facing;
        w.frame_timer = 1;
        p.hit_stop = 0;
      }
      anim_step();
      return;
    case 4:
      if (Last(p)) return C8HomingTurn(p);
      anim_step();
      return;
    default:
      if (p.move_kind == 0) return C8Away(p);
      if (p.hit_stop != 0) {
        --p.hit_stop;
        return;
      }
      if (w.routine3 == 0) {
        if (Active(p)) w.routine3 = 1;
        anim_step();
        return;
      }
      return C8Away(p);
  }
}

// Special 2, the flying kick: launched from its first unmarked frame,
// landed it crouches.
void C8FlyingKick(PlayerWork& p) {
  if (SpecialPause(p, true)) return;
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      anim_set(44, Strength(p));
      return;
    case 1:
      if (!Active(p)) {
        w.routine2 = 2;
        w.vx = Towards(p, 0x800);
        w.ax = Towards(p, -16);
        w.vy = 0x200;
        w.ay = 48;
      }
      p.air_state = 1;
      anim_step();
      Swing(2);
      return;
    case 2:
      if (Landed(p)) {
        w.routine2 = 3;
        p.air_state = 0;
        w.frame_timer = 1;
        anim_step();
        return;
      }
      if (!Active(p)) anim_step();
      obj_move_accel();
      return;
    default: return EndCrouch(p);
  }
}

constexpr CpuChainRecord kC8Chain[1] = {{0, 36, 0, 0, 2, 2, 0, 0}};
constexpr CpuChainForm kC8ChainForm = {kC8Chain, 1, true, false, true};
void C8Chain(PlayerWork& p) {
  if (SpecialPause(p)) return;
  cpu_chain_special(kC8ChainForm, ChainAgain);
}

constexpr CpuStep kC8Specials[4] = {C8Leap, C8Homing, C8FlyingKick, C8Chain};
void C8SpecialRun(int32_t, int32_t, WorkRecord*) { SpecialLoop(Me(), kC8Specials, 4); }

void C8AttackRun(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (p.special_flag != 0) return SpecialLoop(p, kC8Specials, 4);
  if (p.hit_stop != 0) {
    p.hit_landed = --p.hit_stop;
    return;
  }
  cpu_tree_run(p, kC8Tree, 2);
}
// Slots 19 and 20 (which nothing reads): the attack routine.
void C8AttackHook() { C8AttackRun(0, 1, cur_work()); }

const CpuModule kModule8 = {8, cpu_c8_init, C8SpecialRun, C8AttackRun, C8JumpAttack, C8AttackHook,
                            &kFighterMoves8, -1, 8};

// ---- Character 9 ----
struct Launch {
  int16_t vx, ax, vy, ay;
};
constexpr Launch kC9Rush[3] = {{0x480, 0, 0xa00, 0x100}, {0x600, 0, 0xc00, 0x100}, {0x700, 0, 0xd00, 0x100}};
constexpr int32_t kC9RiseX[3] = {0x40000, 0x60000, 0x80000}, kC9RiseY[3] = {0x50000, 0x70000, 0x90000};
constexpr int32_t kC9RiseXChange = -0x80000, kC9RiseGravity = -0x6000;
constexpr uint8_t kC9ShotHold[2] = {38, 43};
constexpr uint8_t kC9ShotRoutine = 4;

void C9StandStart(PlayerWork& p) {
  const uint8_t strength = Strength(p);
  const uint8_t group = StandBegin(p, 33, 34);
  if (group == 33 && strength != 0 && p.throw_flag != 0 && plr_throw_check(0) != 0) {
    ThrowTurnedAway(p, uint8_t(strength + 2));
  }
  anim_set(group, p.move_sequence);
}
void C9Grip(PlayerWork& p) {
  if (Active(p)) {
    plr_hit_apply_set(0, p.work.facing ^ 1, 13);
    p.work.routine2 = 3;
  }
  anim_step();
}
void C9TurnBack(PlayerWork& p) {
  if (!Last(p)) return anim_step();
  p.work.facing ^= 1;
  p.facing_to_opp ^= 1;
  p.work.frame_changed = 1;
  plr_to_neutral();
}
void C9CrouchStart(PlayerWork& p) {
  p.work.routine2 = 1;
  p.move_sequence = Strength(p);
  anim_set((p.attack_is_kick & 1) != 0 ? 39 : 35, p.move_sequence);
}

int32_t C9JumpAttack() {
  PlayerWork& p = Me();
  const uint8_t strength = Strength(p);
  Swing(strength);
  anim_set(36, uint8_t(strength + (p.work.vx != 0 ? 3 : 0)));
  return 1;
}
void C9JumpKind(PlayerWork&) { C9JumpAttack(); }
void C9Nothing(PlayerWork&) {}

struct C9Tree {
  CpuStep stand[2][3][4];
  CpuStep crouch[2][3][2];
  CpuStep jump[2][3][1];
  CpuStep none[2][3][1];
  constexpr C9Tree() : stand{}, crouch{}, jump{}, none{} {
    for (int b = 0; b < 2; ++b) {
      for (int s = 0; s < 3; ++s) {
        stand[b][s][0] = C9StandStart;
        stand[b][s][1] = EndNeutral;
        crouch[b][s][0] = C9CrouchStart;
        crouch[b][s][1] = EndCrouch;
        jump[b][s][0] = C9JumpKind;
        none[b][s][0] = C9Nothing;
      }
      // Only the punches throw.
      for (int s = 1; s < 3; ++s) {
        stand[0][s][2] = C9Grip;
        stand[0][s][3] = C9TurnBack;
      }
    }
  }
};
constexpr C9Tree kC9Steps{};
// The kind 2 and 3 entries are one step long: they stay at step 0.
constexpr CpuKindTree kC9Tree[4] = {{&kC9Steps.stand[0][0][0], 4},
                                    {&kC9Steps.crouch[0][0][0], 2},
                                    {&kC9Steps.jump[0][0][0], 1},
                                    {&kC9Steps.none[0][0][0], 1}};

// Specials 0 and 1, the projectiles: the wind-up, the projectile at its
// last frame, a hold of 38 or 43 frames.
void C9Shot(PlayerWork& p) {
  WorkRecord& w = p.work;
  const uint8_t special = p.attack_is_kick;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      anim_set(37, special);
      return;
    case 1:
      if (Last(p)) {
        w.routine2 = 2;
        if (WorkRecord* s = shot_alloc()) {
          s->active = 1;
          s->routine_no = kC9ShotRoutine;
          s->x = w.x;
          s->y = w.y;
          s->facing = w.facing;
          s->side = p.side;
          // The fighter's shot reads its strength in kind and the lower
          // shot's mark in variant.
          s->kind = Strength(p);
          s->variant = int8_t(special);
          s->owner = &w;
          p.shot = s;
          Sound(p, 118);
          snd_request_if_enabled(&w, 142, p.side);
        }
        w.set_timer(kC9ShotHold[special & 1]);
      }
      anim_step();
      return;
    default:
      if (w.timer() <= 1) return plr_to_neutral();
      w.set_timer(w.timer() - 1u);
      anim_step();
      return;
  }
}

// A fall's frame: landed, `step` goes on to `next` with sound 47; the
// animation steps, but not on a marked frame in the air.
void C9FallStep(PlayerWork& p, bool landed, uint8_t& step, uint8_t next) {
  if (landed) {
    step = next;
    p.air_state = 0;
    Sound(p, 47);
  } else if (Active(p)) {
    return;
  }
  anim_step();
}

// Special 2, the rising strike: a move forward of one or two frames (the
// x speed falls by 8.0 a frame), then up and down under its gravity.
void C9RiseFall(PlayerWork& p) {
  p.work.y += p.speed_y32;
  p.speed_y32 += p.gravity32;
}
void C9Rise(PlayerWork& p) {
  WorkRecord& w = p.work;
  if (w.routine2 == 0) {
    w.routine2 = 1;
    Sound(p, 118);
    p.move_count16 = 1;
    p.speed_x32 = kC9RiseX[Strength(p)];
    p.speed_dx32 = kC9RiseXChange;
    p.speed_y32 = kC9RiseY[Strength(p)];
    p.gravity32 = kC9RiseGravity;
    anim_set(38, Strength(p));
    return;
  }
  if (w.routine2 != 1) return plr_to_neutral();
  switch (w.routine3) {
    case 0:
      if (!Active(p)) {
        w.routine3 = 1;
        p.air_state = 1;
      }
      anim_step();
      return;
    case 1:
      if (p.speed_x32 < 0) {
        w.routine3 = 2;
      } else {
        C9RiseFall(p);
        w.x += w.facing != 0 ? p.speed_x32 : -p.speed_x32;
        p.speed_x32 += p.speed_dx32;
        if (--p.move_count16 == 0) Sound(p, 119);
      }
      anim_step();
      return;
    case 2:
      C9RiseFall(p);
      return C9FallStep(p, p.speed_y32 < 0 && plr_land_check() != 0, w.routine3, 3);
    default:
      if (!Last(p)) return anim_step();
      w.routine3 = 0;
      w.routine2 = 2;
      return;
  }
}

// Special 3, the rush: a leap of the strength's launch values that falls
// slowly from its top.
void C9Rush(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0: {
      const Launch& l = kC9Rush[Strength(p)];
      w.routine2 = 1;
      w.vx = Towards(p, l.vx);
      w.ax = l.ax;
      w.vy = l.vy;
      w.ay = l.ay;
      anim_set(40, Strength(p));
      Sound(p, 118);
      return;
    }
    case 1: return TakeOff(p);
    case 2:
      obj_move_accel();
      if (w.vy >= 0) return anim_step();
      w.ax = 0;
      w.routine2 = 3;
      w.vy = 0;
      w.ay = 96;
      w.vx = Towards(p, 0x100);
      anim_set(40, 3);
      return;
    case 3:
      obj_move_accel();
      return C9FallStep(p, Landed(p), w.routine2, 4);
    case 4:
      if (Last(p)) {
        w.routine2 = 5;
        return;
      }
      anim_step();
      return;
    default: return plr_to_neutral();
  }
}

constexpr CpuChainRecord kC9Chain[2] = {{0, 33, 0, 0, 2, 2, 0, 0}, {0, 33, 0, 0, 2, 2, 0, 0}};
constexpr CpuChainForm kC9ChainForm = {kC9Chain, 2, true, false};
void C9Chain(PlayerWork&) { cpu_chain_special(kC9ChainForm, ChainAgain); }

constexpr CpuStep kC9Specials[5] = {C9Shot, C9Shot, C9Rise, C9Rush, C9Chain};
void C9SpecialRun(int32_t, int32_t, WorkRecord*) { SpecialLoop(Me(), kC9Specials, 5); }

void C9AttackRun(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (p.hit_stop != 0) {
    if (--p.hit_stop != 0) p.hit_landed = 1;
    return;
  }
  if (p.special_flag != 0) return SpecialLoop(p, kC9Specials, 5);
  cpu_tree_run(p, kC9Tree, 4);
}
void C9AttackHook() { C9AttackRun(0, 1, cur_work()); }

const CpuModule kModule9 = {9, cpu_c9_init, C9SpecialRun, C9AttackRun, C9JumpAttack, C9AttackHook,
                            &kFighterMoves9, int8_t(kC9ShotRoutine), 9};

}  // namespace

void cpu_c8_init() {
  cpu_module_init(kModule8);
  PlayerWork& p = Me();
  p.intro_step = 0;
  p.colour_word = p.work.palette;
  const int16_t palette = p.side == 1 ? 20 : 5;
  for (int i = 0; i < 2; ++i) cpu_attach_small(p, i, palette);
}

void cpu_c9_init() {
  cpu_module_init(kModule9);
  fgt_c9_cpu_tables_set();
}

void cpu_c8_intro() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  switch (p.intro_step) {
    case 0:
      p.intro_step = 1;
      anim_set(33, 0);
      return;
    case 1:
      // The intro effect holds the flow; once it is free the pose goes on
      // in its second sequence.
      if (game_state.flow_hold == 0) {
        p.intro_step = 2;
        anim_set(33, 1);
        return;
      }
      break;
    case 2: break;
    default: return;
  }
  if (Active(p)) {
    p.intro_step = 3;
    game_state.round_opening = 0;
    if (WorkRecord* e = eff_alloc()) {
      e->active = 1;
      e->routine_no = 60;
      e->x = w.x - 8 * 65536;
      e->y = w.y + 96 * 65536;
      e->owner = &w;
      e->facing = w.facing;
      e->frame_changed = 1;
      Swing(2);
    }
  }
  anim_step();
}
