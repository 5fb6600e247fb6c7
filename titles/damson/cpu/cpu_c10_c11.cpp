// The computer modules of characters 10 and 11, whose move routines are
// chosen by small tables in place; a chain that goes on calls the special
// routine again at once. Character 11 has its own win pose.
//
// The modules' names for the shared scratch bytes of PlayerWork:
// character 10: hit_landed; move_count16 (the held throw's hold counter);
// the fighter's c10_pulse_timer (the trail's pulse byte); move_counter and move_x (the
// straight rush's limit and start x). Character 11: hit_landed;
// move_counter (the hop count); move_kind (the glide kind, 0 the drop
// attack, 1 the grab dive); move_count16 (the glide frames); fall_pose
// (the flight-pose byte: 2 rising, 0 falling).
#include <cstdlib>

#include "titles/damson/adapters/module_record.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/c10.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

namespace {

// Drives two computer characters' attacks as step machines that keep their place in PlayerWork
// between calls: routine2 holds the phase, routine3 the step within it, and the frame_attr marks
// of the running animation decide when most steps give way to the next. C10AttackRun and
// C11AttackRun are the ways in; they sit out the hit pause, then choose a special by number or a
// normal by posture. Since the scratch fields are shared between moves, a move sets up the ones it
// uses in its opening steps. The init functions install the modules that hold these routines.
PlayerWork& Me() { return *AsPlayer(cur_work()); }
bool Active(const PlayerWork& p) { return (p.work.frame_attr & 0xFF) != 0; }
// The sign bit of frame_attr marks the last frame. It belongs to the high byte, so HighSet holds
// there too: 0x8000 passes both tests, 0x0100 passes HighSet alone, and neither is Active.
bool Last(const PlayerWork& p) { return p.work.frame_attr < 0; }
bool HighSet(const PlayerWork& p) { return (uint16_t(p.work.frame_attr) >> 8) != 0; }
// The remainder keeps the result within the three-entry tables; a strength of 4 reads as 1.
uint8_t Strength(const PlayerWork& p) { return p.attack_strength % 3; }
// A facing other than 0 means rightwards, towards larger x. Brakes are passed with the same sign
// as the speed they wear down, as in the straight rush with 0x800 and 0xa0.
int16_t Towards(const PlayerWork& p, int32_t v) { return int16_t(p.work.facing != 0 ? v : -v); }
void Sound(PlayerWork& p, int32_t code) { snd_request(&p.work, code, p.side); }
// The speed test comes first, so a body that is still rising from the ground is not taken for one
// that has landed.
bool Landed(PlayerWork& p) { return p.work.vy < 0 && plr_land_check() != 0; }
bool Decided() { return round_state.round_result != 0; }
void Ground(PlayerWork& p) { p.work.set_y_int(kGroundY); }

// The hit pause: the flag set while frames remain.
bool Pause(PlayerWork& p) {
  if (p.hit_stop == 0) return false;
  // A hit_stop of 3 holds the move for three calls: two set hit_landed, the third brings the count
  // to 0 without setting it, and the fourth call goes on with the move.
  if (--p.hit_stop != 0) p.hit_landed = 1;
  return true;
}

// A sequence-0 normal attack: the end, or at an active frame the follow-up
// (left through the reaction, or started over from step 0).
void FollowUpRun(PlayerWork& p, void (*end)()) {
  if (Last(p)) return end();
  if (Active(p) && cpu_followup_test() != 0) {
    if (cpu_react_choose() != 0) return cpu_react_run();
    // The animation still advances below in this call; the next call finds step 0 and starts the
    // attack afresh.
    p.work.routine2 = 0;
  }
  anim_step();
}
// Sequence 0 is the strength 0 normal in character 10's tables, so the stronger ones run to their
// last frame with no follow-up.
void NormalRun(PlayerWork& p, void (*end)()) {
  if (p.move_sequence == 0) return FollowUpRun(p, end);
  if (Last(p)) return end();
  anim_step();
}
// Leaves routine2 at 1, so a caller that wants another step must set it afterwards.
void NormalStart(PlayerWork& p, uint8_t group, uint8_t sequence, uint8_t swing, bool with_swing = true) {
  p.work.routine2 = 1;
  p.move_sequence = sequence;
  if (with_swing) snd_attack_swing(swing);
  anim_set(group, sequence);
  anim_step();
}

// ---- Character 10 ----
constexpr int16_t kC10PunchNear[3] = {0, 40, 30};  // above: the far sequence
constexpr int16_t kC10KickNear[3] = {0, 30, 40};   // at or below: the near sequence
struct RushPair {
  int16_t vx, decel;
};
// Speeds climb by 0x100 a level against one brake: 0x800 is used up after 22 subtractions of 0x60,
// 0xf00 after 40. The rush itself ends with its animation, not with its speed.
constexpr RushPair kC10Charged[8] = {{0x800, 0x60}, {0x900, 0x60}, {0xa00, 0x60}, {0xb00, 0x60},
                                     {0xc00, 0x60}, {0xd00, 0x60}, {0xe00, 0x60}, {0xf00, 0x60}};
// Held in the byte move_counter and compared unsigned; 192 would turn negative in a signed byte.
constexpr uint8_t kC10RushLimit[3] = {64, 128, 192};
constexpr int16_t kC10RushNearest = 81;
constexpr uint16_t kC10Hold = 300;

// Distance picks between two sequences of one strength. A kick of strength 1 takes sequence 1 at
// distance 30 and 3 at 31; a punch of strength 1 takes 2 at distance 40 and 4 at 41.
void C10StandStart(PlayerWork& p) {
  const uint8_t strength = Strength(p);
  if ((p.attack_is_kick & 1) != 0) {
    static constexpr uint8_t kNear[3] = {0, 1, 2}, kFar[3] = {0, 3, 4};
    return NormalStart(p, 33, p.opp_distance <= kC10KickNear[strength] ? kNear[strength] : kFar[strength], strength);
  }
  if (strength == 0) return NormalStart(p, 32, 0, 0);
  const bool far = p.opp_distance > kC10PunchNear[strength];
  if (!far && p.throw_flag != 0 && plr_throw_check(0) != 0) {
    // The held throw (sequence 5 or 6) runs in a step of its own.
    NormalStart(p, 32, strength == 1 ? 5 : 6, 0, false);
    // Has to follow NormalStart, which sets step 1. Step 2 sends the coming calls to C10Held, and
    // the cleared routine3 makes it do its setup first.
    p.work.routine2 = 2;
    p.work.routine3 = 0;
    return;
  }
  NormalStart(p, 32, strength == 1 ? (far ? 4 : 2) : (far ? 3 : 1), strength);
}
void C10Release(PlayerWork& p) {
  p.facing_to_opp = p.work.facing;
  plr_to_neutral();
}
// The first call arms both mash counters and the hold count. Later calls end the hold when time or
// the opponent's mashing runs out; otherwise they play the animation and strike at its marked
// frames.
void C10Held(PlayerWork& p) {
  WorkRecord& w = p.work;
  if (w.routine3 == 0) {
    w.routine3 = 1;
    plr_mash_set_opp(35);
    plr_mash_set(18, 8);
    p.move_count16 = int16_t(kC10Hold);
    return;
  }
  // The old value is tested while the count drops, so a hold of 300 runs out on the 300th call
  // after the setup.
  if (p.move_count16-- == 1 || plr_mash_opp() != 0) {
    plr_knockdown_opp();
    return C10Release(p);
  }
  if (plr_mash_self() != 0) w.frame_timer = 1;
  if (!Active(p)) return anim_step();
  // The mark is wiped before the strike, so one marked frame hits once; the next call sees no mark
  // and lets the animation go on.
  w.frame_attr = int16_t(w.frame_attr & ~0xFF);
  if (plr_hit_throw(10, Strength(p), 23, 84, 44) != 0) C10Release(p);
}
void C10Crouch(PlayerWork& p) {
  if (p.work.routine2 == 0) {
    const uint8_t strength = Strength(p);
    static constexpr uint8_t kPunch[3] = {0, 1, 2}, kKick[3] = {0, 4, 3};
    return NormalStart(p, 34, (p.attack_is_kick & 1) != 0 ? kKick[strength] : kPunch[strength], strength);
  }
  NormalRun(p, cpu_to_crouch_neutral);
}
int32_t C10JumpAttack() {
  PlayerWork& p = Me();
  const uint8_t strength = Strength(p);
  static constexpr uint8_t kSwing[3] = {0, 1, 1};
  snd_attack_swing(kSwing[strength]);
  // Sequences 0 to 2 are for a straight jump and 3 to 5 for one with sideways speed; strength 2
  // while moving gives 5.
  anim_set(35, uint8_t(strength + (p.work.vx != 0 ? 3 : 0)));
  return 0;
}

void C10Pulse() { fgt_c10_effect_pulse_v(); }

// Special 0, the charged rush: the level (attack_param's low three bits)
// chooses the speed; the charge holds its marked frame 6 frames.
void C10Charged(PlayerWork& p) {
  WorkRecord& w = p.work;
  // The speed goes by these three bits, which keep the index inside the eight entries, while the
  // sound goes by the whole attack_param: 3 gives speed 0xb00 and sound 99, 7 gives 0xf00 and
  // sound 105.
  const uint8_t level = p.attack_param & 7;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      c10_area(p).c10_pulse_timer = 0;
      w.set_timer(6);
      anim_set(36, level);
      anim_step();
      Sound(p, p.attack_param == 7 ? 105 : 96 + p.attack_param);
      return;
    case 1:
      if (!Active(p)) return anim_step();
      // The count starts once the marked frame is up: six calls bring it from 6 to 0 and the
      // seventh launches the rush.
      if (w.timer() != 0) {
        w.set_timer(w.timer() - 1u);
        return;
      }
      w.routine2 = 2;
      w.vx = Towards(p, kC10Charged[level].vx);
      w.ax = Towards(p, kC10Charged[level].decel);
      c10_area(p).c10_pulse_timer = 0;
      w.vy = w.ay = 0;
      snd_attack_swing(2);
      anim_step();
      return;
    default:
      if (Last(p)) return plr_to_neutral();
      obj_move_accel();
      C10Pulse();
      anim_step();
      return;
  }
}

// Specials 1 and 2, the straight rushes: at 0x800 until the strength's
// limit, a screen limit or an opponent closer than 81, then a braking.
void C10Straight(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      c10_area(p).c10_pulse_timer = 0;
      w.vx = Towards(p, 0x800);
      w.ax = w.vy = w.ay = 0;
      p.move_counter = kC10RushLimit[Strength(p)];
      p.move_x = w.x_int();
      anim_set(p.attack_is_kick == 2 ? 38 : 37, Strength(p));
      snd_attack_swing(2);
      obj_move_accel();
      return;
    case 1: {
      // Measured along the direction of travel, so it grows either way: facing 0 from x 200 to x
      // 136 gives 64, which ends a strength 0 rush.
      const int travelled = w.facing != 0 ? w.x_int() - p.move_x : p.move_x - w.x_int();
      if (p.wall_contact == 0 && travelled < p.move_counter && p.opp_distance >= kC10RushNearest) {
        C10Pulse();
        obj_move_accel();
        // No anim_step on this path, so one frame is held for as long as the rush runs at full
        // speed.
        return;
      }
      w.routine2 = 2;
      c10_area(p).c10_pulse_timer = 0;
      w.ax = Towards(p, 0xa0);
      C10Pulse();
      obj_move_accel();
      anim_step();
      return;
    }
    default:
      // Slides while the speed still points forward; 0x800 less 0xa0 a call is used up in 13
      // calls, counting the one that began the brake. The last frame ends the move only after
      // that.
      if (w.facing != 0 ? w.vx > 0 : w.vx < 0) {
        C10Pulse();
        obj_move_accel();
      } else if (Last(p)) {
        return plr_to_neutral();
      }
      anim_step();
      return;
  }
}

// Declared early because the calls form a ring: this routine reads the table of specials, the
// table holds C10Chain, and C10Chain hands C10Again back to this routine.
void C10SpecialRun(int32_t, int32_t, WorkRecord*);
void C10Again() { C10SpecialRun(0, 1, cur_work()); }
constexpr CpuChainRecord kC10Chain[2] = {{0, 35, 0, 0, 1, 1, 0, 0}, {0, 35, 0, 0, 2, 2, 0, 0}};
constexpr CpuChainForm kC10ChainForm = {kC10Chain, 2, false, true};
void C10Chain(PlayerWork&) { cpu_chain_special(kC10ChainForm, C10Again); }

constexpr CpuStep kC10Specials[4] = {C10Charged, C10Straight, C10Straight, C10Chain};
void C10SpecialRun(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // The bound must match the size of kC10Specials, since the number is used directly as its index.
  if (p.attack_is_kick >= 4) return cpu_move_outside(p, "special number", p.attack_is_kick);
  kC10Specials[p.attack_is_kick](p);
}

void C10AttackRun(int32_t a, int32_t b, WorkRecord* w) {
  PlayerWork& p = Me();
  if (Pause(p)) return;
  if (p.special_flag != 0) return C10SpecialRun(a, b, w);
  switch (p.posture) {
    case 0:
      if (p.work.routine2 == 0) return C10StandStart(p);
      if (p.work.routine2 == 2) return C10Held(p);
      return NormalRun(p, plr_to_neutral);
    case 1: return C10Crouch(p);
    case 2: C10JumpAttack(); return;
    default: return cpu_move_outside(p, "attack kind", p.posture);
  }
}
// Slots 19 and 20 (which nothing reads): the straight rush.
void C10StraightHook() { C10Straight(Me()); }

// The -1 stands where the modules of characters 0 and 4 give their projectile entry.
const CpuModule kModule10 = {10, cpu_c10_init, C10SpecialRun, C10AttackRun, C10JumpAttack, C10StraightHook,
                             &kFighterMoves10, -1, 10};

// ---- Character 11 ----
// The air moves' end in the jump state's landing. The request that started
// the move is cleared with it: left set, the landing would start the same
// move again, and the side would glide or grab without end.
void LandingEnd() { cpu_to_landing(); }
struct Point {
  int16_t dx, dy;
};
// Order matters to the draw in C11Glide: the first eight lie 80 to the left or right of the
// opponent and serve the grab dive, the last four lie straight above and serve the drop attack.
// The dy values are heights over the ground, not over the opponent.
constexpr Point kC11GlidePoints[12] = {{-80, 112}, {-80, 88}, {-80, 64}, {-80, 40}, {80, 112}, {80, 88},
                                       {80, 64},   {80, 40},  {0, 112},  {0, 88},   {0, 64},   {0, 40}};
constexpr uint16_t kC11PoseMaskFirstWin = 0x1084, kC11PoseMask = 0xdefb;
// The damage code of the slam and the air grab (one value for both, the
// module record's).
int32_t C11GripDamage() { return ModuleRecord().c11_grip_damage; }

// Strength is the sequence number, for punches and kicks alike. A punch of strength 1 or 2 that
// passes the throw check becomes the slam, sequence 3 or 4, and goes to step 2 without a swing
// sound.
void C11StandStart(PlayerWork& p) {
  WorkRecord& w = p.work;
  const uint8_t strength = Strength(p);
  w.routine2 = 1;
  p.move_sequence = strength;
  if ((p.attack_is_kick & 1) == 0 && strength != 0 && p.throw_flag != 0 && plr_throw_check(0) != 0) {
    w.routine2 = 2;
    w.facing = p.decision_facing;
    p.facing_to_opp = p.decision_facing ^ 1;
    // Set wherever character 11's code changes facing; a new turn needs it as well.
    w.frame_changed = 1;
    p.move_sequence = uint8_t(strength + 2);
    Sound(p, 70);
  } else {
    snd_attack_swing(p.move_sequence);
  }
  anim_set(34, p.move_sequence);
}
void C11Stand(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0: return C11StandStart(p);
    case 1:
      if (Last(p)) return plr_to_neutral();
      return anim_step();
    case 2:
      if (!Active(p)) return anim_step();
      // Moves on before the hit is applied, so the slam lands once although its marked frame may
      // last several calls.
      w.routine2 = 3;
      plr_hit_apply(1, w.facing, C11GripDamage(), 2, Towards(p, 64), 0, 46);
      round_once_banner();
      return;
    default:
      if (!HighSet(p)) return anim_step();
      p.facing_to_opp = w.facing;
      cpu_attack_end();
      return;
  }
}
void C11StandHook() { C11Stand(Me()); }

void C11Crouch(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0: {
      const uint8_t strength = Strength(p);
      w.routine2 = 1;
      p.move_sequence = strength;
      uint8_t group = 35;
      if ((p.attack_is_kick & 1) != 0) {
        group = 36;
        if (strength == 2) {
          w.routine2 = 2;
          w.vx = Towards(p, 0xa00);
          w.ax = Towards(p, 128);
          w.vy = w.ay = 0;
        }
      }
      snd_attack_swing(strength);
      anim_set(group, strength);
      return;
    }
    case 1:
      if (Last(p)) return cpu_to_crouch_neutral();
      return anim_step();
    default:
      // The slide holds its marked frame until the speed is exactly 0. That works because 0xa00 is
      // 20 times 128; with a speed that is not a multiple of the brake, the value would step over
      // 0 and the slide would not stop there.
      if (Active(p) && w.vx != 0) return obj_move_accel();
      if (!HighSet(p)) return anim_step();
      return cpu_to_crouch_neutral();
  }
}

// A strength 1 or 2 punch above height 87 may turn into the air grab instead. It then returns -1
// with attack kind 2 started, where a plain jump attack returns 0.
int32_t C11JumpAttack() {
  PlayerWork& p = Me();
  const uint8_t strength = Strength(p);
  if ((p.attack_is_kick & 1) == 0 && p.throw_flag != 0 && strength != 0 && p.work.y_int() > 87 &&
      plr_throw_check_any(1) != 0) {
    cpu_attack_start(2);
    return -1;
  }
  anim_set(37, uint8_t(strength + (p.work.vx != 0 ? 3 : 0)));
  snd_attack_swing(strength);
  return 0;
}

// The air grab: a grip on its marked frame or where it lands, then down.
void C11AirGrab(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      w.facing = p.facing_to_opp = p.decision_facing;
      w.frame_changed = 1;
      anim_set(40, 0);
      return;
    case 1:
      // Lets the opening mark pass first, so that step 2 does not take it for the grip's frame.
      if (!Active(p)) w.routine2 = 2;
      return anim_step();
    case 2:
      if (!Active(p)) {
        obj_move_accel();
        if (!Landed(p)) return anim_step();
        p.jump_req = 0;
        anim_set(40, 1);
      }
      // Reached from the air and from the ground alike; the landing has already changed to
      // sequence 1 by then.
      w.routine2 = 3;
      plr_hit_apply_set(6, w.facing, C11GripDamage());
      return;
    default:
      obj_move_accel();
      if (Landed(p)) {
        p.jump_req = 0;
        return LandingEnd();
      }
      anim_step();
      return;
  }
}

// Special 0, the hops: strength + 1 of them.
void C11Hops(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      p.move_counter = Strength(p);
      anim_set(41, p.move_counter);
      return;
    case 1:
      if (!Active(p)) {
        w.routine2 = 2;
        w.vy = 0x800;
        w.ay = 256;
        w.vx = Towards(p, 0x500);
        w.ax = 0;
        p.air_state = 1;
        Sound(p, 39);
      }
      return anim_step();
    case 2:
      // A marked frame in the air ends the hop without a landing check, which is why the height is
      // set to the ground below.
      if (!Active(p)) {
        obj_move_accel();
        if (!Landed(p)) return anim_step();
      }
      w.routine2 = 3;
      p.move_counter = uint8_t(p.move_counter - 1);
      // The byte goes from 0 to 255, which the signed cast reads as -1. Strength 2 therefore lands
      // with 1, 0 and -1, which makes three hops.
      if (int8_t(p.move_counter) >= 0) w.routine2 = 1;
      p.air_state = 0;
      Ground(p);
      anim_step();
      return;
    default:
      if (!HighSet(p)) return anim_step();
      return plr_to_neutral();
  }
}

// Specials 1 and 2, the glides: a rise, a glide to a point drawn around the
// opponent, then the drop attack (1) or the grab dive (2); a decided round
// drops straight down.
void C11DropStraight(PlayerWork& p) {
  p.work.routine3 = 3;
  p.work.vx = p.work.vy = p.work.ax = 0;
  p.work.ay = 176;
  anim_set(42, 6);
}
void C11GlideRise(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine3) {
    case 0:
      w.routine3 = 1;
      // Stays off through the rise and the glide; the drop or the dive turns it on again.
      p.attacking = 0;
      anim_set(42, 0);
      return;
    case 1:
      if (Active(p)) {
        w.routine3 = 2;
        p.air_state = 1;
        w.vx = Towards(p, 0x380);
        w.ax = Towards(p, 5);
        w.vy = 0x800;
        w.ay = 88;
      }
      return anim_step();
    case 2:
      if (!Active(p)) w.routine3 = 3;
      obj_move_accel();
      return anim_step();
    case 3:
      if (HighSet(p)) {
        w.routine3 = 4;
        p.push_total = 0;
      }
      return anim_step();
    default:
      if (!HighSet(p)) {
        p.push_total = 0;
        return anim_step();
      }
      // Hands over to C11Glide on the next call; routine3 must go back to 0 because each phase
      // counts its own steps from there.
      w.routine2 = 1;
      w.routine3 = 0;
      anim_set(42, 1);
      return;
  }
}
void C11Glide(PlayerWork& p) {
  WorkRecord& w = p.work;
  const PlayerWork& o = *p.opponent.get();
  p.push_total = 0;
  switch (w.routine3) {
    case 0: {
      w.routine3 = 1;
      const uint8_t r = rand8() & 15;
      const Point& at = kC11GlidePoints[p.attack_is_kick == 1 ? 8 + r % 4 : r % 8];
      const int dx = o.work.x_int() + at.dx - w.x_int(), dy = at.dy - w.y_int() + kGroundY;
      // Scale times frame count is 256 in all three cases (2 by 128, 4 by 64, 8 by 32), and speeds
      // count 256 to the pixel. A dx of 100 takes scale 4, speed 400 and a count of 64, whose
      // final call changes step without moving. The height shares the scale that dx chose.
      const int scale = std::abs(dx) >= 128 ? 2 : std::abs(dx) < 64 ? 8 : 4;
      p.move_count16 = int16_t(scale == 2 ? 128 : scale == 8 ? 32 : 64);
      w.vx = int16_t(scale * dx);
      w.vy = int16_t(scale * dy);
      w.ax = w.ay = 0;
      return;
    }
    case 1:
      if (Decided()) return C11DropStraight(p);
      if (--p.move_count16 == 0) {
        w.routine3 = 2;
        anim_set(42, 2);
        return;
      }
      obj_move_accel();
      return anim_step();
    case 2:
      if (Decided()) return C11DropStraight(p);
      if (HighSet(p)) {
        w.routine2 = 2;
        w.routine3 = 0;
        p.attacking = 1;
        // C11Gliding reads move_kind from the next call on, so it has to be set along with
        // routine2.
        p.move_kind = p.attack_is_kick == 2 ? 1 : 0;
        p.fall_pose = 2;
      }
      return anim_step();
    default:
      obj_move_accel();
      if (Landed(p)) LandingEnd();
      return;
  }
}
// Springs back from the opponent, to the left when both stand at the same x. The timer of 1 lets
// one call pass before the next animation begins.
void C11Bounce(PlayerWork& p) {
  WorkRecord& w = p.work;
  w.routine3 = 3;
  const bool right = p.opponent->work.x_int() >= w.x_int();
  w.vx = int16_t(right ? -0x300 : 0x300);
  w.vy = 0x800;
  w.ax = 0;
  w.ay = 512;
  w.set_timer(1);
  anim_set_first(5);
}
void C11DropAttack(PlayerWork& p) {
  WorkRecord& w = p.work;
  const PlayerWork& o = *p.opponent.get();
  switch (w.routine3) {
    case 0:
      w.routine3 = 1;
      p.attacking = 1;
      w.vx = int16_t((o.work.x_int() - w.x_int()) * 256 / 40);
      // Aimed to arrive in 40 frames: 80 pixels across give a speed of 512. The 2240 is 112 * 40 /
      // 2, the lift that makes up for gravity over that time, so a new ay or frame count needs a
      // new lift.
      w.vy = int16_t((o.work.y_int() - w.y_int()) * 256 / 40 + 2240);
      w.ax = 0;
      w.ay = 112;
      Sound(p, 117);
      p.fall_pose = 2;
      w.facing = w.vx < 0 ? 1 : 0;
      w.frame_changed = 1;
      anim_set(42, 3);
      return;
    case 1:
      p.fall_pose = 2;
      if (HighSet(p) && w.vy < 0) {
        p.fall_pose = 0;
        // Close enough, under 64 across and under 128 in height, the fall changes to the strike of
        // sequence 13; farther off it goes on down to the bounce.
        if (std::abs(o.work.x_int() - w.x_int()) < 64 && std::abs(o.work.y_int() - w.y_int()) < 128) {
          w.routine3 = 2;
          anim_set(42, 13);
          return;
        }
      }
      obj_move_accel();
      if (Landed(p)) return C11Bounce(p);
      return anim_step();
    case 2:
      p.fall_pose = w.vy < 0 ? 0 : 2;
      if (Landed(p)) return C11Bounce(p);
      // A marked frame hangs in the air: the animation runs on while the body stays where it is.
      if (!Active(p)) obj_move_accel();
      return anim_step();
    case 3:
      w.set_timer(w.timer() - 1u);
      if (w.timer() == 0) {
        w.routine3 = 4;
        anim_set(4, 1);
      }
      return;
    case 4:
      if (!Active(p)) w.routine3 = 5;
      return anim_step();
    default:
      obj_move_accel();
      if (Landed(p)) return LandingEnd();
      return anim_step();
  }
}
void C11GrabDive(PlayerWork& p) {
  WorkRecord& w = p.work;
  const PlayerWork& o = *p.opponent.get();
  switch (w.routine3) {
    case 0:
      w.routine3 = 1;
      // The dive sets its own throw_flag and strength, whatever the command had asked for, before
      // step 1 tries the throw check.
      p.throw_flag = 1;
      p.attack_strength = 1;
      p.attacking = 1;
      w.vx = int16_t(8 * (o.work.x_int() - w.x_int()));
      // The same aim as in the drop attack over 32 frames: 8 is 256 / 32, and 5120 is 320 * 32 /
      // 2, the lift against gravity.
      w.vy = int16_t(8 * (o.work.y_int() - w.y_int()) + 5120);
      w.ax = 0;
      w.ay = 320;
      w.facing = w.vx >= 0 ? 1 : 0;
      w.frame_changed = 1;
      Sound(p, 117);
      anim_set(42, 4);
      return;
    case 1:
      p.fall_pose = w.vy < 0 ? 0 : 2;
      obj_move_accel();
      if (Landed(p)) return LandingEnd();
      // While the frame is marked the dive just falls; the throw is tried on the calls after the
      // mark has gone.
      if (Active(p)) return anim_step();
      if (plr_throw_check_any(2) != 0) {
        w.facing = p.facing_to_opp = p.decision_facing ^ 1;
        w.frame_changed = 1;
        w.routine3 = 4;
      } else if (w.y_int() < 64) {
        Ground(p);
        w.routine3 = 2;
        w.vx = -16;
        w.ax = 0;
        w.vy = 0x600;
        w.ay = 128;
        w.set_timer(8);
      } else {
        return anim_step();
      }
      anim_set(42, 5);
      return;
    case 2:
      w.set_timer(w.timer() - 1u);
      // Eight calls are counted here, and the eighth drops through to start moving at once.
      if (w.timer() != 0) return;
      w.routine3 = 3;
      [[fallthrough]];
    case 3:
      obj_move_accel();
      if (w.vy < 0) w.routine3 = 4;
      return anim_step();
    case 4:
      // The gravity is left alone on purpose of the next step: the fall starts from rest, and with
      // ay cleared too the speed would never turn negative for the landing test.
      w.vx = w.vy = w.ax = 0;
      if (Active(p)) {
        w.routine3 = 5;
        return;
      }
      return anim_step();
    case 5:
      if (w.vy < 0 && plr_land_check() != 0) {
        w.routine3 = 6;
        Ground(p);
        // The damage is a number of its own here, so changing the module record's grip damage
        // leaves this dive as it is.
        plr_hit_apply(1, w.facing, 140, 2, Towards(p, 64), 0, 46);
        round_once_banner();
        return;
      }
      obj_move_accel();
      return;
    default:
      if (!HighSet(p)) return anim_step();
      p.facing_to_opp = w.facing;
      plr_to_neutral();
      return;
  }
}
// Phases 0 and 1 are common to both glides; the split comes in phase 2, by the move_kind that
// C11Glide stored.
void C11Gliding(PlayerWork& p) {
  switch (p.work.routine2) {
    case 0: return C11GlideRise(p);
    case 1: return C11Glide(p);
    default: return p.move_kind == 0 ? C11DropAttack(p) : C11GrabDive(p);
  }
}

// Special 3, the leaping stomp: back and up, a stomp, a bounce and down.
void C11Stomp(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      // The signs are the reverse of Towards, which sends the leap backwards.
      w.vx = int16_t(w.facing != 0 ? -0x300 : 0x300);
      w.ax = 0;
      w.vy = 0xa00;
      w.ay = 160;
      anim_set_first(33);
      [[fallthrough]];
    case 1:
      anim_step();
      if (!Active(p)) {
        w.routine2 = 2;
        Sound(p, 39);
      }
      return;
    case 2:
      anim_step();
      if (Active(p)) w.routine2 = 3;
      obj_move_accel();
      return;
    case 3:
      obj_move_accel();
      if (Landed(p)) {
        w.routine2 = 4;
        Ground(p);
        // The sideways speed and the gravity are kept, so the bounce in step 5 needs a new vy
        // alone and drifts on the same way.
        w.vy = 0;
        Sound(p, 47);
      }
      return;
    case 4:
      anim_step();
      // Waits for the mark 2 itself; other marks are played through.
      if ((w.frame_attr & 0xFF) == 2) {
        w.routine2 = 5;
        w.vy = 0x500;
        p.move_count16 = 10;
        // Wiped so that step 5 can run the animation again until its next marked frame, which is
        // then held until the landing.
        w.frame_attr = int16_t(w.frame_attr & ~0xFF);
      }
      return;
    case 5:
      // Sounds on the tenth call of the bounce if it is still in the air; the count then runs
      // below 0 and does not sound again.
      if (--p.move_count16 == 0) Sound(p, 39);
      obj_move_accel();
      if (Landed(p)) {
        w.routine2 = 6;
        w.frame_timer = 1;
        anim_step();
        Sound(p, 47);
        return;
      }
      if (!Active(p)) anim_step();
      return;
    default:
      if (Last(p)) return plr_to_neutral();
      anim_step();
      return;
  }
}

// Special 4, the chain: its one record, a crouching light kick that chains
// into the hops; any other chain index has no record.
void C11SpecialRun(int32_t, int32_t, WorkRecord*);
void C11Again() { C11SpecialRun(0, 1, cur_work()); }
constexpr CpuChainRecord kC11Chain[1] = {{0, 35, 0, 0, 0, 0, 0, 0}};
constexpr CpuChainForm kC11ChainForm = {kC11Chain, 1, false, true};
void C11Chain(PlayerWork&) { cpu_chain_special(kC11ChainForm, C11Again); }

// Both glides share one routine, which tells them apart by attack_is_kick, so that field must keep
// its value for the whole move.
constexpr CpuStep kC11Specials[5] = {C11Hops, C11Gliding, C11Gliding, C11Stomp, C11Chain};
void C11SpecialRun(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (p.attack_is_kick >= 5) return cpu_move_outside(p, "special number", p.attack_is_kick);
  kC11Specials[p.attack_is_kick](p);
}

// Posture 2 is the air grab here, while character 10 runs its jump attack under the same number.
void C11AttackRun(int32_t a, int32_t b, WorkRecord* w) {
  PlayerWork& p = Me();
  if (Pause(p)) return;
  if (p.special_flag != 0) return C11SpecialRun(a, b, w);
  switch (p.posture) {
    case 0: return C11Stand(p);
    case 1: return C11Crouch(p);
    case 2: return C11AirGrab(p);
    default: return cpu_move_outside(p, "attack kind", p.posture);
  }
}

// The fighter moves pointer is null, and the routines above for character 11 do without it.
const CpuModule kModule11 = {11, cpu_c11_init, C11SpecialRun, C11AttackRun, C11JumpAttack, C11StandHook,
                             nullptr, -1, 11};

}  // namespace

void cpu_c10_init() {
  cpu_module_init(kModule10);
}
void cpu_c11_init() {
  cpu_module_init(kModule11);
  SideRoutineSlots& s = side_routine_slots()[Me().side & 1];
  // Set after cpu_module_init, so this pose is the one left in the slot.
  slot_routine_set<SlotHook>(s, kSlotRoundOverPose, cpu_c11_win_pose);
}

void cpu_c11_win_pose() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  if (w.routine3 == 0) {
    w.routine3 = 1;
    const uint16_t mask = p.round_wins == 1 ? kC11PoseMaskFirstWin : kC11PoseMask;
    // The draw runs from 0 to 31 over a 16-bit mask, so the upper half of the shifts gives 0; the
    // mask is widened to make them valid. Sequence 1 comes up in 3 of 32 draws with the first-win
    // mask and in 13 of 32 with the other.
    const uint8_t sequence = uint8_t((uint32_t(mask) >> (rand8() % 32)) & 1);
    anim_set(32, sequence);
    round_state.win_pose = 1;
    w.facing = w.x_int() < p.opponent->work.x_int() ? 1 : 0;
    w.frame_changed = 1;
    return;
  }
  p.pose_done = 1;
  // The low byte of the mark is itself the sound code: 47 asks for sound 47, and 0 is silence.
  if (Active(p)) Sound(p, w.frame_attr & 0xFF);
  anim_step();
}
