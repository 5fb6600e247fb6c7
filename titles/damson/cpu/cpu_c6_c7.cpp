// The computer modules of characters 6 and 7, whose routine choices are
// small tables built in place. Character 6 grapples: its medium and heavy
// attacks become quick throws, slams and held throws at close range, its
// normal attacks repeat with a fresh near/far choice, and it travels in two
// specials, leaps in a command throw and chains. Character 7 picks its
// normal attacks by distance, slides in its crouching kick, dives from a
// jump, shoots two projectiles through its fighter code, teleports and
// chains.
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c6.h"
#include "titles/damson/fighters/c7_binding.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/move_states.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/standins/damson_moves.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }
bool Active(const PlayerWork& p) { return (p.work.frame_attr & 0xFF) != 0; }
bool Last(const PlayerWork& p) { return p.work.frame_attr < 0; }
bool Moving(const PlayerWork& p) { return p.work.vx != 0; }
uint8_t Strength(const PlayerWork& p) { return p.attack_strength % 3; }
int16_t TowardsFacing(const PlayerWork& p, int32_t v) { return int16_t(p.work.facing != 0 ? v : -v); }
bool Landed(PlayerWork& p) { return p.work.vy < 0 && plr_land_check() != 0; }
void Sound(PlayerWork& p, int32_t code) { snd_request(&p.work, code, p.side); }
void BothStopped(PlayerWork& p) { p.hit_stop = p.opponent->hit_stop = 12; }

// ==== Character 6 ====
struct C6Scratch {
  uint16_t threshold;  // the current normal attack's
  uint8_t near_seq, far_seq, repeat;
  uint8_t variant;      // the held throw's, 0-3
  uint8_t slam_landed;  // the leaping slam's frame marked 2 came
  uint8_t strength;     // the command throw's
  uint8_t leap_dir;     // the command throw's leap direction (nothing sets it)
  uint8_t close;        // the throw an attack became (its entry of the attack's two)
  uint8_t spare[2];
  uint8_t countdown;    // the travelling specials' effect, where the fighter keeps it
};
static_assert(offsetof(C6Scratch, countdown) == offsetof(C6Area, c6_fx_countdown));
C6Scratch& C6(PlayerWork& p) { return cpu_char_view<C6Scratch>(p); }

// A normal attack: near, far, repeat, threshold, swing; and the throw it
// tries at close range when throw_flag is set (none: box -1).
enum class C6Throw : uint8_t { kNone, kLeapingSlam, kSlam, kQuick, kHeld };
struct C6Close {
  int16_t within;  // the distance it reaches (not above)
  int8_t box;
  uint8_t sequence, step;
  C6Throw kind;
  int8_t facing;  // 0 decision_facing, 1 reversed, -1 left alone
  uint8_t sound_or_variant;
};
struct C6Attack {
  uint8_t near_seq, far_seq, repeat;
  uint16_t threshold;
  C6Close close[2];  // tried in order
};
constexpr C6Close kNoThrow = {-1, -1, 0, 0, C6Throw::kNone, -1, 0};
constexpr int16_t kAny = 0x7fff;
// [crouching][button][strength]; a crouching kick is by strength alone.
constexpr C6Attack kC6Attacks[2][2][3] = {
    {{{0, 1, 1, 40, {kNoThrow, kNoThrow}},
      {2, 2, 0, 0, {{40, 0, 4, 4, C6Throw::kLeapingSlam, -1, 70}, {56, 1, 5, 2, C6Throw::kHeld, -1, 0}}},
      {3, 3, 0, 0, {{40, 2, 6, 4, C6Throw::kSlam, 1, 71}, {56, 3, 7, 2, C6Throw::kHeld, -1, 1}}}},
     {{0, 1, 0, 32, {kNoThrow, kNoThrow}},
      {2, 3, 0, 56, {{48, 4, 6, 2, C6Throw::kSlam, 0, 71}, kNoThrow}},
      {5, 4, 0, 56, {{48, 5, 7, 2, C6Throw::kSlam, 0, 71}, kNoThrow}}}},
    {{{0, 0, 1, 0, {kNoThrow, kNoThrow}},
      {1, 1, 0, 0, {{40, 6, 3, 2, C6Throw::kQuick, 1, 70}, {56, 8, 5, 5, C6Throw::kHeld, -1, 2}}},
      {2, 2, 0, 0, {{40, 9, 4, 2, C6Throw::kQuick, 1, 70}, {kAny, 10, 6, 5, C6Throw::kHeld, -1, 3}}}},
     {{0, 0, 1, 0, {kNoThrow, kNoThrow}}, {1, 1, 0, 0, {kNoThrow, kNoThrow}}, {2, 2, 0, 0, {kNoThrow, kNoThrow}}}},
};
const C6Attack& C6AttackOf(const PlayerWork& p) {
  return kC6Attacks[p.posture != 0 ? 1 : 0][p.attack_is_kick & 1][Strength(p)];
}
uint8_t C6Group(const PlayerWork& p) { return uint8_t(32 + (p.posture != 0 ? 2 : 0) + (p.attack_is_kick & 1)); }

// Each start stores its choice and takes it again on a repeat.
void C6Restart() {
  PlayerWork& p = Me();
  const C6Scratch& v = C6(p);
  p.move_sequence = cpu_near_far(v.near_seq, v.far_seq, v.threshold);
  anim_set(C6Group(p), p.move_sequence);
}
void C6NormalStart(PlayerWork& p) {
  const C6Attack& a = C6AttackOf(p);
  if (p.throw_flag != 0) {
    int16_t from = 0;
    for (uint8_t i = 0; i < 2; ++i) {
      const C6Close& c = a.close[i];
      if (c.kind == C6Throw::kNone) break;
      const bool in = p.opp_distance >= from && p.opp_distance <= c.within;
      from = int16_t(c.within + 1);
      if (!in || plr_throw_check(c.box) == 0) continue;
      if (c.facing >= 0) p.work.facing = uint8_t(p.decision_facing ^ uint8_t(c.facing));
      C6(p).close = i;
      if (c.kind == C6Throw::kHeld) C6(p).variant = c.sound_or_variant;
      else Sound(p, c.sound_or_variant);
      p.work.routine2 = c.step;
      p.work.routine3 = 0;
      p.move_sequence = c.sequence;
      anim_set(C6Group(p), c.sequence);
      return;
    }
  }
  C6Scratch& v = C6(p);
  v.near_seq = a.near_seq;
  v.far_seq = a.far_seq;
  v.repeat = a.repeat;
  v.threshold = a.threshold;
  snd_attack_swing(Strength(p));
  C6Restart();
  p.work.routine2 = 1;
}

// The held throws by variant: hold frames, effect kind, dx, dy, sound; the
// second a following effect at each damaging frame.
void C6FollowEffect(PlayerWork& p) { eff_spawn_follow(p.work); }
constexpr CpuHeldThrow C6Held(uint16_t hold, int32_t effect, int32_t dx, int32_t dy, int32_t sound, bool follow) {
  CpuHeldThrow t{35, 12, 5, hold, 10, effect, dx, dy, sound};
  t.released = t.finished = cpu_attack_end;
  t.clear_mark = true;
  t.on_hit = follow ? C6FollowEffect : nullptr;
  return t;
}
constexpr CpuHeldThrow kC6Held[4] = {C6Held(180, 1, 85, 85, 70, false), C6Held(150, 2, 42, 82, 44, true),
                                     C6Held(180, 1, 79, 72, 71, false), C6Held(180, 2, 79, 72, 71, false)};

// The slams: heavy punch (facing reversed, dx behind), medium and heavy
// kick; a pause of 20 frames, then the rest of the move.
constexpr CpuSlamThrow C6Slam(int32_t down_kind, bool reverse, int32_t dx) {
  CpuSlamThrow t{down_kind, 13, 2, dx, 0, reverse, false, 20};
  t.then_last = true;
  return t;
}
constexpr CpuSlamThrow kC6PunchSlam = C6Slam(0, true, -119), kC6KickSlams[2] = {C6Slam(1, false, 100), C6Slam(1, false, 96)};

// The leaping slam of the medium punch, steps 4-7.
void C6LeapingSlam(PlayerWork& p) {
  WorkRecord& w = p.work;
  C6Scratch& v = C6(p);
  switch (w.routine2) {
    case 4:
      if (Active(p)) {
        w.routine2 = 5;
        v.slam_landed = 0;
        w.vx = int16_t(p.decision_facing != 0 ? 0x200 : -0x200);
        w.vy = 0x600;
        w.ax = 0;
        w.ay = 72;
      }
      anim_step();
      return;
    case 5:
      if (v.slam_landed == 0) {
        anim_step();
        if ((w.frame_attr & 0xFF) == 2) v.slam_landed = 1;
      }
      obj_move_accel();
      if (!Landed(p)) return;
      w.routine2 = 6;
      BothStopped(p);
      if (v.slam_landed == 0) {
        w.frame_timer = 1;
        anim_step();
      }
      p.facing_to_opp = w.facing;
      plr_hit_apply(1, w.facing, 13, 2, TowardsFacing(p, 16), 0, 46);
      round_once_banner();
      return;
    case 6:
      w.frame_timer = 1;
      anim_step();
      w.vx = TowardsFacing(p, -0x280);
      w.vy = 0x280;
      w.ax = 0;
      w.ay = 72;
      w.routine2 = 7;
      return;
    default:
      obj_move_accel();
      if (Landed(p)) cpu_enter_state2();
      return;
  }
}

// The crouching punches' quick throws: on the mark (medium) or the last
// frame (heavy), then 20 frames held down.
struct C6Quick {
  bool at_last;
  int32_t down_kind;
  bool banner;
};
void C6QuickThrow(PlayerWork& p, const C6Quick& q) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 2:
      if (q.at_last ? Last(p) : Active(p)) w.routine2 = 3;
      anim_step();
      return;
    case 3:
      w.routine2 = 4;
      w.set_timer(20);
      plr_hit_apply_set(q.down_kind, w.facing ^ 1, 12);
      if (q.banner) round_once_banner();
      return;
    default:
      if (!cpu_count_down(w)) return;
      if (q.at_last) {
        p.facing_to_opp = w.facing ^ 1;
        return cpu_to_crouch_neutral();
      }
      w.facing ^= 1;
      p.facing_to_opp = w.facing;
      plr_to_neutral();
      return;
  }
}
constexpr C6Quick kC6Quick[2] = {{false, 2, true}, {true, 3, false}};

void C6Normal(PlayerWork& p) {
  const uint8_t step = p.work.routine2;
  if (step == 0) return C6NormalStart(p);
  if (step == 1) return cpu_repeat_run(C6(p).repeat != 0, C6Restart);
  switch (C6AttackOf(p).close[C6(p).close & 1].kind) {
    case C6Throw::kHeld: return cpu_throw_held(kC6Held[C6(p).variant & 3]);
    case C6Throw::kLeapingSlam: return C6LeapingSlam(p);
    case C6Throw::kSlam: return cpu_throw_slam(p.attack_is_kick != 0 ? kC6KickSlams[Strength(p) == 2 ? 1 : 0] : kC6PunchSlam);
    case C6Throw::kQuick: return C6QuickThrow(p, kC6Quick[Strength(p) == 2 ? 1 : 0]);
    default: return cpu_move_outside(p, "attack step", step);
  }
}

// The jump attack: the sequence by button, strength, motion and variant.
int32_t C6JumpAttack() {
  PlayerWork& p = Me();
  const uint8_t s = Strength(p);
  const bool moving = Moving(p), variant = p.variant_flag != 0;
  uint8_t sequence, swing = s;
  if (p.attack_is_kick == 0) {
    if (s == 0) sequence = moving ? 7 : 0;
    else if (s == 1) sequence = moving ? 1 : variant ? 2 : 8;
    else sequence = uint8_t(6 - (moving ? 0 : 2) - (variant ? 0 : 1));
  } else {
    if (s == 0) sequence = moving ? (variant && !ModuleRecord().c6_light_kick_plain ? 6 : 3) : 0;
    else if (s == 1) sequence = moving ? 4 : 1;
    else sequence = moving ? 5 : 2;
    if (s == 2) swing = 0;
  }
  p.move_sequence = sequence;
  snd_attack_swing(swing);
  anim_set(uint8_t(36 + (p.attack_is_kick & 1)), sequence);
  return 1;
}

// Specials 0 and 3, the travelling attacks: at 1.25 or 0.5625 pixels a
// frame by attack_param's sign for 60 or 47 frames, a path effect every 28.
struct C6Travel {
  int32_t speed;
  uint8_t sequence, frames, sound_every;
};
constexpr C6Travel kC6Travels[2] = {{0x14000, 8, 60, 16}, {0x9000, 9, 47, 8}};
constexpr uint8_t kC6EffectEvery = 28;
void C6Travelling(PlayerWork& p) {
  WorkRecord& w = p.work;
  C6Scratch& v = C6(p);
  const C6Travel& t = kC6Travels[p.attack_is_kick == 3 ? 1 : 0];
  if (w.routine2 == 0) {
    v.countdown = kC6EffectEvery;
    const int8_t param = int8_t(p.attack_param);
    const int32_t speed = param == 0 ? 0 : param < 0 ? -t.speed : t.speed;
    p.speed_x32 = w.facing != 0 ? speed : -speed;
    w.set_timer(t.frames);
    anim_set(32, t.sequence);
    cpu_level_event();
    Sound(p, 71);
    w.routine2 = 1;
    return;
  }
  if (v.countdown == 0) {
    v.countdown = kC6EffectEvery;
    fgt_d6_eff53_spawn();
  }
  --v.countdown;
  w.x += p.speed_x32;
  if (cpu_count_down(w)) return plr_to_neutral();
  if (flow_state.frame_count % t.sound_every == 0) Sound(p, 60);
  anim_step();
}

// Special 1, the command throw: a grip (box 11), a leap towards increasing
// x (the leap direction byte is never set for a computer side), the drop
// and the slam.
void C6CommandThrow(PlayerWork& p) {
  WorkRecord& w = p.work;
  C6Scratch& v = C6(p);
  switch (w.routine2) {
    case 0:
      v.strength = Strength(p);
      if (plr_throw_check(11) == 0) return cpu_attack_end();
      w.routine2 = 1;
      anim_set(38, 0);
      Sound(p, 71);
      return;
    case 1:
      if (!Active(p)) return anim_step();
      w.routine2 = 2;
      p.air_state = 1;
      w.vx = int16_t(v.leap_dir != 0 ? -0x100 : 0x100);
      w.ax = 0;
      w.vy = 0x700;
      w.ay = 40;
      w.frame_attr = 0;
      Sound(p, 39);
      return;
    case 2:
      obj_move_accel();
      if (w.vy < 0) {
        w.routine2 = 3;
        w.vy = 0;
        w.ay = 144;
      }
      anim_step();
      return;
    case 3:
      obj_move_accel();
      if (Landed(p)) {
        w.routine2 = 4;
        anim_set(38, 1);
      } else if (Active(p)) {
        w.frame_attr = 0;
        Sound(p, 39);
      } else {
        anim_step();
      }
      return;
    case 4:
      w.routine2 = 5;
      BothStopped(p);
      plr_hit_apply(7, w.facing, 144, v.strength, 0, 0, 46);
      w.vx = TowardsFacing(p, -0x300);
      w.vy = 0x800;
      w.ax = 0;
      w.ay = 96;
      round_once_banner();
      return;
    case 5:
      w.routine2 = 6;
      w.frame_timer = 1;
      anim_step();
      return;
    default:
      obj_move_accel();
      if (Landed(p)) cpu_enter_state2();
      return;
  }
}

void C6SpecialRun(int32_t, int32_t, WorkRecord*);
constexpr CpuChainRecord kC6Chain[2] = {{40, 32, 0, 1, 0, -1, 0, 0}, {40, 34, 0, 0, 0, 0, 0, 0}};
constexpr CpuChainForm kC6ChainForm = {kC6Chain, 2, false, true};
void C6ChainAgain() { C6SpecialRun(0, 1, cur_work()); }
void C6Chain(PlayerWork&) { cpu_chain_special(kC6ChainForm, C6ChainAgain); }

constexpr CpuStep kC6Specials[4] = {C6Travelling, C6CommandThrow, C6Chain, C6Travelling};
void C6SpecialRun(int32_t, int32_t, WorkRecord*) { cpu_special_table_run(Me(), kC6Specials, 4); }

// The pause marks the hit on the frame it ends; any attack kind but 0 is
// the crouching table's.
void C6AttackRun(int32_t a, int32_t b, WorkRecord* w) {
  PlayerWork& p = Me();
  if (cpu_module_hit_pause(p, CpuPauseMark::kAtEnd)) return;
  if (p.special_flag != 0) return C6SpecialRun(a, b, w);
  C6Normal(p);
}
void C6StandingHook() {
  PlayerWork& p = Me();
  p.posture = 0;
  C6Normal(p);
}

const CpuModule kModule6 = {6, cpu_c6_init, C6SpecialRun, C6AttackRun, C6JumpAttack, C6StandingHook, &kFighterMoves6, -1, 6};

// ==== Character 7 ====
struct C7Scratch {
  int32_t slide_speed, slide_decel;  // 16.16
  uint8_t teleport_count;
  uint8_t shot_kind;  // the fighter's c7_move, which its shot moves' steps read
  int16_t teleport_x;
  uint8_t dive_dir;  // the dive table's pair
  uint8_t dive_landed;
};
static_assert(offsetof(C7Scratch, shot_kind) == kC7MoveByte);
C7Scratch& C7(PlayerWork& p) { return cpu_char_view<C7Scratch>(p); }

// Far above these distances by strength.
constexpr int16_t kC7PunchFar[3] = {51, 48, 60}, kC7KickFar[3] = {51, 56, 66}, kC7LowPunchFar[3] = {47, 47, 41},
                  kC7LowKickFar[3] = {-1, 60, 51};  // the light one always far
constexpr int32_t kC7SlideSpeeds[3] = {10 << 16, 12 << 16, 14 << 16}, kC7SlideDecel = -(1 << 16);
constexpr int16_t kC7DiveTable[4][2] = {{1181, -427}, {1063, -621}, {-1063, -621}, {-1181, -427}};
constexpr int kC7DiveHeight = 104;
constexpr int16_t kC7TeleportOffsets[3] = {-192, -112, 112};

bool C7Far(const PlayerWork& p, const int16_t (&far)[3]) { return p.opp_distance > far[Strength(p)]; }

void C7Standing(PlayerWork& p) {
  WorkRecord& w = p.work;
  if (w.routine2 == 0) {
    const uint8_t s = Strength(p);
    const bool kick = p.attack_is_kick != 0;
    p.move_sequence = kick ? uint8_t(s * 4 + (C7Far(p, kC7KickFar) ? 2 : 0)) : uint8_t(s * 2 + (C7Far(p, kC7PunchFar) ? 1 : 0));
    snd_attack_swing(s);
    anim_set(uint8_t(32 + (kick ? 1 : 0)), p.move_sequence);
    w.routine2 = 1;
  } else if (Last(p)) {
    return plr_to_neutral();
  }
  anim_step();
}

void C7CrouchPunch(PlayerWork& p) {
  if (p.work.routine2 == 0) {
    p.move_sequence = uint8_t(Strength(p) * 2 + (C7Far(p, kC7LowPunchFar) ? 1 : 0));
    snd_attack_swing(Strength(p));
    anim_set(34, p.move_sequence);
    p.work.routine2 = 1;
    return;
  }
  if (Last(p)) return cpu_to_crouch_neutral();
  anim_step();
}

// The crouching kick: sequence 2 a plain kick whose animation runs twice a
// frame; the others slides, slowing by 1.0 a frame until the speed is
// below 0, falling off the object the side stood on.
void C7CrouchKick(PlayerWork& p) {
  WorkRecord& w = p.work;
  C7Scratch& v = C7(p);
  if (w.routine2 == 0) {
    p.move_sequence = uint8_t(Strength(p) * 2 + (C7Far(p, kC7LowKickFar) ? 1 : 0));
    if (p.move_sequence != 0 && p.move_sequence != 2) {
      v.slide_decel = kC7SlideDecel;
      v.slide_speed = kC7SlideSpeeds[Strength(p)];
    }
    snd_attack_swing(Strength(p));
    anim_set(35, p.move_sequence);
    w.routine2 = 1;
    if (p.move_sequence == 0 || p.move_sequence == 2) anim_step();
    return;
  }
  if (p.move_sequence == 0 || p.move_sequence == 2) {
    if (Last(p)) return cpu_to_crouch_neutral();
    anim_step();
    anim_step();
    return;
  }
  switch (w.routine2) {
    case 1:
      if (Active(p)) w.routine2 = 2;
      anim_step();
      return;
    case 2:
      w.x += w.facing != 0 ? v.slide_speed : -v.slide_speed;
      v.slide_speed += v.slide_decel;
      if (v.slide_speed < 0) w.routine2 = 3;
      if (plr_slid_off_object(p)) plr_fall_enter();
      return;
    default:
      if (Last(p)) return cpu_to_crouch_neutral();
      anim_step();
      return;
  }
}

// The dive: from the jump attack (heavy, above 103) or the dive check; it
// flies by the dive table's pair of its button and facing until it lands,
// then crouches 7 frames.
int8_t C7DiveStart(PlayerWork& p) {
  C7Scratch& v = C7(p);
  const bool kick = p.attack_is_kick != 0;
  v.dive_landed = 0;
  p.posture = 2;
  p.move_sequence = uint8_t(Strength(p) * 2 + (Moving(p) ? 1 : 0));
  p.work.offset_table = &kC7DiveTable[0][0];
  v.dive_dir = kick ? (p.work.facing != 0 ? 1 : 2) : (p.work.facing != 0 ? 0 : 3);
  anim_set(uint8_t(kick ? 37 : 36), 6);
  p.work.routine1 = 5;
  p.work.routine2 = p.work.routine3 = 0;
  return -1;
}
void C7Dive(PlayerWork& p) {
  WorkRecord& w = p.work;
  C7Scratch& v = C7(p);
  w.routine2 = 2;
  if (v.dive_landed != 0) {
    if (!cpu_count_down(w)) return;
    v.dive_landed = 0;
    return plr_to_neutral();
  }
  obj_add_offset_at(&w, &kC7DiveTable[0][0], int8_t(v.dive_dir & 3));
  if (plr_land_check() != 0) {
    v.dive_landed = 1;
    p.air_state = p.jump_req = p.attacking = p.air_attack = 0;
    w.set_timer(7);
    Sound(p, 47);
    anim_set_first(5);
    return;
  }
  anim_step();
}
int32_t C7JumpAttack() {
  PlayerWork& p = Me();
  C7(p).dive_landed = 0;
  if (Strength(p) == 2 && p.work.y_int() >= kC7DiveHeight) return C7DiveStart(p);
  const bool kick = p.attack_is_kick != 0;
  snd_attack_swing(Strength(p));
  p.move_sequence = uint8_t(Strength(p) * 2 + (Moving(p) ? 1 : 0));
  anim_set(uint8_t(kick ? 37 : 36), p.move_sequence);
  return 1;
}

// The throws (kind 3): the medium punch's held throw, the heavy punch's
// quick one.
constexpr CpuHeldThrow C7Held() {
  CpuHeldThrow t{37, 12, 7, 180, 10, 2, 32, 86, 41};
  t.released = plr_frame_select;
  t.finished = cpu_attack_end;
  t.end_at_zero = true;
  t.skip_mark = 0x85;
  t.after_sound = 133;
  return t;
}
constexpr CpuHeldThrow kC7Held = C7Held();
void C7TurnBack(PlayerWork& p) {
  p.work.facing ^= 1;
  p.facing_to_opp = p.work.facing;
}
constexpr CpuQuickThrow kC7Quick = {0, 12, C7TurnBack};
void C7Throw(PlayerWork& p) {
  WorkRecord& w = p.work;
  const bool held = Strength(p) != 2;
  if (w.routine2 == 0) {
    if (!held) {
      w.facing = w.sub_index = p.decision_facing ^ 1;
      p.opponent->work.facing = p.decision_facing;
    }
    anim_set(40, p.move_sequence);
    w.routine2 = held ? 2 : 1;
    return;
  }
  if (held) return cpu_throw_held(kC7Held);
  cpu_throw_quick(kC7Quick);
}

// Specials 0 and 1, the projectiles of the fighter code.
void C7Projectile(PlayerWork& p) {
  const bool second = p.attack_is_kick == 1;
  switch (p.work.routine2) {
    case 0:
      C7(p).shot_kind = p.attack_is_kick;
      fgt_c7_move38_start_v();
      return;
    case 1: return second ? fgt_c7_shot2_spawn_v() : fgt_c7_shot1_spawn_v();
    default:
      if ((second ? fgt_c7_charge_tick_v() : fgt_c7_hold_tick_v()) == 0) plr_to_neutral();
      return;
  }
}

// Special 3, the teleport: 20 frames away, then beside the opponent's old
// place by the strength's offset (light and medium on the side's own side
// of it, heavy behind it).
void C7Teleport(PlayerWork& p) {
  WorkRecord& w = p.work;
  C7Scratch& v = C7(p);
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      v.teleport_x = p.opponent->work.x_int();
      anim_set(42, 0);
      Sound(p, 133);
      [[fallthrough]];
    case 1:
      anim_step();
      if (w.frame_attr == 0) return;
      w.routine2 = 2;
      v.teleport_count = 20;
      anim_set(42, 2);
      return;
    case 2: {
      if (v.teleport_count-- != 1) return;
      w.routine2 = 3;
      const int16_t offset = kC7TeleportOffsets[Strength(p)];
      w.set_x_int(v.teleport_x < w.x_int() ? v.teleport_x - offset : v.teleport_x + offset);
      return;
    }
    default:
      anim_step();
      if (w.frame_attr != 0) plr_to_neutral();
      return;
  }
}

void C7SpecialRun(int32_t, int32_t, WorkRecord*);
constexpr CpuChainRecord kC7Chain[2] = {{48, 32, 2, 2, 0, -1, 1, 1}, {48, 32, 2, 2, 1, -1, 1, 0}};
constexpr CpuChainForm kC7ChainForm = {kC7Chain, 2, false, true};
void C7ChainAgain() { C7SpecialRun(0, 1, cur_work()); }
void C7Chain(PlayerWork&) { cpu_chain_special(kC7ChainForm, C7ChainAgain); }

constexpr CpuStep kC7Specials[4] = {C7Projectile, C7Projectile, C7Chain, C7Teleport};
void C7SpecialRun(int32_t, int32_t, WorkRecord*) { cpu_special_table_run(Me(), kC7Specials, 4); }

void C7AttackRun(int32_t a, int32_t b, WorkRecord* w) {
  PlayerWork& p = Me();
  if (cpu_module_hit_pause(p, CpuPauseMark::kRemaining)) return;
  if (ModuleRecord().c7_throw_box_by_character) {
    cpu_c7_throw_try_aspen(p);
  } else {
    cpu_throw_conversion(p, false);
  }
  // The dive's landing ends the jump action, and the next action may ask
  // for a special before the landing crouch is over: the crouch runs out
  // first (the special would otherwise take up the dive's step and wait).
  if (p.posture == 2 && C7(p).dive_landed != 0) return C7Dive(p);
  if (p.special_flag != 0) return C7SpecialRun(a, b, w);
  switch (p.posture) {
    case 0: return C7Standing(p);
    case 1: return p.attack_is_kick != 0 ? C7CrouchKick(p) : C7CrouchPunch(p);
    case 2: return C7Dive(p);
    case 3: return C7Throw(p);
    default: return cpu_move_outside(p, "attack kind", p.posture);
  }
}
void C7KickHook() {
  PlayerWork& p = Me();
  p.attack_is_kick = 1;
  p.work.routine2 = 0;
  C7Standing(p);
}

const CpuModule kModule7 = {7, cpu_c7_init, C7SpecialRun, C7AttackRun, C7JumpAttack, C7KickHook, &kFighterMoves7, 1, 7};

}  // namespace

int8_t cpu_c7_dive_check() {
  PlayerWork& p = Me();
  if (p.work.y_int() < kC7DiveHeight) return 0;
  return C7DiveStart(p);
}

void cpu_c6_init() { cpu_module_init(kModule6); }

// Projectile routines 1 and 2 are character 7's two; its slot 3 the dive
// check.
void cpu_c7_init() {
  if (!cpu_module_init(kModule7)) return;
  shot_routine_set(2, fgt_d7_shot2_run);
  fgt_c7_cpu_tables_set();
  slot_routine_set<SlotAirCheck>(side_routine_slots()[Me().side & 1], kSlotJumpAttackCheck, cpu_c7_dive_check);
}
